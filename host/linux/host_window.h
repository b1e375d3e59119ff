#pragma once

#include "host/core/engine_view.h"
#include "host/core/host_platform.h"

#include <memory>

class QWidget;

namespace tavrino::host {

class TopLevelWidget;

// The Linux host's top-level window: hidden until the engine's first frame, with the client's
// content widget filling it. Closing it releases the client and, when asked, ends the loop.
class QtHostWindow : public HostWindow, private ViewHostWindow {
public:
    QtHostWindow(const EngineProject &project, EmbeddingLibrary &library);
    ~QtHostWindow() override;

    bool create(const std::string &title, LogicalPoint origin, LogicalSize size) override;
    void setQuitWhenClosed(bool quit) override { m_quitWhenClosed = quit; }

    QWidget *widget() const;

private:
    friend class TopLevelWidget;
    void closed();
    void fontsChanged() { m_view.onFontChange(); }

    ClientRect clientArea() override;
    void attachChildView(NativeView child) override;
    void show() override;

    // Declared first, destroyed last: the client inside it goes with the view before.
    std::unique_ptr<TopLevelWidget> m_widget;
    EngineViewPart m_view;
    bool m_quitWhenClosed = false;
};

} // namespace tavrino::host
