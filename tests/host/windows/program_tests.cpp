// The Windows programs started as a user starts them: the arguments that reach the view, the
// window's place and size at each DPI, the first frame before the window shows, the exit codes
// and the message, and the resources of manager.exe (version block, icon group, manifest).
#include "host/windows/win32_platform.h"
#include "table_harness.h"

#include <windows.h>

#include <optional>

using namespace tavrino::host;

namespace {

struct Run {
    DWORD exitCode = 999;
    std::vector<std::string> out;
    std::string err;
};

std::wstring besideMe(const wchar_t *name)
{
    return ProgramFolder() + L"\\" + name;
}

std::string readFile(const std::wstring &path)
{
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    std::string text;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0)
        text.append(buffer, read);
    CloseHandle(file);
    return text;
}

std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> result;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            result.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        result.push_back(line);
    return result;
}

HANDLE inheritableFile(const std::wstring &path)
{
    SECURITY_ATTRIBUTES attributes { sizeof(attributes), nullptr, TRUE };
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &attributes,
        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Starts `program` with the command line "<program> <arguments>", its output into files, and
// waits for it; `whileRunning` gets the process id once it started.
Run start(const wchar_t *program, const std::wstring &arguments,
    const std::function<void(DWORD)> &whileRunning = {})
{
    const std::wstring path = besideMe(program);
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring stem
        = std::wstring(temp) + L"tavrino_probe_" + std::to_wstring(GetCurrentProcessId());
    const std::wstring outPath = stem + L".out";
    const std::wstring errPath = stem + L".err";
    const HANDLE out = inheritableFile(outPath);
    const HANDLE err = inheritableFile(errPath);
    STARTUPINFOW startup {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process {};
    std::wstring commandLine = L"\"" + path + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    Run run;
    if (CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
            nullptr, &startup, &process)) {
        if (whileRunning)
            whileRunning(process.dwProcessId);
        if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0)
            TerminateProcess(process.hProcess, 998);
        GetExitCodeProcess(process.hProcess, &run.exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(out);
    CloseHandle(err);
    run.out = lines(readFile(outPath));
    run.err = readFile(errPath);
    DeleteFileW(outPath.c_str());
    DeleteFileW(errPath.c_str());
    return run;
}

std::optional<DWORD> logPixels()
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels", RRF_RT_REG_DWORD,
            nullptr, &value, &size)
        != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

void setLogPixels(std::optional<DWORD> value)
{
    if (value)
        RegSetKeyValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels", REG_DWORD,
            &*value, sizeof(DWORD));
    else
        RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels");
}

struct FoundWindow {
    DWORD processId;
    HWND window;
};

BOOL CALLBACK findVisibleHostWindow(HWND window, LPARAM data)
{
    auto *found = reinterpret_cast<FoundWindow *>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    if (owner == found->processId && IsWindowVisible(window)
        && std::wstring(className) == L"DESKTOP_HOST_WIN32_WINDOW") {
        found->window = window;
        return FALSE;
    }
    return TRUE;
}

std::wstring versionString(const std::vector<char> &block, const wchar_t *name)
{
    void *value = nullptr;
    UINT length = 0;
    const std::wstring query = std::wstring(L"\\StringFileInfo\\040904b0\\") + name;
    if (!VerQueryValueW(block.data(), query.c_str(), &value, &length) || length == 0)
        return {};
    return std::wstring(static_cast<const wchar_t *>(value));
}

} // namespace

HARNESS_GROUP(argumentsReachTheViewWithoutTheProgramName)
{
    struct Row {
        const char *name;
        const wchar_t *arguments;
        std::vector<std::string> expected;
    };
    const std::vector<Row> rows {
        { "word, quoted blank, Turkish letters", L"plain \"two words\" \u0130\u015F\u00E7i",
            { "arg plain", "arg two words", "arg \xC4\xB0\xC5\x9F\xC3\xA7i" } },
        { "none", L"", {} },
        { "empty quoted", L"\"\"", { "arg " } },
    };
    for (const Row &row : rows) {
        harness::run(std::string("arguments: ") + row.name, [&] {
            const Run run = start(L"manager_probe.exe", row.arguments);
            CHECK_EQ(run.exitCode, DWORD(0));
            std::vector<std::string> arguments;
            for (const std::string &line : run.out) {
                if (line.rfind("arg ", 0) == 0)
                    arguments.push_back(line);
            }
            CHECK_EQ(arguments, row.expected);
            CHECK(run.out.size() > row.expected.size()
                && run.out[row.expected.size()] == "library beside the program 1");
        });
    }
}

