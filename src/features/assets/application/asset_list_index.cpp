/*
 * Prepares device records for searching, filtering and sorting by turning each Asset into a small
 * Row of integers, days and flags. Folded brands, categories and sites become ids, and the texts
 * behind the sorted ones are ranked only when a sort first asks. Site and customer data arrive
 * separately through setRelations and hang on slots shared by the devices of one site, so rows
 * stay valid when that data changes. AssetListIndex then answers a query by settling the site
 * questions once per slot and testing the rows, and it counts the summary from the same rows.
 */
#include "features/assets/application/asset_list_index.h"

#include "core/utils/turkish_text.h"

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// Position of the name in the array that searchTexts returns. The name must stay first there, or
// sorting by name would compare another field.
enum SearchField { NameText };

// A missing date becomes kNoDay, the smallest qint64. It would compare as earlier than every real
// day, so the date filters rule it out before comparing.
qint64 dayOf(const std::optional<QDate> &day)
{
    return day ? day->toJulianDay() : AssetColumns::kNoDay;
}

// Dense ranks of `texts` by code units: equal texts share a rank.
std::vector<int> denseRanks(const std::vector<QString> &texts)
{
    // Sorts positions instead of the texts, so each rank can be written back to its text's own
    // place. For b, a, b the sorted positions begin with 1, and the ranks come out as 1, 0, 1.
    std::vector<int> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&texts](int a, int b) { return texts[a] < texts[b]; });
    std::vector<int> ranks(texts.size());
    int rank = -1;
    for (size_t i = 0; i < order.size(); ++i) {
        // The rank rises only where the text differs from its sorted neighbour, so equal texts tie
        // in a sort instead of falling into an arbitrary order.
        if (i == 0 || texts[order[i]] != texts[order[i - 1]])
            ++rank;
        ranks[size_t(order[i])] = rank;
    }
    return ranks;
}

// An archived device passes only the archived filter, even when its active flag is still set. The
// other three filters leave it out.
bool passesActiveOf(bool active, bool archived, AssetActiveFilter filter)
{
    switch (filter) {
    case AssetActiveFilter::all:
        return !archived;
    case AssetActiveFilter::active:
        return !archived && active;
    case AssetActiveFilter::inactive:
        return !archived && !active;
    case AssetActiveFilter::archived:
        return archived;
    }
    return false;
}

// With today at 1000, an end day of 1000 or 1030 is approaching and covered, 1031 is covered only,
// and 999 is expired. A device without an end day passes only the unfiltered case.
bool passesWarranty(qint64 end, qint64 today, AssetWarrantyFilter filter)
{
    switch (filter) {
    case AssetWarrantyFilter::all:
        return true;
    case AssetWarrantyFilter::approaching:
        return end != AssetColumns::kNoDay && end >= today && end <= today + 30;
    case AssetWarrantyFilter::expired:
        return end != AssetColumns::kNoDay && end < today;
    case AssetWarrantyFilter::covered:
        return end != AssetColumns::kNoDay && end >= today;
    }
    return false;
}

// Maintenance due today counts as scheduled and becomes overdue the day after. A device with no
// planned day is neither.
bool passesMaintenance(qint64 next, qint64 today, AssetMaintenanceFilter filter)
{
    switch (filter) {
    case AssetMaintenanceFilter::all:
        return true;
    case AssetMaintenanceFilter::overdue:
        return next != AssetColumns::kNoDay && next < today;
    case AssetMaintenanceFilter::scheduled:
        return next != AssetColumns::kNoDay && next >= today;
    }
    return false;
}

} // namespace

// An id is the text's position in m_texts and never changes, so rows may keep it. A new text can
// shift the ranks, which is why rows hold ids and not ranks.
int AssetColumns::TextRanks::idOf(const QString &folded)
{
    const auto it = m_ids.constFind(folded);
    if (it != m_ids.constEnd())
        return *it;
    const int id = int(m_texts.size());
    m_ids.insert(folded, id);
    m_texts.push_back(folded);
    m_stale = true;
    return id;
}

// Sorting waits until a rank is asked for, so loading many new texts costs one sort instead of one
// per text. With id 0 for zeta and id 1 for alpha, the ranks are 1 and 0.
int AssetColumns::TextRanks::rank(int id) const
{
    if (m_stale) {
        m_ranks = denseRanks(m_texts);
        m_stale = false;
    }
    return m_ranks[size_t(id)];
}

std::array<QString, AssetColumns::kSearchFields> AssetColumns::searchTexts(const Asset &asset)
{
    return { asset.name(), asset.assetCode(), asset.brand(), asset.model(), asset.serialNumber(),
        asset.ipAddress(), asset.macAddress(), asset.physicalLocation() };
}

