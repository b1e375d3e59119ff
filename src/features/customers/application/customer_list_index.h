#pragma once

#include "core/utils/id_hash.h"
#include "core/utils/list_index.h"
#include "features/customers/application/customer_list_options.h"
#include "features/customers/domain/models/customer.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace tavrino {

class CustomerListIndex;

// The customer list as its index sees it: five search texts, the type and state of each record
// in one byte, and the six sort columns of the customer table.
struct CustomerColumns {
    using Record = Customer;
    using Row = quint8; // type and state
    static constexpr int kSearchFields = 5; // name, code, phone, alternative phone, contact
    static constexpr int kSortColumns = 6;

    static std::array<QString, kSearchFields> searchTexts(const Customer &customer);
    static Row rowOf(const Customer &customer);
    // Kept for the device links, which look up the customers the sites refer to by id.
    static quint32 idHash(const Customer &customer) { return recordIdHash(customer); }
    static int compare(const ListIndex<CustomerColumns> &index, int column, int a, int b);
    static SortKey sortKey(const ListIndex<CustomerColumns> &index, int column, int row);
};

// The customer list with what filtering and sorting need (see ListIndex).
class CustomerListIndex : public ListIndex<CustomerColumns> {
public:
    CustomerListIndex() = default;
    explicit CustomerListIndex(QList<Customer> customers)
        : ListIndex(std::move(customers))
    {
    }

    const QList<Customer> &customers() const { return records(); }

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
};

} // namespace tavrino
