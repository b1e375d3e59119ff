// The Windows window classes and helpers in one process: argument splitting and conversion, the
// title-bar theme from the registry, and the engine's window shown once after its first frame,
// with its child, its messages and its end.
#include "host/windows/command_line.h"
#include "host/windows/engine_view_window.h"
#include "table_harness.h"
#include "test_view.h"

#include <sstream>

using namespace host_tests;

namespace {

constexpr LogicalPoint kOrigin { 10, 10 };
constexpr LogicalSize kSize { 1280, 720 };

void pumpMessages()
{
    const DWORD until = GetTickCount() + 50;
    MSG message;
    while (GetTickCount() < until) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(5);
    }
}

bool quitPosted(WPARAM *code)
{
    MSG message;
    if (!PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        return false;
    *code = message.wParam;
    return true;
}

RECT windowRect(HWND window)
{
    RECT rect {};
    GetWindowRect(window, &rect);
    return rect;
}

bool sameRect(const RECT &a, const RECT &b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The child's rectangle in its parent's client coordinates.
RECT childRect(HWND child)
{
    RECT rect = windowRect(child);
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT *>(&rect), 2);
    return rect;
}

// The engine's window as the program makes it, noting what reaches it.
class ProbeWindow : public EngineViewWindow {
public:
    ProbeWindow(TestLibrary &library, std::ostream &errors)
        : EngineViewWindow(EngineProject {}, library, errors)
    {
    }

    int shows = 0;
    long textLengthAfterDestroy = -1;

protected:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override
    {
        if (message == WM_SHOWWINDOW && wparam)
            ++shows;
        if (message == WM_NCDESTROY) {
            // After WM_DESTROY the window still exists: its default handling must still work.
            textLengthAfterDestroy
                = long(EngineViewWindow::HandleMessage(window, WM_GETTEXTLENGTH, 0, 0));
        }
        return EngineViewWindow::HandleMessage(window, message, wparam, lparam);
    }
};

void setThemeValue(const wchar_t *type, const void *data, DWORD size)
{
    const wchar_t *key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
    RegDeleteKeyValueW(HKEY_CURRENT_USER, key, L"AppsUseLightTheme");
    if (!type)
        return;
    const DWORD kind = std::wstring(type) == L"dword" ? REG_DWORD : REG_SZ;
    RegSetKeyValueW(HKEY_CURRENT_USER, key, L"AppsUseLightTheme", kind, data, size);
}

} // namespace

HARNESS_GROUP(argumentsAreSplitAfterTheProgramName)
{
    struct Row {
        const char *name;
        const wchar_t *commandLine;
        std::vector<std::string> expected;
    };
    const std::vector<Row> rows {
        { "three kinds", L"manager.exe plain \"two words\" \u0130\u015F\u00E7i",
            { "plain", "two words", "\xC4\xB0\xC5\x9F\xC3\xA7i" } },
        { "program name only", L"\"C:\\Program Files\\manager.exe\"", {} },
        { "empty quoted", L"manager.exe \"\"", { "" } },
        { "escaped quote", L"manager.exe a\\\"b", { "a\"b" } },
        { "lone surrogate is empty", L"manager.exe a\xD800z ok", { "", "ok" } },
    };
    for (const Row &row : rows) {
        harness::run(std::string("split: ") + row.name,
            [&] { CHECK_EQ(SplitCommandLineArguments(row.commandLine), row.expected); });
    }
}

HARNESS_GROUP(conversionAgreesWithTheSystem)
{
    const std::vector<std::wstring> rows {
        L"",
        L"plain",
        L"\u0130stanbul \u011F\u00FC\u015F",
        std::wstring(L"a\xD83D\xDE00z"),
        std::wstring(L"a\xD800"),
        std::wstring(L"\xDC00z"),
        std::wstring(40000, L'x'),
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        harness::run("conversion row " + std::to_string(i), [&] {
            const std::wstring limited = rows[i].substr(0, 32767);
            std::string system;
            const int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, limited.data(),
                int(limited.size()), nullptr, 0, nullptr, nullptr);
            if (length > 0) {
                system.resize(std::size_t(length));
                WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, limited.data(),
                    int(limited.size()), system.data(), length, nullptr, nullptr);
            }
            CHECK_EQ(WideToUtf8(rows[i].c_str()), system);
        });
    }
    harness::run("conversion of none", [] { CHECK_EQ(WideToUtf8(nullptr), std::string()); });
}