// Registers the device's site, brand and category as it goes, so it changes the shared tables as
// well as returning a row.
AssetColumns::Row AssetColumns::rowOf(const Asset &asset)
{
    Row row;
    row.slot = slotFor(asset.siteId());
    const QString brand = normalizeSearchText(asset.brand());
    const auto known = m_brandIds.constFind(brand);
    // The next id is the table's size before the insert. Ids therefore start at 0, and the -1 that
    // brandId gives for an unknown brand equals no row's id.
    row.brand = known != m_brandIds.constEnd() ? *known : int(m_brandIds.size());
    if (known == m_brandIds.constEnd())
        m_brandIds.insert(brand, row.brand);
    row.brandModel = m_brandModels.idOf(brand + u' ' + normalizeSearchText(asset.model()));
    row.category = m_categories.idOf(normalizeSearchText(asset.category().label));
    row.warrantyEndDay = dayOf(asset.warrantyEndDay());
    row.nextMaintenanceDay = dayOf(asset.nextMaintenanceDay());
    row.status = asset.status();
    row.active = asset.isActive();
    row.archived = asset.isArchived();
    return row;
}

// Devices and sites may arrive in either order: a slot made after the sites finds its relation
// here, and one made before them holds -1 until setRelations fills it in.
int AssetColumns::slotFor(const QString &siteId)
{
    const auto it = m_slotOfSite.constFind(siteId);
    if (it != m_slotOfSite.constEnd())
        return *it;
    const int slot = int(m_slots.size());
    m_slots.push_back({ siteId, m_relationOfSite.value(siteId, -1) });
    m_slotOfSite.insert(siteId, slot);
    // A new slot joins the ranks; the order of the others among themselves stays.
    m_siteRanks.clear();
    m_customerRanks.clear();
    return slot;
}

bool AssetColumns::setRelations(QList<AssetSiteRelation> relations)
{
    // An equal list leaves the ranks in place and tells the caller that no order needs making
    // again.
    if (relations == m_relations)
        return false;
    m_relations = std::move(relations);
    m_relationOfSite.clear();
    m_foldedSiteNames.clear();
    m_foldedCustomerNames.clear();
    m_relationOfSite.reserve(m_relations.size());
    for (qsizetype i = 0; i < m_relations.size(); ++i) {
        const AssetSiteRelation &relation = m_relations[i];
        // Keeps the first relation of a repeated site id; a plain insert would let the last one
        // win.
        if (!m_relationOfSite.contains(relation.siteId))
            m_relationOfSite.insert(relation.siteId, int(i));
        m_foldedSiteNames.push_back(normalizeSearchText(relation.siteName));
        // A missing customer name is stored as folded empty text instead of being skipped, because
        // both name lists must keep the same positions as m_relations.
        m_foldedCustomerNames.push_back(
            normalizeSearchText(relation.customerName.value_or(QString())));
    }
    // Slots keep their numbers, which the rows hold, and only their relation is looked up again. A
    // site that has left the list falls back to -1.
    for (Slot &slot : m_slots)
        slot.relation = m_relationOfSite.value(slot.siteId, -1);
    m_siteRanks.clear();
    m_customerRanks.clear();
    return true;
}

// The pointer leads into m_relations, so it must not be kept across a setRelations call that
// replaces the list.
const AssetSiteRelation *AssetColumns::relationOfSlot(int slot) const
{
    const int relation = m_slots[size_t(slot)].relation;
    return relation < 0 ? nullptr : &m_relations[relation];
}

bool AssetColumns::slotNameHolds(int slot, const QString &foldedText) const
{
    const int relation = m_slots[size_t(slot)].relation;
    return relation >= 0
        && (m_foldedSiteNames[size_t(relation)].contains(foldedText)
            || m_foldedCustomerNames[size_t(relation)].contains(foldedText));
}

const std::vector<int> &AssetColumns::slotRanks(AssetSortField field) const
{
    const bool site = field == AssetSortField::site;
    std::vector<int> &ranks = site ? m_siteRanks : m_customerRanks;
    // A cleared or outgrown rank list differs in size from the slots, and that alone triggers the
    // rebuild. Code that changes names or slots must therefore clear both lists.
    if (ranks.size() != m_slots.size()) {
        // A device whose site (or whose site's customer) is not loaded has the empty name.
        const std::vector<QString> &names = site ? m_foldedSiteNames : m_foldedCustomerNames;
        std::vector<QString> texts;
        texts.reserve(m_slots.size());
        for (const Slot &slot : m_slots)
            texts.push_back(slot.relation < 0 ? QString() : names[size_t(slot.relation)]);
        ranks = denseRanks(texts);
    }
    return ranks;
}

