/*
 * Builds three stacked pages (table, cards, empty state) and picks the visible one from two stored
 * flags: whether there are rows, and whether the width is below the table's limit. showRows sets
 * the first flag and resizeEvent the second, whose hook by default calls showRows again. Column
 * fitting is left to the tableWidthChanged hook, reached from the event filter on the table and
 * from a sort arrow that moves to another section.
 */
#include "core/widgets/record_list_view.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/widgets/pagination_bar.h"
#include "core/widgets/state_badge.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace tavrino {

namespace {

QWidget *makeEmptyState(const RecordListLook &look, QWidget *parent)
{
    auto *empty = new QWidget(parent);
    empty->setObjectName(look.emptyName);
    auto *layout = new QVBoxLayout(empty);
    layout->setContentsMargins(24, 40, 24, 40);
    QList<QLabel *> labels;
    if (!look.emptyIcon.isEmpty()) {
        auto *icon = new QLabel(empty);
        icon->setPixmap(
            materialIcon(look.emptyIcon, QColor::fromRgba(palette::grey), 40).pixmap(40, 40));
        labels << icon;
    }
    auto *title = new QLabel(look.emptyTitle, empty);
    title->setTextFormat(Qt::PlainText);
    AppTheme::light().applyTextStyle(title, TextStyle::TitleMedium);
    if (look.emptyTitleBold) {
        QFont bold = AppTheme::light().font(TextStyle::TitleMedium);
        bold.setBold(true);
        title->setFont(bold);
    }
    auto *hint = new QLabel(look.emptyHint, empty);
    hint->setTextFormat(Qt::PlainText);
    AppTheme::light().applyTextStyle(hint, TextStyle::BodyMedium);
    labels << title << hint;
    for (QLabel *label : std::as_const(labels)) {
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    return empty;
}

} // namespace

RecordListView::RecordListView(const RecordListLook &look, QWidget *parent)
    : QWidget(parent)
    , m_tableFrom(look.tableFrom)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_stack = new QStackedWidget(this);
    m_view = new QTableView(m_stack);
    m_view->setObjectName(look.viewName);
    m_view->setAccessibleName(look.viewAccessibleName);
    // The columns follow the view's own width.
    m_view->installEventFilter(this);

    m_cards = new QWidget(m_stack);
    m_cards->setObjectName(look.cardsName);
    m_cardsLayout = new QVBoxLayout(m_cards);
    m_cardsLayout->setContentsMargins(12, 12, 12, 12);
    m_cardsLayout->setSpacing(10);

    m_empty = makeEmptyState(look, m_stack);

    m_stack->addWidget(m_view);
    m_stack->addWidget(m_cards);
    m_stack->addWidget(m_empty);
    layout->addWidget(m_stack);

    if (look.pagination) {
        m_pagination = new PaginationBar(this);
        layout->addWidget(makeDivider(this));
        layout->addWidget(m_pagination);
    }
    // Needs the pages in the stack already, since it selects one and sets the size policy of each.
    // The list counts as empty until told otherwise.
    showRows(false);
}

RecordListView::~RecordListView() = default;

void RecordListView::showRows(bool any)
{
    m_hasRows = any;
    QWidget *shown = m_empty;
    if (any)
        shown = m_cardsMode ? m_cards : static_cast<QWidget *>(m_view);
    m_stack->setCurrentWidget(shown);
    // A stacked widget is as high as its highest page; this one is as high as the shown page.
    for (int i = 0; i < m_stack->count(); ++i) {
        // The stack counts the hint of an Ignored page as zero. With hints of 600 for the table
        // and 200 for the empty state, showing the empty state gives 200.
        QWidget *page = m_stack->widget(i);
        page->setSizePolicy(
            QSizePolicy::Preferred, page == shown ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    }
}

StateBadge *RecordListView::badgeCell(const QModelIndex &index)
{
    // A cell widget that holds no badge gives null here, so the column must not be given other
    // widgets.
    if (QWidget *cell = m_view->indexWidget(index))
        return cell->findChild<StateBadge *>();
    auto *cell = new QWidget;
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(4, 0, 4, 0);
    auto *badge = new StateBadge;
    layout->addWidget(badge, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // The layout has made the badge a child of the cell and the view takes ownership of the cell,
    // so neither is deleted here.
    m_view->setIndexWidget(index, cell);
    return badge;
}

void RecordListView::showSortArrow(int section, Qt::SortOrder order)
{
    QHeaderView *header = m_view->horizontalHeader();
    // Read before the indicator is set, as it would otherwise already be the new section. A change
    // of order alone does not refit the columns.
    const int before = header->sortIndicatorSection();
    header->setSortIndicator(section, order);
    if (header->sortIndicatorSection() != before)
        tableWidthChanged();
}

void RecordListView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // With a limit of 700, a width of 699 gives cards and 700 the table.
    const bool cards = width() < m_tableFrom;
    if (cards == m_cardsMode)
        return;
    // Set before the hook runs, because showRows chooses the page by this flag.
    m_cardsMode = cards;
    cardsModeChanged();
}

bool RecordListView::eventFilter(QObject *watched, QEvent *event)
{
    // The filter runs before the view handles its own resize, so an override of tableWidthChanged
    // must measure the view, not its viewport. Height changes are passed over, as columns depend
    // on width alone.
    if (watched == m_view && event->type() == QEvent::Resize) {
        const auto *resize = static_cast<QResizeEvent *>(event);
        if (resize->size().width() != resize->oldSize().width())
            tableWidthChanged();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tavrino
