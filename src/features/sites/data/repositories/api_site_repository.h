#pragma once

#include "core/network/record_calls.h"
#include "features/sites/domain/repositories/site_repository.h"

namespace tavrino {

// Sites below companies/<companyId>/sites. Holds only the company id and the request function
// bound to "sites"; trims, checks and maps nothing.
class ApiSiteRepository : public SiteRepository {
public:
    ApiSiteRepository(QString companyId, ApiRequest request);

    QCoro::Task<QList<CustomerSite>> getAll() override;
    QCoro::Task<CustomerSite> create(CustomerSite site) override;
    QCoro::Task<CustomerSite> update(CustomerSite site) override;
    QCoro::Task<CustomerSite> activate(QString id) override;
    QCoro::Task<CustomerSite> deactivate(QString id) override;
    QCoro::Task<CustomerSite> archive(QString id) override;
    QCoro::Task<CustomerSite> restore(QString id) override;

private:
    RecordCalls<CustomerSite> m_calls;
};

} // namespace tavrino
