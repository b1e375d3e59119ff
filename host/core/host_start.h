#pragma once

#include "host_platform.h"

namespace tavrino::host {

inline constexpr const char *kWindowTitle = "manager";
inline constexpr LogicalPoint kWindowOrigin { 10, 10 };
inline constexpr LogicalSize kWindowSize { 1280, 720 };

// The whole life of the program: console, COM, project, arguments, window, message loop.
// Gives the exit code: 0 after the window was closed, 1 when it or its view could not be made.
int runHost(HostPlatform &platform);

} // namespace tavrino::host
