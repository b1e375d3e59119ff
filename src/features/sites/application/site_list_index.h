#pragma once

#include "features/customers/domain/models/customer.h"
#include "features/sites/application/site_list_options.h"
#include "features/sites/domain/models/customer_site.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringMatcher>

#include <array>
#include <optional>
#include <vector>

namespace tavrino {

// The site list and the controller's own customer list, with what filtering and sorting need
// computed once per record: the folded texts of each site, each site's customer (by position) and
// the folded customer names, and, per sort column on first use, the ascending order of the whole
// list. A query then costs one pass over the sites and no sort at all.
class SiteListIndex {
public:
    void resetSites(QList<CustomerSite> sites);
    // False when the list is the one already held (nothing to do).
    bool resetCustomers(QList<Customer> customers);
    void append(const CustomerSite &site);
    void replace(qsizetype index, const CustomerSite &site);

    const QList<CustomerSite> &sites() const { return m_sites; }
    const QList<Customer> &customers() const { return m_customers; }
    // The first customer with this id, or null.
    const Customer *customerFor(const QString &customerId) const;
    // The customer's name, "" when the customer is not in the list.
    QString customerNameOf(const CustomerSite &site) const;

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
    struct Keys {
        // The seven searched texts of the site itself, folded and joined by a separator. A query
        // without the separator can only match inside one of them, so one search stands for seven.
        QString haystack;
        QString name; // folded
        QString city; // folded, as stored (sorting)
        QString trimmedCity; // trimmed, then folded (the city filter)
        QString contact; // folded
    };
    static Keys keysOf(const CustomerSite &site);
    const std::vector<int> &ascendingOrder(SiteSortField field) const;
    bool matchesOwnText(int index, const QString &folded, const QStringMatcher &matcher) const;
    void relinkCustomers();
    void invalidate();
    int customerIndexOf(int siteIndex) const { return m_siteCustomer[size_t(siteIndex)]; }

    QList<CustomerSite> m_sites;
    std::vector<Keys> m_keys;
    QList<Customer> m_customers;
    QHash<QString, int> m_customerById; // first position of each id
    std::vector<QString> m_customerNames; // folded, by customer position
    std::vector<int> m_siteCustomer; // customer position of each site, −1 when unknown
    mutable std::array<std::optional<std::vector<int>>, 8> m_orders;
    mutable std::optional<QStringList> m_cities;
    mutable std::optional<SiteSummary> m_summary;
};

} // namespace tavrino
