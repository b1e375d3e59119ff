#include "features/sites/application/site_list_index.h"

#include "core/utils/distinct_texts.h"
#include "core/utils/indexed_rows.h"
#include "core/utils/turkish_text.h"

#include <QSet>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

enum KeyField {
    NameKey,
    CodeKey,
    CityKey,
    DistrictKey,
    ContactKey,
    PhoneKey,
    AlternativePhoneKey,
    KeyCount
};

constexpr size_t kTypeCount = 14;
constexpr int kSortColumns = 8;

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

SiteListIndex::SiteListIndex()
    : m_keys(KeyCount)
    , m_slotNames(1)
    , m_orders(kSortColumns)
{
}

void SiteListIndex::addKeys(const CustomerSite &site)
{
    m_keys.append({ site.name(), site.siteCode(), site.city(), site.district(),
        site.contactPerson(), site.phone(), site.alternativePhone() });
    m_trimmedCities.push_back(normalizeSearchText(site.city().trimmed()));
}

void SiteListIndex::resetSites(QList<CustomerSite> sites)
{
    m_sites = std::move(sites);
    m_keys.clear();
    // Folding never lengthens these texts: the lengths of a sample of rows and the separators,
    // with an eighth more for longer rows later on, size the buffer (it grows if that is not
    // enough, and is trimmed at the end).
    const qsizetype sample = std::min<qsizetype>(m_sites.size(), 256);
    qsizetype characters = 0;
    for (qsizetype i = 0; i < sample; ++i) {
        const CustomerSite &site = m_sites[i];
        characters += site.name().size() + site.siteCode().size() + site.city().size()
            + site.district().size() + site.contactPerson().size() + site.phone().size()
            + site.alternativePhone().size() + KeyCount - 1;
    }
    m_keys.reserve(m_sites.size(), sample > 0 ? (characters * 9 / 8 + sample - 1) / sample : 0);
    m_trimmedCities.clear();
    m_trimmedCities.reserve(size_t(m_sites.size()));
    m_slotById.clear();
    m_siteSlot.clear();
    m_siteSlot.reserve(size_t(m_sites.size()));
    for (const CustomerSite &site : std::as_const(m_sites)) {
        addKeys(site);
        // Slots first, all customers found in one pass afterwards.
        const auto slot = m_slotById.constFind(site.customerId());
        if (slot != m_slotById.cend()) {
            m_siteSlot.push_back(*slot);
        } else {
            m_siteSlot.push_back(int(m_slotById.size()));
            m_slotById.insert(site.customerId(), int(m_slotById.size()));
        }
    }
    m_keys.squeeze();
    relinkSlots();
    m_orders.clear();
    listChanged();
}

void SiteListIndex::buildAllOrders()
{
    m_orders.buildAll(int(m_sites.size()), comparison(), keys());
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
    // The sites keep their slots; only what each slot's id finds in the list changes.
    relinkSlots();
    // Only the customer column depends on the customers; the other orders, the cities and the
    // summary stay.
    m_orders.reset(int(SiteSortField::customer));
    return true;
}

void SiteListIndex::relinkSlots()
{
    m_slotCustomer.assign(size_t(m_slotById.size()), -1);
    qsizetype unlinked = m_slotById.size();
    for (qsizetype i = 0; i < m_customers.size() && unlinked > 0; ++i) {
        const auto slot = m_slotById.constFind(m_customers[i].id());
        // The first of a repeated id wins, as a search from the front would find it.
        if (slot != m_slotById.cend() && m_slotCustomer[size_t(*slot)] < 0) {
            m_slotCustomer[size_t(*slot)] = i;
            --unlinked;
        }
    }
    m_slotNames.clear();
    m_slotNames.reserve(m_slotById.size(), 32);
    for (const qsizetype position : m_slotCustomer)
        appendSlotName(position);
}

void SiteListIndex::appendSlotName(qsizetype position)
{
    if (position < 0)
        m_slotNames.append({ QStringView() });
    else
        m_slotNames.append({ m_customers[position].name() });
}

qsizetype SiteListIndex::firstPositionOf(const QString &customerId) const
{
    for (qsizetype i = 0; i < m_customers.size(); ++i) {
        if (m_customers[i].hasId(customerId))
            return i;
    }
    return -1;
}

int SiteListIndex::slotFor(const QString &customerId)
{
    const auto found = m_slotById.constFind(customerId);
    if (found != m_slotById.cend())
        return *found;
    // A site written onto a customer no site had: one search of the list, not on a hot path.
    const int slot = int(m_slotById.size());
    m_slotById.insert(customerId, slot);
    const qsizetype position = firstPositionOf(customerId);
    m_slotCustomer.push_back(position);
    appendSlotName(position);
    return slot;
}

void SiteListIndex::append(const CustomerSite &site)
{
    m_sites.append(site);
    addKeys(site);
    m_siteSlot.push_back(slotFor(site.customerId()));
    m_orders.rowAppended(int(m_sites.size() - 1), comparison());
    listChanged();
}

