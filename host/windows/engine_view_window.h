#pragma once

#include "host/core/engine_view.h"
#include "win32_window.h"

#include <iosfwd>

namespace tavrino::host {

// The top-level window that hosts the engine: it makes the view controller when the window
// exists, adopts the view as its content, shows itself after the first drawn frame, gives the
// library the first say on every message and destroys the controller with the window.
class EngineViewWindow : public Win32Window, private ViewHostWindow {
public:
    EngineViewWindow(const EngineProject &project, EmbeddingLibrary &library, std::ostream &errors);
    ~EngineViewWindow() override;

    ViewController *Controller() const { return m_view.controller(); }

protected:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
    bool OnCreate() override;
    void OnDestroy() override;

private:
    ClientRect clientArea() override;
    void attachChildView(NativeView child) override;
    void show() override;

    EngineViewPart m_view;
};

} // namespace tavrino::host
