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
    // The customer list is walked by the ids' stored UTF-8 bytes, without building a text per
    // customer. Well-formed texts are equal exactly when their UTF-8 bytes are; an id that is not
    // well-formed (a lone surrogate) is kept as UTF-16 and can only equal another such id, so
    // those are compared as texts.
    QHash<QByteArray, bool> referencedBytes;
    QHash<QString, bool> referencedOthers;
    for (const CustomerSite &site : sites) {
        const QString id = site.customerId();
        QByteArray bytes = id.toUtf8();
        if (QString::fromUtf8(bytes) == id)
            referencedBytes.insert(std::move(bytes), false);
        else
            referencedOthers.insert(id, false);
    }
    const qsizetype referenced = referencedBytes.size() + referencedOthers.size();
    QHash<QString, qsizetype> positions;
    positions.reserve(referenced);
    const auto take = [&positions](bool *found, const Customer &customer, qsizetype position) {
        if (*found)
            return;
        *found = true;
        positions.insert(customer.id(), position);
    };
    for (qsizetype i = 0; i < customers.size() && positions.size() < referenced; ++i) {
        const Customer &customer = customers[i];
        if (const std::optional<QByteArrayView> bytes = customer.idUtf8()) {
            const auto wanted
                = referencedBytes.find(QByteArray::fromRawData(bytes->data(), bytes->size()));
            if (wanted != referencedBytes.end())
                take(&*wanted, customer, i);
        } else if (!referencedOthers.isEmpty()) {
            const auto wanted = referencedOthers.find(customer.id());
            if (wanted != referencedOthers.end())
                take(&*wanted, customer, i);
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
