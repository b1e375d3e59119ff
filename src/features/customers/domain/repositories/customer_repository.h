#pragma once

#include "features/customers/domain/models/customer.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace tavrino {

// The company's customers on the server. Every change answers the whole changed record.
class CustomerRepository {
public:
    virtual ~CustomerRepository() = default;

    // Every customer, archived ones included, in the order the pages deliver them.
    virtual QCoro::Task<QList<Customer>> getAll() = 0;
    virtual QCoro::Task<Customer> create(Customer customer) = 0;
    virtual QCoro::Task<Customer> update(Customer customer) = 0;
    virtual QCoro::Task<Customer> setActive(QString id, bool isActive) = 0;
    virtual QCoro::Task<Customer> archive(QString id) = 0;
    virtual QCoro::Task<Customer> restore(QString id) = 0;
};

} // namespace tavrino
