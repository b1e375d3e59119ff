/*
 * Filters events for the whole application and reroutes wheel turns aimed at a closed combo box.
 * The filter lets other events through, as well as wheels on a combo whose list is visible. For
 * the rest it sends a copy of the wheel event to the combo's parents, from the inside out, until
 * one accepts it or a window has been tried.
 */
#include "core/widgets/closed_combo_wheel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QWheelEvent>

namespace tavrino {

namespace {

class ClosedComboWheel : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        auto *combo = qobject_cast<QComboBox *>(watched);
        if (!combo || (combo->view() && combo->view()->isVisible()))
            return false;
        // Offered to each holder in turn, up to the page's scroll area, until one takes it.
        const auto *wheel = static_cast<const QWheelEvent *>(event);
        for (QWidget *holder = combo->parentWidget(); holder; holder = holder->parentWidget()) {
            QWheelEvent passed(holder->mapFromGlobal(wheel->globalPosition()),
                wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source());
            // A new event starts out accepted, so without this the first holder would seem to have
            // taken it.
            passed.setAccepted(false);
            QCoreApplication::sendEvent(holder, &passed);
            if (passed.isAccepted() || holder->isWindow())
                break;
        }
        // Eaten even when no holder took it, so the combo never steps.
        return true;
    }
};

} // namespace

void installClosedComboWheelPassThrough(QApplication &application)
{
    static const char *const kInstalled = "tavrinoClosedComboWheel";
    if (application.property(kInstalled).toBool())
        return;
    application.setProperty(kInstalled, true);
    application.installEventFilter(new ClosedComboWheel(&application));
}

} // namespace tavrino
