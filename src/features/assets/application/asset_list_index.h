#pragma once

#include "features/assets/application/asset_list_options.h"
#include "features/assets/domain/models/asset.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringMatcher>

#include <array>
#include <optional>
#include <vector>

namespace tavrino {

// What a device's list row needs to know of its site: the site's customer and both names.
struct AssetSiteRelation {
    QString siteId;
    QString customerId;
    QString siteName;
    std::optional<QString> customerName; // nothing when the customer is not in the list
};

// The device list with what filtering and sorting need, computed once per record: the folded
// search texts, the days of the warranty end and the next maintenance, and the record's site
// "slot" (one per distinct site id) whose customer and names are looked up once per change of
// the sites, not once per record. Per sort column, on first use, the ascending order of the whole
// list. A query then costs one pass over the list and no sort.
class AssetListIndex {
public:
    static constexpr qint64 kNoDay = std::numeric_limits<qint64>::min();

    void reset(QList<Asset> assets);
    void append(const Asset &asset);
    void replace(qsizetype index, const Asset &asset);
    // The sites as the site controller holds them; the first site of an id wins.
    void setRelations(const QList<AssetSiteRelation> &relations);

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
    struct Keys {
        // The eight searched texts of the record folded and joined by a separator: a query
        // without the separator can only match inside one of them, so one search stands for
        // eight. The name and brand/model sort keys are views into it.
        QString haystack;
        int nameLength = 0;
        int brandStart = 0;
        int brandLength = 0;
        int modelStart = 0;
        int modelLength = 0;
        int slot = 0;
        qint64 warrantyEndDay = kNoDay;
        qint64 nextMaintenanceDay = kNoDay;

        QStringView name() const { return QStringView(haystack).first(nameLength); }
        QStringView brand() const { return QStringView(haystack).sliced(brandStart, brandLength); }
        QStringView model() const { return QStringView(haystack).sliced(modelStart, modelLength); }
    };
    struct Slot {
        QString siteId;
        int relation = -1; // into m_relations
    };

    Keys keysOf(const Asset &asset);
    int slotFor(const QString &siteId);
    const std::vector<int> &ascendingOrder(AssetSortField field) const;
    bool matchesOwnText(int index, const QString &folded, const QStringMatcher &matcher) const;
    void invalidateOrders();

    QList<Asset> m_assets;
    std::vector<Keys> m_keys;
    std::vector<Slot> m_slots;
    QHash<QString, int> m_slotOfSite;
    QList<AssetSiteRelation> m_relations;
    QHash<QString, int> m_relationOfSite;
    // Folded names per relation, in m_relations order.
    std::vector<QString> m_foldedSiteNames;
    std::vector<QString> m_foldedCustomerNames;
    mutable std::array<std::optional<std::vector<int>>, kAssetSortFieldCount> m_orders;
};

} // namespace tavrino
