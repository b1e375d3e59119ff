#include "features/sites/application/site_list_index.h"

#include "core/utils/turkish_text.h"

#include <QSet>

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr QChar kSeparator = u'\u0001';
constexpr size_t kTypeCount = 14;

// Rank of each type by compareTurkish of its label.
const std::array<int, kTypeCount> &typeRanks()
{
    static const std::array<int, kTypeCount> ranks = [] {
        QList<SiteType> types = allSiteTypes();
        std::stable_sort(types.begin(), types.end(), [](SiteType a, SiteType b) {
            return compareTurkish(siteTypeLabel(a), siteTypeLabel(b)) < 0;
        });
        std::array<int, kTypeCount> result {};
        for (int rank = 0; rank < types.size(); ++rank)
            result[size_t(types[rank])] = rank;
        return result;
    }();
    return ranks;
}

} // namespace

SiteListIndex::Keys SiteListIndex::keysOf(const CustomerSite &site)
{
    Keys keys;
    keys.name = normalizeSearchText(site.name());
    keys.city = normalizeSearchText(site.city());
    keys.trimmedCity = normalizeSearchText(site.city().trimmed());
    keys.contact = normalizeSearchText(site.contactPerson());
    keys.haystack = keys.name + kSeparator + normalizeSearchText(site.siteCode()) + kSeparator
        + keys.city + kSeparator + normalizeSearchText(site.district()) + kSeparator + keys.contact
        + kSeparator + normalizeSearchText(site.phone()) + kSeparator
        + normalizeSearchText(site.alternativePhone());
    return keys;
}

void SiteListIndex::resetSites(QList<CustomerSite> sites)
{
    m_sites = std::move(sites);
    m_keys.clear();
    m_keys.reserve(size_t(m_sites.size()));
    for (const CustomerSite &site : std::as_const(m_sites))
        m_keys.push_back(keysOf(site));
    relinkCustomers();
    invalidate();
}

bool SiteListIndex::resetCustomers(QList<Customer> customers)
{
    // The shell hands the customer list over on every change of the customer controller, a search
    // keystroke on the customers page included: an unchanged list costs one comparison pass.
    if (customers == m_customers) {
        // Equal records, possibly another copy of them (the site load reads its own): keep the
        // caller's, so that one list of 100,000 customers is not held twice.
        m_customers = std::move(customers);
        return false;
    }
    m_customers = std::move(customers);
    m_customerById.clear();
    m_customerById.reserve(m_customers.size());
    m_customerNames.clear();
    m_customerNames.reserve(size_t(m_customers.size()));
    for (int i = 0; i < m_customers.size(); ++i) {
        // The first of a repeated id wins, as a search from the front would find it.
        if (!m_customerById.contains(m_customers[i].id()))
            m_customerById.insert(m_customers[i].id(), i);
        m_customerNames.push_back(normalizeSearchText(m_customers[i].name()));
    }
    relinkCustomers();
    // Only the customer column depends on the customers; the other orders, the cities and the
    // summary stay.
    m_orders[size_t(SiteSortField::customer)].reset();
    return true;
}

void SiteListIndex::relinkCustomers()
{
    m_siteCustomer.assign(size_t(m_sites.size()), -1);
    for (qsizetype i = 0; i < m_sites.size(); ++i)
        m_siteCustomer[size_t(i)] = m_customerById.value(m_sites[i].customerId(), -1);
}

void SiteListIndex::append(const CustomerSite &site)
{
    m_sites.append(site);
    m_keys.push_back(keysOf(site));
    m_siteCustomer.push_back(m_customerById.value(site.customerId(), -1));
    invalidate();
}

void SiteListIndex::replace(qsizetype index, const CustomerSite &site)
{
    m_sites[index] = site;
    m_keys[size_t(index)] = keysOf(site);
    m_siteCustomer[size_t(index)] = m_customerById.value(site.customerId(), -1);
    invalidate();
}

void SiteListIndex::invalidate()
{
    for (auto &order : m_orders)
        order.reset();
    m_cities.reset();
    m_summary.reset();
}

const Customer *SiteListIndex::customerFor(const QString &customerId) const
{
    const auto it = m_customerById.constFind(customerId);
    return it == m_customerById.cend() ? nullptr : &m_customers[*it];
}

QString SiteListIndex::customerNameOf(const CustomerSite &site) const
{
    const Customer *customer = customerFor(site.customerId());
    return customer ? customer->name() : QString();
}

