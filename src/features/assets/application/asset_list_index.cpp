/*
 * Holds the device list together with what is derived from it for fast filtering and sorting:
 * folded texts, one row of small numbers per device, and sort orders per column. Rows don't hold
 * their site's names; they point to a slot, one per site id, and the slot points to the site's
 * relation, so new site or customer names change the slots and leave the rows alone. A filter call
 * takes the order of the sort column, tests the rows against the query and returns the passing
 * ones in that order. Adding or replacing a device updates its texts and row first and the orders
 * last, because the comparisons read both.
 */
#include "features/assets/application/asset_list_index.h"

#include "core/utils/indexed_rows.h"
#include "core/utils/iso_date_time.h"
#include "core/utils/turkish_text.h"

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// The positions of the texts within a row's folded keys. addKeys and replace list the eight texts
// in this same order, and a change here has to be made in both, or sorting by name would compare
// another text.
enum KeyField {
    NameKey,
    CodeKey,
    BrandKey,
    ModelKey,
    SerialKey,
    IpKey,
    MacKey,
    LocationKey,
    KeyCount
};

constexpr int kOwnColumns = 5;
constexpr int kRelationColumns = 2;

// Dates become day numbers of the local calendar, so the filters compare whole days as integers
// and the time of day plays no part. A missing date becomes kNoDay, which each date test has to
// rule out before comparing.
qint64 dayOf(const std::optional<QDateTime> &date)
{
    return date ? localCalendarDay(*date).toJulianDay() : AssetListIndex::kNoDay;
}

bool isRelationColumn(AssetSortField field)
{
    return field == AssetSortField::customer || field == AssetSortField::site;
}

int ownColumn(AssetSortField field)
{
    switch (field) {
    case AssetSortField::code:
        return 0;
    case AssetSortField::name:
        return 1;
    case AssetSortField::category:
        return 2;
    case AssetSortField::brand:
        return 3;
    default:
        return 4; // status
    }
}

// The inverse of ownColumn: the field at each position has to be the one that ownColumn maps to
// that position, since orders are built through this table and fetched through the function.
constexpr AssetSortField kOwnFields[kOwnColumns] = { AssetSortField::code, AssetSortField::name,
    AssetSortField::category, AssetSortField::brand, AssetSortField::status };

// Dense ranks of `texts` by code units: equal texts share a rank.
std::vector<int> denseRanks(const std::vector<QString> &texts)
{
    // Sorts positions instead of the texts, then counts up each time the text differs from the one
    // before. For "b", "a", "b" the sorted texts are "a", "b", "b", and the ranks come out as 1,
    // 0, 1.
    std::vector<int> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&texts](int a, int b) { return texts[a] < texts[b]; });
    std::vector<int> ranks(texts.size());
    int rank = -1;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i == 0 || texts[order[i]] != texts[order[i - 1]])
            ++rank;
        ranks[size_t(order[i])] = rank;
    }
    return ranks;
}

} // namespace

// Gives each distinct text a lasting id, counted from 0 in order of arrival. Ids say nothing about
// sort order, so a new text marks the ranks stale, and they are worked out again at the next
// comparison; adding many texts in a row costs one sort.
int AssetListIndex::TextRanks::idOf(const QString &folded)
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

int AssetListIndex::TextRanks::rank(int id) const
{
    if (m_stale) {
        m_ranks = denseRanks(m_texts);
        m_stale = false;
    }
    return m_ranks[size_t(id)];
}

AssetListIndex::AssetListIndex()
    : m_keys(KeyCount)
    , m_ownOrders(kOwnColumns)
    , m_relationOrders(kRelationColumns)
{
}

