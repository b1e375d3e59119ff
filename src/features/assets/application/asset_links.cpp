#include "features/assets/application/asset_links.h"

namespace tavrino {

void AssetLinks::take(QList<CustomerSite> sites, QList<Customer> customers)
{
    m_sites = std::move(sites);
    m_customers = std::move(customers);
    m_siteOfId.clear();
    m_siteOfId.reserve(m_sites.size());
    for (qsizetype i = 0; i < m_sites.size(); ++i) {
        if (!m_siteOfId.contains(m_sites[i].id()))
            m_siteOfId.insert(m_sites[i].id(), i);
    }
    m_customerOfId = referencedCustomers(m_sites, m_customers);
}

std::optional<CustomerSite> AssetLinks::siteFor(const QString &siteId) const
{
    const auto it = m_siteOfId.constFind(siteId);
    if (it == m_siteOfId.constEnd())
        return std::nullopt;
    return m_sites[*it];
}

std::optional<Customer> AssetLinks::customerOf(const CustomerSite &site) const
{
    const auto customer = m_customerOfId.constFind(site.customerId());
    if (customer == m_customerOfId.constEnd())
        return std::nullopt;
    return m_customers[*customer];
}

QList<AssetSiteRelation> AssetLinks::relations() const
{
    return relationsOf(m_sites, m_customers, m_customerOfId);
}

QList<AssetSiteRelation> AssetLinks::relationsOf(
    const QList<CustomerSite> &sites, const QList<Customer> &customers)
{
    return relationsOf(sites, customers, referencedCustomers(sites, customers));
}

QHash<QString, qsizetype> AssetLinks::referencedCustomers(
    const QList<CustomerSite> &sites, const QList<Customer> &customers)
{
    QHash<QString, bool> referenced;
    for (const CustomerSite &site : sites)
        referenced.insert(site.customerId(), false);
    QHash<QString, qsizetype> positions;
    positions.reserve(referenced.size());
    for (qsizetype i = 0; i < customers.size() && positions.size() < referenced.size(); ++i) {
        const QString id = customers[i].id();
        const auto wanted = referenced.find(id);
        if (wanted != referenced.end() && !*wanted) {
            *wanted = true;
            positions.insert(id, i);
        }
    }
    return positions;
}

QList<AssetSiteRelation> AssetLinks::relationsOf(const QList<CustomerSite> &sites,
    const QList<Customer> &customers, const QHash<QString, qsizetype> &customerOfId)
{
    QList<AssetSiteRelation> relations;
    relations.reserve(sites.size());
    for (const CustomerSite &site : sites) {
        const QString customerId = site.customerId();
        const auto customer = customerOfId.constFind(customerId);
        relations.append({ site.id(), customerId, site.name(),
            customer == customerOfId.constEnd()
                ? std::nullopt
                : std::optional<QString>(customers[*customer].name()) });
    }
    return relations;
}

} // namespace tavrino
