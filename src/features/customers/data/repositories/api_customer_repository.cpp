#include "features/customers/data/repositories/api_customer_repository.h"

using namespace Qt::StringLiterals;

namespace tavrino {

ApiCustomerRepository::ApiCustomerRepository(QString companyId, ApiRequest request)
    : m_calls(std::move(companyId), std::move(request), u"customers"_s, u"Müşteri"_s)
{
}

QCoro::Task<QList<Customer>> ApiCustomerRepository::getAll()
{
    return m_calls.getAll();
}

QCoro::Task<Customer> ApiCustomerRepository::create(Customer customer)
{
    return m_calls.create(customer.toWriteBody());
}

QCoro::Task<Customer> ApiCustomerRepository::update(Customer customer)
{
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
