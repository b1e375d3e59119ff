#pragma once

#include "core/network/record_calls.h"
#include "core/utils/record_pool.h"
#include "features/customers/domain/repositories/customer_repository.h"

namespace tavrino {

// Customers below companies/<companyId>/customers. Holds the company id and the request function
// bound to "customers", and the pool through which lists read at the same time (the customer and
// the site area load the customers in parallel) share their equal records; maps no failure.
class ApiCustomerRepository : public CustomerRepository {
public:
    ApiCustomerRepository(QString companyId, ApiRequest request);

    QCoro::Task<QList<Customer>> getAll() override;
    QCoro::Task<Customer> create(Customer customer) override;
    QCoro::Task<Customer> update(Customer customer) override;
    QCoro::Task<Customer> setActive(QString id, bool isActive) override;
    QCoro::Task<Customer> archive(QString id) override;
    QCoro::Task<Customer> restore(QString id) override;

private:
    RecordCalls<Customer> m_calls;
    std::shared_ptr<RecordPool<Customer>> m_pool = std::make_shared<RecordPool<Customer>>();
};

} // namespace tavrino
