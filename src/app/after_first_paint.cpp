#include "app/after_first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace tavrino {

namespace {

class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(std::function<void()> work)
        : QObject(QCoreApplication::instance())
        , m_work(std::move(work))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        // Any widget of the window counts: one covered by its children gets no paint itself.
        if (!m_fired && event->type() == QEvent::Paint && object->isWidgetType()) {
            m_fired = true;
            QCoreApplication::instance()->removeEventFilter(this);
            // After this paint the frame is drawn and flushed before the loop turns again.
            QTimer::singleShot(0, this, [this] {
                const std::function<void()> work = std::move(m_work);
                deleteLater();
                work();
            });
        }
        return false;
    }

private:
    std::function<void()> m_work;
    bool m_fired = false;
};

} // namespace

void runAfterFirstPaint(std::function<void()> work)
{
    if (QCoreApplication::instance() && work)
        new FirstPaintWatch(std::move(work));
}

} // namespace tavrino
