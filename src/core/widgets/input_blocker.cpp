/*
 * Lays an invisible child widget over another widget and accepts the mouse events that reach it.
 * An event filter on the covered widget keeps the pane at full size and on top.
 */
#include "core/widgets/input_blocker.h"

#include <QEvent>

using namespace Qt::StringLiterals;

namespace tavrino {

InputBlocker::InputBlocker(QWidget *covered)
    : QWidget(covered)
    , m_covered(covered)
{
    setObjectName(u"inputBlocker"_s);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::BusyCursor);
    hide();
    if (covered)
        covered->installEventFilter(this);
}

void InputBlocker::setBlocking(bool blocking)
{
    m_blocking = blocking;
    if (blocking) {
        // Sized and raised on each call, since children may have been added while it was not
        // blocking.
        follow();
        show();
        raise();
    } else {
        hide();
    }
}

void InputBlocker::follow()
{
    // The pane is a child of the covered widget, so its rect is already in the right coordinates.
    if (m_covered)
        setGeometry(m_covered->rect());
}

bool InputBlocker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_covered) {
        if (event->type() == QEvent::Resize)
            follow();
        // Children added later would stack above the pane.
        else if (event->type() == QEvent::ChildAdded && m_blocking)
            raise();
    }
    return QWidget::eventFilter(watched, event);
}

bool InputBlocker::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        // An ignored mouse event would travel on to the parent, which is the covered widget.
        event->accept();
        return true;
    default:
        return QWidget::event(event);
    }
}

} // namespace tavrino
