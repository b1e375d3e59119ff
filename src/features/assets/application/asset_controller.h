#pragma once

#include "core/utils/memo.h"
#include "core/utils/paged_list.h"
#include "features/assets/application/asset_bulk_outcome_unknown.h"
#include "features/assets/application/asset_duplicate_index.h"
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
// bulk preview. The only way the screens change devices. Every change ends with changed(), unless
// the controller is disposed.
class AssetController : public QObject {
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
    qsizetype filteredCount() const;
    int pageCount() const;
    QList<Asset> currentPageAssets() const;
    AssetSummary summary() const;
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

    bool isLoading() const { return m_loading; }
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    const QString &searchQuery() const { return m_searchQuery; }
    const std::optional<QString> &customerFilter() const { return m_customerFilter; }
    const std::optional<QString> &siteFilter() const { return m_siteFilter; }
    const std::optional<AssetCategory> &categoryFilter() const { return m_categoryFilter; }
    const std::optional<QString> &brandFilter() const { return m_brandFilter; }
    std::optional<AssetStatus> statusFilter() const { return m_statusFilter; }
    AssetWarrantyFilter warrantyFilter() const { return m_warrantyFilter; }
    AssetMaintenanceFilter maintenanceFilter() const { return m_maintenanceFilter; }
    AssetActiveFilter activeFilter() const { return m_activeFilter; }
    AssetSortField sortField() const { return m_sortField; }
    bool sortAscending() const { return m_sortAscending; }
    int page() const { return m_page; }
    int pageSize() const { return m_pageSize; }
    bool isDisposed() const { return m_disposed; }

    // Each returns to the first page.
    void setSearchQuery(const QString &text);
    // Also clears a site filter that is not one of the new customer's sites.
    void setCustomerFilter(std::optional<QString> customerId);
    void setSiteFilter(std::optional<QString> siteId);
    void setCategoryFilter(std::optional<AssetCategory> category);
    void setBrandFilter(std::optional<QString> brand);
    void setStatusFilter(std::optional<AssetStatus> status);
    void setWarrantyFilter(AssetWarrantyFilter filter);
    void setMaintenanceFilter(AssetMaintenanceFilter filter);
    void setActiveFilter(AssetActiveFilter filter);
    // Only 10, 20 and 50; any other size is refused (false) and changes nothing.
    bool setPageSize(int size);
    // The same column again flips the direction; another one sorts ascending. The page stays.
    void sortBy(AssetSortField field);
    // Held within 0 … pageCount − 1.
    void setPage(int page);
    // The sites or customers changed: names, the customer filter and the sort may show
    // differently.
    void refreshRelationships();

    // Reads the whole list. A failure is kept in errorMessage, never raised; when loads overlap
    // only the newest one's answer is taken.
    QCoro::Task<void> load();
    // The rest trim and check where they send a record and pass every failure on, with the list
    // as it was. AssetValidationException is raised before anything is sent.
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

    // Operations still run to their end afterwards but notify nobody.
    void dispose();

    // The record with its ten editable texts trimmed.
    static Asset normalize(const Asset &asset);
    // Whether a failed write may still have been carried out by the server.
    static bool mayHaveReachedServer(std::exception_ptr failure);

Q_SIGNALS:
    void changed();

private:
    QDateTime now() const;
    const std::vector<int> &filteredIndexes() const;
    void ensureRelations() const;
    // Where the first customer of each id that a site refers to stands in `customers`; a long
    // customer list holds far more customers than the sites refer to.
    static QHash<QString, qsizetype> referencedCustomers(
        const QList<CustomerSite> &sites, const QList<Customer> &customers);
    static QList<AssetSiteRelation> relationsOf(const QList<CustomerSite> &sites,
        const QList<Customer> &customers, const QHash<QString, qsizetype> &customerOfId);
    // The lists the relations are made from, the first site of each id among them and the first
    // customer of each id that a site refers to.
    void takeRelationSources(QList<CustomerSite> sites, QList<Customer> customers) const;
    const AssetDuplicateIndex &duplicates() const;
    QList<Asset> siteAssets(const QString &siteId) const;
    QList<Asset> sortedByName(const QList<qsizetype> &positions) const;
    void listChanged();
    void appendAll(const QList<Asset> &assets);
    void clampPage();
    void notify();
    void setFilterAndReset(const std::function<void()> &apply);
    // Takes the server's answer in place of the record with its id; nothing when there is none.
    void replaceAsset(const Asset &asset);
    QCoro::Task<void> change(QCoro::Task<Asset> call);
    void throwIfInvalid(const Asset &asset) const;

    std::shared_ptr<AssetRepository> m_repository;
    QPointer<CustomerController> m_customerController;
    QPointer<SiteController> m_siteController;
    Clock m_clock;
    mutable AssetListIndex m_index;
    // Built on first use, then kept up to date record by record.
    mutable std::optional<AssetDuplicateIndex> m_duplicates;
    // The site and customer lists the index's relations were made from: the same shared lists
    // mean nothing changed.
    mutable QList<CustomerSite> m_relationSites;
    mutable QList<Customer> m_relationCustomers;
    mutable QHash<QString, qsizetype> m_siteOfId; // first site of an id, in m_relationSites
    mutable QHash<QString, qsizetype> m_customerOfId; // in m_relationCustomers
    mutable bool m_relationsDirty = true;
    mutable Memo<std::vector<int>> m_filtered;
    mutable qint64 m_filteredDay = 0;
    mutable std::optional<std::pair<qint64, AssetSummary>> m_summary; // with the day it counted
    mutable Memo<QStringList> m_brands;
    LoadTicket m_loads;
    bool m_disposed = false;
    bool m_loading = false;
    std::optional<QString> m_errorMessage;
    QString m_searchQuery;
    std::optional<QString> m_customerFilter;
    std::optional<QString> m_siteFilter;
    std::optional<AssetCategory> m_categoryFilter;
    std::optional<QString> m_brandFilter;
    std::optional<AssetStatus> m_statusFilter;
    AssetWarrantyFilter m_warrantyFilter = AssetWarrantyFilter::all;
    AssetMaintenanceFilter m_maintenanceFilter = AssetMaintenanceFilter::all;
    AssetActiveFilter m_activeFilter = AssetActiveFilter::all;
    AssetSortField m_sortField = AssetSortField::code;
    bool m_sortAscending = true;
    int m_page = 0;
    int m_pageSize = paging::kDefaultPageSize;
};

} // namespace tavrino
