#include "features/work_orders/presentation/widgets/work_order_table.h"

#include "core/widgets/table_columns.h"
#include "core/widgets/table_parts.h"
#include "features/work_orders/presentation/widgets/work_order_table_delegate.h"
#include "features/work_orders/presentation/widgets/work_order_table_model.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr int kRowHeight = 56;
constexpr int kMinTitleWidth = 160;

RecordListLook workOrderListLook()
{
    RecordListLook look;
    look.tableFrom = 0; // the table at every width
    look.viewName = u"workOrderTableView"_s;
    look.viewAccessibleName = u"İş emri listesi"_s;
    look.cardsName = u"workOrderCards"_s;
    look.emptyName = u"workOrderEmptyState"_s;
    look.emptyTitle = u"İş emri bulunamadı."_s;
    look.pagination = false;
    return look;
}

} // namespace

WorkOrderTable::WorkOrderTable(QWidget *parent)
    : RecordListView(workOrderListLook(), parent)
{
    setObjectName(u"workOrderTable"_s);
    m_model = new WorkOrderTableModel(this);
    m_view = tableView();
    m_view->setModel(m_model);
    m_view->setItemDelegate(new WorkOrderTableDelegate(m_view));
    setUpRecordTableView(m_view, kRowHeight);
    // The list is not paged: the table scrolls itself rather than growing the page.
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_view->setMouseTracking(true);
    // A cell that must give way is cut on one line with an ellipsis, never wrapped.
    m_view->setWordWrap(false);
    QHeaderView *header = m_view->horizontalHeader();
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    header->setMinimumSectionSize(40);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_view->viewport()->installEventFilter(this);
    showRows(false);
}

WorkOrderTable::~WorkOrderTable() = default;

void WorkOrderTable::showOrders(const QList<WorkOrder> &orders)
{
    m_model->setRows(orders);
    showRows(!orders.isEmpty());
    fitView();
}

bool WorkOrderTable::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint pos = mouse->position().toPoint();
        const QModelIndex index = m_view->indexAt(pos);
        const WorkOrder *order = m_model->rowAt(index.row());
        if (mouse->button() == Qt::LeftButton && order) {
            // A copy: the signal's receiver may change the rows.
            const WorkOrder chosen = *order;
            const int column = index.column();
            if (column == WorkOrderTableModel::Code || column == WorkOrderTableModel::Title) {
                Q_EMIT detailsRequested(chosen);
                return true;
            }
            switch (WorkOrderTableDelegate::actionAt(index, m_view->visualRect(index), pos)) {
            case WorkOrderTableDelegate::Details:
                Q_EMIT detailsRequested(chosen);
                return true;
            case WorkOrderTableDelegate::Assign:
                Q_EMIT assignRequested(chosen);
                return true;
            case WorkOrderTableDelegate::NoAction:
                break;
            }
        }
    }
    if (watched == m_view->viewport() && event->type() == QEvent::MouseMove) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint pos = mouse->position().toPoint();
        const QModelIndex index = m_view->indexAt(pos);
        const int column = index.column();
        const bool pointing = column == WorkOrderTableModel::Code
            || column == WorkOrderTableModel::Title
            || WorkOrderTableDelegate::actionAt(index, m_view->visualRect(index), pos)
                != WorkOrderTableDelegate::NoAction;
        m_view->viewport()->setCursor(pointing ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    return RecordListView::eventFilter(watched, event);
}

void WorkOrderTable::fitView()
{
    // Codes, types, dates, chips and buttons are never cut; customer and assignee are as wide as
    // their cells while there is room; the title takes what is left, down to a width that still
    // reads: below that the table scrolls sideways.
    using Fit = ColumnFit;
    const QList<ColumnRule> rules = { { Fit::Whole }, { Fit::Slack, kMinTitleWidth }, { Fit::Text },
        { Fit::Whole }, { Fit::Text }, { Fit::Whole }, { Fit::Whole },
        { Fit::Whole, WorkOrderTableDelegate::actionsWidth() } };
    fitColumnsToContent(m_view, rules, -1);
}

} // namespace tavrino
