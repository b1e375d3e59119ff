/*
 * Spreads a frameless dialog over its whole parent window and centres a card in it, so that
 * presses beside the card arrive here as ordinary mouse events. Showing goes through setVisible,
 * which starts watching the parent window and calls coverParentWindow to copy its picture, cap the
 * card's height and take over its geometry. The event filter repeats that when the window moves or
 * changes size, and hiding undoes it. paintEvent draws the copy and darkens it, and the card is a
 * child widget on top. Two flags decide which ways of dismissing the dialog work.
 */
#include "core/widgets/outside_click_dialog.h"

#include "core/theme/material_icon.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// The starting margin on all four sides; setWindowMargins replaces it.
constexpr int kScreenMargin = 24;

} // namespace

OutsideClickDialog::OutsideClickDialog(QWidget *parent, const QString &title)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_verticalMargin(kScreenMargin)
{
    setObjectName(u"outsideClickDialog"_s);
    setProperty("overlay", true);
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);

    m_card = new QFrame(this);
    m_card->setObjectName(u"dialogCard"_s);
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setStyleSheet(
        u"#dialogCard { background-color: %1; border: none; border-radius: 20px; }"_s.arg(
            cssColor(QColor::fromRgba(palette::white))));

    m_title = new QLabel(m_card);
    m_title->setObjectName(u"dialogTitle"_s);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    AppTheme::light().applyTextStyle(m_title, TextStyle::TitleLarge);

    m_closeButton = new QToolButton(m_card);
    m_closeButton->setObjectName(u"dialogCloseButton"_s);
    m_closeButton->setToolTip(u"Kapat"_s);
    m_closeButton->setAccessibleName(u"Kapat"_s);
    m_closeButton->setIcon(materialIcon(u"close", QColor::fromRgba(palette::grey), 20));
    m_closeButton->setIconSize(QSize(20, 20));
    // Initial focus belongs to the first field of the content, not to this icon.
    m_closeButton->setFocusPolicy(Qt::ClickFocus);
    // Stays hidden until setCloseButtonVisible(true).
    m_closeButton->hide();
    connect(m_closeButton, &QToolButton::clicked, this, &QDialog::reject);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(8);
    header->addWidget(m_title, 1);
    header->addWidget(m_closeButton, 0, Qt::AlignTop);

    m_content = new QWidget(m_card);
    m_content->setObjectName(u"dialogContent"_s);
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->setSpacing(10);

    m_actions = new QWidget(m_card);
    m_actions->setObjectName(u"dialogActions"_s);
    m_actionsLayout = new QHBoxLayout(m_actions);
    m_actionsLayout->setContentsMargins(0, 0, 0, 0);
    m_actionsLayout->setSpacing(8);
    // The leading stretch pushes the buttons to the right. The row itself stays hidden until
    // addButton puts something in it, so a dialog without buttons has no empty strip.
    m_actionsLayout->addStretch(1);
    m_actions->hide();

    auto *cardLayout = new QVBoxLayout(m_card);
    // Half the padding goes on each side, 24 and 24, so that setCardWidth can subtract the whole
    // 48.
    cardLayout->setContentsMargins(cardHorizontalPadding / 2, 22, cardHorizontalPadding / 2, 20);
    cardLayout->setSpacing(18);
    cardLayout->addLayout(header);
    cardLayout->addWidget(m_content, 1);
    cardLayout->addWidget(m_actions);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(kScreenMargin, kScreenMargin, kScreenMargin, kScreenMargin);
    // Centre alignment lets the card keep its own size; without it the card would fill the window
    // and leave only the margins to click on.
    outer->addWidget(m_card, 0, Qt::AlignCenter);

    setTitle(title);
}

void OutsideClickDialog::setTitle(const QString &title)
{
    m_title->setText(title);
    m_title->setVisible(!title.isEmpty());
    setWindowTitle(title);
    setAccessibleName(title);
}

QString OutsideClickDialog::title() const
{
    return m_title->text();
}

void OutsideClickDialog::setContentWidth(int width)
{
    m_content->setFixedWidth(width);
}

QPushButton *OutsideClickDialog::addButton(const QString &text, ButtonVariant variant)
{
    auto *button = new QPushButton(text, m_actions);
    button->setAccessibleName(text);
    // Push buttons inside a QDialog are auto-default from the start, so Enter in a field could
    // press one.
    button->setAutoDefault(false);
    button->setDefault(false);
    setButtonVariant(button, variant);
    m_actionsLayout->addWidget(button);
    m_actions->show();
    return button;
}

QPushButton *OutsideClickDialog::addRejectButton(const QString &text)
{
    QPushButton *button = addButton(text, ButtonVariant::Text);
    connect(button, &QPushButton::clicked, this, &QDialog::reject);
    return button;
}

