#pragma once

// An embedding library for the in-process window tests: its view draws a frame only when the
// test says so, can claim one top-level message, and can fail to be made.
#include "host/windows/stub_view.h"

namespace host_tests {

using namespace tavrino::host;

class TestView : public StubViewController {
public:
    TestView(int width, int height, const EngineProject &project, bool &destroyed)
        : StubViewController(width, height, project)
        , m_destroyed(destroyed)
    {
        m_destroyed = false;
    }
    ~TestView() override { m_destroyed = true; }

    void forceRedraw() override { ++redrawsForced; }

    std::optional<LRESULT> HandleTopLevelWindowProc(HWND, UINT message, WPARAM, LPARAM) override
    {
        if (claimedMessage != 0 && message == claimedMessage)
            return claimedResult;
        return std::nullopt;
    }

    int redrawsForced = 0;
    UINT claimedMessage = 0;
    LRESULT claimedResult = 0;

private:
    bool &m_destroyed;
};

class TestLibrary : public EmbeddingLibrary {
public:
    std::unique_ptr<ViewController> createViewController(
        int width, int height, const EngineProject &project) override
    {
        lastSize = { width, height };
        if (fails)
            return nullptr;
        auto view = std::make_unique<TestView>(width, height, project, viewDestroyed);
        last = view.get();
        return view;
    }

    bool fails = false;
    bool viewDestroyed = true;
    TestView *last = nullptr;
    SIZE lastSize {};
};

} // namespace host_tests
