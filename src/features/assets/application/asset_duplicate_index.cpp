#include "features/assets/application/asset_duplicate_index.h"

#include "features/assets/domain/services/asset_validation_service.h"

namespace tavrino {

void AssetDuplicateIndex::reset(const QList<Asset> &assets)
{
    m_byAddress.clear();
    m_bySerial.clear();
    m_bySite.clear();
    m_byAddress.reserve(assets.size());
    m_bySerial.reserve(assets.size());
    for (qsizetype i = 0; i < assets.size(); ++i)
        add(i, assets[i]);
}

void AssetDuplicateIndex::add(qsizetype position, const Asset &asset)
{
    if (!asset.ipAddress().isEmpty())
        m_byAddress.insert({ asset.siteId(), asset.ipAddress().toLower() }, position);
    const QString serial = asset.serialNumber().trimmed().toLower();
    if (!serial.isEmpty())
        m_bySerial.insert(serial, position);
    m_bySite[asset.siteId()].append(position);
}

void AssetDuplicateIndex::remove(qsizetype position, const Asset &asset)
{
    if (!asset.ipAddress().isEmpty())
        m_byAddress.remove({ asset.siteId(), asset.ipAddress().toLower() }, position);
    const QString serial = asset.serialNumber().trimmed().toLower();
    if (!serial.isEmpty())
        m_bySerial.remove(serial, position);
    const auto site = m_bySite.find(asset.siteId());
    if (site != m_bySite.end()) {
        site->removeOne(position);
        if (site->isEmpty())
            m_bySite.erase(site);
    }
}

QStringList AssetDuplicateIndex::warnings(
    const QList<Asset> &assets, const Asset &asset, const std::optional<QString> &excludeId) const
{
    const auto taken = [&](auto range) {
        for (auto it = range.first; it != range.second; ++it) {
            if (!excludeId || assets[*it].id() != *excludeId)
                return true;
        }
        return false;
    };
    QStringList found;
    if (!asset.ipAddress().isEmpty()
        && taken(m_byAddress.equal_range({ asset.siteId(), asset.ipAddress().toLower() })))
        found.append(AssetValidationService::duplicateIpWarning());
    const QString serial = asset.serialNumber().trimmed().toLower();
    if (!serial.isEmpty() && taken(m_bySerial.equal_range(serial)))
        found.append(AssetValidationService::duplicateSerialWarning());
    return found;
}

} // namespace tavrino
