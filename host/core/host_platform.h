#pragma once

#include "dpi_scale.h"
#include "engine_project.h"

#include <memory>
#include <string>
#include <vector>

namespace tavrino::host {

// The top-level window as the start-up drives it.
class HostWindow {
public:
    virtual ~HostWindow() = default;

    // Makes the window, hidden, and lets it adopt the engine's view. False when either failed.
    virtual bool create(const std::string &title, LogicalPoint origin, LogicalSize size) = 0;
    // Whether closing the window ends the message loop.
    virtual void setQuitWhenClosed(bool quit) = 0;
};

// What the start-up needs of the operating system.
class HostPlatform {
public:
    virtual ~HostPlatform() = default;

    virtual bool attachParentConsole() = 0;
    virtual bool debuggerPresent() = 0;
    virtual void allocateDebugConsole() = 0;
    virtual void initializeCom() = 0;
    virtual void uninitializeCom() = 0;

    // The folder of the program file itself, absolute, in UTF-8.
    virtual std::string programFolder() = 0;
    virtual ProjectLayout projectLayout() = 0;
    // The arguments after the program name, in UTF-8, in order.
    virtual std::vector<std::string> commandLineArguments() = 0;

    // A window that will host the engine started from `project`.
    virtual std::unique_ptr<HostWindow> makeWindow(const EngineProject &project) = 0;
    // Runs until the quit message.
    virtual void runMessageLoop() = 0;
};

} // namespace tavrino::host
