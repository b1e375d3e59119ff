#include "stub_view.h"

namespace tavrino::host {

namespace {

constexpr const wchar_t *kViewClassName = L"TAVRINO_STUB_VIEW";
constexpr UINT kDrawFrameMessage = WM_APP + 1;

void RegisterViewClass(WNDPROC procedure)
{
    WNDCLASSW existing {};
    if (GetClassInfoW(GetModuleHandleW(nullptr), kViewClassName, &existing))
        return;
    WNDCLASSW viewClass {};
    viewClass.lpfnWndProc = procedure;
    viewClass.hInstance = GetModuleHandleW(nullptr);
    viewClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    viewClass.lpszClassName = kViewClassName;
    RegisterClassW(&viewClass);
}

} // namespace

StubViewController::StubViewController(int width, int height, EngineProject project)
    : m_project(std::move(project))
{
    RegisterViewClass(ViewProcedure);
    // A message-only parent until the top-level window adopts the view.
    m_window = CreateWindowExW(0, kViewClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height,
        HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), this);
}

StubViewController::~StubViewController()
{
    if (m_window && IsWindow(m_window)) {
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
}

void StubViewController::setNextFrameCallback(std::function<void()> callback)
{
    m_frameCallback = std::move(callback);
}

void StubViewController::forceRedraw()
{
    if (m_window)
        PostMessageW(m_window, kDrawFrameMessage, 0, 0);
}

void StubViewController::DrawFrame()
{
    ++m_framesDrawn;
    InvalidateRect(m_window, nullptr, FALSE);
    OnFrameDrawn();
    std::function<void()> callback = std::move(m_frameCallback);
    m_frameCallback = nullptr;
    if (callback)
        callback();
}

std::optional<LRESULT> StubViewController::HandleTopLevelWindowProc(HWND, UINT, WPARAM, LPARAM)
{
    return std::nullopt;
}

LRESULT CALLBACK StubViewController::ViewProcedure(
    HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_NCCREATE) {
        const auto *create = reinterpret_cast<const CREATESTRUCTW *>(lparam);
        SetWindowLongPtrW(
            window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        return DefWindowProcW(window, message, wparam, lparam);
    }
    auto *self = reinterpret_cast<StubViewController *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case kDrawFrameMessage:
        if (self)
            self->DrawFrame();
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC context = BeginPaint(window, &paint);
        RECT area;
        GetClientRect(window, &area);
        const HBRUSH background = CreateSolidBrush(RGB(0x0F, 0x76, 0x6E));
        FillRect(context, &area, background);
        DeleteObject(background);
        SetBkMode(context, TRANSPARENT);
        SetTextColor(context, RGB(0xFF, 0xFF, 0xFF));
        DrawTextW(context, L"Tavrino Manager", -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    default:
        return DefWindowProcW(window, message, wparam, lparam);
    }
}

} // namespace tavrino::host
