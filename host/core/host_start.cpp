/*
 * Runs the program from console set-up to exit code through HostPlatform alone, building the
 * engine project before the window that hosts it.
 */
#include "host_start.h"

namespace tavrino::host {

int runHost(HostPlatform &platform)
{
    if (!platform.attachParentConsole() && platform.debuggerPresent())
        platform.allocateDebugConsole();
    platform.initializeCom();

    EngineProject project = makeEngineProject(platform.programFolder(), platform.projectLayout());
    project.arguments = platform.commandLineArguments();

    std::unique_ptr<HostWindow> window = platform.makeWindow(project);
    if (!window || !window->create(kWindowTitle, kWindowOrigin, kWindowSize))
        return 1;

    // Set before the loop starts, because closing the window is what ends it.
    window->setQuitWhenClosed(true);
    platform.runMessageLoop();

    platform.uninitializeCom();
    window.reset();
    return 0;
}

} // namespace tavrino::host
