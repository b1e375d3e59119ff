/*
 * Sends the device operations to the server and turns the answers into domain objects. Operations
 * on one record hand their path part and body to the shared record helper and return its task.
 * Loading the list, creating in bulk and reading the history answer with lists, so those are
 * coroutines here that build the path, await the call and decode the result.
 */
#include "features/assets/data/repositories/api_asset_repository.h"

#include "core/utils/cursor_paging.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// Throws when there is no value or it is not an array; `what` opens the message and tells which
// call failed. An empty array is valid and gives an empty list.
QJsonArray decodeList(const JsonAnswer &answer, const QString &what)
{
    if (!answer || !answer->isArray())
        throw FormatFailure(what + u" yanıtı bir JSON listesi değil"_s);
    return answer->toArray();
}

QJsonObject singleKey(const QString &key, const QJsonValue &value)
{
    QJsonObject body;
    body.insert(key, value);
    return body;
}

} // namespace

ApiAssetRepository::ApiAssetRepository(QString companyId, ApiRequest request)
    : m_calls(std::move(companyId), std::move(request), u"assets"_s, u"Cihaz"_s)
{
}

// Awaited tasks are named locals (core/utils/coroutines.h). Members are copied before the first
// suspension (the task starts eagerly), so the repository may go while a call runs; an empty id
// fails inside the task like every other failure.
QCoro::Task<QList<Asset>> ApiAssetRepository::getAll()
{
    const ApiRequest request = m_calls.request();
    const QString path = m_calls.basePath().toString();
    QCoro::Task<QList<Asset>> pages = fetchAllPages<Asset>(request, path, QStringList(),
        [](const QJsonObject &json) { return Asset::fromJson(json); });
    co_return co_await std::move(pages);
}

QCoro::Task<Asset> ApiAssetRepository::create(Asset asset)
{
    // The body holds only the writable members, so an id, code or time stamp set in the draft is
    // not sent.
    return m_calls.create(asset.toWriteBody());
}

QCoro::Task<QList<Asset>> ApiAssetRepository::createBulk(QList<Asset> assets)
{
    const RecordCalls<Asset> calls = m_calls;
    const QString path = calls.basePath().add(u"bulk").toString();
    QJsonArray items;
    // The items keep the order of the given list.
    for (const Asset &asset : std::as_const(assets))
        items.append(asset.toWriteBody());
    const QJsonObject body = singleKey(u"items"_s, items);
    QCoro::Task<JsonAnswer> call = calls.request()(u"POST"_s, path, body);
    const JsonAnswer answer = co_await std::move(call);
    // A failure thrown here is kept in the task and reaches the caller when it awaits the result.
    const QJsonArray list = decodeList(answer, u"Toplu cihaz"_s);
    QList<Asset> created;
    created.reserve(list.size());
    for (const QJsonValue &item : list) {
        // The decoder takes a whole answer, so each element is wrapped as one and read by the same
        // rules as a single record.
        const JsonAnswer element = item;
        created.append(calls.decode(element));
    }
    co_return created;
}

QCoro::Task<Asset> ApiAssetRepository::update(Asset asset)
{
    // The id is passed separately because the write body leaves it out.
    return m_calls.update(asset.id(), asset.toWriteBody());
}

QCoro::Task<Asset> ApiAssetRepository::setActive(QString id, bool isActive)
{
    return m_calls.setActive(std::move(id), isActive);
}

QCoro::Task<Asset> ApiAssetRepository::setStatus(QString id, AssetStatus status)
{
    // Only the id and the new status travel, so the caller needs no complete record.
    return m_calls.callRecord(
        u"PATCH"_s, std::move(id), u"status"_s, singleKey(u"status"_s, assetStatusName(status)));
}

QCoro::Task<Asset> ApiAssetRepository::archive(QString id)
{
    return m_calls.archive(std::move(id));
}

QCoro::Task<Asset> ApiAssetRepository::restore(QString id)
{
    return m_calls.restore(std::move(id));
}

QCoro::Task<Asset> ApiAssetRepository::transfer(QString id, QString targetSiteId)
{
    return m_calls.callRecord(
        u"POST"_s, std::move(id), u"transfer"_s, singleKey(u"targetSiteId"_s, targetSiteId));
}

QCoro::Task<QList<AssetHistoryEntry>> ApiAssetRepository::getHistory(QString id)
{
    // The helper supplies just the path and the request function here; its decoder is for devices,
    // while these entries are read by AssetHistoryEntry.
    const RecordCalls<Asset> calls = m_calls;
    const QString path = calls.recordPath(id, u"history"_s).toString();
    QCoro::Task<JsonAnswer> call = calls.request()(u"GET"_s, path, std::nullopt);
    const JsonAnswer answer = co_await std::move(call);
    co_return AssetHistoryEntry::listFromJson(decodeList(answer, u"Cihaz geçmişi"_s));
}

} // namespace tavrino
