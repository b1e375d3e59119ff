#include "features/assets/data/repositories/api_asset_repository.h"

#include "core/utils/api_path.h"
#include "core/utils/cursor_paging.h"
#include "core/utils/failures.h"
#include "core/utils/text_pool.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

Asset decodeAsset(const JsonAnswer &answer)
{
    if (!answer || !answer->isObject())
        throw FormatFailure(u"Cihaz yanıtı bir JSON nesnesi değil"_s);
    return Asset::fromJson(answer->toObject());
}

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

QCoro::Task<Asset> send(
    ApiRequest request, QString method, QString path, std::optional<QJsonObject> body)
{
    QCoro::Task<JsonAnswer> call = request(std::move(method), std::move(path), std::move(body));
    const JsonAnswer answer = co_await std::move(call);
    co_return decodeAsset(answer);
}

} // namespace

ApiAssetRepository::ApiAssetRepository(QString companyId, ApiRequest request)
    : m_companyId(std::move(companyId))
    , m_request(std::move(request))
{
}

QString ApiAssetRepository::basePath() const
{
    return ApiPath::company(m_companyId).add(u"assets").toString();
}

QString ApiAssetRepository::recordPath(const QString &id, const QString &action) const
{
    ApiPath path = ApiPath::company(m_companyId).add(u"assets").id(id);
    if (!action.isEmpty())
        path = path.add(action);
    return path.toString();
}

// Awaited tasks are named locals (core/utils/coroutines.h).
// Members are copied before the first suspension (the task starts eagerly), so the repository may
// go while a call runs; an empty id fails inside the task like every other failure.
QCoro::Task<QList<Asset>> ApiAssetRepository::getAll()
{
    const ApiRequest request = m_request;
    const QString path = basePath();
    // One pool per reading of the list: 100,000 devices repeat a few thousand site ids and brands.
    auto pool = std::make_shared<TextPool>();
    QCoro::Task<QList<Asset>> pages = fetchAllPages<Asset>(request, path, QStringList(),
        [pool](const QJsonObject &json) { return Asset::fromJson(json, pool.get()); });
    co_return co_await std::move(pages);
}

QCoro::Task<Asset> ApiAssetRepository::create(Asset asset)
{
    const ApiRequest request = m_request;
    const QString path = basePath();
    QCoro::Task<Asset> call = send(request, u"POST"_s, path, asset.toWriteBody());
    co_return co_await std::move(call);
}

QCoro::Task<QList<Asset>> ApiAssetRepository::createBulk(QList<Asset> assets)
{
    const ApiRequest request = m_request;
    const QString path = basePath() + u"/bulk"_s;
    QJsonArray items;
    for (const Asset &asset : std::as_const(assets))
        items.append(asset.toWriteBody());
    const QJsonObject body = singleKey(u"items"_s, items);
    QCoro::Task<JsonAnswer> call = request(u"POST"_s, path, body);
    const JsonAnswer answer = co_await std::move(call);
    const QJsonArray list = decodeList(answer, u"Toplu cihaz"_s);
    QList<Asset> created;
    created.reserve(list.size());
    for (const QJsonValue &item : list) {
        const JsonAnswer element = item;
        created.append(decodeAsset(element));
    }
    co_return created;
}

QCoro::Task<Asset> ApiAssetRepository::update(Asset asset)
{
    const ApiRequest request = m_request;
    const QString path = recordPath(asset.id(), QString());
    QCoro::Task<Asset> call = send(request, u"PATCH"_s, path, asset.toWriteBody());
    co_return co_await std::move(call);
}

QCoro::Task<Asset> ApiAssetRepository::setActive(QString id, bool isActive)
{
    const ApiRequest request = m_request;
    const QString path = recordPath(id, u"active"_s);
    QCoro::Task<Asset> call = send(request, u"PATCH"_s, path, singleKey(u"isActive"_s, isActive));
    co_return co_await std::move(call);
}

QCoro::Task<Asset> ApiAssetRepository::setStatus(QString id, AssetStatus status)
{
    const ApiRequest request = m_request;
    const QString path = recordPath(id, u"status"_s);
    const QJsonObject body = singleKey(u"status"_s, assetStatusName(status));
    QCoro::Task<Asset> call = send(request, u"PATCH"_s, path, body);
    co_return co_await std::move(call);
}

QCoro::Task<Asset> ApiAssetRepository::archive(QString id)
{
    const ApiRequest request = m_request;
    const QString path = recordPath(id, u"archive"_s);
    QCoro::Task<Asset> call = send(request, u"POST"_s, path, std::nullopt);
    co_return co_await std::move(call);
}

QCoro::Task<Asset> ApiAssetRepository::restore(QString id)
{
    const ApiRequest request = m_request;
    const QString path = recordPath(id, u"restore"_s);
    QCoro::Task<Asset> call = send(request, u"POST"_s, path, std::nullopt);
    co_return co_await std::move(call);
}

QCoro::Task<Asset> ApiAssetRepository::transfer(QString id, QString targetSiteId)
{
    const ApiRequest request = m_request;
    const QString path = recordPath(id, u"transfer"_s);
    const QJsonObject body = singleKey(u"targetSiteId"_s, targetSiteId);
    QCoro::Task<Asset> call = send(request, u"POST"_s, path, body);
    co_return co_await std::move(call);
}

QCoro::Task<QList<AssetHistoryEntry>> ApiAssetRepository::getHistory(QString id)
{
    const ApiRequest request = m_request;
    const QString path = recordPath(id, u"history"_s);
    QCoro::Task<JsonAnswer> call = request(u"GET"_s, path, std::nullopt);
    const JsonAnswer answer = co_await std::move(call);
    co_return AssetHistoryEntry::listFromJson(decodeList(answer, u"Cihaz geçmişi"_s));
}

} // namespace tavrino
