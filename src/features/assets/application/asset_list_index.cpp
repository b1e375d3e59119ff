#include "features/assets/application/asset_list_index.h"

#include "core/utils/iso_date_time.h"
#include "core/utils/turkish_text.h"

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr QChar kSeparator = u'\u0001';

qint64 dayOf(const std::optional<QDateTime> &date)
{
    return date ? localCalendarDay(*date).toJulianDay() : AssetListIndex::kNoDay;
}

// A sort key made of up to two folded pieces joined by a blank ("brand model"), compared by code
// units as if it were one text, without building it.
struct TextKey {
    QStringView first;
    QStringView second;
    bool joined = false;

    qsizetype size() const { return first.size() + (joined ? 1 + second.size() : 0); }
    char16_t at(qsizetype i) const
    {
        if (i < first.size())
            return first[i].unicode();
        if (i == first.size())
            return u' ';
        return second[i - first.size() - 1].unicode();
    }
    // The first four code units packed high to low: comparing these compares the texts' starts.
    quint64 prefix() const
    {
        quint64 packed = 0;
        const qsizetype n = size();
        for (qsizetype i = 0; i < 4; ++i)
            packed = (packed << 16) | (i < n ? quint64(at(i)) : 0);
        return packed;
    }
    friend bool operator<(const TextKey &a, const TextKey &b)
    {
        if (!a.joined && !b.joined)
            return a.first < b.first;
        const qsizetype n = std::min(a.size(), b.size());
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t x = a.at(i);
            const char16_t y = b.at(i);
            if (x != y)
                return x < y;
        }
        return a.size() < b.size();
    }
};

// Sorts `order` by the text key of each position: packed prefixes first, so that the full
// comparison only runs between records whose first four letters agree.
template <typename KeyOf> void sortByText(std::vector<int> &order, KeyOf keyOf)
{
    struct Item {
        quint64 prefix;
        int index;
    };
    std::vector<Item> items;
    items.reserve(order.size());
    for (const int index : order)
        items.push_back({ keyOf(index).prefix(), index });
    std::stable_sort(items.begin(), items.end(), [&keyOf](const Item &a, const Item &b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        return keyOf(a.index) < keyOf(b.index);
    });
    for (size_t i = 0; i < items.size(); ++i)
        order[i] = items[i].index;
}

// Sorts `order` by a small whole-number rank of each position.
template <typename RankOf> void sortByRank(std::vector<int> &order, RankOf rankOf)
{
    std::stable_sort(
        order.begin(), order.end(), [&rankOf](int a, int b) { return rankOf(a) < rankOf(b); });
}

// Ranks of distinct texts by compareTurkish of their folded form; equal folds share a rank.
QHash<QString, int> ranksOf(QList<QString> folded)
{
    std::sort(folded.begin(), folded.end());
    folded.erase(std::unique(folded.begin(), folded.end()), folded.end());
    QHash<QString, int> ranks;
    ranks.reserve(folded.size());
    for (qsizetype i = 0; i < folded.size(); ++i)
        ranks.insert(folded[i], int(i));
    return ranks;
}

} // namespace

AssetListIndex::Keys AssetListIndex::keysOf(const Asset &asset)
{
    Keys keys;
    const QString name = normalizeSearchText(asset.name());
    const QString brand = normalizeSearchText(asset.brand());
    const QString model = normalizeSearchText(asset.model());
    keys.haystack.reserve(name.size() + brand.size() + model.size() + asset.assetCode().size()
        + asset.serialNumber().size() + asset.ipAddress().size() + asset.macAddress().size()
        + asset.physicalLocation().size() + 7);
    keys.haystack += name;
    keys.nameLength = int(name.size());
    keys.haystack += kSeparator;
    keys.haystack += normalizeSearchText(asset.assetCode());
    keys.haystack += kSeparator;
    keys.brandStart = int(keys.haystack.size());
    keys.brandLength = int(brand.size());
    keys.haystack += brand;
    keys.haystack += kSeparator;
    keys.modelStart = int(keys.haystack.size());
    keys.modelLength = int(model.size());
    keys.haystack += model;
    for (const QString *text : { &asset.serialNumber(), &asset.ipAddress(), &asset.macAddress(),
             &asset.physicalLocation() }) {
        keys.haystack += kSeparator;
        keys.haystack += normalizeSearchText(*text);
    }
    keys.haystack.squeeze();
    keys.slot = slotFor(asset.siteId());
    keys.warrantyEndDay = dayOf(asset.warrantyEndDate());
    keys.nextMaintenanceDay = dayOf(asset.nextMaintenanceDate());
    return keys;
}

int AssetListIndex::slotFor(const QString &siteId)
{
    const auto it = m_slotOfSite.constFind(siteId);
    if (it != m_slotOfSite.constEnd())
        return *it;
    const int slot = int(m_slots.size());
    m_slots.push_back({ siteId, m_relationOfSite.value(siteId, -1) });
    m_slotOfSite.insert(siteId, slot);
    return slot;
}

