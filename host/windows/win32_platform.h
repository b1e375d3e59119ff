#pragma once

#include "host/core/engine_view.h"
#include "host/core/host_platform.h"

#include <windows.h>

#include <string>

namespace tavrino::host {

// The program's folder, from the module file of the running program: never the working
// directory.
std::wstring ProgramFolder();
// Narrows where libraries are looked up to the system folder and the folders added on purpose,
// so that neither the working directory nor PATH can put a library into the process.
void RestrictLibrarySearch();

// The Windows side of the start-up: console, COM, the command line and the message loop, with
// the engine's window made by the embedding library the program is built with.
class Win32Platform : public HostPlatform {
public:
    explicit Win32Platform(EmbeddingLibrary &library);

    bool attachParentConsole() override;
    bool debuggerPresent() override;
    void allocateDebugConsole() override;
    void initializeCom() override;
    void uninitializeCom() override;
    std::string programFolder() override;
    ProjectLayout projectLayout() override { return { '\\', "app.so" }; }
    std::vector<std::string> commandLineArguments() override;
    std::unique_ptr<HostWindow> makeWindow(const EngineProject &project) override;
    void runMessageLoop() override;

private:
    EmbeddingLibrary &m_library;
};

} // namespace tavrino::host
