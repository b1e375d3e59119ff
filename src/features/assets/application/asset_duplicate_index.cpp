/*
 * Keeps lookups from a hashed site and address, a hashed serial number and a site id to positions
 * in a list that the caller holds. Adding and removing derive the keys from the record passed in,
 * so changing a record means removing it with its old values and adding it with the new ones. The
 * warnings hash the edited device's texts the same way, then compare the candidates in the list
 * passed in, which has to be the one the positions refer to.
 */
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

namespace {

QString addressOf(const Asset &asset)
{
    return asset.ipAddress().toLower();
}

QString serialOf(const Asset &asset)
{
    return asset.serialNumber().trimmed().toLower();
}

// The site is part of the key, so the same address at two sites gives two separate entries and no
// warning.
size_t addressKey(const QString &siteId, const QString &address)
{
    return qHashMulti(0, siteId, address);
}

} // namespace

void AssetDuplicateIndex::add(qsizetype position, const Asset &asset)
{
    const QString siteId = asset.siteId();
    const QString address = addressOf(asset);
    if (!address.isEmpty())
        m_byAddress.insert(addressKey(siteId, address), position);
    const QString serial = serialOf(asset);
    if (!serial.isEmpty())
        m_bySerial.insert(qHash(serial), position);
    m_bySite[siteId].append(position);
}

// Needs the record as it was when added: with another address or serial number the key differs and
// the old entry would stay.
void AssetDuplicateIndex::remove(qsizetype position, const Asset &asset)
{
    const QString siteId = asset.siteId();
    const QString address = addressOf(asset);
    if (!address.isEmpty())
        m_byAddress.remove(addressKey(siteId, address), position);
    const QString serial = serialOf(asset);
    if (!serial.isEmpty())
        m_bySerial.remove(qHash(serial), position);
    const auto site = m_bySite.find(siteId);
    if (site != m_bySite.end()) {
        site->removeOne(position);
        if (site->isEmpty())
            m_bySite.erase(site);
    }
}

QStringList AssetDuplicateIndex::warnings(
    const QList<Asset> &assets, const Asset &asset, const std::optional<QString> &excludeId) const
{
    // A hash may be shared by another text: only a record whose text is equal counts.
    const auto taken = [&](auto range, const auto &same) {
        for (auto it = range.first; it != range.second; ++it) {
            // A device being edited is in the list itself and would otherwise be reported as its
            // own duplicate.
            const Asset &other = assets[*it];
            if ((!excludeId || !other.hasId(*excludeId)) && same(other))
                return true;
        }
        return false;
    };
    QStringList found;
    const QString siteId = asset.siteId();
    const QString address = addressOf(asset);
    if (!address.isEmpty()
        && taken(m_byAddress.equal_range(addressKey(siteId, address)), [&](const Asset &other) {
               return other.isAtSite(siteId) && addressOf(other) == address;
           }))
        found.append(AssetValidationService::duplicateIpWarning());
    const QString serial = serialOf(asset);
    if (!serial.isEmpty() && taken(m_bySerial.equal_range(qHash(serial)), [&](const Asset &other) {
            return serialOf(other) == serial;
        }))
        found.append(AssetValidationService::duplicateSerialWarning());
    return found;
}

} // namespace tavrino
