#pragma once

#include "core/network/https_transport.h"
#include "features/auth/login_gate.h"
#include "tavrino_app_export.h"

namespace tavrino {

// The program's window: the sign-in gate with a new session on the given transport settings,
// titled "Tavrino Manager", 1280 by 720. Every start begins signed out; nothing is read.
TAVRINO_APP_EXPORT LoginGate *createMainWindow(
    TransportSettings settings, ShellFactory shellFactory);

// Starts the toolkit with the root application: the light theme and the sign-in gate as its only
// screen, on the server fixed at build time. The command-line arguments are not read; the toolkit
// gets the program's name alone.
TAVRINO_APP_EXPORT int runTavrinoApp(int argc, char **argv);

} // namespace tavrino
