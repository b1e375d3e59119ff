/*
 * Joins sites to their customers by id and keeps the positions of both, so that a device's site
 * and customer are found without walking the lists. take() stores the two lists and rebuilds the
 * lookups, which siteFor(), customerOf() and relations() then read. The stored positions are valid
 * only for the lists taken in the same call.
 */
#include "features/assets/application/asset_links.h"

#include "core/utils/id_hash.h"

#include <QSet>

#include <algorithm>

namespace tavrino {

void AssetLinks::take(
    QList<CustomerSite> sites, QList<Customer> customers, std::vector<quint32> customerIdHashes)
{
    m_sites = std::move(sites);
    // Hashes passed in are used only when there is one per customer. Otherwise those held are kept
    // if the customer list still shares its data with the held one and their count fits; failing
    // that, they are computed anew.
    if (qsizetype(customerIdHashes.size()) == customers.size())
        m_customerIdHashes = std::move(customerIdHashes);
    else if (!customers.isSharedWith(m_customers)
        || qsizetype(m_customerIdHashes.size()) != customers.size())
        m_customerIdHashes = AssetLinks::customerIdHashes(customers);
    // Assigned only after the sharing test above, which needs the previous list.
    m_customers = std::move(customers);
    m_siteOfId.clear();
    m_siteOfId.reserve(m_sites.size());
    for (qsizetype i = 0; i < m_sites.size(); ++i) {
        // When an id occurs twice, the first site keeps it.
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
    // The hashes stand in the order of the customers, and recordIdHash() must agree with idHash(),
    // or referencedCustomers() would skip customers that are wanted.
    for (const Customer &customer : customers)
        hashes.push_back(recordIdHash(customer));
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
    // The walk ends once every referenced customer is found: with two wanted, at positions 4 and
    // 9, nothing after 9 is read. An id that no customer has makes it run to the end.
    for (qsizetype i = 0; i < count && positions.size() < referenced.size(); ++i) {
        // The number is compared first so that most ids need not be read; two ids may share a
        // hash, so the text lookup below decides.
        if (!referencedHashes.contains(idHashes[size_t(i)]))
            continue;
        const QString id = customers[i].id();
        const auto wanted = referenced.find(id);
        // The flag lets the first customer with an id win over later duplicates.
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
        // A site whose customer is not in the list still gets a relation, with the customer id but
        // no name.
        relations.append({ site.id(), customerId, site.name(),
            customer == customerOfId.constEnd()
                ? std::nullopt
                : std::optional<QString>(customers[*customer].name()) });
    }
    return relations;
}

} // namespace tavrino
