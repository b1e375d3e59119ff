/*
 * Forwards each site operation to the record calls bound to "sites" and hands back their task
 * unchanged; a record to be written is first reduced to its write body.
 */
#include "features/sites/data/repositories/api_site_repository.h"

using namespace Qt::StringLiterals;

namespace tavrino {

ApiSiteRepository::ApiSiteRepository(QString companyId, ApiRequest request)
    : m_calls(std::move(companyId), std::move(request), u"sites"_s, u"Tesis"_s)
{
}

QCoro::Task<QList<CustomerSite>> ApiSiteRepository::getAll()
{
    return m_calls.getAll();
}

QCoro::Task<CustomerSite> ApiSiteRepository::create(CustomerSite site)
{
    return m_calls.create(site.toWriteBody());
}

QCoro::Task<CustomerSite> ApiSiteRepository::update(CustomerSite site)
{
    // The write body carries no id, so the id is passed beside it.
    return m_calls.update(site.id(), site.toWriteBody());
}

QCoro::Task<CustomerSite> ApiSiteRepository::activate(QString id)
{
    // Activating and deactivating share one call and differ only in this flag.
    return m_calls.setActive(std::move(id), true);
}

QCoro::Task<CustomerSite> ApiSiteRepository::deactivate(QString id)
{
    return m_calls.setActive(std::move(id), false);
}

QCoro::Task<CustomerSite> ApiSiteRepository::archive(QString id)
{
    return m_calls.archive(std::move(id));
}

QCoro::Task<CustomerSite> ApiSiteRepository::restore(QString id)
{
    return m_calls.restore(std::move(id));
}

} // namespace tavrino