// Answers whether a sorts strictly before b; equal values give false both ways round. Text columns
// other than code and name compare ranks made beforehand.
bool AssetColumns::compare(const ListIndex<AssetColumns> &index, int column, int a, int b) const
{
    const Row &x = index.row(a);
    const Row &y = index.row(b);
    switch (AssetSortField(column)) {
    case AssetSortField::code:
        return Asset::compareCodes(index.records()[a], index.records()[b]) < 0;
    case AssetSortField::name:
        return index.foldedTexts().compareField(a, b, NameText) < 0;
    case AssetSortField::category:
        return m_categories.rank(x.category) < m_categories.rank(y.category);
    case AssetSortField::brand:
        return m_brandModels.rank(x.brandModel) < m_brandModels.rank(y.brandModel);
    case AssetSortField::customer:
    case AssetSortField::site: {
        const std::vector<int> &ranks = slotRanks(AssetSortField(column));
        return ranks[size_t(x.slot)] < ranks[size_t(y.slot)];
    }
    case AssetSortField::status:
        return int(x.status) < int(y.status);
    }
    return false;
}

bool AssetListIndex::setRelations(QList<AssetSiteRelation> relations)
{
    if (!columns().setRelations(std::move(relations)))
        return false;
    // Only these two orders depend on site data. The columns must take the new relations first, so
    // that the orders are made from the new names.
    resetOrder(int(AssetSortField::customer));
    resetOrder(int(AssetSortField::site));
    return true;
}

bool AssetListIndex::passesActive(const Asset &asset, AssetActiveFilter filter)
{
    return passesActiveOf(asset.isActive(), asset.isArchived(), filter);
}

std::vector<int> AssetListIndex::filter(const Query &query) const
{
    const AssetColumns &links = columns();
    // Per slot, once per query: does its site pass the customer and site filters, and does the
    // site's or the customer's name hold the search text?
    const bool searching = !query.foldedText.isEmpty();
    // With 5,000 devices at 40 sites, the names are searched 40 times and each row only reads its
    // slot's answer.
    std::vector<char> slotPasses(size_t(links.slotCount()), 1);
    std::vector<char> slotMatchesText(size_t(links.slotCount()), 0);
    for (int s = 0; s < int(links.slotCount()); ++s) {
        const AssetSiteRelation *relation = links.relationOfSlot(s);
        if (query.customerId && (!relation || relation->customerId != *query.customerId))
            slotPasses[size_t(s)] = 0;
        // Compares the slot's own site id, so this filter also works for a site that is not in the
        // site list. The customer filter needs the relation and rejects such a slot.
        if (query.siteId && links.slotSiteId(s) != *query.siteId)
            slotPasses[size_t(s)] = 0;
        if (searching)
            slotMatchesText[size_t(s)] = links.slotNameHolds(s, query.foldedText);
    }
    // A brand nobody has matches no row.
    const int brand = query.foldedBrand ? links.brandId(*query.foldedBrand) : -1;
    const qint64 today = query.today;
    const ListQuery list { query.foldedText, int(query.sortField), query.ascending };
    return ListIndex::filter(
        list,
        [&](const AssetColumns::Row &row, int position) {
            // The category is compared by the record's own id, because the row's category number
            // stands for the folded label, which two categories could share.
            return slotPasses[size_t(row.slot)]
                && (!query.categoryId || records()[position].category().id == *query.categoryId)
                && (!query.foldedBrand || row.brand == brand)
                && (!query.status || row.status == *query.status)
                && passesActiveOf(row.active, row.archived, query.active)
                && passesWarranty(row.warrantyEndDay, today, query.warranty)
                && passesMaintenance(row.nextMaintenanceDay, today, query.maintenance);
        },
        [&](const AssetColumns::Row &row, int) { return bool(slotMatchesText[size_t(row.slot)]); });
}

// Statuses other than the three counted here add to the total only, so the three figures need not
// sum to it.
AssetSummary AssetListIndex::summary(qint64 today) const
{
    AssetSummary summary;
    for (const AssetColumns::Row &row : rows()) {
        if (row.archived)
            continue;
        ++summary.total;
        summary.operational += row.status == AssetStatus::operational ? 1 : 0;
        summary.faulty += row.status == AssetStatus::faulty ? 1 : 0;
        summary.maintenanceRequired += row.status == AssetStatus::maintenanceRequired ? 1 : 0;
        const qint64 end = row.warrantyEndDay;
        summary.warrantyApproaching += (end != kNoDay && end >= today && end <= today + 30) ? 1 : 0;
    }
    return summary;
}

} // namespace tavrino
