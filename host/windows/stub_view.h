#pragma once

#include "win32_view.h"

#include <functional>

namespace tavrino::host {

// A stand-in for the engine's view: a child window that draws a plain first picture. A frame is
// drawn on the loop turn after a redraw was asked for, and the next-frame callback runs once
// after it, as the engine's does.
class StubViewController : public Win32ViewController {
public:
    StubViewController(int width, int height, EngineProject project);
    ~StubViewController() override;

    bool hasEngine() const override { return m_window != nullptr; }
    bool hasView() const override { return m_window != nullptr; }
    NativeView viewWindow() const override { return m_window; }
    void setNextFrameCallback(std::function<void()> callback) override;
    void forceRedraw() override;
    void reloadSystemFonts() override { ++m_fontReloads; }
    std::optional<LRESULT> HandleTopLevelWindowProc(
        HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;

    const EngineProject &Project() const { return m_project; }
    int FontReloads() const { return m_fontReloads; }
    int FramesDrawn() const { return m_framesDrawn; }
    // Draws the pending frame now (the loop turn after forceRedraw does the same).
    void DrawFrame();

protected:
    // After a frame was drawn and before the callback runs.
    virtual void OnFrameDrawn() { }

private:
    static LRESULT CALLBACK ViewProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    EngineProject m_project;
    HWND m_window = nullptr;
    std::function<void()> m_frameCallback;
    int m_fontReloads = 0;
    int m_framesDrawn = 0;
};

} // namespace tavrino::host
