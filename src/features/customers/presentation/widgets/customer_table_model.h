/*
 * Maps one Customer per row to the columns below, on top of PageTableModel.
 */
#pragma once

#include "core/widgets/page_table_model.h"
#include "features/customers/domain/models/customer.h"

namespace tavrino {

// The shown page of customers as table rows.
class CustomerTableModel : public PageTableModel<Customer> {
    Q_OBJECT

public:
    // The order must match the header titles; ColumnCount stays last because it is passed on as
    // the number of columns.
    enum Column { Code, Name, Type, Contact, Phone, State, Actions, ColumnCount };

    explicit CustomerTableModel(QObject *parent = nullptr);

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

protected:
    QVariant cellData(const QModelIndex &index, int role) const override;
};

} // namespace tavrino
