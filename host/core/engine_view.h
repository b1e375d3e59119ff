#pragma once

#include "engine_project.h"

#include <functional>
#include <iosfwd>
#include <memory>

namespace tavrino::host {

// A window of the platform, opaque here (a window handle, a widget).
using NativeView = void *;

struct ClientRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// One view controller of the embedding library, with its engine and its view; destroying it
// destroys all three.
class ViewController {
public:
    virtual ~ViewController() = default;

    virtual bool hasEngine() const = 0;
    virtual bool hasView() const = 0;
    // The view's child window, the content of the top-level window.
    virtual NativeView viewWindow() const = 0;
    // Runs `callback` once, after the next frame has been drawn.
    virtual void setNextFrameCallback(std::function<void()> callback) = 0;
    // Schedules a frame even when the first one was drawn already.
    virtual void forceRedraw() = 0;
    virtual void reloadSystemFonts() = 0;
};

// The embedding library: makes a view controller of a size in physical pixels for a project.
class EmbeddingLibrary {
public:
    virtual ~EmbeddingLibrary() = default;

    // None when the engine or the view controller cannot be made.
    virtual std::unique_ptr<ViewController> createViewController(
        int width, int height, const EngineProject &project)
        = 0;
};

// What the engine's part of the window needs of the top-level window.
class ViewHostWindow {
public:
    virtual ~ViewHostWindow() = default;

    virtual ClientRect clientArea() = 0;
    virtual void attachChildView(NativeView child) = 0;
    virtual void show() = 0;
};

// The engine's part of the top-level window: made when the window exists, it puts the engine's
// view in as the content and shows the window once, after the first drawn frame.
class EngineViewPart {
public:
    EngineViewPart(EngineProject project, EmbeddingLibrary &library, std::ostream &errors);
    ~EngineViewPart();
    EngineViewPart(const EngineViewPart &) = delete;
    EngineViewPart &operator=(const EngineViewPart &) = delete;

    // After the window was created. False when the view could not be made (the reason written
    // to `errors`); the window must then not be used.
    bool onCreate(ViewHostWindow &window);
    // Releases the controller (engine and view with it); nothing when there is none.
    void onDestroy();
    // The system fonts changed: the engine reloads them.
    void onFontChange();

    const EngineProject &project() const { return m_project; }
    // None before onCreate, after onDestroy, and after a failed onCreate.
    ViewController *controller() const { return m_controller.get(); }

private:
    EngineProject m_project;
    EmbeddingLibrary &m_library;
    std::ostream &m_errors;
    std::unique_ptr<ViewController> m_controller;
};

} // namespace tavrino::host
