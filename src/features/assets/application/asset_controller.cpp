/*
 * Holds the asset list for the screens and answers their questions about it: filtered and sorted
 * pages, totals, brands, duplicates and the customer behind a site. Reads go through caches built
 * on demand over one index, and a changed record drops the caches derived from the records. Writes
 * are coroutines that await the repository, then patch the index and emit `changed`, provided the
 * controller still exists. A load replaces the index as a whole, and the newest of several loads
 * wins.
 */
#include "features/assets/application/asset_controller.h"

#include "core/utils/background.h"
#include "core/utils/coroutines.h"
#include "core/utils/distinct_texts.h"
#include "core/utils/failures.h"
#include "core/utils/indexed_rows.h"
#include "core/utils/iso_date_time.h"
#include "core/utils/turkish_text.h"
#include "features/assets/application/bulk_asset_planner.h"
#include "features/assets/domain/services/asset_validation_service.h"
#include "features/customers/application/customer_controller.h"
#include "features/sites/application/site_controller.h"

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tavrino {

// Either controller may be null; its list then reads as empty. An empty clock falls back to the
// current system time, and the answers that depend on today take the day from this clock.
AssetController::AssetController(std::shared_ptr<AssetRepository> repository,
    CustomerController *customerController, SiteController *siteController, Clock clock,
    QObject *parent)
    : QObject(parent)
    , m_repository(std::move(repository))
    , m_customerController(customerController)
    , m_siteController(siteController)
    , m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); }))
{
    // Names are looked up again on the next read after either list changed; whoever wants the
    // screens redrawn calls refreshRelationships (the shell does, on every site change).
    const auto markDirty = [this] { m_relationsDirty = true; };
    if (m_customerController)
        connect(m_customerController, &CustomerController::changed, this, markDirty);
    if (m_siteController)
        connect(m_siteController, &SiteController::changed, this, markDirty);
}

AssetController::~AssetController() = default;

QDateTime AssetController::now() const
{
    return m_clock();
}

// Maps each customer id that a site uses to the position of the first customer with that id. The
// scan stops once all the wanted ids are found, so a long customer list is often not read to its
// end. Ids without a customer are left out of the result.
QHash<QString, qsizetype> AssetController::referencedCustomers(
    const QList<CustomerSite> &sites, const QList<Customer> &customers)
{
    QHash<QString, bool> referenced;
    for (const CustomerSite &site : sites)
        referenced.insert(site.customerId(), false);
    QHash<QString, qsizetype> positions;
    positions.reserve(referenced.size());
    for (qsizetype i = 0; i < customers.size() && positions.size() < referenced.size(); ++i) {
        const QString id = customers[i].id();
        const auto wanted = referenced.find(id);
        // The flag marks an id as placed, so a repeated customer id keeps its first position
        // instead of being overwritten by a later one.
        if (wanted != referenced.end() && !*wanted) {
            *wanted = true;
            positions.insert(id, i);
        }
    }
    return positions;
}

// Makes one relation a site, in the order of the sites. A site whose customer is not in the list
// gets no customer name at all, which differs from an empty name. It works from its arguments
// alone, so load can run it in the background.
QList<AssetSiteRelation> AssetController::relationsOf(const QList<CustomerSite> &sites,
    const QList<Customer> &customers, const QHash<QString, qsizetype> &customerOfId)
{
    QList<AssetSiteRelation> relations;
    relations.reserve(sites.size());
    for (const CustomerSite &site : sites) {
        const QString customerId = site.customerId();
        const auto customer = customerOfId.constFind(customerId);
        relations.append({ site.id(), customerId, site.name(),
            customer == customerOfId.constEnd()
                ? std::nullopt
                : std::optional<QString>(customers[*customer].name()) });
    }
    return relations;
}

// Keeps the two lists together with the maps of positions into them. The maps are meaningless for
// other lists, so all four must be replaced together. Where site ids repeat, the first one is
// found.
void AssetController::takeRelationSources(
    QList<CustomerSite> sites, QList<Customer> customers) const
{
    m_relationSites = std::move(sites);
    m_relationCustomers = std::move(customers);
    m_siteOfId.clear();
    m_siteOfId.reserve(m_relationSites.size());
    for (qsizetype i = 0; i < m_relationSites.size(); ++i) {
        if (!m_siteOfId.contains(m_relationSites[i].id()))
            m_siteOfId.insert(m_relationSites[i].id(), i);
    }
    m_customerOfId = referencedCustomers(m_relationSites, m_relationCustomers);
}

