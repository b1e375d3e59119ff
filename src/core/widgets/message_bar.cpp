/*
 * Shows one transient message at a time as a child widget of a host window. show() picks the host,
 * deletes the previous bar and creates the next; the constructor builds the label, starts the
 * one-shot timer and calls attachTo(), which installs the event filters and places the bar. From
 * then on the filters drive it: a resized host or a moved card places it again, and a hidden host
 * hands it to another window with the timer still running. The bar deletes itself at the timeout,
 * so the shared pointer to it is a QPointer.
 */
#include "core/widgets/message_bar.h"

#include "core/theme/app_theme.h"
#include "core/widgets/outside_click_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr int kMargin = 24;
constexpr int kMinWidth = 288;
constexpr int kMaxWidth = 640;
constexpr int kCardGap = 12;

std::chrono::milliseconds s_duration { 4000 };
QPointer<MessageBar> s_current;

// The modal dialog on top, else the window of the given widget.
QWidget *hostFor(QWidget *anyWidgetInWindow)
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (anyWidgetInWindow)
        return anyWidgetInWindow->window();
    // This is null when no window of the application is active.
    return QApplication::activeWindow();
}

} // namespace

void MessageBar::show(
    QWidget *anyWidgetInWindow, const QString &text, std::optional<QColor> background)
{
    QWidget *host = hostFor(anyWidgetInWindow);
    // Without a host the message is dropped, and a bar already on screen stays.
    if (!host)
        return;
    // Deleted at once and not with deleteLater(), so that two bars never stand on each other. With
    // no current bar this deletes null, which does nothing.
    delete s_current.data();
    s_current = new MessageBar(host, text, background.value_or(QColor::fromRgba(palette::navy)));
}

MessageBar *MessageBar::current()
{
    return s_current.data();
}

void MessageBar::setDisplayDuration(std::chrono::milliseconds duration)
{
    // A bar already on screen keeps the time it was started with.
    s_duration = duration;
}

std::chrono::milliseconds MessageBar::displayDuration()
{
    return s_duration;
}

MessageBar::MessageBar(QWidget *host, const QString &text, QColor background)
    : QFrame(host)
    , m_background(background)
{
    setObjectName(u"messageBar"_s);
    setAccessibleName(text);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#messageBar { background-color: %1; border-radius: 6px; border: none; }"
                  u"#messageBarText { color: %2; background: transparent; }"_s.arg(
                      cssColor(background), cssColor(QColor::fromRgba(palette::white))));

    m_label = new QLabel(this);
    m_label->setObjectName(u"messageBarText"_s);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setText(text);
    m_label->setAccessibleName(text);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(m_label);

    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    // hide() takes the bar off the screen at once, because deleteLater() waits for the event loop;
    // until then current() still returns it.
    connect(m_timer, &QTimer::timeout, this, [this] {
        hide();
        deleteLater();
    });
    m_timer->start(s_duration);

    // This comes last because placing the bar measures the label through the layout.
    attachTo(host);
}

QString MessageBar::text() const
{
    return m_label->text();
}

void MessageBar::attachTo(QWidget *host)
{
    // False when called from the constructor, where the host is already the parent. On a later
    // move the old host must lose the filter, or its events would keep arriving here.
    if (parentWidget() != host) {
        parentWidget()->removeEventFilter(this);
        setParent(host);
    }
    host->installEventFilter(this);
    // On a dialog the bar follows its card, which grows and shrinks inside the unmoved dialog.
    if (m_card)
        m_card->removeEventFilter(this);
    m_card = nullptr;
    if (auto *dialog = qobject_cast<OutsideClickDialog *>(host)) {
        m_card = dialog->card();
        m_card->installEventFilter(this);
    }
    place();
    // setParent() hides a widget, so the bar has to be shown again after a move. The call is
    // qualified because the static show() hides the inherited one.
    QFrame::show();
    raise();
}

QSize MessageBar::sizeWithin(int available) const
{
    // As wide as the text on one line, within the bar's limits and the room there is.
    const QMargins margins = layout()->contentsMargins();
    // Without a wrap flag the text is measured unwrapped.
    const QRect lines = m_label->fontMetrics().boundingRect(QRect(), 0, m_label->text());
    const int natural = lines.width() + margins.left() + margins.right() + 2;
    // A text 100 wide gives 100 + 16 + 16 + 2 = 134, raised to 288; one 700 wide is cut to 640 and
    // wraps. In a host 500 wide only 452 are available, and that wins over both limits. The 1
    // covers hosts narrower than their margins.
    const int width = std::max(1, std::min(available, std::clamp(natural, kMinWidth, kMaxWidth)));
    const int height = hasHeightForWidth() ? heightForWidth(width) : sizeHint().height();
    return QSize(width, height > 0 ? height : sizeHint().height());
}

void MessageBar::place()
{
    QWidget *host = parentWidget();
    const auto *dialog = qobject_cast<const OutsideClickDialog *>(host);
    if (!dialog) {
        const QSize size = sizeWithin(host->width() - 2 * kMargin);
        setGeometry(QRect(
            QPoint((host->width() - size.width()) / 2, host->height() - kMargin - size.height()),
            size));
        return;
    }
    // On a dialog the bar never crosses the card's edge: below the card when there is room,
    // otherwise inside it, above its buttons.
    const QRect card = dialog->cardGeometry();
    // QRect::bottom() is the last row inside the card, hence the 1: a host 600 high with a card
    // bottom of 499 leaves 100.
    const int below = host->height() - card.bottom() - 1;
    QSize size = sizeWithin(host->width() - 2 * kMargin);
    if (size.height() + 2 * kCardGap <= below) {
        // Prefers the usual distance from the host's bottom, but keeps the gap to the card. With
        // those numbers a bar 48 high stands at max(512, 528) = 528, and one 70 high at max(512,
        // 506) = 512.
        const int y
            = std::max(card.bottom() + 1 + kCardGap, host->height() - kMargin - size.height());
        setGeometry(QRect(QPoint(card.center().x() - size.width() / 2, y), size));
        return;
    }
    const QRect area = dialog->messageArea();
    // Measured again, since a narrower area can wrap the text into more lines and make the bar
    // higher.
    size = sizeWithin(area.width() - 2 * kCardGap);
    setGeometry(QRect(
        QPoint(area.center().x() - size.width() / 2, area.bottom() + 1 - kCardGap - size.height()),
        size));
}

void MessageBar::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

bool MessageBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_card && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        place();
    if (watched == parentWidget()) {
        switch (event->type()) {
        case QEvent::Resize:
            place();
            break;
        // A new child is stacked above its older siblings and would cover the bar.
        case QEvent::ChildAdded:
            raise();
            break;
        case QEvent::Hide: {
            // The dialog it stood on closed: the message moves to the window below.
            QWidget *next = QApplication::activeModalWidget();
            // A host that is just hiding is no place to move to, even if it still counts as the
            // active modal widget.
            if (next == parentWidget())
                next = nullptr;
            // With no other modal dialog the bar goes to the window that the hidden host belongs
            // to. If there is none, it stays where it is until its timer removes it.
            if (!next && parentWidget()->parentWidget())
                next = parentWidget()->parentWidget()->window();
            if (next && next->isVisible())
                attachTo(next);
            break;
        }
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace tavrino