void AssetListIndex::reset(QList<Asset> assets)
{
    m_assets = std::move(assets);
    m_slots.clear();
    m_slotOfSite.clear();
    m_keys.clear();
    m_keys.reserve(size_t(m_assets.size()));
    for (const Asset &asset : std::as_const(m_assets))
        m_keys.push_back(keysOf(asset));
    invalidateOrders();
}

void AssetListIndex::append(const Asset &asset)
{
    m_assets.append(asset);
    m_keys.push_back(keysOf(asset));
    invalidateOrders();
}

void AssetListIndex::replace(qsizetype index, const Asset &asset)
{
    m_assets[index] = asset;
    m_keys[size_t(index)] = keysOf(asset);
    invalidateOrders();
}

void AssetListIndex::setRelations(const QList<AssetSiteRelation> &relations)
{
    m_relations = relations;
    m_relationOfSite.clear();
    m_foldedSiteNames.clear();
    m_foldedCustomerNames.clear();
    m_relationOfSite.reserve(m_relations.size());
    for (qsizetype i = 0; i < m_relations.size(); ++i) {
        const AssetSiteRelation &relation = m_relations[i];
        if (!m_relationOfSite.contains(relation.siteId))
            m_relationOfSite.insert(relation.siteId, int(i));
        m_foldedSiteNames.push_back(normalizeSearchText(relation.siteName));
        m_foldedCustomerNames.push_back(
            normalizeSearchText(relation.customerName.value_or(QString())));
    }
    for (Slot &slot : m_slots)
        slot.relation = m_relationOfSite.value(slot.siteId, -1);
    m_orders[size_t(AssetSortField::customer)].reset();
    m_orders[size_t(AssetSortField::site)].reset();
}

const AssetSiteRelation *AssetListIndex::relationOf(qsizetype index) const
{
    const int relation = m_slots[size_t(m_keys[size_t(index)].slot)].relation;
    return relation < 0 ? nullptr : &m_relations[relation];
}

void AssetListIndex::invalidateOrders()
{
    for (auto &order : m_orders)
        order.reset();
}

