#pragma once

#include "features/customers/application/customer_list_options.h"
#include "features/customers/domain/models/customer.h"

#include <QList>
#include <QString>
#include <QStringMatcher>

#include <array>
#include <optional>
#include <vector>

namespace tavrino {

// The customer list with what filtering and sorting need, computed once per record: the folded
// search texts and, per sort column on first use, the ascending order of the whole list. A query
// then costs one pass over the list and no sort at all.
class CustomerListIndex {
public:
    void reset(QList<Customer> customers);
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
    struct Keys {
        // The five searched texts folded and joined by a separator. A query without the separator
        // can only match inside one of them, so one search stands for five.
        QString haystack;
        QString name; // folded
        QString contact; // folded
    };
    static Keys keysOf(const Customer &customer);
    const std::vector<int> &ascendingOrder(CustomerSortField field) const;
    bool matchesText(int index, const QString &folded, const QStringMatcher &matcher) const;
    void invalidateOrders();

    QList<Customer> m_customers;
    std::vector<Keys> m_keys;
    mutable std::array<std::optional<std::vector<int>>, 6> m_orders;
};

} // namespace tavrino
