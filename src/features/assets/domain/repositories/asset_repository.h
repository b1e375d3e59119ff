#pragma once

#include "features/assets/domain/models/asset.h"
#include "features/assets/domain/models/asset_history_entry.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace tavrino {

// The company's devices on the server. Every single change answers the whole changed record.
class AssetRepository {
public:
    virtual ~AssetRepository() = default;

    // Every device, archived ones included, in the order the pages deliver them.
    virtual QCoro::Task<QList<Asset>> getAll() = 0;
    virtual QCoro::Task<Asset> create(Asset asset) = 0;
    // All drafts in one request; the server creates all of them or none.
    virtual QCoro::Task<QList<Asset>> createBulk(QList<Asset> assets) = 0;
    virtual QCoro::Task<Asset> update(Asset asset) = 0;
    virtual QCoro::Task<Asset> setActive(QString id, bool isActive) = 0;
    virtual QCoro::Task<Asset> setStatus(QString id, AssetStatus status) = 0;
    virtual QCoro::Task<Asset> archive(QString id) = 0;
    virtual QCoro::Task<Asset> restore(QString id) = 0;
    virtual QCoro::Task<Asset> transfer(QString id, QString targetSiteId) = 0;
    // In the server's order.
    virtual QCoro::Task<QList<AssetHistoryEntry>> getHistory(QString id) = 0;
};

} // namespace tavrino
