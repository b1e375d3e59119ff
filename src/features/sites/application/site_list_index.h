#pragma once

#include "core/utils/folded_keys.h"
#include "core/utils/sort_orders.h"
#include "features/customers/domain/models/customer.h"
#include "features/sites/application/site_list_options.h"
#include "features/sites/domain/models/customer_site.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tavrino {

// The site list and the controller's own customer list, with what filtering and sorting need
// computed once per record: the folded texts of each site, each site's customer and the folded
// customer names, and the ascending order of every sort column, kept up to date as single sites
// change. A query then costs one pass over the sites and no sort at all. The customer list can be
// far longer than the sites need: only the customers that sites refer to are indexed (a "linked"
// customer, one slot each), so that memory and query time follow the sites. Built off the
// user-interface thread after a load (it touches nothing shared), then moved in.
class SiteListIndex {
public:
    SiteListIndex();

    void resetSites(QList<CustomerSite> sites);
    // Sorts every column now, so that no later click or keystroke has to.
    void buildAllOrders();
    // False when the list is the one already held (nothing to do).
    bool resetCustomers(QList<Customer> customers);
    void append(const CustomerSite &site);
    void replace(qsizetype index, const CustomerSite &site);

    const QList<CustomerSite> &sites() const { return m_sites; }
    const QList<Customer> &customers() const { return m_customers; }
    // The first customer with this id, or null.
    const Customer *customerFor(const QString &customerId) const;

    struct Query {
        QString foldedText; // trimmed, then folded; empty for no search
        std::optional<QString> customerId;
        std::optional<SiteType> type;
        std::optional<QString> city; // as chosen; trimmed and folded here
        SiteStatusFilter status = SiteStatusFilter::all;
        SiteSortField sortField = SiteSortField::code;
        bool ascending = true;
    };
    // Positions in sites() of the records that pass, in display order.
    std::vector<int> filter(const Query &query) const;

    // Distinct trimmed non-empty cities of every site, in Turkish order.
    const QStringList &cities() const;
    // Summary of the whole list.
    const SiteSummary &summary() const;

    static bool passesStatus(const CustomerSite &site, SiteStatusFilter status);
    static SiteSummary summarize(const QList<CustomerSite> &sites);

private:
    void addKeys(const CustomerSite &site);
    // The slot of a customer id, added (and looked up in the customer list) when new.
    int slotFor(const QString &customerId);
    // Finds every slot's customer in the customer list again and folds its name.
    void relinkSlots();
    void appendSlotName(qsizetype position);
    qsizetype firstPositionOf(const QString &customerId) const;
    void listChanged();
    int compare(int column, int a, int b) const;
    SortKey sortKey(int column, int row) const;
    auto comparison() const
    {
        return [this](int column, int a, int b) { return compare(column, a, b); };
    }
    auto keys() const
    {
        return [this](int column, int row) { return sortKey(column, row); };
    }

    QList<CustomerSite> m_sites;
    // name, code, city, district, contact person, phone, alternative phone
    FoldedKeys m_keys;
    std::vector<QString> m_trimmedCities; // trimmed, then folded (the city filter)
    QList<Customer> m_customers;
    // One slot per customer id that a site holds (or held since the sites were reset).
    QHash<QString, int> m_slotById;
    std::vector<qsizetype> m_slotCustomer; // first position of the slot's id, −1 when not listed
    FoldedKeys m_slotNames; // the slot customer's name; empty when not listed
    std::vector<int> m_siteSlot; // slot of each site
    mutable SortOrders m_orders;
    mutable std::optional<QStringList> m_cities;
    mutable std::optional<SiteSummary> m_summary;
};

} // namespace tavrino
