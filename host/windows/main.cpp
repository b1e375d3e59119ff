#include "host/core/host_start.h"
#include "win32_platform.h"
#include "win32_view.h"

#include <windows.h>

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    // Before anything is loaded on demand.
    tavrino::host::RestrictLibrarySearch();
    const std::unique_ptr<tavrino::host::EmbeddingLibrary> library
        = tavrino::host::MakeEmbeddingLibrary();
    tavrino::host::Win32Platform platform(*library);
    return tavrino::host::runHost(platform);
}