// Delegates first, so that the keys and orders have their column counts before any row is added.
// No order is built here.
AssetListIndex::AssetListIndex(QList<Asset> assets)
    : AssetListIndex()
{
    m_assets = std::move(assets);
    // Folding never lengthens these texts: the lengths of a sample of rows and the separators,
    // with an eighth more for longer rows later on, size the buffer (it grows if that is not
    // enough, and is trimmed at the end).
    const qsizetype sample = std::min<qsizetype>(m_assets.size(), 256);
    qsizetype characters = 0;
    for (qsizetype i = 0; i < sample; ++i) {
        const Asset &asset = m_assets[i];
        characters += asset.name().size() + asset.assetCode().size() + asset.brand().size()
            + asset.model().size() + asset.serialNumber().size() + asset.ipAddress().size()
            + asset.macAddress().size() + asset.physicalLocation().size() + KeyCount - 1;
    }
    // The average per row, enlarged by an eighth and rounded up. With 256 sampled rows holding
    // 20,480 characters, 20,480 * 9 / 8 = 23,040, and (23,040 + 255) / 256 gives 90 per row
    // instead of 80. An empty list skips the division by zero.
    m_keys.reserve(m_assets.size(), sample > 0 ? (characters * 9 / 8 + sample - 1) / sample : 0);
    m_rows.reserve(size_t(m_assets.size()));
    for (const Asset &asset : std::as_const(m_assets))
        addKeys(asset);
    m_keys.squeeze();
}

// Turns a record into numbers, registering its site, brand, brand with model and category on the
// way when they are new. Calling it therefore may grow the slots and the text tables, which are
// not shrunk when a device is replaced.
AssetListIndex::Row AssetListIndex::rowOf(const Asset &asset)
{
    Row row;
    row.slot = slotFor(asset.siteId());
    const QString brand = normalizeSearchText(asset.brand());
    const auto known = m_brandIds.constFind(brand);
    // The next id is the size of the table, which stays unique because brands are added here and
    // none are taken out.
    row.brand = known != m_brandIds.constEnd() ? *known : int(m_brandIds.size());
    if (known == m_brandIds.constEnd())
        m_brandIds.insert(brand, row.brand);
    // Brand and model are ranked as one text, so sorting by brand also orders the models within a
    // brand, while the brand filter uses the id of the brand alone.
    row.brandModel = m_brandModels.idOf(brand + u' ' + normalizeSearchText(asset.model()));
    row.category = m_categories.idOf(normalizeSearchText(asset.category().label));
    row.warrantyEndDay = dayOf(asset.warrantyEndDate());
    row.nextMaintenanceDay = dayOf(asset.nextMaintenanceDate());
    row.status = asset.status();
    row.active = asset.isActive();
    row.archived = asset.isArchived();
    return row;
}

void AssetListIndex::addKeys(const Asset &asset)
{
    m_keys.append({ asset.name(), asset.assetCode(), asset.brand(), asset.model(),
        asset.serialNumber(), asset.ipAddress(), asset.macAddress(), asset.physicalLocation() });
    m_rows.push_back(rowOf(asset));
}

int AssetListIndex::slotFor(const QString &siteId)
{
    const auto it = m_slotOfSite.constFind(siteId);
    if (it != m_slotOfSite.constEnd())
        return *it;
    const int slot = int(m_slots.size());
    // A site without a relation gets -1 and still receives a slot, so its devices can be filtered
    // by site id; setRelations fills in the relation if one arrives later.
    m_slots.push_back({ siteId, m_relationOfSite.value(siteId, -1) });
    m_slotOfSite.insert(siteId, slot);
    // A new slot joins the ranks; the order of the others among themselves stays.
    m_siteRanks.clear();
    m_customerRanks.clear();
    return slot;
}

void AssetListIndex::buildAllOrders()
{
    const int rows = int(m_assets.size());
    m_ownOrders.buildAll(
        rows, [this](int column, int a, int b) { return less(int(kOwnFields[column]), a, b); });
    // These orders depend on the site and customer names and are dropped by setRelations, so
    // building them is worth it once the relations are set.
    m_relationOrders.buildAll(rows, [this](int column, int a, int b) {
        return less(int(column == 0 ? AssetSortField::customer : AssetSortField::site), a, b);
    });
}

void AssetListIndex::append(const Asset &asset)
{
    m_assets.append(asset);
    addKeys(asset);
    // The row's record, texts and numbers are in place by now; the comparisons below read them for
    // the new row.
    const int row = int(m_assets.size() - 1);
    m_ownOrders.rowAppended(
        row, [this](int column, int a, int b) { return less(int(kOwnFields[column]), a, b); });
    m_relationOrders.rowAppended(row, [this](int column, int a, int b) {
        return less(int(column == 0 ? AssetSortField::customer : AssetSortField::site), a, b);
    });
}