void SiteListIndex::replace(qsizetype index, const CustomerSite &site)
{
    m_sites[index] = site;
    m_keys.replace(index,
        { site.name(), site.siteCode(), site.city(), site.district(), site.contactPerson(),
            site.phone(), site.alternativePhone() });
    m_trimmedCities[size_t(index)] = normalizeSearchText(site.city().trimmed());
    m_siteSlot[size_t(index)] = slotFor(site.customerId());
    m_orders.rowChanged(int(index), comparison());
    listChanged();
}

void SiteListIndex::listChanged()
{
    m_cities.reset();
    m_summary.reset();
}

const Customer *SiteListIndex::customerFor(const QString &customerId) const
{
    // Ids that no site holds are rare here (the screens ask for the customers of sites): a search
    // of the list answers them.
    const auto slot = m_slotById.constFind(customerId);
    const qsizetype position
        = slot != m_slotById.cend() ? m_slotCustomer[size_t(*slot)] : firstPositionOf(customerId);
    return position < 0 ? nullptr : &m_customers[position];
}

int SiteListIndex::compare(int column, int a, int b) const
{
    const CustomerSite &x = m_sites[a];
    const CustomerSite &y = m_sites[b];
    switch (SiteSortField(column)) {
    case SiteSortField::code:
        return CustomerSite::compareCodes(x, y);
    case SiteSortField::name:
        return m_keys.compareField(a, b, NameKey);
    case SiteSortField::customer:
        // A customer that is not in the list has the empty name in its slot.
        return m_slotNames.compareField(m_siteSlot[size_t(a)], m_siteSlot[size_t(b)], 0);
    case SiteSortField::type:
        return typeRanks()[size_t(x.siteType())] - typeRanks()[size_t(y.siteType())];
    case SiteSortField::city:
        return m_keys.compareField(a, b, CityKey);
    case SiteSortField::contact:
        return m_keys.compareField(a, b, ContactKey);
    case SiteSortField::phone:
        return CustomerSite::comparePhones(x, y);
    case SiteSortField::status:
        // Inactive first when ascending; archiving plays no part.
        return int(x.isActive()) - int(y.isActive());
    }
    return 0;
}

SortKey SiteListIndex::sortKey(int column, int row) const
{
    const CustomerSite &site = m_sites[row];
    switch (SiteSortField(column)) {
    case SiteSortField::code:
        return SortKey::ofText(QStringView(site.siteCode()));
    case SiteSortField::name:
        return m_keys.sortKey(row, NameKey);
    case SiteSortField::customer:
        return m_slotNames.sortKey(m_siteSlot[size_t(row)], 0);
    case SiteSortField::type:
        return SortKey::ofNumber(quint64(typeRanks()[size_t(site.siteType())]));
    case SiteSortField::city:
        return m_keys.sortKey(row, CityKey);
    case SiteSortField::contact:
        return m_keys.sortKey(row, ContactKey);
    case SiteSortField::phone:
        return SortKey::ofText(QStringView(site.phone()));
    case SiteSortField::status:
        return SortKey::ofNumber(site.isActive() ? 1 : 0);
    }
    return {};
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

std::vector<int> SiteListIndex::filter(const Query &query) const
{
    const std::vector<int> &order
        = m_orders.order(int(query.sortField), int(m_sites.size()), comparison(), keys());
    const FoldedKeys::Query text(query.foldedText);
    const bool searching = !text.isEmpty();
    // Which linked customers' names hold the text, worked out once per query instead of once per
    // site.
    std::vector<char> slotMatches;
    if (searching) {
        slotMatches.resize(size_t(m_slotNames.size()));
        for (qsizetype i = 0; i < m_slotNames.size(); ++i)
            slotMatches[size_t(i)] = m_slotNames.matches(i, text);
    }
    const QString city = query.city ? normalizeSearchText(query.city->trimmed()) : QString();
    // Rows are tested in list order, which walks the folded texts front to back, and only then
    // taken in display order.
    std::vector<char> passes(order.size());
    for (size_t row = 0; row < passes.size(); ++row) {
        const CustomerSite &site = m_sites[qsizetype(row)];
        if (query.customerId && !site.belongsTo(*query.customerId))
            continue;
        if (query.type && site.siteType() != *query.type)
            continue;
        if (query.city && m_trimmedCities[row] != city)
            continue;
        if (!passesStatus(site, query.status))
            continue;
        if (searching) {
            if (!slotMatches[size_t(m_siteSlot[row])] && !m_keys.matches(qsizetype(row), text))
                continue;
        }
        passes[row] = 1;
    }
    return indexed_rows::passingInOrder(order, passes, query.ascending);
}

const QStringList &SiteListIndex::cities() const
{
    if (!m_cities)
        m_cities = distinctTexts(m_sites, [](const CustomerSite &site) { return site.city(); });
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