HARNESS_GROUP(theWindowIsScaledByTheDpi)
{
    struct Row {
        DWORD dpi;
        const char *rect;
    };
    const std::vector<Row> rows {
        { 96, "rect 10 10 1280 720" },
        { 120, "rect 12 12 1600 900" },
        { 144, "rect 15 15 1920 1080" },
    };
    const std::optional<DWORD> saved = logPixels();
    for (const Row &row : rows) {
        harness::run("dpi " + std::to_string(row.dpi), [&] {
            setLogPixels(row.dpi);
            const Run run = start(L"manager_probe.exe", L"");
            CHECK_EQ(run.exitCode, DWORD(0));
            const std::vector<std::string> expected { "library beside the program 1",
                "title manager", row.rect, "visible-at-frame 0", "visible-after-callback 1" };
            CHECK_EQ(run.out, expected);
        });
    }
    setLogPixels(saved);
}

HARNESS_GROUP(exitCodes)
{
    harness::run("a view that cannot be made: 1 and the message", [] {
        const Run run = start(L"manager_failing.exe", L"plain");
        CHECK_EQ(run.exitCode, DWORD(1));
        CHECK(run.out.empty());
        const bool message = run.err == "Failed to create view controller.\r\n"
            || run.err == "Failed to create view controller.\n";
        CHECK(message);
        if (!message)
            CHECK_EQ(run.err, std::string("Failed to create view controller.\n"));
    });
    harness::run("the program shows its window and ends with 0 when it is closed", [] {
        HWND shown = nullptr;
        std::wstring title;
        const Run run = start(L"manager.exe", L"plain", [&](DWORD processId) {
            FoundWindow found { processId, nullptr };
            for (int i = 0; i < 200 && !found.window; ++i) {
                Sleep(50);
                EnumWindows(findVisibleHostWindow, reinterpret_cast<LPARAM>(&found));
            }
            shown = found.window;
            if (shown) {
                wchar_t text[64] = {};
                GetWindowTextW(shown, text, 64);
                title = text;
                PostMessageW(shown, WM_CLOSE, 0, 0);
            }
        });
        CHECK(shown != nullptr);
        CHECK_EQ(title, std::wstring(L"manager"));
        CHECK_EQ(run.exitCode, DWORD(0));
        CHECK(run.err.empty());
    });
}

HARNESS_GROUP(resourcesOfTheProgram)
{
    const std::wstring program = besideMe(L"manager.exe");
    harness::run("version block", [&] {
        DWORD handle = 0;
        const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &handle);
        CHECK(size > 0);
        std::vector<char> block(size);
        CHECK(GetFileVersionInfoW(program.c_str(), 0, size, block.data()));
        const std::vector<std::pair<const wchar_t *, const wchar_t *>> rows {
            { L"FileVersion", L"1.0.0+1" },
            { L"ProductVersion", L"1.0.0+1" },
            { L"ProductName", L"Tavrino Manager" },
            { L"FileDescription", L"Tavrino Manager" },
            { L"InternalName", L"tavrino_manager" },
            { L"OriginalFilename", L"manager.exe" },
            { L"CompanyName", L"Korvalen" },
        };
        for (const auto &[name, expected] : rows)
            CHECK_EQ(versionString(block, name), std::wstring(expected));
        CHECK(!versionString(block, L"LegalCopyright").empty());
    });

    const HMODULE module = LoadLibraryExW(
        program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    harness::run("icon group 101: seven 32-bit sizes", [&] {
        CHECK(module != nullptr);
        const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(101), RT_GROUP_ICON);
        CHECK(found != nullptr);
        if (!found)
            return;
        const auto *data
            = static_cast<const unsigned char *>(LockResource(LoadResource(module, found)));
        const int count = data[4] | (data[5] << 8);
        CHECK_EQ(count, 7);
        std::vector<int> sizes;
        for (int i = 0; i < count; ++i) {
            const unsigned char *entry = data + 6 + 14 * i;
            sizes.push_back(entry[0] == 0 ? 256 : entry[0]);
            CHECK_EQ(entry[6] | (entry[7] << 8), 32);
        }
        CHECK_EQ(sizes, (std::vector<int> { 16, 24, 32, 48, 64, 128, 256 }));
    });
    harness::run("manifest: as invoker, per-monitor v2, Windows 10 and 11", [&] {
        const HRSRC found
            = module ? FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST) : nullptr;
        CHECK(found != nullptr);
        if (!found)
            return;
        const std::string manifest(
            static_cast<const char *>(LockResource(LoadResource(module, found))),
            SizeofResource(module, found));
        CHECK(manifest.find("level=\"asInvoker\" uiAccess=\"false\"") != std::string::npos);
        CHECK(manifest.find(">PerMonitorV2<") != std::string::npos);
        CHECK(manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}") != std::string::npos);
    });
    if (module)
        FreeLibrary(module);
}

int wmain()
{
    return harness::runAll();
}
