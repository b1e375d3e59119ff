// Once the program has restricted the library search, a library asked for by bare name is no
// longer taken from the working directory (nor from PATH).
#include "host/windows/win32_platform.h"
#include "table_harness.h"

#include <windows.h>

using namespace tavrino::host;

namespace {

const wchar_t *kProbe = L"host_search_probe.dll";

bool loadsFromWorkingDirectory()
{
    const HMODULE module = LoadLibraryW(kProbe);
    if (!module)
        return false;
    FreeLibrary(module);
    return true;
}

} // namespace

HARNESS_GROUP(theWorkingDirectoryIsNotSearched)
{
    // The probe library sits beside this program; the test works in a folder of its own.
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder
        = std::wstring(temp) + L"tavrino_search_" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring copy = folder + L"\\" + kProbe;
    const std::wstring original = ProgramFolder() + L"\\" + kProbe;
    const bool copied = CopyFileW(original.c_str(), copy.c_str(), FALSE);
    SetCurrentDirectoryW(folder.c_str());

    harness::run("before: the default search finds it in the working directory", [&] {
        CHECK(copied);
        CHECK(loadsFromWorkingDirectory());
    });
    harness::run("after: it is not found", [&] {
        RestrictLibrarySearch();
        CHECK(!loadsFromWorkingDirectory());
        // System libraries still load by name.
        const HMODULE system = LoadLibraryW(L"version.dll");
        CHECK(system != nullptr);
        if (system)
            FreeLibrary(system);
    });

    SetCurrentDirectoryW(ProgramFolder().c_str());
    DeleteFileW(copy.c_str());
    RemoveDirectoryW(folder.c_str());
}

int wmain()
{
    return harness::runAll();
}
