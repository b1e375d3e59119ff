#include "features/work_orders/presentation/widgets/work_order_table.h"

#include "core/widgets/table_columns.h"
#include "core/widgets/table_parts.h"
#include "features/work_orders/presentation/widgets/work_order_table_delegate.h"
#include "features/work_orders/presentation/widgets/work_order_table_model.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <vector>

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
    setUpRecordHeader(header, false);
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
    // reads: below that the table scrolls sideways. The list is not paged, so each column is
    // measured by its widest text and only that cell is laid out in full.
    enum class Fit { Whole, Text, Slack };
    static const Fit fits[WorkOrderTableModel::ColumnCount] = { Fit::Whole, Fit::Slack, Fit::Text,
        Fit::Whole, Fit::Text, Fit::Whole, Fit::Whole, Fit::Whole };
    m_view->ensurePolished();
    QStyleOptionViewItem option;
    option.initFrom(m_view);
    option.widget = m_view;
    option.font = m_view->font();
    option.fontMetrics = m_view->fontMetrics();
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    const auto *delegate = static_cast<const WorkOrderTableDelegate *>(m_view->itemDelegate());
    QHeaderView *header = m_view->horizontalHeader();
    const int rows = m_model->rowCount();

    // An order's texts do not change while it is held: its widths are measured once, and a
    // search or filter only looks them up. Measures are kept for twice the longest list shown
    // (a narrow search must not forget the whole list's), past that they start again.
    m_mostRows = std::max<qsizetype>(m_mostRows, rows);
    if (m_advances.size() > 2 * std::max<qsizetype>(m_mostRows, 1000))
        m_advances.clear();
    std::vector<Advances> advances(size_t(std::max(rows, 0)));
    for (int row = 0; row < rows; ++row) {
        const WorkOrder *order = m_model->rowAt(row);
        auto found = m_advances.find(&order->fields());
        if (found == m_advances.end()) {
            MeasuredOrder measured { *order, {} };
            for (int column = 0; column < WorkOrderTableModel::ColumnCount; ++column)
                measured.advances[column]
                    = delegate->textAdvance(option, m_model->index(row, column));
            found = m_advances.insert(&order->fields(), measured);
        }
        advances[size_t(row)] = found->advances; // a copy: the hash moves its nodes
    }

    QList<ColumnWidth> columns;
    for (int column = 0; column < WorkOrderTableModel::ColumnCount; ++column) {
        int least
            = std::max(headerSectionMinimum(header, column, false), header->minimumSectionSize());
        if (column == WorkOrderTableModel::Title)
            least = std::max(least, kMinTitleWidth);
        if (column == WorkOrderTableModel::Actions)
            least = std::max(least, WorkOrderTableDelegate::actionsWidth());
        if (fits[column] == Fit::Slack) {
            columns.append(ColumnWidth { 0, least, true });
            continue;
        }
        int widestRow = -1;
        int widest = -1;
        for (int row = 0; row < rows; ++row) {
            const int advance = advances[size_t(row)][size_t(column)];
            if (advance > widest) {
                widest = advance;
                widestRow = row;
            }
        }
        // Rounding in the text layout: a cell exactly as wide as its text may lose a pixel.
        const int content = widestRow < 0
            ? 0
            : delegate->sizeHint(option, m_model->index(widestRow, column)).width() + 2;
        const int wanted = std::max(least, content);
        columns.append(ColumnWidth { wanted, fits[column] == Fit::Whole ? wanted : least, false });
    }
    fitColumns(header, columns, m_view->contentsRect().width());
}

} // namespace tavrino
