#pragma once

#include "features/sites/domain/models/customer_site.h"

#include <QString>

#include <optional>

namespace tavrino {

// Record-state filter of the site list: `all` is every site that is not archived.
enum class SiteStatusFilter { all, active, inactive, archived };

// Sort columns; the value is the column index of the site table.
enum class SiteSortField { code, name, customer, type, city, contact, phone, status };

// The filters of the site list beside its search text.
struct SiteListFilters {
    std::optional<QString> customerId;
    std::optional<SiteType> type;
    std::optional<QString> city;
    SiteStatusFilter status = SiteStatusFilter::all;
};

// Counts over a list of sites, archived ones left out.
struct SiteSummary {
    int total = 0;
    int active = 0;
    int inactive = 0;
    int customerCount = 0; // distinct customer ids
    friend bool operator==(const SiteSummary &, const SiteSummary &) = default;
};

} // namespace tavrino