HARNESS_GROUP(titleBarFollowsTheRegistry)
{
    struct Row {
        const char *name;
        const wchar_t *type;
        DWORD number;
        std::optional<TitleBarTheme> expected;
    };
    const std::vector<Row> rows {
        { "no value", nullptr, 0, std::nullopt },
        { "0 is dark", L"dword", 0, TitleBarTheme::Dark },
        { "1 is light", L"dword", 1, TitleBarTheme::Light },
        { "text is no value", L"text", 0, std::nullopt },
    };
    for (const Row &row : rows) {
        harness::run(std::string("theme: ") + row.name, [&] {
            if (row.type && std::wstring(row.type) == L"text")
                setThemeValue(row.type, L"0", sizeof(L"0"));
            else
                setThemeValue(row.type, &row.number, sizeof(row.number));
            CHECK(Win32Window::ReadSystemTheme() == row.expected);
            // Applying it to a window never fails, whatever the value.
            TestLibrary library;
            std::ostringstream errors;
            ProbeWindow window(library, errors);
            CHECK(window.Create(L"manager", kOrigin, kSize));
        });
    }
    setThemeValue(nullptr, nullptr, 0);
}

HARNESS_GROUP(hiddenUntilTheFirstFrameThenShownOnce)
{
    harness::run("shown once, from the first frame", [] {
        TestLibrary library;
        std::ostringstream errors;
        ProbeWindow window(library, errors);
        CHECK(window.Create(L"manager", kOrigin, kSize));
        const HWND handle = window.GetHandle();
        CHECK(handle != nullptr);
        CHECK(library.last && library.last->redrawsForced == 1);
        pumpMessages();
        CHECK(!IsWindowVisible(handle));
        CHECK_EQ(window.shows, 0);

        library.last->DrawFrame();
        CHECK(IsWindowVisible(handle));
        CHECK(!IsZoomed(handle) && !IsIconic(handle));
        library.last->DrawFrame();
        pumpMessages();
        CHECK_EQ(window.shows, 1);
        CHECK(errors.str().empty());
    });
}

HARNESS_GROUP(theChildFillsTheClientAreaAndHasTheFocus)
{
    harness::run("child over the client area, after resizing too, focused", [] {
        TestLibrary library;
        std::ostringstream errors;
        ProbeWindow window(library, errors);
        CHECK(window.Create(L"manager", kOrigin, kSize));
        library.last->DrawFrame();
        const HWND child = static_cast<HWND>(library.last->viewWindow());
        CHECK(GetParent(child) == window.GetHandle());
        const RECT client = window.ClientArea();
        CHECK_EQ(library.lastSize.cx, client.right - client.left);
        CHECK_EQ(library.lastSize.cy, client.bottom - client.top);
        CHECK(sameRect(childRect(child), client));

        SetWindowPos(window.GetHandle(), nullptr, 0, 0, 800, 600, SWP_NOZORDER | SWP_NOMOVE);
        CHECK(sameRect(childRect(child), window.ClientArea()));

        SetFocus(nullptr);
        SendMessageW(window.GetHandle(), WM_ACTIVATE, WA_ACTIVE, 0);
        CHECK(GetFocus() == child);
    });
}

