#pragma once

#include "features/assets/application/asset_list_index.h"
#include "features/customers/domain/models/customer.h"
#include "features/sites/domain/models/customer_site.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace tavrino {

// The sites and customers that the device list shows beside its records, as the site and
// customer controllers hold them: each device's site by id and that site's customer, looked up
// rather than searched for (asked for every row of a shown page). A long customer list holds far
// more customers than the sites refer to: only those are looked up.
class AssetLinks {
public:
    // Whether these are the very lists held (shared, not merely equal): then nothing changed.
    bool holds(const QList<CustomerSite> &sites, const QList<Customer> &customers) const
    {
        return sites.isSharedWith(m_sites) && customers.isSharedWith(m_customers);
    }
    // `customerIdHashes` are those of the customers' ids in list order (core/utils/id_hash.h), as
    // the customer controller keeps them; when they do not cover the list, they are made here.
    void take(QList<CustomerSite> sites, QList<Customer> customers,
        std::vector<quint32> customerIdHashes = {});

    // The first site with this id.
    std::optional<CustomerSite> siteFor(const QString &siteId) const;
    // The first customer with the site's customer id.
    std::optional<Customer> customerOf(const CustomerSite &site) const;
    // One per site, with its customer's name: what the list index shows and sorts by.
    QList<AssetSiteRelation> relations() const;
    static QList<AssetSiteRelation> relationsOf(
        const QList<CustomerSite> &sites, const QList<Customer> &customers);

private:
    // The hash of each customer's id, in list order.
    static std::vector<quint32> customerIdHashes(const QList<Customer> &customers);
    // Where the first customer of each id that a site refers to stands in `customers`; its ids'
    // hashes are `idHashes`.
    static QHash<QString, qsizetype> referencedCustomers(const QList<CustomerSite> &sites,
        const QList<Customer> &customers, const std::vector<quint32> &idHashes);
    static QList<AssetSiteRelation> relationsOf(const QList<CustomerSite> &sites,
        const QList<Customer> &customers, const QHash<QString, qsizetype> &customerOfId);

    QList<CustomerSite> m_sites;
    QList<Customer> m_customers;
    QHash<QString, qsizetype> m_siteOfId; // first site of an id
    QHash<QString, qsizetype> m_customerOfId;
    // The hashes of m_customers' ids: the walk for the customers that the sites refer to reads
    // this one small array instead of visiting every customer record (spread over the heap,
    // 100,000 of them took 25-50 ms to visit on the user-interface thread).
    std::vector<quint32> m_customerIdHashes;
};

} // namespace tavrino