QPushButton *OutsideClickDialog::addAcceptButton(const QString &text, ButtonVariant variant)
{
    QPushButton *button = addButton(text, variant);
    connect(button, &QPushButton::clicked, this, &QDialog::accept);
    return button;
}

void OutsideClickDialog::setCloseButtonVisible(bool visible)
{
    m_closeButton->setVisible(visible);
}

QWidget *OutsideClickDialog::card() const
{
    return m_card;
}

QRect OutsideClickDialog::cardGeometry() const
{
    return m_card->geometry();
}

// The action row's geometry is relative to the card, so the card's top is added to reach dialog
// coordinates. With the card at 100 and the row at 300 inside it, the bottom becomes 399, the last
// pixel line above the row, as QRect's bottom is inclusive. isHidden asks for the row's own flag
// and so works before the dialog is shown.
QRect OutsideClickDialog::messageArea() const
{
    QRect area = m_card->geometry();
    if (!m_actions->isHidden())
        area.setBottom(area.top() + m_actions->geometry().top() - 1);
    return area;
}

// A card of 500 gives a content width of 452; widths below the padding give 0.
void OutsideClickDialog::setCardWidth(int width)
{
    setContentWidth(std::max(0, width - cardHorizontalPadding));
}

// The vertical margin is also stored because coverParentWindow needs it for the card's height
// limit, which changes only at the next call of that method. Set the margins before opening the
// dialog.
void OutsideClickDialog::setWindowMargins(int horizontal, int vertical)
{
    m_verticalMargin = vertical;
    layout()->setContentsMargins(horizontal, vertical, horizontal, vertical);
}

// A call that changes nothing goes straight to the base class, so the outside-click flag and the
// event filter are left alone.
void OutsideClickDialog::setVisible(bool visible)
{
    if (visible == isVisible()) {
        QDialog::setVisible(visible);
        return;
    }
    if (visible) {
        // Cleared on opening and not on hiding, so callers can still read the answer after the
        // dialog has closed.
        m_closedByOutsideClick = false;
        m_coveredWindow = parentWidget() ? parentWidget()->window() : nullptr;
        if (m_coveredWindow)
            m_coveredWindow->installEventFilter(this);
        // Comes before the base call so that the window appears with its final geometry and
        // backdrop.
        coverParentWindow();
    } else if (m_coveredWindow) {
        m_coveredWindow->removeEventFilter(this);
        m_coveredWindow = nullptr;
        m_backdrop = QPixmap();
    }
    QDialog::setVisible(visible);
}

// Without a parent window the screen's available area is used and no backdrop is taken. An empty
// area leaves everything as it was.
void OutsideClickDialog::coverParentWindow()
{
    QRect area;
    if (m_coveredWindow) {
        area = QRect(m_coveredWindow->mapToGlobal(QPoint(0, 0)), m_coveredWindow->size());
    } else if (QScreen *screen
        = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    if (area.isEmpty())
        return;
    // Without a compositor a translucent window shows black: draw the covered window ourselves.
    m_backdrop = m_coveredWindow ? m_coveredWindow->grab() : QPixmap();
    // A window 600 high with margins of 24 allows a card of 552; at 150 the result would be 102,
    // so the floor of 120 applies.
    m_card->setMaximumHeight(std::max(120, area.height() - 2 * m_verticalMargin));
    setGeometry(area);
}

// Follows the covered window and takes a new picture of it, as the old one would no longer fit
// after a resize. The event is passed on, not consumed.
bool OutsideClickDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_coveredWindow
        && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        coverParentWindow();
    }
    return QDialog::eventFilter(watched, event);
}

// A press beside the card is consumed even when it may not close the dialog. The flag is set
// before done(), because handlers of the signals done() emits may already ask for it.
void OutsideClickDialog::mousePressEvent(QMouseEvent *event)
{
    if (!m_card->geometry().contains(event->position().toPoint())) {
        event->accept();
        if (m_closeOnOutsideClick) {
            m_closedByOutsideClick = true;
            done(QDialog::Rejected);
        }
        return;
    }
    QDialog::mousePressEvent(event);
}

// QDialog turns Escape into reject(), so the key is stopped before it gets there.
void OutsideClickDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && !m_closeOnEscape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Applies the same flag to close requests from the window system, which do not pass through
// keyPressEvent.
void OutsideClickDialog::closeEvent(QCloseEvent *event)
{
    if (!m_closeOnEscape) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void OutsideClickDialog::paintEvent(QPaintEvent *)
{
    // The scrim over the window below.
    QPainter painter(this);
    if (!m_backdrop.isNull())
        painter.drawPixmap(0, 0, m_backdrop);
    // Black at alpha 110 of 255 turns a white pixel of the backdrop into a grey of about 145.
    painter.fillRect(rect(), QColor(0, 0, 0, 110));
}

} // namespace tavrino
