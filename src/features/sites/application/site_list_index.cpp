#include "features/sites/application/site_list_index.h"

#include "core/utils/distinct_texts.h"
#include "core/utils/turkish_text.h"

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

enum SearchField { NameText, CodeText, CityText, DistrictText, ContactText, PhoneText };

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

bool passesStatusOf(bool active, bool archived, SiteStatusFilter status)
{
    switch (status) {
    case SiteStatusFilter::all:
        return !archived;
    case SiteStatusFilter::active:
        return !archived && active;
    case SiteStatusFilter::inactive:
        return !archived && !active;
    case SiteStatusFilter::archived:
        return archived;
    }
    return false;
}

} // namespace

SiteColumns::SiteColumns()
    : m_slotNames(1)
{
}

std::array<QString, SiteColumns::kSearchFields> SiteColumns::searchTexts(const CustomerSite &site)
{
    return { site.name(), site.siteCode(), site.city(), site.district(), site.contactPerson(),
        site.phone(), site.alternativePhone() };
}

SiteColumns::Row SiteColumns::rowOf(const CustomerSite &site)
{
    return { normalizeSearchText(site.city().trimmed()), slotFor(site.customerId()),
        site.siteType(), site.isActive(), site.isArchived() };
}

void SiteColumns::beginSites()
{
    m_slotById.clear();
    m_slotCustomer.clear();
    m_slotNames.clear();
    m_readingSites = true;
}

void SiteColumns::endSites()
{
    m_readingSites = false;
    relinkSlots();
}

bool SiteColumns::resetCustomers(QList<Customer> customers)
{
    // An unchanged list costs one comparison pass.
    if (customers == m_customers) {
        // Equal records, possibly another copy of them (the site load reads its own): keep the
        // caller's, so that one list of 100,000 customers is not held twice.
        m_customers = std::move(customers);
        return false;
    }
    m_customers = std::move(customers);
    // The sites keep their slots; only what each slot's id finds in the list changes.
    relinkSlots();
    return true;
}

void SiteColumns::relinkSlots()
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

void SiteColumns::appendSlotName(qsizetype position)
{
    if (position < 0)
        m_slotNames.append({ QStringView() });
    else
        m_slotNames.append({ m_customers[position].name() });
}

qsizetype SiteColumns::firstPositionOf(const QString &customerId) const
{
    for (qsizetype i = 0; i < m_customers.size(); ++i) {
        if (m_customers[i].hasId(customerId))
            return i;
    }
    return -1;
}

int SiteColumns::slotFor(const QString &customerId)
{
    const auto found = m_slotById.constFind(customerId);
    if (found != m_slotById.cend())
        return *found;
    const int slot = int(m_slotById.size());
    m_slotById.insert(customerId, slot);
    if (m_readingSites)
        return slot;
    // A site written onto a customer no site had: one search of the list, not on a hot path.
    const qsizetype position = firstPositionOf(customerId);
    m_slotCustomer.push_back(position);
    appendSlotName(position);
    return slot;
}

const Customer *SiteColumns::customerFor(const QString &customerId) const
{
    // Ids that no site holds are rare here (the screens ask for the customers of sites): a search
    // of the list answers them.
    const auto slot = m_slotById.constFind(customerId);
    const qsizetype position
        = slot != m_slotById.cend() ? m_slotCustomer[size_t(*slot)] : firstPositionOf(customerId);
    return position < 0 ? nullptr : &m_customers[position];
}

