#pragma once

#include "features/assets/domain/models/asset.h"

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrino {

// The device list looked up by site and address, by serial number and by site, so that the
// duplicate warnings of one device and the address checks of a bulk preview never walk the whole
// list. Positions refer to the list the index was built over.
class AssetDuplicateIndex {
public:
    void reset(const QList<Asset> &assets);
    void add(qsizetype position, const Asset &asset);
    void remove(qsizetype position, const Asset &asset);

    // The same answer as AssetValidationService::warnings over the whole list.
    QStringList warnings(const QList<Asset> &assets, const Asset &asset,
        const std::optional<QString> &excludeId) const;

    // Positions of every device at the site, archived and inactive ones included.
    QList<qsizetype> atSite(const QString &siteId) const { return m_bySite.value(siteId); }

private:
    // Keyed by the hashes of the texts, so that the index holds no copy of 100,000 addresses and
    // serial numbers; a lookup checks each candidate against its record.
    QMultiHash<size_t, qsizetype> m_byAddress; // site id and lower-cased address
    QMultiHash<size_t, qsizetype> m_bySerial; // trimmed, lower-cased
    QHash<QString, QList<qsizetype>> m_bySite;
};

} // namespace tavrino
