#pragma once

#include "core/utils/folded_keys.h"
#include "core/utils/sort_orders.h"
#include "features/customers/application/customer_list_options.h"
#include "features/customers/domain/models/customer.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace tavrino {

// The customer list with what filtering and sorting need, computed once per record: the folded
// search texts, the type and state of each row, and the ascending order of every sort column, kept
// up to date as single records change. A query then costs one pass over the list and no sort.
// Built off the user-interface thread after a load (it touches nothing shared), then moved in.
class CustomerListIndex {
public:
    CustomerListIndex();
    explicit CustomerListIndex(QList<Customer> customers);

    // Sorts every column now, so that no later click or keystroke has to.
    void buildAllOrders();
    void append(const Customer &customer);
    void replace(qsizetype index, const Customer &customer);

    const QList<Customer> &customers() const { return m_customers; }

    struct Query {
        QString foldedText; // trimmed, then folded; empty for no search
        std::optional<CustomerType> type;
        CustomerStatusFilter status = CustomerStatusFilter::all;
        CustomerSortField sortField = CustomerSortField::name;
        bool ascending = true;
    };
    // Positions in customers() of the records that pass, in display order.
    std::vector<int> filter(const Query &query) const;

    static bool passesStatus(const Customer &customer, CustomerStatusFilter status);

private:
    // Type and state of a row in one byte, read without touching the record.
    static quint8 flagsOf(const Customer &customer);
    void addKeys(const Customer &customer);
    int compare(int column, int a, int b) const;
    SortKey sortKey(int column, int row) const;
    auto comparison() const
    {
        return [this](int column, int a, int b) { return compare(column, a, b); };
    }
    auto keys() const
    {
        return [this](int column, int row) { return sortKey(column, row); };
    }

    QList<Customer> m_customers;
    FoldedKeys m_keys; // name, code, phone, alternative phone, contact person
    std::vector<quint8> m_flags;
    mutable SortOrders m_orders;
};

} // namespace tavrino
