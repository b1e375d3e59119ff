/*
 * Builds a scrolling column that holds a heading, then a card, then a stretch, and leaves places
 * in it for a derived page to fill. The constructor fixes that skeleton; the add and set methods
 * then insert widgets relative to the card or to its top. showListState picks which pane of the
 * card's stack is on view, and the stack's retry signal is passed on as the frame's own. Each
 * resize decides anew whether the heading runs across or down.
 */
#include "core/widgets/list_page_frame.h"

#include "core/theme/app_theme.h"
#include "core/widgets/scroll_page.h"
#include "core/widgets/text_label.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>

namespace tavrino {

ListPageFrame::ListPageFrame(const ListPageLook &look, QWidget *parent)
    : QWidget(parent)
    , m_maxContentWidth(look.maxContentWidth)
    , m_headingSideBySideFrom(look.headingSideBySideFrom)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    const auto [scroll, column] = makeScrollPage(look.maxContentWidth, this);
    scroll->setObjectName(look.scrollName);
    if (!look.columnName.isEmpty())
        column->setObjectName(look.columnName);
    outer->addWidget(scroll);
    m_column = column;

    m_columnLayout = new QVBoxLayout(column);
    m_columnLayout->setContentsMargins(look.margins);
    m_columnLayout->setSpacing(look.spacing);

    m_heading = new QWidget(column);
    m_headingLayout = new QBoxLayout(QBoxLayout::LeftToRight, m_heading);
    m_headingLayout->setContentsMargins(0, 0, 0, 0);
    if (look.headingSpacing >= 0)
        m_headingLayout->setSpacing(look.headingSpacing);
    auto *texts = new QVBoxLayout;
    m_title = wrappedTextLabel(look.title, TextStyle::HeadlineMedium, m_heading);
    if (!look.titleName.isEmpty())
        m_title->setObjectName(look.titleName);
    texts->addWidget(m_title);
    texts->addWidget(wrappedTextLabel(look.subtitle, TextStyle::BodyMedium, m_heading));
    // The stretch of 1 gives the spare width to the texts; actions added later have stretch 0.
    m_headingLayout->addLayout(texts, 1);
    m_columnLayout->addWidget(m_heading);

    m_card = new QFrame(column);
    m_card->setObjectName(look.listCardName);
    setCardStyle(m_card);
    m_cardLayout = new QVBoxLayout(m_card);
    m_cardLayout->setContentsMargins(0, 0, 0, 0);
    m_cardLayout->setSpacing(0);
    m_listState = new ListStateStack(look.stateNames, look.errorIcon, m_card);
    connect(m_listState, &ListStateStack::retryClicked, this, &ListPageFrame::retryClicked);
    m_cardLayout->addWidget(m_listState);
    m_columnLayout->addWidget(m_card);
    // Takes up the height left over in a tall window, so that a short card stays directly under
    // what precedes it.
    m_columnLayout->addStretch(1);
}

ListPageFrame::~ListPageFrame() = default;

QFrame *ListPageFrame::listCard() const
{
    return m_card;
}

void ListPageFrame::addHeadingAction(QWidget *action, Qt::Alignment alignment)
{
    m_headingLayout->addWidget(action, 0, alignment);
}

void ListPageFrame::addHeadingActions(QLayout *actions)
{
    m_headingLayout->addLayout(actions);
}

// Inserting at the card's present index moves the card down by one: with the heading at 0 and the
// card at 1, a first widget goes to 1 and a second to 2.
void ListPageFrame::addAboveList(QWidget *widget)
{
    m_columnLayout->insertWidget(m_columnLayout->indexOf(m_card), widget);
}

// The bar takes index 0 and the rule index 1, which pushes the state stack below both.
void ListPageFrame::setFilterBar(QWidget *filterBar)
{
    m_cardLayout->insertWidget(0, filterBar);
    m_cardLayout->insertWidget(1, makeDivider(m_card));
}

void ListPageFrame::setList(QWidget *list)
{
    m_listState->setContent(list);
}

// Loading wins over an error that is still set. The callback runs only when the list is due, and
// before the switch, so the pane comes up already redrawn; an empty callback is skipped.
void ListPageFrame::showListState(
    bool loading, const std::optional<QString> &error, const std::function<void()> &redrawList)
{
    if (loading) {
        m_listState->showLoading();
    } else if (error) {
        m_listState->showError(*error);
    } else {
        if (redrawList)
            redrawList();
        m_listState->showContent();
    }
}

bool ListPageFrame::headingSideBySide() const
{
    return m_headingLayout->direction() == QBoxLayout::LeftToRight;
}

// The width is worked out from the page, capped at the maximum. With margins of 24 and a threshold
// of 490, a page 538 wide leaves 490 and stays side by side, while 537 leaves 489 and stacks.
void ListPageFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QMargins margins = m_columnLayout->contentsMargins();
    const int headingWidth
        = std::min(width(), m_maxContentWidth) - margins.left() - margins.right();
    const auto direction = headingWidth >= m_headingSideBySideFrom ? QBoxLayout::LeftToRight
                                                                   : QBoxLayout::TopToBottom;
    if (m_headingLayout->direction() != direction)
        m_headingLayout->setDirection(direction);
}

} // namespace tavrino
