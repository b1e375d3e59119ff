/*
 * Reads and writes the company's customers through the request function it was given. The
 * single-record changes hand their work to m_calls, while getAll walks the pages of the same base
 * path itself and passes each decoded record through the pool.
 */
#include "features/customers/data/repositories/api_customer_repository.h"

#include "core/utils/cursor_paging.h"

using namespace Qt::StringLiterals;

namespace tavrino {

ApiCustomerRepository::ApiCustomerRepository(QString companyId, ApiRequest request)
    : m_calls(std::move(companyId), std::move(request), u"customers"_s, u"Müşteri"_s)
{
}

QCoro::Task<QList<Customer>> ApiCustomerRepository::getAll()
{
    // Copied before the first suspension: the repository may go while the list is read.
    const std::shared_ptr<RecordPool<Customer>> pool = m_pool;
    // Stays in the coroutine frame until the last page is in, so it spans the whole read.
    const RecordPool<Customer>::Use use(pool);
    const ApiRequest request = m_calls.request();
    const QString path = m_calls.basePath().toString();
    // Records are decoded and pooled on the thread pool, page by page.
    std::function<Customer(const QJsonObject &)> decode
        = [pool](const QJsonObject &json) { return pool->intern(Customer::fromJson(json)); };
    QCoro::Task<QList<Customer>> pages
        = fetchAllPages<Customer>(request, path, QStringList(), std::move(decode));
    co_return co_await std::move(pages);
}

QCoro::Task<Customer> ApiCustomerRepository::create(Customer customer)
{
    // No coroutine of its own: the task from m_calls is handed straight to the caller.
    return m_calls.create(customer.toWriteBody());
}

QCoro::Task<Customer> ApiCustomerRepository::update(Customer customer)
{
    // The id travels separately because the write body leaves it out.
    return m_calls.update(customer.id(), customer.toWriteBody());
}

QCoro::Task<Customer> ApiCustomerRepository::setActive(QString id, bool isActive)
{
    return m_calls.setActive(std::move(id), isActive);
}

QCoro::Task<Customer> ApiCustomerRepository::archive(QString id)
{
    return m_calls.archive(std::move(id));
}

QCoro::Task<Customer> ApiCustomerRepository::restore(QString id)
{
    return m_calls.restore(std::move(id));
}

} // namespace tavrino
