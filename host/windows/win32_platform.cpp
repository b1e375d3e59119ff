#include "win32_platform.h"

#include "command_line.h"
#include "console.h"
#include "engine_view_window.h"

#include <objbase.h>

#include <iostream>

namespace tavrino::host {

namespace {

std::wstring Utf8ToWide(const std::string &text)
{
    if (text.empty())
        return {};
    const int length = MultiByteToWideChar(
        CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), int(text.size()), nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring wide(std::size_t(length), L'\0');
    MultiByteToWideChar(
        CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), int(text.size()), wide.data(), length);
    return wide;
}

class Win32HostWindow : public HostWindow {
public:
    Win32HostWindow(const EngineProject &project, EmbeddingLibrary &library)
        : m_window(project, library, std::cerr)
    {
    }

    bool create(const std::string &title, LogicalPoint origin, LogicalSize size) override
    {
        return m_window.Create(Utf8ToWide(title), origin, size);
    }
    void setQuitWhenClosed(bool quit) override { m_window.SetQuitWhenClosed(quit); }

private:
    EngineViewWindow m_window;
};

} // namespace

std::wstring ProgramFolder()
{
    // Paths beyond MAX_PATH: grow the buffer until the whole name fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

void RestrictLibrarySearch()
{
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32 | LOAD_LIBRARY_SEARCH_USER_DIRS);
    // The working directory leaves the search order of the older calls too.
    SetDllDirectoryW(L"");
}

Win32Platform::Win32Platform(EmbeddingLibrary &library)
    : m_library(library)
{
}

bool Win32Platform::attachParentConsole()
{
    return AttachConsole(ATTACH_PARENT_PROCESS);
}

bool Win32Platform::debuggerPresent()
{
    return IsDebuggerPresent();
}

void Win32Platform::allocateDebugConsole()
{
    AllocateDebugConsole();
}

void Win32Platform::initializeCom()
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}

void Win32Platform::uninitializeCom()
{
    CoUninitialize();
}

std::string Win32Platform::programFolder()
{
    const std::wstring folder = ProgramFolder();
    return WideToUtf8(folder.c_str());
}

std::vector<std::string> Win32Platform::commandLineArguments()
{
    return ReadCommandLineArguments();
}

std::unique_ptr<HostWindow> Win32Platform::makeWindow(const EngineProject &project)
{
    return std::make_unique<Win32HostWindow>(project, m_library);
}

void Win32Platform::runMessageLoop()
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace tavrino::host
