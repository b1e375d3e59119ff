#pragma once

#include "core/utils/memo.h"
#include "core/utils/paged_list_controller.h"
#include "core/utils/write_outcome.h"
#include "features/assets/application/asset_bulk_outcome_unknown.h"
#include "features/assets/application/asset_duplicate_index.h"
#include "features/assets/application/asset_links.h"
#include "features/assets/application/asset_list_index.h"
#include "features/assets/application/asset_list_options.h"
#include "features/assets/application/asset_validation_exception.h"
#include "features/assets/domain/models/asset.h"
#include "features/assets/domain/models/asset_history_entry.h"
#include "features/assets/domain/models/bulk_asset_request.h"
#include "features/assets/domain/repositories/asset_repository.h"
#include "features/customers/domain/models/customer.h"
#include "features/sites/domain/models/customer_site.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavrino {

class CustomerController;
class SiteController;

// The company's whole device list for the session, and what the screens show of it: filtered by
// eight filters and a folded search, sorted by seven columns, paged and counted; the devices of one
// customer or site; each device's site and customer; the warnings of a device being edited; the
// bulk preview. The only way the screens change devices. Every change ends with changed(), and a
// change of the records also with listChanged(), unless the controller is disposed. What it keeps
// of the sites and customers is in AssetLinks; the bulk creation is in asset_bulk_creation.cpp.
class AssetController : public PagedListController<AssetListFilters, AssetSortField, AssetSummary> {
    Q_OBJECT

public:
    // The local date-time "now": the warranty and maintenance filters, the summary and the
    // installation-date rule read it.
    using Clock = std::function<QDateTime()>;

    AssetController(std::shared_ptr<AssetRepository> repository,
        CustomerController *customerController, SiteController *siteController, Clock clock = {},
        QObject *parent = nullptr);
    ~AssetController() override;

    // Every device, archived ones included, in load order and then created ones.
    QList<Asset> assets() const;
    QList<Customer> customers() const;
    QList<CustomerSite> sites() const;
    std::optional<CustomerSite> siteFor(const QString &siteId) const;
    std::optional<Customer> customerForAsset(const Asset &asset) const;

    QList<Asset> filteredAssets() const;
    QList<Asset> currentPageAssets() const;
    AssetSummary summarize(const QList<Asset> &assets) const;
    // Trimmed, non-empty, distinct brands of every loaded device, in Turkish order.
    QStringList brands() const;
    QList<CustomerSite> sitesForCustomerFilter() const;
    // Archived ones included, by name in Turkish order.
    QList<Asset> assetsForCustomer(const QString &customerId) const;
    QList<Asset> assetsForSite(const QString &siteId) const;
    // Duplicate IP at the site and duplicate serial number, from an index: no scan per keystroke.
    QStringList warningsFor(const Asset &asset, const std::optional<QString> &excludeId) const;
    QCoro::Task<QList<AssetHistoryEntry>> historyFor(QString assetId);

    const std::optional<QString> &customerFilter() const { return filters().customerId; }
    const std::optional<QString> &siteFilter() const { return filters().siteId; }
    const std::optional<AssetCategory> &categoryFilter() const { return filters().category; }
    const std::optional<QString> &brandFilter() const { return filters().brand; }
    std::optional<AssetStatus> statusFilter() const { return filters().status; }
    AssetWarrantyFilter warrantyFilter() const { return filters().warranty; }
    AssetMaintenanceFilter maintenanceFilter() const { return filters().maintenance; }
    AssetActiveFilter activeFilter() const { return filters().active; }

