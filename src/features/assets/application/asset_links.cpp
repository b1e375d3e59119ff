#include "features/assets/application/asset_links.h"

#include <QSet>

#include <algorithm>

namespace tavrino {

namespace {

// One hash for an id however the record keeps it. A well-formed id hashes by its UTF-8 bytes,
// which a customer record keeps as they are; an id that is not well-formed (a lone surrogate) is
// kept as UTF-16 and hashes as a text. Equal ids hash alike; a match is confirmed on the ids.
quint32 idHash(QByteArrayView utf8)
{
    return quint32(qHash(utf8));
}
quint32 idHash(const QString &id)
{
    const QByteArray utf8 = id.toUtf8();
    if (QString::fromUtf8(utf8) == id)
        return idHash(QByteArrayView(utf8));
    return quint32(qHash(id));
}
quint32 idHash(const Customer &customer)
{
    if (const std::optional<QByteArrayView> utf8 = customer.idUtf8())
        return idHash(*utf8);
    return quint32(qHash(customer.id()));
}

} // namespace

void AssetLinks::take(QList<CustomerSite> sites, QList<Customer> customers)
{
    m_sites = std::move(sites);
    if (!customers.isSharedWith(m_customers)
        || qsizetype(m_customerIdHashes.size()) != customers.size())
        m_customerIdHashes = customerIdHashes(customers);
    m_customers = std::move(customers);
    m_siteOfId.clear();
    m_siteOfId.reserve(m_sites.size());
    for (qsizetype i = 0; i < m_sites.size(); ++i) {
        if (!m_siteOfId.contains(m_sites[i].id()))
            m_siteOfId.insert(m_sites[i].id(), i);
    }
    m_customerOfId = referencedCustomers(m_sites, m_customers, m_customerIdHashes);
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
    return relationsOf(
        sites, customers, referencedCustomers(sites, customers, customerIdHashes(customers)));
}

std::vector<quint32> AssetLinks::customerIdHashes(const QList<Customer> &customers)
{
    std::vector<quint32> hashes;
    hashes.reserve(size_t(customers.size()));
    for (const Customer &customer : customers)
        hashes.push_back(idHash(customer));
    return hashes;
}

QHash<QString, qsizetype> AssetLinks::referencedCustomers(const QList<CustomerSite> &sites,
    const QList<Customer> &customers, const std::vector<quint32> &idHashes)
{
    QHash<QString, bool> referenced; // found yet?
    QSet<quint32> referencedHashes;
    for (const CustomerSite &site : sites) {
        const QString id = site.customerId();
        if (!referenced.contains(id)) {
            referenced.insert(id, false);
            referencedHashes.insert(idHash(id));
        }
    }
    QHash<QString, qsizetype> positions;
    positions.reserve(referenced.size());
    const qsizetype count = std::min(customers.size(), qsizetype(idHashes.size()));
    for (qsizetype i = 0; i < count && positions.size() < referenced.size(); ++i) {
        if (!referencedHashes.contains(idHashes[size_t(i)]))
            continue;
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
