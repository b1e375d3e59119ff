#include "core/widgets/dialog_fit.h"

#include "core/widgets/outside_click_dialog.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace tavrino {

namespace {

constexpr int kLeastBodyHeight = 80;

// Watches the dialog (shown) and the window below it (resized) and fits the card to the window.
class DialogFitter : public QObject {
public:
    DialogFitter(OutsideClickDialog *dialog, QScrollArea *body, DialogFit fit,
        std::function<void(int)> fitted)
        : QObject(dialog)
        , m_dialog(dialog)
        , m_body(body)
        , m_fit(fit)
        , m_fitted(std::move(fitted))
    {
        dialog->setWindowMargins(fit.horizontalMargin, fit.verticalMargin);
        // The dialog covers its window whatever the card's size; the card alone is fitted.
        dialog->layout()->setSizeConstraint(QLayout::SetNoConstraint);
        dialog->setMinimumSize(0, 0);
        dialog->installEventFilter(this);
        if (body && body->widget()) {
            m_bodyWidget = body->widget();
            body->widget()->installEventFilter(this);
        }
        if (QWidget *window = coveredWindow()) {
            m_window = window;
            m_windowObject = window;
            window->installEventFilter(this);
        }
        apply();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Compared as objects: the dialog or window may be half destroyed here.
        const bool windowResized = watched == m_windowObject && event->type() == QEvent::Resize;
        const bool dialogShown = watched == parent() && event->type() == QEvent::Show;
        if (windowResized || dialogShown)
            apply();
        // The body grew or shrank (a preview, a notice): its height is worked out again once
        // its layout has settled.
        if (watched == m_bodyWidget && event->type() == QEvent::LayoutRequest && !m_refitPending) {
            m_refitPending = true;
            QTimer::singleShot(0, this, [this] {
                m_refitPending = false;
                apply();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *coveredWindow() const
    {
        QWidget *parent = m_dialog->parentWidget();
        return parent ? parent->window() : nullptr;
    }

    QSize area() const
    {
        if (m_window)
            return m_window->size();
        const QScreen *screen
            = m_dialog->screen() ? m_dialog->screen() : QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry().size()
                      : QSize(m_fit.maxCardWidth + 2 * m_fit.horizontalMargin, 800);
    }

    void apply()
    {
        const QSize room = area();
        const int cardWidth = std::max(std::min(m_fit.minCardWidth, m_fit.maxCardWidth),
            std::min(m_fit.maxCardWidth, room.width() - 2 * m_fit.horizontalMargin));
        m_dialog->setCardWidth(cardWidth);
        const int contentWidth = std::max(0, cardWidth - OutsideClickDialog::cardHorizontalPadding);
        if (m_fitted)
            m_fitted(contentWidth);
        if (m_body)
            fitHeight(room.height() - 2 * m_fit.verticalMargin, contentWidth);
        if (QLayout *layout = m_dialog->layout())
            layout->activate();
    }

    // The body shows all of itself when the window has room for it, and scrolls otherwise.
    void fitHeight(int available, int contentWidth)
    {
        QWidget *inner = m_body->widget();
        QWidget *card = m_dialog->card();
        if (!inner || !card)
            return;
        m_body->setMinimumHeight(0);
        m_body->setMaximumHeight(QWIDGETSIZE_MAX);
        // The card's size hint is cached up the chain until the next layout pass: drop it, so that
        // what the card needs besides the body is measured as it stands now.
        QWidget *content = m_dialog->content();
        if (content->layout())
            content->layout()->invalidate();
        content->updateGeometry();
        if (card->layout())
            card->layout()->invalidate();
        const int chrome = card->sizeHint().height() - m_body->sizeHint().height();
        const int innerWidth = contentWidth - m_body->verticalScrollBar()->sizeHint().width();
        const int natural = inner->hasHeightForWidth() ? inner->heightForWidth(innerWidth)
                                                       : inner->sizeHint().height();
        const int height = std::max(kLeastBodyHeight, std::min(natural, available - chrome));
        m_body->setFixedHeight(height);
    }

    QPointer<OutsideClickDialog> m_dialog;
    QPointer<QScrollArea> m_body;
    QPointer<QWidget> m_window;
    const QObject *m_windowObject = nullptr;
    const QObject *m_bodyWidget = nullptr;
    DialogFit m_fit;
    std::function<void(int)> m_fitted;
    bool m_refitPending = false;
};

} // namespace

void keepDialogFitted(OutsideClickDialog *dialog, QScrollArea *body, DialogFit fit,
    std::function<void(int contentWidth)> fitted)
{
    new DialogFitter(dialog, body, fit, std::move(fitted));
}

} // namespace tavrino
