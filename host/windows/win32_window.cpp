/*
 * Runs one top-level Win32 window from class registration to teardown. Create passes `this`
 * through CreateWindowExW, and the window procedure stores that pointer on WM_NCCREATE, so that
 * later messages reach HandleMessage of the right object. Destroy is the common teardown path,
 * entered from Create, the destructor and WM_DESTROY, and it can be entered again while it is
 * still running. The window count and the class flag are shared by the whole process without a
 * lock, so window objects belong on one thread.
 */
#include "win32_window.h"

#include <dwmapi.h>

namespace tavrino::host {

namespace {

// Live window objects of the process; the class is unregistered when the last one goes.
int g_activeWindowCount = 0;
bool g_classRegistered = false;

constexpr DWORD kImmersiveDarkMode = 20;
constexpr const wchar_t *kPersonalizeKey
    = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

} // namespace

Win32Window::Win32Window()
{
    ++g_activeWindowCount;
}

Win32Window::~Win32Window()
{
    // The count drops first, so that Destroy sees zero for the last object and unregisters the
    // class. OnDestroy called from here is the base's empty one, because the derived part is
    // already gone: a derived window that needs its hook has to call Destroy in its own
    // destructor.
    --g_activeWindowCount;
    Destroy();
}

void Win32Window::RegisterWindowClass()
{
    if (g_classRegistered)
        return;
    WNDCLASSW windowClass {};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(kIconResource));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    RegisterClassW(&windowClass);
    g_classRegistered = true;
}

void Win32Window::UnregisterWindowClass()
{
    UnregisterClassW(kClassName, nullptr);
    // Lets a window made later in the same process register the class again.
    g_classRegistered = false;
}

unsigned Win32Window::DpiNearPoint(POINT point)
{
    const HMONITOR monitor = MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST);
    // Per-monitor DPI where the system has it (Windows 8.1 on), else the system's DPI.
    using GetDpiForMonitorFunction = HRESULT(WINAPI *)(HMONITOR, int, UINT *, UINT *);
    if (HMODULE shcore = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
        const auto getDpi = reinterpret_cast<GetDpiForMonitorFunction>(
            reinterpret_cast<void *>(GetProcAddress(shcore, "GetDpiForMonitor")));
        UINT dpiX = 0;
        UINT dpiY = 0;
        const bool found = getDpi && SUCCEEDED(getDpi(monitor, 0, &dpiX, &dpiY)) && dpiX > 0;
        // `getDpi` points into this library, so it is released only after the call.
        FreeLibrary(shcore);
        if (found)
            return dpiX;
    }
    const HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? unsigned(dpi) : kLogicalDpi;
}

bool Win32Window::Create(const std::wstring &title, LogicalPoint origin, LogicalSize size)
{
    // Clears away the window of an earlier Create. OnDestroy runs here on the first Create too,
    // when there is nothing yet to release.
    Destroy();
    RegisterWindowClass();

    const unsigned dpi = DpiNearPoint({ origin.x, origin.y });
    const PhysicalRect rect = scaleToPhysical(origin, size, dpi);
    const HWND window = CreateWindowExW(0, kClassName, title.c_str(), WS_OVERLAPPEDWINDOW, rect.x,
        rect.y, rect.width, rect.height, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!window)
        return false;

    ApplySystemTheme(window);
    // The member handle is already set by WM_NCCREATE, so OnCreate can use GetHandle and
    // ClientArea. When it returns false the window still exists until Destroy runs.
    return OnCreate();
}

bool Win32Window::Show()
{
    return ShowWindow(m_windowHandle, SW_SHOWNORMAL);
}

void Win32Window::Destroy()
{
    OnDestroy();
    if (m_windowHandle) {
        const HWND window = m_windowHandle;
        // Cleared before DestroyWindow, which sends WM_DESTROY at once and so enters Destroy a
        // second time: the inner call finds no handle and does not destroy again. OnDestroy does
        // run again there, so an override must bear a second call.
        m_windowHandle = nullptr;
        DestroyWindow(window);
    }
    if (g_activeWindowCount == 0)
        UnregisterWindowClass();
}

