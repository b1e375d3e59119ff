#pragma once

#include "features/customers/domain/models/customer.h"

#include <QAbstractTableModel>
#include <QList>

namespace tavrino {

// The shown page of customers, and nothing more, as table rows. Rows that stay are changed in
// place, so the widgets the view keeps on them (badge, menu) live on.
class CustomerTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Code, Name, Type, Contact, Phone, State, Actions, ColumnCount };

    explicit CustomerTableModel(QObject *parent = nullptr);

    void setCustomers(const QList<Customer> &customers);
    const Customer *customerAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<Customer> m_customers;
};

} // namespace tavrino
