#include "features/customers/data/repositories/api_customer_repository.h"

#include "core/utils/api_path.h"
#include "core/utils/cursor_paging.h"
#include "core/utils/failures.h"

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

Customer decodeCustomer(const JsonAnswer &answer)
{
    if (!answer || !answer->isObject())
        throw FormatFailure(u"Müşteri yanıtı bir JSON nesnesi değil"_s);
    return Customer::fromJson(answer->toObject());
}

QJsonObject activeBody(bool isActive)
{
    QJsonObject body;
    body.insert(u"isActive"_s, isActive);
    return body;
}

QCoro::Task<Customer> send(
    ApiRequest request, QString method, QString path, std::optional<QJsonObject> body)
{
    QCoro::Task<JsonAnswer> call = request(std::move(method), std::move(path), std::move(body));
    const JsonAnswer answer = co_await std::move(call);
    co_return decodeCustomer(answer);
}

} // namespace

ApiCustomerRepository::ApiCustomerRepository(QString companyId, ApiRequest request)
    : m_companyId(std::move(companyId))
    , m_request(std::move(request))
{
}

QString ApiCustomerRepository::basePath() const
{
    return ApiPath::company(m_companyId).add(u"customers").toString();
}

QString ApiCustomerRepository::recordPath(const QString &id, const QString &action) const
{
    ApiPath path = ApiPath::company(m_companyId).add(u"customers").id(id);
    if (!action.isEmpty())
        path = path.add(action);
    return path.toString();
}

// Awaited tasks are named locals (core/utils/coroutines.h).
// Members are copied before the first suspension (the task starts eagerly), so the repository may
// go while a call runs; an empty id fails inside the task like every other failure.
QCoro::Task<QList<Customer>> ApiCustomerRepository::getAll()
{
    const ApiRequest request = m_request;
    const QString path = basePath();
    QCoro::Task<QList<Customer>> pages
        = fetchAllPages<Customer>(request, path, QStringList(), &Customer::fromJson);
    co_return co_await std::move(pages);
}

QCoro::Task<Customer> ApiCustomerRepository::create(Customer customer)
{
    const ApiRequest request = m_request;
    const QString path = basePath();
    QCoro::Task<Customer> call = send(request, u"POST"_s, path, customer.toWriteBody());
    co_return co_await std::move(call);
}

QCoro::Task<Customer> ApiCustomerRepository::update(Customer customer)
{
    const ApiRequest request = m_request;
    const QString path = recordPath(customer.id(), QString());
    QCoro::Task<Customer> call = send(request, u"PATCH"_s, path, customer.toWriteBody());
    co_return co_await std::move(call);
}

QCoro::Task<Customer> ApiCustomerRepository::setActive(QString id, bool isActive)
{
    const ApiRequest request = m_request;
    const QString path = recordPath(id, u"active"_s);
    QCoro::Task<Customer> call = send(request, u"PATCH"_s, path, activeBody(isActive));
    co_return co_await std::move(call);
}

QCoro::Task<Customer> ApiCustomerRepository::archive(QString id)
{
    const ApiRequest request = m_request;
    const QString path = recordPath(id, u"archive"_s);
    QCoro::Task<Customer> call = send(request, u"POST"_s, path, std::nullopt);
    co_return co_await std::move(call);
}

QCoro::Task<Customer> ApiCustomerRepository::restore(QString id)
{
    const ApiRequest request = m_request;
    const QString path = recordPath(id, u"restore"_s);
    QCoro::Task<Customer> call = send(request, u"POST"_s, path, std::nullopt);
    co_return co_await std::move(call);
}

} // namespace tavrino