// Brings the relations up to date before a read that depends on them; while the flag is clear this
// costs one test.
void AssetController::ensureRelations() const
{
    if (!m_relationsDirty)
        return;
    m_relationsDirty = false;
    const QList<CustomerSite> sites = this->sites();
    const QList<Customer> customers = this->customers();
    // Holding copies of the lists makes their owner detach on its next write, so lists that still
    // share their data cannot have changed. A signal that left both lists alone thus costs no
    // rebuild.
    if (sites.isSharedWith(m_relationSites) && customers.isSharedWith(m_relationCustomers))
        return;
    takeRelationSources(sites, customers);
    // The filtered result is dropped only when setRelations returns true; otherwise the cached one
    // stays in use.
    if (m_index.setRelations(relationsOf(m_relationSites, m_relationCustomers, m_customerOfId)))
        m_filtered.reset();
}

QList<Asset> AssetController::assets() const
{
    return m_index.assets();
}

QList<Customer> AssetController::customers() const
{
    return m_customerController ? m_customerController->customers() : QList<Customer>();
}

QList<CustomerSite> AssetController::sites() const
{
    return m_siteController ? m_siteController->sites() : QList<CustomerSite>();
}

std::optional<CustomerSite> AssetController::siteFor(const QString &siteId) const
{
    ensureRelations();
    const auto it = m_siteOfId.constFind(siteId);
    if (it == m_siteOfId.constEnd())
        return std::nullopt;
    return m_relationSites[*it];
}

// Goes from the asset to its site and from there to the customer. Nothing is returned when either
// link is missing.
std::optional<Customer> AssetController::customerForAsset(const Asset &asset) const
{
    const std::optional<CustomerSite> site = siteFor(asset.siteId());
    if (!site || !m_customerController)
        return std::nullopt;
    // Asked for every row of a shown page: looked up, not searched for in the customer list.
    const auto customer = m_customerOfId.constFind(site->customerId());
    if (customer == m_customerOfId.constEnd())
        return std::nullopt;
    return m_relationCustomers[*customer];
}

// Returns positions into the index's asset list, not assets. The result is kept until m_filtered
// is reset. Relations come first, because refreshing them may itself drop the cached result.
const std::vector<int> &AssetController::filteredIndexes() const
{
    ensureRelations();
    // The warranty and maintenance filters change their answer at midnight.
    const qint64 today = now().date().toJulianDay();
    if (today != m_filteredDay) {
        m_filtered.reset();
        m_filteredDay = today;
    }
    return m_filtered.get([this, today] {
        AssetListIndex::Query query;
        query.foldedText = normalizeSearchText(m_searchQuery.trimmed());
        query.customerId = m_customerFilter;
        query.siteId = m_siteFilter;
        if (m_categoryFilter)
            query.categoryId = m_categoryFilter->id;
        if (m_brandFilter)
            query.foldedBrand = normalizeSearchText(*m_brandFilter);
        query.status = m_statusFilter;
        query.active = m_activeFilter;
        query.warranty = m_warrantyFilter;
        query.maintenance = m_maintenanceFilter;
        query.today = today;
        query.sortField = m_sortField;
        query.ascending = m_sortAscending;
        return m_index.filter(query);
    });
}

QList<Asset> AssetController::filteredAssets() const
{
    return indexed_rows::pick(m_index.assets(), filteredIndexes());
}

qsizetype AssetController::filteredCount() const
{
    return qsizetype(filteredIndexes().size());
}

int AssetController::pageCount() const
{
    return paging::pageCount(filteredCount(), m_pageSize);
}

// Picks only the rows of the current page out of the filtered positions, so the other matching
// assets are not copied.
QList<Asset> AssetController::currentPageAssets() const
{
    return indexed_rows::pickPage(m_index.assets(), filteredIndexes(), m_page, m_pageSize);
}

AssetSummary AssetController::summary() const
{
    const qint64 today = now().date().toJulianDay();
    // The summary is stored with the day it was made for, so it is computed again after midnight
    // even if no record changed.
    if (!m_summary || m_summary->first != today)
        m_summary = std::pair(today, m_index.summary(today));
    return m_summary->second;
}

