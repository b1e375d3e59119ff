#pragma once

#include "host/core/dpi_scale.h"
#include "host/core/system_theme.h"

#include <windows.h>

#include <optional>
#include <string>

namespace tavrino::host {

// The host's top-level window: registers its class once, is created hidden and DPI-scaled on the
// monitor of its origin, follows the user's dark-mode setting in the title bar, keeps one child
// window (the engine's view) filling its client area and focused, and can end the message loop
// when it is closed. It knows nothing of the engine; a derived window fills in the hooks.
class Win32Window {
public:
    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window &) = delete;
    Win32Window &operator=(const Win32Window &) = delete;

    // Creates the window, hidden; origin and size in logical pixels. True when the window exists
    // and OnCreate agreed.
    bool Create(const std::wstring &title, LogicalPoint origin, LogicalSize size);
    // Shows the window in its normal state; whether it was visible before.
    bool Show();
    // Runs OnDestroy, destroys the window if there is one, and unregisters the class when no
    // window object is left.
    void Destroy();
    // Makes `child` the content: re-parented, over the whole client area, focused.
    void AttachChildView(HWND child);
    RECT ClientArea() const;
    void SetQuitWhenClosed(bool quitWhenClosed) { m_quitWhenClosed = quitWhenClosed; }
    HWND GetHandle() const { return m_windowHandle; }

    // Sets the dark or light title bar from the user's setting; nothing when it cannot be read.
    static void ApplySystemTheme(HWND window);
    // The user's "AppsUseLightTheme" value, none when the key or a 32-bit value is missing.
    static std::optional<TitleBarTheme> ReadSystemTheme();
    // The DPI of the monitor nearest to a screen point (96 where the system cannot tell).
    static unsigned DpiNearPoint(POINT point);

    static constexpr const wchar_t *kClassName = L"DESKTOP_HOST_WIN32_WINDOW";
    static constexpr int kIconResource = 101;

protected:
    // Every message of the window after WM_NCCREATE; the base handles the messages of the class.
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    // After the window exists; false makes Create fail.
    virtual bool OnCreate();
    // From Destroy, also during WM_DESTROY.
    virtual void OnDestroy();

private:
    static LRESULT CALLBACK WindowProcedure(
        HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    static void RegisterWindowClass();
    static void UnregisterWindowClass();
    static void EnableNonClientScaling(HWND window);

    bool m_quitWhenClosed = false;
    HWND m_windowHandle = nullptr;
    HWND m_childWindow = nullptr;
};

} // namespace tavrino::host
