#include "engine_view_window.h"

#include "win32_view.h"

namespace tavrino::host {

EngineViewWindow::EngineViewWindow(
    const EngineProject &project, EmbeddingLibrary &library, std::ostream &errors)
    : m_view(project, library, errors)
{
}

EngineViewWindow::~EngineViewWindow()
{
    // Before the base part: its destructor can reach only its own OnDestroy.
    m_view.onDestroy();
}

bool EngineViewWindow::OnCreate()
{
    if (!Win32Window::OnCreate())
        return false;
    return m_view.onCreate(*this);
}

void EngineViewWindow::OnDestroy()
{
    m_view.onDestroy();
    Win32Window::OnDestroy();
}

LRESULT EngineViewWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (auto *controller = dynamic_cast<Win32ViewController *>(m_view.controller())) {
        if (const std::optional<LRESULT> result
            = controller->HandleTopLevelWindowProc(window, message, wparam, lparam))
            return *result;
    }
    if (message == WM_FONTCHANGE)
        m_view.onFontChange();
    return Win32Window::HandleMessage(window, message, wparam, lparam);
}

ClientRect EngineViewWindow::clientArea()
{
    const RECT area = ClientArea();
    return { area.left, area.top, area.right, area.bottom };
}

void EngineViewWindow::attachChildView(NativeView child)
{
    AttachChildView(static_cast<HWND>(child));
}

void EngineViewWindow::show()
{
    Show();
}

} // namespace tavrino::host