HARNESS_GROUP(messagesOfTheWindow)
{
    harness::run("a DPI change takes the suggested rectangle", [] {
        TestLibrary library;
        std::ostringstream errors;
        ProbeWindow window(library, errors);
        CHECK(window.Create(L"manager", kOrigin, kSize));
        RECT suggested { 30, 40, 1950, 1120 };
        SendMessageW(window.GetHandle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
            reinterpret_cast<LPARAM>(&suggested));
        CHECK(sameRect(windowRect(window.GetHandle()), suggested));
    });
    harness::run("a font change reloads the fonts once", [] {
        TestLibrary library;
        std::ostringstream errors;
        ProbeWindow window(library, errors);
        CHECK(window.Create(L"manager", kOrigin, kSize));
        SendMessageW(window.GetHandle(), WM_FONTCHANGE, 0, 0);
        CHECK_EQ(library.last->FontReloads(), 1);
    });
    harness::run("a message the library handles never reaches the window", [] {
        TestLibrary library;
        std::ostringstream errors;
        ProbeWindow window(library, errors);
        CHECK(window.Create(L"manager", kOrigin, kSize));
        const HWND child = static_cast<HWND>(library.last->viewWindow());
        const RECT before = childRect(child);
        library.last->claimedMessage = WM_SIZE;
        library.last->claimedResult = 5;
        CHECK_EQ(SendMessageW(window.GetHandle(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200)),
            LRESULT(5));
        SetWindowPos(window.GetHandle(), nullptr, 0, 0, 640, 480, SWP_NOZORDER | SWP_NOMOVE);
        CHECK(sameRect(childRect(child), before));
        // Anything else still gets the default handling.
        CHECK_EQ(SendMessageW(window.GetHandle(), WM_GETTEXTLENGTH, 0, 0), LRESULT(7));
    });
}

HARNESS_GROUP(closingTheWindow)
{
    harness::run("without the quit flag: destroyed, the loop goes on", [] {
        TestLibrary library;
        std::ostringstream errors;
        ProbeWindow window(library, errors);
        CHECK(window.Create(L"manager", kOrigin, kSize));
        library.last->DrawFrame();
        const HWND handle = window.GetHandle();
        SendMessageW(handle, WM_CLOSE, 0, 0);
        CHECK(!IsWindow(handle));
        CHECK(window.GetHandle() == nullptr);
        CHECK(library.viewDestroyed);
        CHECK(window.Controller() == nullptr);
        WPARAM code = 99;
        CHECK(!quitPosted(&code));
    });
    harness::run("with the quit flag: the quit message with 0", [] {
        TestLibrary library;
        std::ostringstream errors;
        ProbeWindow window(library, errors);
        CHECK(window.Create(L"manager", kOrigin, kSize));
        window.SetQuitWhenClosed(true);
        SendMessageW(window.GetHandle(), WM_CLOSE, 0, 0);
        WPARAM code = 99;
        CHECK(quitPosted(&code));
        CHECK_EQ(code, WPARAM(0));
    });
    harness::run("default handling after WM_DESTROY uses the window's own handle", [] {
        TestLibrary library;
        std::ostringstream errors;
        ProbeWindow window(library, errors);
        CHECK(window.Create(L"manager", kOrigin, kSize));
        DestroyWindow(window.GetHandle());
        CHECK_EQ(window.textLengthAfterDestroy, 7L);
    });
    harness::run("the class goes with the last window object", [] {
        WNDCLASSW info {};
        {
            TestLibrary library;
            std::ostringstream errors;
            ProbeWindow first(library, errors);
            ProbeWindow second(library, errors);
            CHECK(first.Create(L"manager", kOrigin, kSize));
            CHECK(second.Create(L"manager", kOrigin, kSize));
            first.Destroy();
            CHECK(GetClassInfoW(GetModuleHandleW(nullptr), Win32Window::kClassName, &info));
        }
        CHECK(!GetClassInfoW(GetModuleHandleW(nullptr), Win32Window::kClassName, &info));
        TestLibrary library;
        std::ostringstream errors;
        ProbeWindow again(library, errors);
        CHECK(again.Create(L"manager", kOrigin, kSize));
    });
}

HARNESS_GROUP(aViewThatCannotBeMade)
{
    harness::run("create fails with the message, never shown", [] {
        TestLibrary library;
        library.fails = true;
        std::ostringstream errors;
        ProbeWindow window(library, errors);
        CHECK(!window.Create(L"manager", kOrigin, kSize));
        CHECK_EQ(errors.str(), std::string("Failed to create view controller.\n"));
        pumpMessages();
        CHECK_EQ(window.shows, 0);
        CHECK(window.Controller() == nullptr);
    });
}

int wmain()
{
    return harness::runAll();
}
