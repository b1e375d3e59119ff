#pragma once

#include "features/assets/domain/models/asset.h"

#include <QString>

#include <optional>

namespace tavrino {

// Record-state filter of the device list: `all` is every device that is not archived.
enum class AssetActiveFilter { all, active, inactive, archived };

// `approaching`: the warranty ends from today to 30 days on; `covered` includes those.
enum class AssetWarrantyFilter { all, approaching, expired, covered };

enum class AssetMaintenanceFilter { all, overdue, scheduled };

// Sort columns; the value is the column index of the device table.
enum class AssetSortField { code, name, category, brand, customer, site, status };
inline constexpr int kAssetSortFieldCount = 7;

// The filters of the device list beside its search text.
struct AssetListFilters {
    std::optional<QString> customerId;
    std::optional<QString> siteId;
    std::optional<AssetCategory> category;
    std::optional<QString> brand;
    std::optional<AssetStatus> status;
    AssetWarrantyFilter warranty = AssetWarrantyFilter::all;
    AssetMaintenanceFilter maintenance = AssetMaintenanceFilter::all;
    AssetActiveFilter active = AssetActiveFilter::all;
};

// The figures of the summary cards, over the devices that are not archived.
struct AssetSummary {
    int total = 0;
    int operational = 0;
    int faulty = 0;
    int maintenanceRequired = 0;
    int warrantyApproaching = 0;
    friend bool operator==(const AssetSummary &, const AssetSummary &) = default;
};

} // namespace tavrino