// Counts the given list rather than the controller's own, and leaves archived assets out of every
// figure. The warranty window includes both ends: if today is 1 March, end dates from 1 to 31
// March count, and 1 April does not. An asset without an end date is not counted there.
AssetSummary AssetController::summarize(const QList<Asset> &assets) const
{
    const QDate today = now().date();
    const QDate limit = today.addDays(30);
    AssetSummary summary;
    for (const Asset &asset : assets) {
        if (asset.isArchived())
            continue;
        ++summary.total;
        summary.operational += asset.status() == AssetStatus::operational ? 1 : 0;
        summary.faulty += asset.status() == AssetStatus::faulty ? 1 : 0;
        summary.maintenanceRequired += asset.status() == AssetStatus::maintenanceRequired ? 1 : 0;
        if (asset.warrantyEndDate()) {
            const QDate end = localCalendarDay(*asset.warrantyEndDate());
            summary.warrantyApproaching += (end >= today && end <= limit) ? 1 : 0;
        }
    }
    return summary;
}

QStringList AssetController::brands() const
{
    return m_brands.get([this] {
        return distinctTexts(m_index.assets(), [](const Asset &asset) { return asset.brand(); });
    });
}

QList<CustomerSite> AssetController::sitesForCustomerFilter() const
{
    const QList<CustomerSite> all = sites();
    if (!m_customerFilter)
        return all;
    QList<CustomerSite> result;
    for (const CustomerSite &site : all) {
        if (site.customerId() == *m_customerFilter)
            result.append(site);
    }
    return result;
}

// Built from the whole list on first use. After that appendAll and replaceAsset keep it in step
// record by record, and load discards it because the positions then belong to another list.
const AssetDuplicateIndex &AssetController::duplicates() const
{
    if (!m_duplicates) {
        m_duplicates.emplace();
        m_duplicates->reset(m_index.assets());
    }
    return *m_duplicates;
}

