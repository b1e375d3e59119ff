// Device answers: one record as a change returns it, the list a bulk create returns, and a
// device's history, all read from the same answer.
#include "fuzz_support.h"

#include "core/utils/failures.h"
#include "features/assets/data/repositories/api_asset_repository.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

const QStringList kDeviceDates = { u"installationDate"_s, u"warrantyStartDate"_s,
    u"warrantyEndDate"_s, u"lastMaintenanceDate"_s, u"nextMaintenanceDate"_s };
const QStringList kStamps = { u"createdAt"_s, u"updatedAt"_s, u"archivedAt"_s };

void checkRecord(const Asset &asset, const QJsonObject &read)
{
    // What the client writes of a record reads back as the same record.
    const QJsonObject json = asset.toJson();
    fuzz::require(Asset::fromJson(json) == asset, "record changes through its own JSON form");
    const QJsonObject body = asset.toWriteBody();
    fuzz::require(!body.contains(u"id") && !body.contains(u"assetCode")
            && !body.contains(u"qrIdentifier") && !body.contains(u"createdAt"),
        "write body carries a server-owned member");
    // A date kept compact is written as it was read, microseconds and zone included, and the
    // body sends what the record's JSON holds.
    for (const QString &key : kDeviceDates + kStamps) {
        const QJsonValue given = read.value(key);
        if (const auto stamp
            = given.isString() ? IsoTimestamp::parse(given.toString()) : std::nullopt)
            fuzz::require(json.value(key).toString() == stamp->toString(), "date changed");
    }
    for (const QString &key : kDeviceDates)
        fuzz::require(body.value(key) == json.value(key), "body date differs from the record");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray answer = fuzz::bytesOf(data, size);
    const fuzz::ScriptedServer server({ answer, answer, answer });
    ApiAssetRepository repository(u"c-1"_s, server.request());
    const QJsonDocument document = QJsonDocument::fromJson(answer);
    try {
        checkRecord(fuzz::finishNow(repository.archive(u"a-1"_s)), document.object());
    } catch (const FormatFailure &) {
    }
    try {
        const QList<Asset> created = fuzz::finishNow(repository.createBulk({}));
        const QJsonArray read = document.array();
        for (qsizetype i = 0; i < created.size(); ++i)
            checkRecord(created[i], read.at(i).toObject());
    } catch (const FormatFailure &) {
    }
    try {
        for (const AssetHistoryEntry &entry : fuzz::finishNow(repository.getHistory(u"a-1"_s)))
            fuzz::require(entry.occurredAt.isValid(), "history entry without a time");
    } catch (const FormatFailure &) {
    }
    return 0;
}
