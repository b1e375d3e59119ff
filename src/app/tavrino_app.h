#pragma once

namespace tavrino {

// Starts the toolkit with the root application: title "Tavrino Manager", the light theme and the
// sign-in gate as its only screen. The command-line arguments are handed to the toolkit only.
int runTavrinoApp(int argc, char **argv);

} // namespace tavrino