// Folds each name once instead of in every comparison. The stable sort looks only at the folded
// name, so assets with equal names stay in the order of `positions`.
QList<Asset> AssetController::sortedByName(const QList<qsizetype> &positions) const
{
    const QList<Asset> &all = m_index.assets();
    std::vector<std::pair<QString, qsizetype>> keyed;
    keyed.reserve(size_t(positions.size()));
    for (const qsizetype position : positions)
        keyed.emplace_back(normalizeSearchText(all[position].name()), position);
    std::stable_sort(
        keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<Asset> result;
    result.reserve(positions.size());
    for (const auto &[key, position] : keyed)
        result.append(all[position]);
    return result;
}

QList<Asset> AssetController::assetsForSite(const QString &siteId) const
{
    return sortedByName(duplicates().atSite(siteId));
}

QList<Asset> AssetController::assetsForCustomer(const QString &customerId) const
{
    QSet<QString> siteIds;
    QList<qsizetype> positions;
    for (const CustomerSite &site : sites()) {
        // Remembering the ids keeps a site that is listed twice from adding its assets twice.
        if (site.customerId() == customerId && !siteIds.contains(site.id())) {
            siteIds.insert(site.id());
            positions.append(duplicates().atSite(site.id()));
        }
    }
    std::sort(positions.begin(), positions.end()); // list order before the name sort
    return sortedByName(positions);
}

// Leaves the positions in the order the duplicate index gives them, without the name sort of
// assetsForSite. The bulk preview and its check use this list.
QList<Asset> AssetController::siteAssets(const QString &siteId) const
{
    const QList<Asset> &all = m_index.assets();
    QList<Asset> result;
    for (const qsizetype position : duplicates().atSite(siteId))
        result.append(all[position]);
    return result;
}

QStringList AssetController::warningsFor(
    const Asset &asset, const std::optional<QString> &excludeId) const
{
    return duplicates().warnings(m_index.assets(), asset, excludeId);
}

QCoro::Task<QList<AssetHistoryEntry>> AssetController::historyFor(QString assetId)
{
    // The local pointer keeps the repository alive while the coroutine is suspended, even if the
    // controller is destroyed meanwhile. No member is used after the await, so no Lifetime is
    // needed here.
    const std::shared_ptr<AssetRepository> repository = m_repository;
    QCoro::Task<QList<AssetHistoryEntry>> call = repository->getHistory(assetId);
    co_return co_await std::move(call);
}

// After dispose an answer that arrives late may still update the state, but no listener is told.
void AssetController::notify()
{
    if (!m_disposed)
        Q_EMIT changed();
}

// A shorter result can leave the current page past its end. pageCount reads the filtered cache, so
// a change must reset that cache before calling this, or the page is held to the old count.
void AssetController::clampPage()
{
    m_page = paging::clampPage(m_page, pageCount());
}

// Drops the results derived from the records. The duplicate index is left out on purpose: the
// callers update or discard it themselves, which spares a full rebuild after a single edit.
void AssetController::listChanged()
{
    m_filtered.reset();
    m_summary.reset();
    m_brands.reset();
}

// The common path of the filter setters. The signal comes last, so a listener that reads the list
// from its slot already sees the first page of the new result. `apply` runs before this returns,
// which is why the setters may capture their arguments by reference.
void AssetController::setFilterAndReset(const std::function<void()> &apply)
{
    apply();
    m_page = 0;
    m_filtered.reset();
    notify();
}

void AssetController::setSearchQuery(const QString &text)
{
    setFilterAndReset([&] { m_searchQuery = text; });
}

void AssetController::setCustomerFilter(std::optional<QString> customerId)
{
    setFilterAndReset([&] {
        // Assigned before the sites are asked for, because sitesForCustomerFilter reads this
        // member.
        m_customerFilter = std::move(customerId);
        if (!m_siteFilter || !m_customerFilter)
            return;
        const QList<CustomerSite> offered = sitesForCustomerFilter();
        const bool kept = std::any_of(offered.begin(), offered.end(),
            [this](const CustomerSite &site) { return site.id() == *m_siteFilter; });
        // A site of another customer would contradict the new customer filter, so it is dropped.
        // Clearing the customer filter keeps the chosen site.
        if (!kept)
            m_siteFilter.reset();
    });
}

void AssetController::setSiteFilter(std::optional<QString> siteId)
{
    setFilterAndReset([&] { m_siteFilter = std::move(siteId); });
}

void AssetController::setCategoryFilter(std::optional<AssetCategory> category)
{
    setFilterAndReset([&] { m_categoryFilter = std::move(category); });
}

void AssetController::setBrandFilter(std::optional<QString> brand)
{
    setFilterAndReset([&] { m_brandFilter = std::move(brand); });
}

void AssetController::setStatusFilter(std::optional<AssetStatus> status)
{
    setFilterAndReset([&] { m_statusFilter = status; });
}

void AssetController::setWarrantyFilter(AssetWarrantyFilter filter)
{
    setFilterAndReset([&] { m_warrantyFilter = filter; });
}

void AssetController::setMaintenanceFilter(AssetMaintenanceFilter filter)
{
    setFilterAndReset([&] { m_maintenanceFilter = filter; });
}

void AssetController::setActiveFilter(AssetActiveFilter filter)
{
    setFilterAndReset([&] { m_activeFilter = filter; });
}

bool AssetController::setPageSize(int size)
{
    // Neither the matches nor their order depend on the page size, so the filtered cache stays.
    // When the choice is refused no signal is sent.
    if (!paging::choosePageSize(size, m_pageSize, m_page))
        return false;
    notify();
    return true;
}

void AssetController::sortBy(AssetSortField field)
{
    paging::toggleSort(m_sortField, m_sortAscending, field);
    // A new order changes which rows a page shows but not how many match, so the page number stays
    // valid and is kept.
    m_filtered.reset();
    notify();
}

void AssetController::setPage(int page)
{
    m_page = paging::clampPage(page, pageCount());
    notify();
}

void AssetController::refreshRelationships()
{
    // Set here as well, so the lists are compared even if neither controller has signalled a
    // change.
    m_relationsDirty = true;
    ensureRelations();
    // New relations can change which assets match the filters, and with that the number of pages.
    clampPage();
    notify();
}

// The coroutines below follow core/utils/coroutines.h: named awaited calls, and a Lifetime asked
// after every co_await.
QCoro::Task<void> AssetController::load()
{
    const Lifetime alive(this);
    // Each load takes a newer ticket. An older one that finds itself overtaken after an await
    // returns without touching anything, so m_loading and the error message are left to the newer
    // load.
    const quint64 ticket = m_loads.begin();
    const std::shared_ptr<AssetRepository> repository = m_repository;
    // The old index stays in place until its replacement is ready, so the screens keep their rows
    // during a load and after a failed one.
    m_loading = true;
    m_errorMessage.reset();
    notify();

    std::optional<QList<Asset>> loaded;
    QString failure;
    try {
        QCoro::Task<QList<Asset>> call = repository->getAll();
        loaded = co_await std::move(call);
    } catch (...) {
        // Only kept as text here. It becomes the error message after the ticket test, so the
        // failure of an overtaken load is not shown.
        failure = failureText(std::current_exception());
    }
    if (!alive || !m_loads.isNewest(ticket))
        co_return;
    if (loaded) {
        // Folding and sorting 100,000 records would hold the window up. The sites and customers
        // as they are now go along, so that the site and customer columns are sorted there too.
        QList<CustomerSite> sites = this->sites();
        QList<Customer> customers = this->customers();
        // The work captures values and not the controller, which may change or be destroyed while
        // it runs. The sites and customers are captured as copies because they are needed again
        // below.
        QCoro::Task<AssetListIndex> indexing
            = runInBackground([assets = std::move(*loaded), sites, customers] {
                  AssetListIndex index(assets);
                  index.setRelations(
                      relationsOf(sites, customers, referencedCustomers(sites, customers)));
                  index.buildAllOrders();
                  return index;
              });
        AssetListIndex index = co_await std::move(indexing);
        if (!alive || !m_loads.isNewest(ticket))
            co_return;
        // No await follows from here on, so no other code on this thread sees the new index with
        // the old relations or caches.
        m_index = std::move(index);
        m_duplicates.reset();
        // A change of the sites while the index was built shows as lists no longer shared.
        takeRelationSources(std::move(sites), std::move(customers));
        // The next read compares the lists stored above with the current ones and rebuilds the
        // relations only if they differ.
        m_relationsDirty = true;
        listChanged();
        clampPage();
    } else {
        m_errorMessage = u"Cihaz verileri yüklenemedi: "_s + failure;
    }
    m_loading = false;
    notify();
}

// Trims the free text fields. It runs before validation and before the request, so a name made
// only of spaces is checked as an empty one, and the repository receives the same text that was
// checked.
Asset AssetController::normalize(const Asset &asset)
{
    return asset.copyWith({ .name = asset.name().trimmed(),
        .brand = asset.brand().trimmed(),
        .model = asset.model().trimmed(),
        .serialNumber = asset.serialNumber().trimmed(),
        .description = asset.description().trimmed(),
        .physicalLocation = asset.physicalLocation().trimmed(),
        .ipAddress = asset.ipAddress().trimmed(),
        .macAddress = asset.macAddress().trimmed(),
        .firmwareVersion = asset.firmwareVersion().trimmed(),
        .technicalNotes = asset.technicalNotes().trimmed() });
}

// Inside the coroutines this throw reaches whoever awaits the task, and it comes before any
// repository call is made.
void AssetController::throwIfInvalid(const Asset &asset) const
{
    FieldErrors errors = AssetValidationService::validate(asset, now());
    if (!errors.isEmpty())
        throw AssetValidationException(std::move(errors));
}

void AssetController::appendAll(const QList<Asset> &assets)
{
    for (const Asset &asset : assets) {
        m_index.append(asset);
        // The position size() - 1 is right only after the append above. An index that does not
        // exist yet is left alone, as its first use will read the complete list.
        if (m_duplicates)
            m_duplicates->add(m_index.size() - 1, asset);
    }
    listChanged();
    // Goes back to the first page, whichever page was shown when the records were added.
    m_page = 0;
    notify();
}

QCoro::Task<Asset> AssetController::createAsset(Asset asset)
{
    const Lifetime alive(this);
    const Asset normalized = normalize(asset);
    throwIfInvalid(normalized);
    const std::shared_ptr<AssetRepository> repository = m_repository;
    QCoro::Task<Asset> call = repository->create(normalized);
    Asset created = co_await std::move(call);
    // The list takes the record the repository returned, not the one that was sent. If the
    // controller is gone by now, the caller still gets the created asset.
    if (alive)
        appendAll({ created });
    co_return created;
}

QCoro::Task<Asset> AssetController::updateAsset(Asset asset)
{
    const Lifetime alive(this);
    const Asset normalized = normalize(asset);
    throwIfInvalid(normalized);
    const std::shared_ptr<AssetRepository> repository = m_repository;
    QCoro::Task<Asset> call = repository->update(normalized);
    Asset updated = co_await std::move(call);
    if (alive)
        replaceAsset(updated);
    co_return updated;
}

// The shared end of the five short operations below: awaits the repository's answer and puts the
// returned record in the list. A failure passes on to the caller and leaves the list as it was.
QCoro::Task<void> AssetController::change(QCoro::Task<Asset> call)
{
    const Lifetime alive(this);
    const Asset changed = co_await std::move(call);
    if (alive)
        replaceAsset(changed);
}

QCoro::Task<void> AssetController::archive(QString id)
{
    // The repository is read before the first await and no member is used after it, so this
    // wrapper and the four after it need no Lifetime; change has its own.
    QCoro::Task<void> call = change(m_repository->archive(id));
    co_await std::move(call);
}

QCoro::Task<void> AssetController::restore(QString id)
{
    QCoro::Task<void> call = change(m_repository->restore(id));
    co_await std::move(call);
}

QCoro::Task<void> AssetController::setActive(QString id, bool isActive)
{
    QCoro::Task<void> call = change(m_repository->setActive(id, isActive));
    co_await std::move(call);
}

QCoro::Task<void> AssetController::setStatus(QString id, AssetStatus status)
{
    QCoro::Task<void> call = change(m_repository->setStatus(id, status));
    co_await std::move(call);
}

QCoro::Task<void> AssetController::transfer(QString id, QString targetSiteId)
{
    QCoro::Task<void> call = change(m_repository->transfer(id, targetSiteId));
    co_await std::move(call);
}

void AssetController::replaceAsset(const Asset &asset)
{
    const QList<Asset> &all = m_index.assets();
    const qsizetype i = indexed_rows::positionOfId(all, asset.id());
    // The record may have left the list while the request ran, for instance through a reload.
    // There is then nothing to replace and no signal is sent.
    if (i < 0)
        return;
    // The duplicate index needs the old record to remove its entries, so this must come before the
    // record is replaced.
    if (m_duplicates)
        m_duplicates->remove(i, all[i]);
    m_index.replace(i, asset);
    if (m_duplicates)
        m_duplicates->add(i, asset);
    listChanged();
    // The edited record may no longer match the filters, which can take away the last page.
    clampPage();
    notify();
}

// The planner gets the assets that the requested site already holds, and the time from the
// controller's clock.
BulkAssetPreview AssetController::previewBulk(const BulkAssetRequest &request) const
{
    return bulk_assets::preview(request, siteAssets(request.siteId), now());
}

std::optional<QString> AssetController::validateBulkPreview(
    const BulkAssetRequest &request, const QList<BulkAssetPreviewRow> &rows) const
{
    return bulk_assets::validateRows(request, rows, siteAssets(request.siteId), now());
}

QList<Asset> AssetController::bulkDrafts(
    const BulkAssetRequest &request, const QList<BulkAssetPreviewRow> &rows) const
{
    return bulk_assets::drafts(request, rows, now());
}

// Decides whether a failed bulk create may still have taken effect. Time-outs and unreadable
// answers count as possible, a lost connection answers for itself, and whatever is not listed
// counts as not sent. Rethrowing is how the type of a stored exception is found.
bool AssetController::mayHaveReachedServer(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const TimeoutFailure &) {
        return true;
    } catch (const FormatFailure &) {
        return true;
    } catch (const ConnectionFailure &lost) {
        return lost.mayHaveReachedServer();
    } catch (const StateFailure &state) {
        // Recognised by its wording alone, so this text must stay identical to the message of the
        // failure raised when the session changes. Other state failures give false.
        return state.message() == u"Şirket oturumu değişti.";
    } catch (...) {
        return false;
    }
}

