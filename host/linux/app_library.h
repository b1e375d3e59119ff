#pragma once

#include "host/core/engine_view.h"

#include <QPointer>
#include <QWidget>

namespace tavrino::host {

// The embedding library of the Linux host: loads the application library named by the project
// (an absolute path) and lets its entry point build the client into a content widget. The
// library is never unloaded: the client's code runs until the process ends.
class AppLibrary : public EmbeddingLibrary {
public:
    std::unique_ptr<ViewController> createViewController(
        int width, int height, const EngineProject &project) override;

    // The window the content widget is made in, so that the client is built where it stays:
    // the application's style sheet styles a widget tree anew each time it moves.
    void setContentParent(QWidget *parent) { m_contentParent = parent; }

private:
    QPointer<QWidget> m_contentParent;
};

} // namespace tavrino::host