    // Each returns to the first page. A new customer also clears a site filter that is not one
    // of its sites.
    void setCustomerFilter(std::optional<QString> customerId);
    void setSiteFilter(std::optional<QString> siteId);
    void setCategoryFilter(std::optional<AssetCategory> category);
    void setBrandFilter(std::optional<QString> brand);
    void setStatusFilter(std::optional<AssetStatus> status);
    void setWarrantyFilter(AssetWarrantyFilter filter);
    void setMaintenanceFilter(AssetMaintenanceFilter filter);
    void setActiveFilter(AssetActiveFilter filter);
    // The sites or customers changed: names, the customer filter and the sort may show
    // differently. The links follow the site and customer lists on their own; this redraws, and
    // costs nothing more when those lists are the ones already linked.
    void refreshRelationships();

    // Reads the whole list. A failure is kept in errorMessage, never raised; when loads overlap
    // only the newest one's answer is taken. A device a write returned while it ran is kept,
    // unless the load brought a newer copy.
    QCoro::Task<void> load() override;
    // The rest trim and check where they send a record and pass every failure on, with the list
    // as it was; one that may have reached the server reloads the list first and is raised as
    // WriteOutcomeUnknownFailure. AssetValidationException is raised before anything is sent.
    QCoro::Task<Asset> createAsset(Asset asset);
    QCoro::Task<Asset> updateAsset(Asset asset);
    QCoro::Task<void> archive(QString id);
    QCoro::Task<void> restore(QString id);
    QCoro::Task<void> setActive(QString id, bool isActive);
    QCoro::Task<void> setStatus(QString id, AssetStatus status);
    QCoro::Task<void> transfer(QString id, QString targetSiteId);

    // The bulk creation: rows from a request, the first problem of edited rows, the drafts of the
    // rows and one create of all of them (all or none). When the create may have reached the
    // server but its outcome is unknown, the list is reloaded and AssetBulkOutcomeUnknownException
    // raised; failures known to happen before the server acts pass on unchanged.
    BulkAssetPreview previewBulk(const BulkAssetRequest &request) const;
    std::optional<QString> validateBulkPreview(
        const BulkAssetRequest &request, const QList<BulkAssetPreviewRow> &rows) const;
    QList<Asset> bulkDrafts(
        const BulkAssetRequest &request, const QList<BulkAssetPreviewRow> &rows) const;
    QCoro::Task<QList<Asset>> createBulkAssets(QList<Asset> drafts);

    // The record with its ten editable texts trimmed.
    static Asset normalize(const Asset &asset);
    // Whether a failed write may still have been carried out by the server.
    static bool mayHaveReachedServer(std::exception_ptr failure);

private:
    std::vector<int> queryRows() const override;
    AssetSummary computeSummary() const override;
    // The warranty and maintenance filters and the summary change their answer at midnight.
    void checkDerived() const override;
    QDateTime now() const;
    // The links follow the lists the site and customer controllers hold now; true when what the
    // rows show changed (they are then computed again).
    bool followLinks();
    // The customer controller's hashes of its customers' ids, read together with customers().
    std::vector<quint32> customerIdHashes() const;
    const AssetDuplicateIndex &duplicates() const;
    QList<Asset> siteAssets(const QString &siteId) const;
    QList<Asset> sortedByName(const QList<qsizetype> &positions) const;
    void appendAll(const QList<Asset> &assets);
    // Takes the server's answer in place of the record with its id; nothing when there is none.
    void replaceAsset(const Asset &asset);
    QCoro::Task<void> change(QCoro::Task<Asset> call);
    void throwIfInvalid(const Asset &asset) const;
    void forgetListDerived();

    std::shared_ptr<AssetRepository> m_repository;
    QPointer<CustomerController> m_customerController;
    QPointer<SiteController> m_siteController;
    Clock m_clock;
    AssetListIndex m_index;
    AssetLinks m_links;
    WritesDuringLoad<Asset> m_writesDuringLoad;
    // Built on first use, then kept up to date record by record.
    mutable std::optional<AssetDuplicateIndex> m_duplicates;
    mutable Memo<QStringList> m_brands;
    mutable qint64 m_day = 0; // the local day the rows and the summary were computed for
};

} // namespace tavrino
