#pragma once

#include "core/utils/folded_keys.h"
#include "core/utils/sort_orders.h"
#include "features/assets/application/asset_list_options.h"
#include "features/assets/domain/models/asset.h"

#include <QHash>
#include <QList>
#include <QString>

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

// The device list with what filtering and sorting need, computed once per record: the folded
// search texts, the days of the warranty end and the next maintenance, the state of each row, and
// the row's site "slot" (one per distinct site id), whose customer and names are looked up once
// per change of the sites instead of once per row. The ascending order of every sort column is
// built on first use and kept up to date as single records change. A query then costs one pass
// over the list and no sort. Built off the user-interface thread after a load (it touches nothing
// shared), then moved in.
class AssetListIndex {
public:
    static constexpr qint64 kNoDay = std::numeric_limits<qint64>::min();

    AssetListIndex();
    explicit AssetListIndex(QList<Asset> assets);

    // Sorts every column now, so that no later click has to.
    void buildAllOrders();
    void append(const Asset &asset);
    void replace(qsizetype index, const Asset &asset);
    // The sites as the site controller holds them, each with its customer's name; the first
    // site of an id wins. Answers whether anything a row shows or sorts by changed.
    bool setRelations(QList<AssetSiteRelation> relations);

    const QList<Asset> &assets() const { return m_assets; }
    qsizetype size() const { return m_assets.size(); }
    // The relation of a device's site, or nothing when the site is not in the site list.
    const AssetSiteRelation *relationOf(qsizetype index) const;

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
    struct Row {
        int slot = 0;
        int brand = 0; // id of the folded brand, for the brand filter
        int brandModel = 0; // id in m_brandModels
        int category = 0; // id in m_categories
        qint64 warrantyEndDay = kNoDay;
        qint64 nextMaintenanceDay = kNoDay;
        AssetStatus status = AssetStatus::unknown;
        bool active = true;
        bool archived = false;
    };
    struct Slot {
        QString siteId;
        int relation = -1; // into m_relations
    };

    Row rowOf(const Asset &asset);
    void addKeys(const Asset &asset);
    int slotFor(const QString &siteId);
    bool less(int column, int a, int b) const;
    const std::vector<int> &slotRanks(AssetSortField field) const;

    QList<Asset> m_assets;
    FoldedKeys m_keys; // name, code, brand, model, serial, IP, MAC, location
    std::vector<Row> m_rows;
    QHash<QString, int> m_brandIds;
    TextRanks m_brandModels;
    TextRanks m_categories;
    std::vector<Slot> m_slots;
    QHash<QString, int> m_slotOfSite;
    QList<AssetSiteRelation> m_relations;
    QHash<QString, int> m_relationOfSite;
    std::vector<QString> m_foldedSiteNames; // per relation
    std::vector<QString> m_foldedCustomerNames; // per relation
    // Site and customer ranks per slot, rebuilt on first use after the sites or slots changed.
    mutable std::vector<int> m_siteRanks;
    mutable std::vector<int> m_customerRanks;
    mutable SortOrders m_ownOrders; // code, name, category, brand, status
    mutable SortOrders m_relationOrders; // customer, site
};

} // namespace tavrino
