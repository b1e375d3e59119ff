#pragma once

#include "core/widgets/record_list_view.h"
#include "features/work_orders/domain/models/work_order.h"
#include "features/work_orders/presentation/widgets/work_order_table_model.h"

#include <QHash>
#include <QList>

#include <array>

namespace tavrino {

// The filtered work orders as a table at every width, in the order given, or "İş emri
// bulunamadı." when there are none. The table scrolls on its own, down and sideways; its codes,
// dates, chips and buttons are never cut. Tapping the code or the title, or "Detay", asks for
// the detail page; "Görevlendir" asks for the assign dialog.
//
// Object names: "workOrderTableView", "workOrderEmptyState".
class WorkOrderTable : public RecordListView {
    Q_OBJECT

public:
    explicit WorkOrderTable(QWidget *parent = nullptr);
    ~WorkOrderTable() override;

    void showOrders(const QList<WorkOrder> &orders);
    const WorkOrderTableModel *model() const { return m_model; }

Q_SIGNALS:
    void detailsRequested(const WorkOrder &order);
    void assignRequested(const WorkOrder &order);

protected:
    void tableWidthChanged() override { fitView(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitView();

    using Advances = std::array<int, WorkOrderTableModel::ColumnCount>;
    struct MeasuredOrder {
        WorkOrder order; // keeps the measured fields, and with them the key, alive
        Advances advances;
    };

    WorkOrderTableModel *m_model = nullptr;
    QHash<const WorkOrderFields *, MeasuredOrder> m_advances;
    qsizetype m_mostRows = 0; // the longest list shown: what the measures are kept for
    QTableView *m_view = nullptr;
};

} // namespace tavrino