const std::vector<int> &SiteListIndex::ascendingOrder(SiteSortField field) const
{
    std::optional<std::vector<int>> &slot = m_orders[size_t(field)];
    if (slot)
        return *slot;
    std::vector<int> order(size_t(m_sites.size()));
    std::iota(order.begin(), order.end(), 0);
    const auto sortBy = [&order](auto less) { std::stable_sort(order.begin(), order.end(), less); };
    const QList<CustomerSite> &list = m_sites;
    const std::vector<Keys> &keys = m_keys;
    switch (field) {
    case SiteSortField::code:
        sortBy([&list](int a, int b) { return list[a].siteCode() < list[b].siteCode(); });
        break;
    case SiteSortField::name:
        sortBy([&keys](int a, int b) { return keys[size_t(a)].name < keys[size_t(b)].name; });
        break;
    case SiteSortField::customer: {
        // A customer that is not in the list sorts as the empty name.
        static const QString none;
        const auto nameOf = [this](int site) -> const QString & {
            const int customer = customerIndexOf(site);
            return customer < 0 ? none : m_customerNames[size_t(customer)];
        };
        sortBy([&nameOf](int a, int b) { return nameOf(a) < nameOf(b); });
        break;
    }
    case SiteSortField::type: {
        const auto &ranks = typeRanks();
        sortBy([&list, &ranks](int a, int b) {
            return ranks[size_t(list[a].siteType())] < ranks[size_t(list[b].siteType())];
        });
        break;
    }
    case SiteSortField::city:
        sortBy([&keys](int a, int b) { return keys[size_t(a)].city < keys[size_t(b)].city; });
        break;
    case SiteSortField::contact:
        sortBy([&keys](int a, int b) { return keys[size_t(a)].contact < keys[size_t(b)].contact; });
        break;
    case SiteSortField::phone:
        sortBy([&list](int a, int b) { return list[a].phone() < list[b].phone(); });
        break;
    case SiteSortField::status:
        // Inactive first when ascending; archiving plays no part.
        sortBy([&list](int a, int b) { return !list[a].isActive() && list[b].isActive(); });
        break;
    }
    slot = std::move(order);
    return *slot;
}

bool SiteListIndex::passesStatus(const CustomerSite &site, SiteStatusFilter status)
{
    switch (status) {
    case SiteStatusFilter::all:
        return !site.isArchived();
    case SiteStatusFilter::active:
        return !site.isArchived() && site.isActive();
    case SiteStatusFilter::inactive:
        return !site.isArchived() && !site.isActive();
    case SiteStatusFilter::archived:
        return site.isArchived();
    }
    return false;
}

bool SiteListIndex::matchesOwnText(
    int index, const QString &folded, const QStringMatcher &matcher) const
{
    if (!folded.contains(kSeparator))
        return matcher.indexIn(m_keys[size_t(index)].haystack) >= 0;
    const CustomerSite &site = m_sites[index];
    for (const QString *text : { &site.name(), &site.siteCode(), &site.city(), &site.district(),
             &site.contactPerson(), &site.phone(), &site.alternativePhone() }) {
        if (normalizeSearchText(*text).contains(folded))
            return true;
    }
    return false;
}

std::vector<int> SiteListIndex::filter(const Query &query) const
{
    const std::vector<int> &order = ascendingOrder(query.sortField);
    std::vector<int> result;
    result.reserve(order.size());
    const bool searching = !query.foldedText.isEmpty();
    // One matcher per keystroke: its skip table is built once, not once per record.
    const QStringMatcher matcher(query.foldedText);
    // Which customers' names hold the text, worked out once per query instead of once per site.
    std::vector<char> customerMatches;
    if (searching) {
        customerMatches.resize(m_customerNames.size());
        for (size_t i = 0; i < m_customerNames.size(); ++i)
            customerMatches[i] = matcher.indexIn(m_customerNames[i]) >= 0;
    }
    const QString city = query.city ? normalizeSearchText(query.city->trimmed()) : QString();
    const auto consider = [&](int index) {
        const CustomerSite &site = m_sites[index];
        if (query.customerId && site.customerId() != *query.customerId)
            return;
        if (query.type && site.siteType() != *query.type)
            return;
        if (query.city && m_keys[size_t(index)].trimmedCity != city)
            return;
        if (!passesStatus(site, query.status))
            return;
        if (searching) {
            const int customer = customerIndexOf(index);
            const bool byCustomer = customer >= 0 && customerMatches[size_t(customer)];
            if (!byCustomer && !matchesOwnText(index, query.foldedText, matcher))
                return;
        }
        result.push_back(index);
    };
    if (query.ascending)
        std::for_each(order.begin(), order.end(), consider);
    else
        std::for_each(order.rbegin(), order.rend(), consider);
    return result;
}

const QStringList &SiteListIndex::cities() const
{
    if (!m_cities) {
        QSet<QString> seen;
        QStringList cities;
        for (const CustomerSite &site : m_sites) {
            const QString city = site.city().trimmed();
            if (!city.isEmpty() && !seen.contains(city)) {
                seen.insert(city);
                cities.append(city);
            }
        }
        std::stable_sort(cities.begin(), cities.end(), turkishLess);
        m_cities = std::move(cities);
    }
    return *m_cities;
}

const SiteSummary &SiteListIndex::summary() const
{
    if (!m_summary)
        m_summary = summarize(m_sites);
    return *m_summary;
}

SiteSummary SiteListIndex::summarize(const QList<CustomerSite> &sites)
{
    SiteSummary summary;
    QSet<QString> customers;
    for (const CustomerSite &site : sites) {
        if (site.isArchived())
            continue;
        ++summary.total;
        if (site.isActive())
            ++summary.active;
        else
            ++summary.inactive;
        customers.insert(site.customerId());
    }
    summary.customerCount = int(customers.size());
    return summary;
}

} // namespace tavrino