void AssetListIndex::replace(qsizetype index, const Asset &asset)
{
    m_assets[index] = asset;
    m_keys.replace(index,
        { asset.name(), asset.assetCode(), asset.brand(), asset.model(), asset.serialNumber(),
            asset.ipAddress(), asset.macAddress(), asset.physicalLocation() });
    m_rows[size_t(index)] = rowOf(asset);
    m_ownOrders.rowChanged(int(index),
        [this](int column, int a, int b) { return less(int(kOwnFields[column]), a, b); });
    m_relationOrders.rowChanged(int(index), [this](int column, int a, int b) {
        return less(int(column == 0 ? AssetSortField::customer : AssetSortField::site), a, b);
    });
}

bool AssetListIndex::setRelations(QList<AssetSiteRelation> relations)
{
    // Equal relations leave the ranks and orders in use, and the false result tells the caller
    // that nothing changed.
    if (relations == m_relations)
        return false;
    m_relations = std::move(relations);
    m_relationOfSite.clear();
    m_foldedSiteNames.clear();
    m_foldedCustomerNames.clear();
    m_relationOfSite.reserve(m_relations.size());
    for (qsizetype i = 0; i < m_relations.size(); ++i) {
        const AssetSiteRelation &relation = m_relations[i];
        // The first relation of a site id wins. The folded names are still added for a repeated
        // one, because they are looked up by the relation's position and skipping one would shift
        // all later names.
        if (!m_relationOfSite.contains(relation.siteId))
            m_relationOfSite.insert(relation.siteId, int(i));
        m_foldedSiteNames.push_back(normalizeSearchText(relation.siteName));
        m_foldedCustomerNames.push_back(
            normalizeSearchText(relation.customerName.value_or(QString())));
    }
    // Slots keep their numbers, so the rows stay valid and just the link to the relation is
    // renewed.
    for (Slot &slot : m_slots)
        slot.relation = m_relationOfSite.value(slot.siteId, -1);
    m_siteRanks.clear();
    m_customerRanks.clear();
    m_relationOrders.clear();
    return true;
}

const AssetSiteRelation *AssetListIndex::relationOf(qsizetype index) const
{
    const int relation = m_slots[size_t(m_rows[size_t(index)].slot)].relation;
    return relation < 0 ? nullptr : &m_relations[relation];
}

