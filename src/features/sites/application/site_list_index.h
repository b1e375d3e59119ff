#pragma once

#include "core/utils/list_index.h"
#include "core/utils/memo.h"
#include "features/customers/domain/models/customer.h"
#include "features/sites/application/site_list_options.h"
#include "features/sites/domain/models/customer_site.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace tavrino {

// The site list as its index sees it, with the controller's own customer list beside it: seven
// search texts, each site's customer "slot" and the folded customer names, and the eight sort
// columns of the site table. The customer list can be far longer than the sites need: only the
// customers that sites refer to are indexed (one slot per customer id a site holds), so that
// memory and query time follow the sites.
class SiteColumns {
public:
    using Record = CustomerSite;
    struct Row {
        QString city; // trimmed, then folded (the city filter)
        int slot = 0;
        SiteType type = SiteType::branch;
        bool active = true;
        bool archived = false;
    };
    // name, code, city, district, contact person, phone, alternative phone
    static constexpr int kSearchFields = 7;
    static constexpr int kSortColumns = 8;

    SiteColumns();

    static std::array<QString, kSearchFields> searchTexts(const CustomerSite &site);
    Row rowOf(const CustomerSite &site);
    int compare(const ListIndex<SiteColumns> &index, int column, int a, int b) const;
    SortKey sortKey(const ListIndex<SiteColumns> &index, int column, int row) const;

    const QList<Customer> &customers() const { return m_customers; }
    // False when the list is the one already held (nothing to do).
    bool resetCustomers(QList<Customer> customers);
    // Slots are made without a customer while a whole site list is read, and all found in one
    // pass of the customer list at the end.
    void beginSites();
    void endSites();

    // The slot of a customer id, or −1 when no site holds it.
    int slotOf(const QString &customerId) const { return m_slotById.value(customerId, -1); }
    qsizetype slotCount() const { return m_slotNames.size(); }
    bool slotNameMatches(int slot, const FoldedKeys::Query &text) const
    {
        return m_slotNames.matches(slot, text);
    }
    // The first customer with this id, or null.
    const Customer *customerFor(const QString &customerId) const;

private:
    // The slot of a customer id, added (and looked up in the customer list) when new.
    int slotFor(const QString &customerId);
    // Finds every slot's customer in the customer list again and folds its name.
    void relinkSlots();
    void appendSlotName(qsizetype position);
    qsizetype firstPositionOf(const QString &customerId) const;

    QList<Customer> m_customers;
    QHash<QString, int> m_slotById;
    std::vector<qsizetype> m_slotCustomer; // first position of the slot's id, −1 when not listed
    FoldedKeys m_slotNames; // the slot customer's name; empty when not listed
    bool m_readingSites = false;
};

// The site list with what filtering and sorting need (see ListIndex and SiteColumns).
class SiteListIndex : public ListIndex<SiteColumns> {
public:
    void resetSites(QList<CustomerSite> sites);
    // False when the list is the one already held (nothing to do).
    bool resetCustomers(QList<Customer> customers);
    void append(const CustomerSite &site);
    void replace(qsizetype index, const CustomerSite &site);

    const QList<CustomerSite> &sites() const { return records(); }
    const QList<Customer> &customers() const { return columns().customers(); }
    const Customer *customerFor(const QString &customerId) const
    {
        return columns().customerFor(customerId);
    }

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

    static bool passesStatus(const CustomerSite &site, SiteStatusFilter status);
    static SiteSummary summarize(const QList<CustomerSite> &sites);

private:
    Memo<QStringList> m_cities;
};

} // namespace tavrino