int SiteColumns::compare(const ListIndex<SiteColumns> &index, int column, int a, int b) const
{
    const CustomerSite &x = index.records()[a];
    const CustomerSite &y = index.records()[b];
    const Row &p = index.row(a);
    const Row &q = index.row(b);
    const FoldedKeys &texts = index.foldedTexts();
    switch (SiteSortField(column)) {
    case SiteSortField::code:
        return CustomerSite::compareCodes(x, y);
    case SiteSortField::name:
        return texts.compareField(a, b, NameText);
    case SiteSortField::customer:
        // A customer that is not in the list has the empty name in its slot.
        return m_slotNames.compareField(p.slot, q.slot, 0);
    case SiteSortField::type:
        return typeRanks()[size_t(p.type)] - typeRanks()[size_t(q.type)];
    case SiteSortField::city:
        return texts.compareField(a, b, CityText);
    case SiteSortField::contact:
        return texts.compareField(a, b, ContactText);
    case SiteSortField::phone:
        return CustomerSite::comparePhones(x, y);
    case SiteSortField::status:
        // Inactive first when ascending; archiving plays no part.
        return int(p.active) - int(q.active);
    }
    return 0;
}

SortKey SiteColumns::sortKey(const ListIndex<SiteColumns> &index, int column, int row) const
{
    const Row &r = index.row(row);
    const FoldedKeys &texts = index.foldedTexts();
    switch (SiteSortField(column)) {
    case SiteSortField::code:
        return SortKey::ofText(QStringView(index.records()[row].siteCode()));
    case SiteSortField::name:
        return texts.sortKey(row, NameText);
    case SiteSortField::customer:
        return m_slotNames.sortKey(r.slot, 0);
    case SiteSortField::type:
        return SortKey::ofNumber(quint64(typeRanks()[size_t(r.type)]));
    case SiteSortField::city:
        return texts.sortKey(row, CityText);
    case SiteSortField::contact:
        return texts.sortKey(row, ContactText);
    case SiteSortField::phone:
        return SortKey::ofText(QStringView(index.records()[row].phone()));
    case SiteSortField::status:
        return SortKey::ofNumber(r.active ? 1 : 0);
    }
    return {};
}

void SiteListIndex::resetSites(QList<CustomerSite> sites)
{
    columns().beginSites();
    reset(std::move(sites));
    columns().endSites();
    m_cities.reset();
}

bool SiteListIndex::resetCustomers(QList<Customer> customers)
{
    if (!columns().resetCustomers(std::move(customers)))
        return false;
    // Only the customer column depends on the customers; the other orders and the cities stay.
    resetOrder(int(SiteSortField::customer));
    return true;
}

void SiteListIndex::append(const CustomerSite &site)
{
    ListIndex::append(site);
    m_cities.reset();
}

void SiteListIndex::replace(qsizetype index, const CustomerSite &site)
{
    ListIndex::replace(index, site);
    m_cities.reset();
}

bool SiteListIndex::passesStatus(const CustomerSite &site, SiteStatusFilter status)
{
    return passesStatusOf(site.isActive(), site.isArchived(), status);
}

std::vector<int> SiteListIndex::filter(const Query &query) const
{
    const SiteColumns &links = columns();
    // A customer filter is one slot; an id no site holds lets nothing pass.
    const int customerSlot = query.customerId ? links.slotOf(*query.customerId) : -1;
    const QString city = query.city ? normalizeSearchText(query.city->trimmed()) : QString();
    // Which linked customers' names hold the text, worked out once per query instead of once per
    // site.
    const FoldedKeys::Query text(query.foldedText);
    std::vector<char> slotMatches;
    if (!text.isEmpty()) {
        slotMatches.resize(size_t(links.slotCount()));
        for (qsizetype i = 0; i < links.slotCount(); ++i)
            slotMatches[size_t(i)] = links.slotNameMatches(int(i), text);
    }
    const ListQuery list { query.foldedText, int(query.sortField), query.ascending };
    return ListIndex::filter(
        list,
        [&](const SiteColumns::Row &row, int) {
            return (!query.customerId || row.slot == customerSlot)
                && (!query.type || row.type == *query.type) && (!query.city || row.city == city)
                && passesStatusOf(row.active, row.archived, query.status);
        },
        [&](const SiteColumns::Row &row, int) { return bool(slotMatches[size_t(row.slot)]); });
}

const QStringList &SiteListIndex::cities() const
{
    return m_cities.get([this] {
        return distinctTexts(sites(), [](const CustomerSite &site) { return site.city(); });
    });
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
