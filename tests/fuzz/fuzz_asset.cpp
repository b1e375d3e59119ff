// Device answers: one record as a change returns it, the list a bulk create returns, and a
// device's history, all read from the same answer.
#include "fuzz_support.h"

#include "core/utils/failures.h"
#include "features/assets/data/repositories/api_asset_repository.h"

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

void checkRecord(const Asset &asset)
{
    // What the client writes of a record reads back as the same record.
    fuzz::require(
        Asset::fromJson(asset.toJson()) == asset, "record changes through its own JSON form");
    const QJsonObject body = asset.toWriteBody();
    fuzz::require(!body.contains(u"id") && !body.contains(u"assetCode")
            && !body.contains(u"qrIdentifier") && !body.contains(u"createdAt"),
        "write body carries a server-owned member");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray answer = fuzz::bytesOf(data, size);
    const fuzz::ScriptedServer server({ answer, answer, answer });
    ApiAssetRepository repository(u"c-1"_s, server.request());
    try {
        checkRecord(fuzz::finishNow(repository.archive(u"a-1"_s)));
    } catch (const FormatFailure &) {
    }
    try {
        for (const Asset &asset : fuzz::finishNow(repository.createBulk({})))
            checkRecord(asset);
    } catch (const FormatFailure &) {
    }
    try {
        for (const AssetHistoryEntry &entry : fuzz::finishNow(repository.getHistory(u"a-1"_s)))
            fuzz::require(entry.occurredAt.isValid(), "history entry without a time");
    } catch (const FormatFailure &) {
    }
    return 0;
}
