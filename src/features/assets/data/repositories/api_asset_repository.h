#pragma once

#include "core/network/record_calls.h"
#include "features/assets/domain/repositories/asset_repository.h"

namespace tavrino {

// Devices below companies/<companyId>/assets. Holds only the company id and the request function
// bound to "assets"; maps no failure.
class ApiAssetRepository : public AssetRepository {
public:
    ApiAssetRepository(QString companyId, ApiRequest request);

    QCoro::Task<QList<Asset>> getAll() override;
    QCoro::Task<Asset> create(Asset asset) override;
    QCoro::Task<QList<Asset>> createBulk(QList<Asset> assets) override;
    QCoro::Task<Asset> update(Asset asset) override;
    QCoro::Task<Asset> setActive(QString id, bool isActive) override;
    QCoro::Task<Asset> setStatus(QString id, AssetStatus status) override;
    QCoro::Task<Asset> archive(QString id) override;
    QCoro::Task<Asset> restore(QString id) override;
    QCoro::Task<Asset> transfer(QString id, QString targetSiteId) override;
    QCoro::Task<QList<AssetHistoryEntry>> getHistory(QString id) override;

private:
    RecordCalls<Asset> m_calls;
};

} // namespace tavrino