QCoro::Task<QList<Asset>> AssetController::createBulkAssets(QList<Asset> drafts)
{
    const Lifetime alive(this);
    QList<Asset> normalized;
    normalized.reserve(drafts.size());
    for (const Asset &draft : std::as_const(drafts)) {
        normalized.append(normalize(draft));
        // The whole batch is checked before the request, so a single invalid draft stops it with
        // nothing created.
        throwIfInvalid(normalized.last());
    }
    const std::shared_ptr<AssetRepository> repository = m_repository;
    std::exception_ptr failure;
    QList<Asset> created;
    try {
        QCoro::Task<QList<Asset>> call = repository->createBulk(normalized);
        created = co_await std::move(call);
    } catch (...) {
        // co_await is not allowed inside a catch handler, so the failure is stored and handled
        // below, where the reload can be awaited.
        failure = std::current_exception();
    }
    if (failure) {
        // A failure that surely came before the server acted is passed on unchanged, and the list
        // needs no reload.
        if (!mayHaveReachedServer(failure))
            std::rethrow_exception(failure);
        const QString cause = failureText(failure);
        if (alive) {
            QCoro::Task<void> reload = load();
            // load turns a failed fetch into its own error message instead of throwing it, so the
            // exception below still reaches the caller.
            co_await std::move(reload);
        }
        throw AssetBulkOutcomeUnknownException(cause);
    }
    if (alive)
        appendAll(created);
    co_return created;
}

// Nothing clears this flag again. Requests under way still run to their end and return their
// results.
void AssetController::dispose()
{
    m_disposed = true;
}

} // namespace tavrino