void Win32Window::AttachChildView(HWND child)
{
    m_childWindow = child;
    // The parent comes first, because MoveWindow takes a child's position relative to its parent's
    // client area.
    SetParent(child, m_windowHandle);
    const RECT area = ClientArea();
    MoveWindow(child, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
    SetFocus(child);
}

RECT Win32Window::ClientArea() const
{
    RECT area {};
    GetClientRect(m_windowHandle, &area);
    return area;
}

std::optional<TitleBarTheme> Win32Window::ReadSystemTheme()
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, L"AppsUseLightTheme",
        RRF_RT_REG_DWORD, nullptr, &value, &size);
    return titleBarTheme(
        status == ERROR_SUCCESS ? std::optional<std::uint32_t>(value) : std::nullopt);
}

void Win32Window::ApplySystemTheme(HWND window)
{
    const std::optional<TitleBarTheme> theme = ReadSystemTheme();
    if (!theme)
        return;
    const BOOL dark = *theme == TitleBarTheme::Dark ? TRUE : FALSE;
    DwmSetWindowAttribute(window, kImmersiveDarkMode, &dark, sizeof(dark));
}

void Win32Window::EnableNonClientScaling(HWND window)
{
    HMODULE user32 = LoadLibraryA("User32.dll");
    if (!user32)
        return;
    using EnableFunction = BOOL(WINAPI *)(HWND);
    const auto enable = reinterpret_cast<EnableFunction>(
        reinterpret_cast<void *>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (enable)
        enable(window);
    FreeLibrary(user32);
}

LRESULT CALLBACK Win32Window::WindowProcedure(
    HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_NCCREATE) {
        const auto *create = reinterpret_cast<const CREATESTRUCTW *>(lparam);
        auto *self = static_cast<Win32Window *>(create->lpCreateParams);
        // The first message that carries the creation parameter; from here on the pointer is found
        // in the window itself.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        EnableNonClientScaling(window);
        // Set here rather than from the result of CreateWindowExW, since messages handled before
        // that call returns already use the member.
        self->m_windowHandle = window;
        return DefWindowProcW(window, message, wparam, lparam);
    }
    // Null for messages that arrive before WM_NCCREATE, such as WM_GETMINMAXINFO; those get the
    // default handling.
    auto *self = reinterpret_cast<Win32Window *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self)
        return self->HandleMessage(window, message, wparam, lparam);
    return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_DESTROY:
        // The system is already destroying the window, so the handle is dropped first and Destroy
        // only runs the hook and the class check.
        m_windowHandle = nullptr;
        Destroy();
        if (m_quitWhenClosed)
            PostQuitMessage(0);
        return 0;
    case WM_DPICHANGED: {
        // The system suggests a rectangle for the new DPI: left 100 and right 1300 give a width of
        // 1200. The resize brings a WM_SIZE, which refits the child.
        const auto *suggested = reinterpret_cast<const RECT *>(lparam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top,
            suggested->right - suggested->left, suggested->bottom - suggested->top,
            SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SIZE:
        if (m_childWindow) {
            const RECT area = ClientArea();
            MoveWindow(m_childWindow, area.left, area.top, area.right - area.left,
                area.bottom - area.top, TRUE);
        }
        return 0;
    case WM_ACTIVATE:
        if (m_childWindow)
            SetFocus(m_childWindow);
        return 0;
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        ApplySystemTheme(window);
        return 0;
    default:
        // The window's own handle, not the member: that is gone once WM_DESTROY was handled,
        // and the messages that follow it (WM_NCDESTROY) still need the default handling.
        return DefWindowProcW(window, message, wparam, lparam);
    }
}

bool Win32Window::OnCreate()
{
    return true;
}

void Win32Window::OnDestroy()
{
}

} // namespace tavrino::host
