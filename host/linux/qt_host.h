#pragma once

namespace tavrino::host {

// The Linux program: makes the QApplication, opens the host window with the application library
// from "data" beside the program and runs the loop until the window is closed. Gives the exit
// code. The arguments after the program name go to the library's entry point, never to Qt.
int runQtHost(int argc, char **argv);

} // namespace tavrino::host
