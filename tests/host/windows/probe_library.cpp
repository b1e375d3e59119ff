// The embedding library of the probe program: the stub view, which also reports what the host
// gave it and how its window looks at the first frame, and then closes the window.
#include "host/windows/command_line.h"
#include "host/windows/stub_view.h"
#include "host/windows/win32_platform.h"

#include <cstdio>

namespace tavrino::host {

namespace {

HWND g_topLevel = nullptr;

void say(const std::string &line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void CALLBACK afterFirstFrame(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    say("visible-after-callback " + std::to_string(IsWindowVisible(g_topLevel) ? 1 : 0));
    PostMessageW(g_topLevel, WM_CLOSE, 0, 0);
}

class ProbeView : public StubViewController {
public:
    using StubViewController::StubViewController;

protected:
    void OnFrameDrawn() override
    {
        g_topLevel = GetAncestor(static_cast<HWND>(viewWindow()), GA_ROOT);
        RECT rect {};
        GetWindowRect(g_topLevel, &rect);
        wchar_t title[64] = {};
        GetWindowTextW(g_topLevel, title, 64);
        say("title " + WideToUtf8(title));
        say("rect " + std::to_string(rect.left) + " " + std::to_string(rect.top) + " "
            + std::to_string(rect.right - rect.left) + " "
            + std::to_string(rect.bottom - rect.top));
        say("visible-at-frame " + std::to_string(IsWindowVisible(g_topLevel) ? 1 : 0));
        SetTimer(nullptr, 0, 0, afterFirstFrame);
    }
};

class ProbeLibrary : public EmbeddingLibrary {
public:
    std::unique_ptr<ViewController> createViewController(
        int width, int height, const EngineProject &project) override
    {
        for (const std::string &argument : project.arguments)
            say("arg " + argument);
        const std::wstring folder = ProgramFolder();
        say("library beside the program "
            + std::to_string(
                project.appLibraryPath == WideToUtf8(folder.c_str()) + "\\data\\app.so"));
        auto view = std::make_unique<ProbeView>(width, height, project);
        if (!view->hasView())
            return nullptr;
        return view;
    }
};

} // namespace

std::unique_ptr<EmbeddingLibrary> MakeEmbeddingLibrary()
{
    return std::make_unique<ProbeLibrary>();
}

} // namespace tavrino::host
