#include "features/sites/data/repositories/api_site_repository.h"

#include "core/utils/api_path.h"
#include "core/utils/cursor_paging.h"
#include "core/utils/failures.h"

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

CustomerSite decodeSite(const JsonAnswer &answer)
{
    if (!answer || !answer->isObject())
        throw FormatFailure(u"Tesis yanıtı bir JSON nesnesi değil"_s);
    return CustomerSite::fromJson(answer->toObject());
}

QJsonObject activeBody(bool isActive)
{
    QJsonObject body;
    body.insert(u"isActive"_s, isActive);
    return body;
}

QCoro::Task<CustomerSite> send(
    ApiRequest request, QString method, QString path, std::optional<QJsonObject> body)
{
    QCoro::Task<JsonAnswer> call = request(std::move(method), std::move(path), std::move(body));
    const JsonAnswer answer = co_await std::move(call);
    co_return decodeSite(answer);
}

} // namespace

ApiSiteRepository::ApiSiteRepository(QString companyId, ApiRequest request)
    : m_companyId(std::move(companyId))
    , m_request(std::move(request))
{
}

QString ApiSiteRepository::basePath() const
{
    return ApiPath::company(m_companyId).add(u"sites").toString();
}

QString ApiSiteRepository::recordPath(const QString &id, const QString &action) const
{
    ApiPath path = ApiPath::company(m_companyId).add(u"sites").id(id);
    if (!action.isEmpty())
        path = path.add(action);
    return path.toString();
}

// Every awaited task is a named local: GCC 12 can destroy temporaries of a co_await operand twice.
// Members are copied before the first suspension (the task starts eagerly), so the repository may
// go while a call runs; an empty id fails inside the task like every other failure.
QCoro::Task<QList<CustomerSite>> ApiSiteRepository::getAll()
{
    const ApiRequest request = m_request;
    const QString path = basePath();
    QCoro::Task<QList<CustomerSite>> pages
        = fetchAllPages<CustomerSite>(request, path, QStringList(), &CustomerSite::fromJson);
    co_return co_await std::move(pages);
}

QCoro::Task<CustomerSite> ApiSiteRepository::create(CustomerSite site)
{
    const ApiRequest request = m_request;
    const QString path = basePath();
    QCoro::Task<CustomerSite> call = send(request, u"POST"_s, path, site.toWriteBody());
    co_return co_await std::move(call);
}

QCoro::Task<CustomerSite> ApiSiteRepository::update(CustomerSite site)
{
    const ApiRequest request = m_request;
    const QString path = recordPath(site.id(), QString());
    QCoro::Task<CustomerSite> call = send(request, u"PATCH"_s, path, site.toWriteBody());
    co_return co_await std::move(call);
}

QCoro::Task<CustomerSite> ApiSiteRepository::activate(QString id)
{
    return setActive(std::move(id), true);
}

QCoro::Task<CustomerSite> ApiSiteRepository::deactivate(QString id)
{
    return setActive(std::move(id), false);
}

QCoro::Task<CustomerSite> ApiSiteRepository::setActive(QString id, bool isActive)
{
    const ApiRequest request = m_request;
    const QString path = recordPath(id, u"active"_s);
    QCoro::Task<CustomerSite> call = send(request, u"PATCH"_s, path, activeBody(isActive));
    co_return co_await std::move(call);
}

QCoro::Task<CustomerSite> ApiSiteRepository::archive(QString id)
{
    const ApiRequest request = m_request;
    const QString path = recordPath(id, u"archive"_s);
    QCoro::Task<CustomerSite> call = send(request, u"POST"_s, path, std::nullopt);
    co_return co_await std::move(call);
}

QCoro::Task<CustomerSite> ApiSiteRepository::restore(QString id)
{
    const ApiRequest request = m_request;
    const QString path = recordPath(id, u"restore"_s);
    QCoro::Task<CustomerSite> call = send(request, u"POST"_s, path, std::nullopt);
    co_return co_await std::move(call);
}

} // namespace tavrino
