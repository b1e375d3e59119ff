/*
 * Builds device records for tests and an in-memory repository that hands them out. A test fills an
 * AssetSample, makeAsset turns it into an Asset, and the test places the results in `server`,
 * where the repository looks up records to change. A write first notes its call, then waits on
 * writeWait, and after that builds its answer from a copy, so `server` keeps its old records until
 * the test replaces them. New records get their ids from a counter that runs across single and
 * bulk creation.
 */
#pragma once

#include "core/utils/failures.h"
#include "features/assets/domain/models/asset.h"
#include "features/assets/domain/repositories/asset_repository.h"
#include "support/fake_list_repository.h"

#include <QList>

namespace testing {

// The members a test sets; the rest take plain values.
struct AssetSample {
    QString id;
    QString code;
    QString site = QStringLiteral("s-1");
    QString category = QStringLiteral("ip_camera");
    QString name = QStringLiteral("Kamera");
    QString brand;
    QString model;
    QString serial;
    QString ip;
    QString location;
    tavrino::AssetStatus status = tavrino::AssetStatus::operational;
    bool active = true;
    bool archived = false;
    std::optional<QDate> warrantyEnd;
    std::optional<QDate> nextMaintenance;
};

// Midnight in local time, so the day read back in the same time zone is the day passed in.
inline tavrino::IsoTimestamp localDay(const QDate &day)
{
    return tavrino::IsoTimestamp::fromDateTime(QDateTime(day, QTime(0, 0)));
}

inline tavrino::Asset makeAsset(const AssetSample &s)
{
    // A fixed UTC moment keeps two records built from the same sample equal, whenever the test
    // runs.
    const auto stamp
        = tavrino::IsoTimestamp::fromDateTime(QDateTime(QDate(2024, 1, 1), QTime(9, 0), Qt::UTC));
    tavrino::AssetData data;
    data.id = s.id;
    // Without a code the id serves as one: a sample with id "1" gets the code "1" and, further
    // down, the QR text "QR-1".
    data.assetCode = s.code.isEmpty() ? s.id : s.code;
    data.siteId = s.site;
    // A category that is not built in is still accepted, with the given text in both of its
    // fields.
    const tavrino::AssetCategory *builtIn = tavrino::findBuiltInCategory(s.category);
    data.category = builtIn ? *builtIn : tavrino::AssetCategory { s.category, s.category };
    data.name = s.name;
    data.brand = s.brand;
    data.model = s.model;
    data.serialNumber = s.serial;
    data.ipAddress = s.ip;
    data.physicalLocation = s.location;
    data.status = s.status;
    data.isActive = s.active;
    // An unset day leaves the record's date unset too, which is how a sample stands for a device
    // without a warranty.
    if (s.warrantyEnd)
        data.warrantyEndDate = localDay(*s.warrantyEnd);
    if (s.nextMaintenance)
        data.nextMaintenanceDate = localDay(*s.nextMaintenance);
    data.qrIdentifier = QStringLiteral("QR-") + s.id;
    data.createdAt = stamp;
    data.updatedAt = stamp;
    if (s.archived)
        data.archivedAt = stamp;
    return tavrino::Asset(std::move(data));
}

// An in-memory device repository (see FakeListRepository): a failing write fails every later
// one too, and a call without a delay answers at once; writes answer from `server`.
class FakeAssetRepository : public tavrino::AssetRepository,
                            public FakeListRepository<tavrino::Asset> {
public:
    // Counts the records given a new id; two creates and then a bulk of three leave it at 5.
    int created = 0;

    FakeAssetRepository()
        : FakeListRepository(true, false)
    {
    }
    QCoro::Task<QList<tavrino::Asset>> getAll() override { return nextLoad(); }
    QCoro::Task<tavrino::Asset> create(tavrino::Asset asset) override
    {
        // Call and record are noted before the wait, so a write that goes on to fail still shows
        // in both lists.
        calls.append(QStringLiteral("create"));
        sent.append(asset);
        QCoro::Task<void> wait = writeWait();
        co_await std::move(wait);
        co_return withId(asset);
    }
    QCoro::Task<QList<tavrino::Asset>> createBulk(QList<tavrino::Asset> assets) override
    {
        calls.append(QStringLiteral("bulk %1").arg(assets.size()));
        sent.append(assets);
        QCoro::Task<void> wait = writeWait();
        co_await std::move(wait);
        QList<tavrino::Asset> answer;
        for (const tavrino::Asset &asset : std::as_const(assets))
            answer.append(withId(asset));
        co_return answer;
    }
    QCoro::Task<tavrino::Asset> update(tavrino::Asset asset) override
    {
        calls.append(QStringLiteral("update ") + asset.id());
        sent.append(asset);
        QCoro::Task<void> wait = writeWait();
        co_await std::move(wait);
        // Answers with the record as sent and does not look at `server`, unlike the writes that go
        // through change().
        co_return asset;
    }
    QCoro::Task<tavrino::Asset> setActive(QString id, bool isActive) override
    {
        calls.append(QStringLiteral("active %1 %2").arg(id).arg(isActive));
        return change(id, [isActive](tavrino::AssetData &d) { d.isActive = isActive; });
    }
    QCoro::Task<tavrino::Asset> setStatus(QString id, tavrino::AssetStatus status) override
    {
        calls.append(QStringLiteral("status %1 %2").arg(id, tavrino::assetStatusName(status)));
        return change(id, [status](tavrino::AssetData &d) { d.status = status; });
    }
    QCoro::Task<tavrino::Asset> archive(QString id) override
    {
        calls.append(QStringLiteral("archive ") + id);
        // Reuses the creation time, so the archived answer does not depend on the clock.
        return change(id, [](tavrino::AssetData &d) { d.archivedAt = d.createdAt; });
    }
    QCoro::Task<tavrino::Asset> restore(QString id) override
    {
        calls.append(QStringLiteral("restore ") + id);
        return change(id, [](tavrino::AssetData &d) { d.archivedAt.reset(); });
    }
    QCoro::Task<tavrino::Asset> transfer(QString id, QString targetSiteId) override
    {
        calls.append(QStringLiteral("transfer %1 %2").arg(id, targetSiteId));
        return change(id, [targetSiteId](tavrino::AssetData &d) { d.siteId = targetSiteId; });
    }
    QCoro::Task<QList<tavrino::AssetHistoryEntry>> getHistory(QString id) override
    {
        calls.append(QStringLiteral("history ") + id);
        co_return QList<tavrino::AssetHistoryEntry>();
    }

private:
    // Replaces id, code and QR text, whatever the sent record held: the first call gives new-1,
    // CHZ-N1 and QR-N1.
    tavrino::Asset withId(const tavrino::Asset &asset)
    {
        tavrino::AssetData data = asset.data();
        ++created;
        data.id = QStringLiteral("new-%1").arg(created);
        data.assetCode = QStringLiteral("CHZ-N%1").arg(created);
        data.qrIdentifier = QStringLiteral("QR-N%1").arg(created);
        return tavrino::Asset(std::move(data));
    }
    // Edits a copy of the first record with this id once the wait is over. Id and edit are taken
    // by value because the coroutine outlives the call that started it; references to the caller's
    // arguments could dangle by then.
    template <typename Edit> QCoro::Task<tavrino::Asset> change(QString id, Edit edit)
    {
        QCoro::Task<void> wait = writeWait();
        co_await std::move(wait);
        for (const tavrino::Asset &asset : std::as_const(server)) {
            if (asset.id() == id) {
                tavrino::AssetData data = asset.data();
                edit(data);
                co_return tavrino::Asset(std::move(data));
            }
        }
        // An id that `server` lacks gets a default record instead of a failure, which lets a test
        // see how a controller treats an answer for a device it does not hold.
        tavrino::AssetData data = makeAssetData(id);
        edit(data);
        co_return tavrino::Asset(std::move(data));
    }
    static tavrino::AssetData makeAssetData(const QString &id)
    {
        return makeAsset({ .id = id }).data();
    }
};

} // namespace testing