const std::vector<int> &AssetListIndex::slotRanks(AssetSortField field) const
{
    const bool site = field == AssetSortField::site;
    std::vector<int> &ranks = site ? m_siteRanks : m_customerRanks;
    // Ranks are cleared whenever a slot is added or the relations change, so a size that differs
    // from the slot count means they have to be made again.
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

// Takes the sort field as an int, not the column number of an order; the callers translate the
// column first. Equal values give false both ways round.
bool AssetListIndex::less(int column, int a, int b) const
{
    const Row &x = m_rows[size_t(a)];
    const Row &y = m_rows[size_t(b)];
    switch (AssetSortField(column)) {
    case AssetSortField::code:
        // Codes are compared through the records themselves and not through the folded texts, so
        // code order follows the model's own rule.
        return Asset::compareCodes(m_assets[a], m_assets[b]) < 0;
    case AssetSortField::name:
        return m_keys.compareField(a, b, NameKey) < 0;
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

bool AssetListIndex::passesActive(const Asset &asset, AssetActiveFilter filter)
{
    switch (filter) {
    case AssetActiveFilter::all:
        return !asset.isArchived();
    case AssetActiveFilter::active:
        return !asset.isArchived() && asset.isActive();
    case AssetActiveFilter::inactive:
        return !asset.isArchived() && !asset.isActive();
    case AssetActiveFilter::archived:
        return asset.isArchived();
    }
    return false;
}

std::vector<int> AssetListIndex::filter(const Query &query) const
{
    const int rows = int(m_assets.size());
    const std::vector<int> &order = isRelationColumn(query.sortField)
        ? m_relationOrders.order(query.sortField == AssetSortField::customer ? 0 : 1, rows,
            [this](int column, int a, int b) {
                return less(
                    int(column == 0 ? AssetSortField::customer : AssetSortField::site), a, b);
            })
        : m_ownOrders.order(ownColumn(query.sortField), rows,
            [this](int column, int a, int b) { return less(int(kOwnFields[column]), a, b); });

    // Per slot, once per query: does its site pass the customer and site filters, and does the
    // site's or the customer's name hold the search text?
    const bool searching = !query.foldedText.isEmpty();
    // A site has one slot however many devices it holds, so its names are searched once instead of
    // once per device.
    std::vector<char> slotPasses(m_slots.size(), 1);
    std::vector<char> slotMatchesText(m_slots.size(), 0);
    for (size_t s = 0; s < m_slots.size(); ++s) {
        const Slot &slot = m_slots[s];
        const AssetSiteRelation *relation
            = slot.relation < 0 ? nullptr : &m_relations[slot.relation];
        // A device whose site is not loaded has no known customer and fails any customer filter,
        // but it can still pass the site filter below, which compares the slot's own id.
        if (query.customerId && (!relation || relation->customerId != *query.customerId))
            slotPasses[s] = 0;
        if (query.siteId && slot.siteId != *query.siteId)
            slotPasses[s] = 0;
        if (searching && relation) {
            slotMatchesText[s] = m_foldedSiteNames[size_t(slot.relation)].contains(query.foldedText)
                || m_foldedCustomerNames[size_t(slot.relation)].contains(query.foldedText);
        }
    }
    // A brand nobody has matches no row.
    int brand = -1;
    // Real ids start at 0, so -2 equals no row's brand.
    if (query.foldedBrand)
        brand = m_brandIds.value(*query.foldedBrand, -2);

    const qint64 today = query.today;
    // Both ends count: with today at day 1000, a warranty ending on day 1000 or 1030 is
    // approaching and one ending on day 1031 is not. Ending today is still covered, not expired.
    const qint64 limit = today + 30;
    const FoldedKeys::Query text(query.foldedText);
    // Rows are tested in list order, which walks the folded texts front to back, and only then
    // taken in display order.
    std::vector<char> passes(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        const Row &row = m_rows[size_t(i)];
        passes[size_t(i)] = [&] {
            if (!slotPasses[size_t(row.slot)])
                return false;
            if (query.categoryId && m_assets[i].category().id != *query.categoryId)
                return false;
            if (query.foldedBrand && row.brand != brand)
                return false;
            if (query.status && row.status != *query.status)
                return false;
            switch (query.active) {
            case AssetActiveFilter::all:
                if (row.archived)
                    return false;
                break;
            case AssetActiveFilter::active:
                if (row.archived || !row.active)
                    return false;
                break;
            case AssetActiveFilter::inactive:
                if (row.archived || row.active)
                    return false;
                break;
            case AssetActiveFilter::archived:
                if (!row.archived)
                    return false;
                break;
            }
            const qint64 end = row.warrantyEndDay;
            switch (query.warranty) {
            case AssetWarrantyFilter::all:
                break;
            case AssetWarrantyFilter::approaching:
                if (end == kNoDay || end < today || end > limit)
                    return false;
                break;
            case AssetWarrantyFilter::expired:
                if (end == kNoDay || end >= today)
                    return false;
                break;
            case AssetWarrantyFilter::covered:
                if (end == kNoDay || end < today)
                    return false;
                break;
            }
            const qint64 next = row.nextMaintenanceDay;
            switch (query.maintenance) {
            case AssetMaintenanceFilter::all:
                break;
            case AssetMaintenanceFilter::overdue:
                // Maintenance due today counts as scheduled; it becomes overdue the day after.
                if (next == kNoDay || next >= today)
                    return false;
                break;
            case AssetMaintenanceFilter::scheduled:
                if (next == kNoDay || next < today)
                    return false;
                break;
            }
            // The text search comes last, after the cheaper number tests, and the names of the
            // site and customer are settled by a flag before the device's own texts are searched.
            return !searching || slotMatchesText[size_t(row.slot)] || m_keys.matches(i, text);
        }();
    }
    return indexed_rows::passingInOrder(order, passes, query.ascending);
}

// Counts the whole list apart from archived devices, whatever filter is set. The warranty window
// is the same 30 days as in the filter, so the two have to be changed together.
AssetSummary AssetListIndex::summary(qint64 today) const
{
    AssetSummary summary;
    for (const Row &row : m_rows) {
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
