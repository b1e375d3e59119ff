#pragma once

#include "core/widgets/page_table_model.h"
#include "features/work_orders/domain/models/work_order.h"

namespace tavrino {

// The filtered work orders as table rows, in the controller's order.
class WorkOrderTableModel : public PageTableModel<WorkOrder> {
    Q_OBJECT

public:
    enum Column {
        Code,
        Title,
        CustomerSite,
        TypePriority,
        Assignee,
        Planned,
        Status,
        Actions,
        ColumnCount
    };
    // The customer line and the site line of the CustomerSite cell, as a QStringList.
    static constexpr int LinesRole = Qt::UserRole + 1;
    // Whether the row's Actions cell offers "Görevlendir" besides "Detay".
    static constexpr int OffersAssignRole = Qt::UserRole + 2;

    explicit WorkOrderTableModel(QObject *parent = nullptr);

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

protected:
    QVariant cellData(const QModelIndex &index, int role) const override;
};

} // namespace tavrino
