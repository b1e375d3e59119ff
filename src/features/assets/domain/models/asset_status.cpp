/*
 * Maps a device's operating state to its wire name and its Turkish label and back. One static
 * table, built on first use, holds the rows, and the other functions are thin calls into it, so a
 * new status needs a row here as well as its enum member.
 */
#include "features/assets/domain/models/asset_status.h"

using namespace Qt::StringLiterals;

namespace tavrino {

const EnumTable<AssetStatus> &assetStatusTable()
{
    // The last argument is the status given for a name that matches no row.
    static const EnumTable<AssetStatus> table(
        {
            { AssetStatus::operational, u"operational"_s, u"Çalışıyor"_s },
            { AssetStatus::faulty, u"faulty"_s, u"Arızalı"_s },
            { AssetStatus::maintenanceRequired, u"maintenanceRequired"_s, u"Bakım Gerekli"_s },
            { AssetStatus::underRepair, u"underRepair"_s, u"Tamirde"_s },
            { AssetStatus::outOfService, u"outOfService"_s, u"Hizmet Dışı"_s },
            { AssetStatus::unknown, u"unknown"_s, u"Durumu Bilinmiyor"_s },
        },
        AssetStatus::unknown);
    return table;
}

const QList<AssetStatus> &allAssetStatuses()
{
    return assetStatusTable().values();
}

QString assetStatusLabel(AssetStatus status)
{
    return assetStatusTable().label(status);
}

QString assetStatusName(AssetStatus status)
{
    return assetStatusTable().wireName(status);
}

AssetStatus assetStatusFromName(const QString &name)
{
    return assetStatusTable().fromWireName(name);
}

} // namespace tavrino
