#pragma once

#include "core/utils/enum_table.h"

#include <QList>
#include <QString>

namespace tavrino {

// A device's operating state. The order is the order of every list that offers statuses and the
// order the status column sorts by.
enum class AssetStatus {
    operational,
    faulty,
    maintenanceRequired,
    underRepair,
    outOfService,
    unknown
};

// Wire names are the member names, read case-sensitively; anything else reads as `unknown`.
const EnumTable<AssetStatus> &assetStatusTable();
const QList<AssetStatus> &allAssetStatuses();
QString assetStatusLabel(AssetStatus status);
QString assetStatusName(AssetStatus status);
AssetStatus assetStatusFromName(const QString &name);

} // namespace tavrino
