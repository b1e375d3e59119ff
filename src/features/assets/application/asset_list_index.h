#pragma once

#include "core/utils/list_index.h"
#include "features/assets/application/asset_list_options.h"
#include "features/assets/domain/models/asset.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <limits>
#include <optional>
#include <vector>

namespace tavrino {

// What a device's list row needs to know of its site: the site's customer and both names.
struct AssetSiteRelation {
    QString siteId;
    QString customerId;
    QString siteName;
    std::optional<QString> customerName; // nothing when the customer is not in the list

    friend bool operator==(const AssetSiteRelation &, const AssetSiteRelation &) = default;
};

// The device list as its index sees it: eight search texts; per record the days of the warranty
// end and the next maintenance, its state, and its site "slot" (one per distinct site id), whose
// customer and names are looked up once per change of the sites instead of once per record; and
// the seven sort columns of the device table.
class AssetColumns {
public:
    static constexpr qint64 kNoDay = std::numeric_limits<qint64>::min();

    using Record = Asset;
    struct Row {
        int slot = 0;
        int brand = 0; // id of the folded brand, for the brand filter
        int brandModel = 0; // id in the "brand model" ranks
        int category = 0; // id in the category ranks
        qint64 warrantyEndDay = kNoDay;
        qint64 nextMaintenanceDay = kNoDay;
        AssetStatus status = AssetStatus::unknown;
        bool active = true;
        bool archived = false;
    };
    // name, code, brand, model, serial number, IP, MAC, location
    static constexpr int kSearchFields = 8;
    static constexpr int kSortColumns = kAssetSortFieldCount;

    static std::array<QString, kSearchFields> searchTexts(const Asset &asset);
    Row rowOf(const Asset &asset);
    bool compare(const ListIndex<AssetColumns> &index, int column, int a, int b) const;

    // The sites as the site controller holds them, each with its customer's name; the first site
    // of an id wins. Answers whether anything a row shows or sorts by changed.
    bool setRelations(QList<AssetSiteRelation> relations);
    // The relation of a slot, or null when its site is not in the site list.
    const AssetSiteRelation *relationOfSlot(int slot) const;
    const QString &slotSiteId(int slot) const { return m_slots[size_t(slot)].siteId; }
    qsizetype slotCount() const { return qsizetype(m_slots.size()); }
    // Whether the folded site or customer name of a slot holds the folded text.
    bool slotNameHolds(int slot, const QString &foldedText) const;
    // The id of a folded brand, or −1 when no device has it.
    int brandId(const QString &foldedBrand) const { return m_brandIds.value(foldedBrand, -1); }

private:
    // Dense ranks of distinct folded texts (a category label, "brand model"), so that a sort
    // compares two integers. A new text joins without disturbing the order of the others.
    class TextRanks {
    public:
        int idOf(const QString &folded);
        int rank(int id) const;

    private:
        QHash<QString, int> m_ids;
        std::vector<QString> m_texts;
        mutable std::vector<int> m_ranks;
        mutable bool m_stale = false;
    };
    struct Slot {
        QString siteId;
        int relation = -1; // into m_relations
    };

    int slotFor(const QString &siteId);
    const std::vector<int> &slotRanks(AssetSortField field) const;

    QHash<QString, int> m_brandIds;
    TextRanks m_brandModels;
    TextRanks m_categories;
    std::vector<Slot> m_slots;
    QHash<QString, int> m_slotOfSite;
    QList<AssetSiteRelation> m_relations;
    QHash<QString, int> m_relationOfSite;
    std::vector<QString> m_foldedSiteNames; // per relation
    std::vector<QString> m_foldedCustomerNames; // per relation
    // Site and customer ranks per slot, made again on first use after the sites or slots changed.
    mutable std::vector<int> m_siteRanks;
    mutable std::vector<int> m_customerRanks;
};

// The device list with what filtering and sorting need (see ListIndex and AssetColumns).
class AssetListIndex : public ListIndex<AssetColumns> {
public:
    static constexpr qint64 kNoDay = AssetColumns::kNoDay;

    AssetListIndex() = default;
    explicit AssetListIndex(QList<Asset> assets)
        : ListIndex(std::move(assets))
    {
    }

    // See AssetColumns::setRelations; the customer and site orders are made again.
    bool setRelations(QList<AssetSiteRelation> relations);

    const QList<Asset> &assets() const { return records(); }
    // The relation of a device's site, or nothing when the site is not in the site list.
    const AssetSiteRelation *relationOf(qsizetype index) const
    {
        return columns().relationOfSlot(row(index).slot);
    }

    struct Query {
        QString foldedText; // trimmed, then folded; empty for no search
        std::optional<QString> customerId;
        std::optional<QString> siteId;
        std::optional<QString> categoryId;
        std::optional<QString> foldedBrand;
        std::optional<AssetStatus> status;
        AssetActiveFilter active = AssetActiveFilter::all;
        AssetWarrantyFilter warranty = AssetWarrantyFilter::all;
        AssetMaintenanceFilter maintenance = AssetMaintenanceFilter::all;
        qint64 today = 0; // Julian day of the local date
        AssetSortField sortField = AssetSortField::code;
        bool ascending = true;
    };
    // Positions in assets() of the records that pass, in display order.
    std::vector<int> filter(const Query &query) const;

    // Over the devices that are not archived; the warranty counts when it ends within 30 days.
    AssetSummary summary(qint64 today) const;

    static bool passesActive(const Asset &asset, AssetActiveFilter filter);
};

} // namespace tavrino