const std::vector<int> &AssetListIndex::ascendingOrder(AssetSortField field) const
{
    std::optional<std::vector<int>> &slot = m_orders[size_t(field)];
    if (slot)
        return *slot;
    std::vector<int> order(size_t(m_assets.size()));
    std::iota(order.begin(), order.end(), 0);
    const QList<Asset> &list = m_assets;
    // Sites and customers are ranked once per slot; a device without a site (or whose site has
    // no customer in the list) has the empty name, which sorts first.
    const auto slotRanks = [this](const std::vector<QString> &foldedNames) {
        QList<QString> names { QString() };
        for (const Slot &s : m_slots)
            names.append(s.relation < 0 ? QString() : foldedNames[size_t(s.relation)]);
        const QHash<QString, int> ranks = ranksOf(names);
        std::vector<int> bySlot;
        bySlot.reserve(m_slots.size());
        for (const Slot &s : m_slots)
            bySlot.push_back(
                ranks.value(s.relation < 0 ? QString() : foldedNames[size_t(s.relation)]));
        return bySlot;
    };
    switch (field) {
    case AssetSortField::code:
        sortByText(order, [&list](int i) { return TextKey { list[i].assetCode() }; });
        break;
    case AssetSortField::name:
        sortByText(order, [this](int i) { return TextKey { m_keys[size_t(i)].name() }; });
        break;
    case AssetSortField::category: {
        QList<QString> labels;
        QHash<QString, QString> foldedLabel;
        for (const Asset &asset : list) {
            if (!foldedLabel.contains(asset.category().label)) {
                const QString folded = normalizeSearchText(asset.category().label);
                foldedLabel.insert(asset.category().label, folded);
                labels.append(folded);
            }
        }
        QHash<QString, int> rankOfFolded = ranksOf(labels);
        QHash<QString, int> rankOfLabel;
        for (auto it = foldedLabel.cbegin(); it != foldedLabel.cend(); ++it)
            rankOfLabel.insert(it.key(), rankOfFolded.value(it.value()));
        std::vector<int> ranks;
        ranks.reserve(size_t(list.size()));
        for (const Asset &asset : list)
            ranks.push_back(rankOfLabel.value(asset.category().label));
        sortByRank(order, [&ranks](int i) { return ranks[size_t(i)]; });
        break;
    }
    case AssetSortField::brand:
        sortByText(order, [this](int i) {
            const Keys &keys = m_keys[size_t(i)];
            return TextKey { keys.brand(), keys.model(), true };
        });
        break;
    case AssetSortField::customer:
    case AssetSortField::site: {
        const std::vector<int> ranks
            = slotRanks(field == AssetSortField::site ? m_foldedSiteNames : m_foldedCustomerNames);
        sortByRank(order, [this, &ranks](int i) { return ranks[size_t(m_keys[size_t(i)].slot)]; });
        break;
    }
    case AssetSortField::status:
        sortByRank(order, [&list](int i) { return int(list[i].status()); });
        break;
    }
    slot = std::move(order);
    return *slot;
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

bool AssetListIndex::matchesOwnText(
    int index, const QString &folded, const QStringMatcher &matcher) const
{
    if (!folded.contains(kSeparator))
        return matcher.indexIn(m_keys[size_t(index)].haystack) >= 0;
    const Asset &asset = m_assets[index];
    for (const QString *text :
        { &asset.name(), &asset.assetCode(), &asset.brand(), &asset.model(), &asset.serialNumber(),
            &asset.ipAddress(), &asset.macAddress(), &asset.physicalLocation() }) {
        if (normalizeSearchText(*text).contains(folded))
            return true;
    }
    return false;
}

std::vector<int> AssetListIndex::filter(const Query &query) const
{
    const std::vector<int> &order = ascendingOrder(query.sortField);
    // Per slot, once per query: does its site pass the customer and site filters, and does the
    // site's or the customer's name hold the search text?
    std::vector<char> slotPasses(m_slots.size(), 1);
    std::vector<char> slotMatchesText(m_slots.size(), 0);
    const bool searching = !query.foldedText.isEmpty();
    for (size_t s = 0; s < m_slots.size(); ++s) {
        const Slot &slot = m_slots[s];
        const AssetSiteRelation *relation
            = slot.relation < 0 ? nullptr : &m_relations[slot.relation];
        if (query.customerId && (!relation || relation->customerId != *query.customerId))
            slotPasses[s] = 0;
        if (query.siteId && slot.siteId != *query.siteId)
            slotPasses[s] = 0;
        if (searching && relation) {
            slotMatchesText[s] = m_foldedSiteNames[size_t(slot.relation)].contains(query.foldedText)
                || m_foldedCustomerNames[size_t(slot.relation)].contains(query.foldedText);
        }
    }
    const qint64 today = query.today;
    const qint64 limit = today + 30;
    std::vector<int> result;
    result.reserve(order.size());
    // One matcher per keystroke: its skip table is built once, not once per record.
    const QStringMatcher matcher(query.foldedText);
    const auto consider = [&](int index) {
        const Asset &asset = m_assets[index];
        const Keys &keys = m_keys[size_t(index)];
        if (!slotPasses[size_t(keys.slot)])
            return;
        if (query.categoryId && asset.category().id != *query.categoryId)
            return;
        if (query.foldedBrand && keys.brand() != *query.foldedBrand)
            return;
        if (query.status && asset.status() != *query.status)
            return;
        if (!passesActive(asset, query.active))
            return;
        const qint64 end = keys.warrantyEndDay;
        switch (query.warranty) {
        case AssetWarrantyFilter::all:
            break;
        case AssetWarrantyFilter::approaching:
            if (end == kNoDay || end < today || end > limit)
                return;
            break;
        case AssetWarrantyFilter::expired:
            if (end == kNoDay || end >= today)
                return;
            break;
        case AssetWarrantyFilter::covered:
            if (end == kNoDay || end < today)
                return;
            break;
        }
        const qint64 next = keys.nextMaintenanceDay;
        switch (query.maintenance) {
        case AssetMaintenanceFilter::all:
            break;
        case AssetMaintenanceFilter::overdue:
            if (next == kNoDay || next >= today)
                return;
            break;
        case AssetMaintenanceFilter::scheduled:
            if (next == kNoDay || next < today)
                return;
            break;
        }
        if (searching && !slotMatchesText[size_t(keys.slot)]
            && !matchesOwnText(index, query.foldedText, matcher))
            return;
        result.push_back(index);
    };
    if (query.ascending)
        std::for_each(order.begin(), order.end(), consider);
    else
        std::for_each(order.rbegin(), order.rend(), consider);
    return result;
}

AssetSummary AssetListIndex::summary(qint64 today) const
{
    AssetSummary summary;
    for (qsizetype i = 0; i < m_assets.size(); ++i) {
        const Asset &asset = m_assets[i];
        if (asset.isArchived())
            continue;
        ++summary.total;
        summary.operational += asset.status() == AssetStatus::operational ? 1 : 0;
        summary.faulty += asset.status() == AssetStatus::faulty ? 1 : 0;
        summary.maintenanceRequired += asset.status() == AssetStatus::maintenanceRequired ? 1 : 0;
        const qint64 end = m_keys[size_t(i)].warrantyEndDay;
        summary.warrantyApproaching += (end != kNoDay && end >= today && end <= today + 30) ? 1 : 0;
    }
    return summary;
}

} // namespace tavrino
