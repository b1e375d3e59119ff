#pragma once

#include "features/sites/domain/models/customer_site.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace tavrino {

// The company's sites on the server. Every change answers the whole changed record.
class SiteRepository {
public:
    virtual ~SiteRepository() = default;

    // Every site, archived ones included, in the order the pages deliver them.
    virtual QCoro::Task<QList<CustomerSite>> getAll() = 0;
    virtual QCoro::Task<CustomerSite> create(CustomerSite site) = 0;
    virtual QCoro::Task<CustomerSite> update(CustomerSite site) = 0;
    virtual QCoro::Task<CustomerSite> activate(QString id) = 0;
    virtual QCoro::Task<CustomerSite> deactivate(QString id) = 0;
    virtual QCoro::Task<CustomerSite> archive(QString id) = 0;
    virtual QCoro::Task<CustomerSite> restore(QString id) = 0;
};

} // namespace tavrino
