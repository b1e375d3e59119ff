#pragma once

#include "host/core/engine_view.h"

#include <windows.h>

#include <optional>

namespace tavrino::host {

// A view controller of a Windows embedding library: it also has the first say on every message
// of the top-level window.
class Win32ViewController : public ViewController {
public:
    // The result when the library handled the message; none lets the window handle it.
    virtual std::optional<LRESULT> HandleTopLevelWindowProc(
        HWND window, UINT message, WPARAM wparam, LPARAM lparam)
        = 0;
};

// The embedding library this program is built with (a stub view here).
std::unique_ptr<EmbeddingLibrary> MakeEmbeddingLibrary();

} // namespace tavrino::host
