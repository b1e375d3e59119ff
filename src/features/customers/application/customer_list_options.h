#pragma once

#include "features/customers/domain/models/customer.h"

#include <optional>

namespace tavrino {

// Record-state filter of the customer list.
enum class CustomerStatusFilter { all, active, inactive, archived };

// Sort columns; the value is the column index of the customer table.
enum class CustomerSortField { code, name, type, contact, phone, status };

// The filters of the customer list beside its search text.
struct CustomerListFilters {
    std::optional<CustomerType> type;
    CustomerStatusFilter status = CustomerStatusFilter::all;
};

// Counts over the whole list, archived customers left out.
struct CustomerSummary {
    int total = 0;
    int active = 0;
    int corporate = 0;
    int individual = 0;
    friend bool operator==(const CustomerSummary &, const CustomerSummary &) = default;
};

} // namespace tavrino
