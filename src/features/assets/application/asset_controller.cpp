/*
 * Holds the device list in an index and answers filtered, sorted and paged reads from it. A write
 * goes to the repository first, and the index then takes the record the server returned, together
 * with the duplicate index and the brand memo. load() builds a new index and its links in the
 * background and swaps them in, after which writes that finished meanwhile are applied on top.
 * Changes of the site and customer lists arrive through signals and refresh the links. After an
 * await, the coroutines ask whether the controller still lives before they touch its members.
 */
#include "features/assets/application/asset_controller.h"

#include "core/utils/background.h"
#include "core/utils/coroutines.h"
#include "core/utils/distinct_texts.h"
#include "core/utils/failures.h"
#include "core/utils/heap_release.h"
#include "core/utils/turkish_text.h"
#include "core/utils/write_outcome.h"
#include "features/assets/domain/services/asset_validation_service.h"
#include "features/customers/application/customer_controller.h"
#include "features/sites/application/site_controller.h"

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tavrino {

AssetController::AssetController(std::shared_ptr<AssetRepository> repository,
    CustomerController *customerController, SiteController *siteController, Clock clock,
    QObject *parent)
    : PagedListController(AssetSortField::code, parent)
    , m_repository(std::move(repository))
    , m_customerController(customerController)
    , m_siteController(siteController)
    , m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); }))
{
    // The links follow every change of either list at once, so that every read sees them; a
    // search or a page change there is no list change and costs nothing here. Whoever wants the
    // screens redrawn calls refreshRelationships (the shell does, on every change of the sites).
    if (m_customerController)
        connect(m_customerController, &CustomerController::listChanged, this,
            [this] { followLinks(); });
    if (m_siteController)
        connect(m_siteController, &SiteController::listChanged, this, [this] { followLinks(); });
    // Starting from the clock's today means that the first checkDerived() forgets nothing unless
    // the day has turned since construction.
    m_day = now().date().toJulianDay();
}

AssetController::~AssetController() = default;

QDateTime AssetController::now() const
{
    return m_clock();
}

bool AssetController::followLinks()
{
    QList<CustomerSite> sites = this->sites();
    QList<Customer> customers = this->customers();
    if (m_links.holds(sites, customers))
        return false;
    m_links.take(std::move(sites), std::move(customers), customerIdHashes());
    // The relations carry only the ids and names of sites and customers, so an edit to another
    // field renews m_links while the computed rows can stay.
    if (!m_index.setRelations(m_links.relations()))
        return false;
    forgetRows();
    // New relations can change which devices match the customer filter, so the current page may
    // now lie past the last one.
    clampPage();
    return true;
}

void AssetController::checkDerived() const
{
    // Days are compared as whole local dates: 23:59 and 00:01 differ, two times on one date do
    // not. Moving m_day on must go with forgetting the rows and the summary, because both were
    // computed from it.
    const qint64 today = now().date().toJulianDay();
    if (today == m_day)
        return;
    m_day = today;
    forgetRows();
    forgetSummary();
}

QList<Asset> AssetController::assets() const
{
    return m_index.assets();
}

QList<Customer> AssetController::customers() const
{
    return m_customerController ? m_customerController->customers() : QList<Customer>();
}

std::vector<quint32> AssetController::customerIdHashes() const
{
    return m_customerController ? m_customerController->customerIdHashes() : std::vector<quint32>();
}

QList<CustomerSite> AssetController::sites() const
{
    return m_siteController ? m_siteController->sites() : QList<CustomerSite>();
}

std::optional<CustomerSite> AssetController::siteFor(const QString &siteId) const
{
    return m_links.siteFor(siteId);
}

std::optional<Customer> AssetController::customerForAsset(const Asset &asset) const
{
    // The customer is reached through the device's site, so an unknown site gives no customer,
    // just as a site whose customer is not in the list does.
    const std::optional<CustomerSite> site = siteFor(asset.siteId());
    if (!site || !m_customerController)
        return std::nullopt;
    return m_links.customerOf(*site);
}

std::vector<int> AssetController::queryRows() const
{
    const AssetListFilters &f = filters();
    AssetListIndex::Query query;
    query.foldedText = foldedSearchText();
    query.customerId = f.customerId;
    query.siteId = f.siteId;
    if (f.category)
        query.categoryId = f.category->id;
    if (f.brand)
        query.foldedBrand = normalizeSearchText(*f.brand);
    query.status = f.status;
    query.active = f.active;
    query.warranty = f.warranty;
    query.maintenance = f.maintenance;
    // The day comes from m_day and not from the clock, so the rows and the summary are computed
    // for the same day until checkDerived() moves it.
    query.today = m_day;
    query.sortField = sortField();
    query.ascending = sortAscending();
    return m_index.filter(query);
}

QList<Asset> AssetController::filteredAssets() const
{
    return pickRows(m_index.assets());
}

QList<Asset> AssetController::currentPageAssets() const
{
    return pickPage(m_index.assets());
}

AssetSummary AssetController::computeSummary() const
{
    return m_index.summary(m_day);
}

AssetSummary AssetController::summarize(const QList<Asset> &assets) const
{
    const QDate today = now().date();
    // Both ends of the window count: with today on 1 March the limit is 31 March, so a warranty
    // ending on either day is approaching, while one ending on 1 April or already past is not.
    const QDate limit = today.addDays(30);
    AssetSummary summary;
    for (const Asset &asset : assets) {
        // Archived devices are left out of every count, the total included.
        if (asset.isArchived())
            continue;
        ++summary.total;
        summary.operational += asset.status() == AssetStatus::operational ? 1 : 0;
        summary.faulty += asset.status() == AssetStatus::faulty ? 1 : 0;
        summary.maintenanceRequired += asset.status() == AssetStatus::maintenanceRequired ? 1 : 0;
        if (const std::optional<QDate> end = asset.warrantyEndDay())
            summary.warrantyApproaching += (*end >= today && *end <= limit) ? 1 : 0;
    }
    return summary;
}

QStringList AssetController::brands() const
{
    // Computed on the first call and then kept until forgetListDerived() resets it, which has to
    // happen whenever the records change.
    return m_brands.get([this] {
        return distinctTexts(m_index.assets(), [](const Asset &asset) { return asset.brand(); });
    });
}

QList<CustomerSite> AssetController::sitesForCustomerFilter() const
{
    const QList<CustomerSite> all = sites();
    const std::optional<QString> &customerId = filters().customerId;
    if (!customerId)
        return all;
    QList<CustomerSite> result;
    for (const CustomerSite &site : all) {
        if (site.customerId() == *customerId)
            result.append(site);
    }
    return result;
}

const AssetDuplicateIndex &AssetController::duplicates() const
{
    // The positions in this index refer to m_index.assets(). It must therefore be dropped when the
    // list is replaced, as load() does, and updated with each single record that is added or
    // replaced.
    if (!m_duplicates) {
        m_duplicates.emplace();
        m_duplicates->reset(m_index.assets());
    }
    return *m_duplicates;
}

QList<Asset> AssetController::sortedByName(const QList<qsizetype> &positions) const
{
    const QList<Asset> &all = m_index.assets();
    // Each name is folded once here instead of in every comparison. The sort is stable, so devices
    // whose folded names are equal keep the order in which their positions came in.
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
        // A site id that occurs twice in the list is taken once; otherwise its devices would
        // appear twice in the result.
        if (site.customerId() == customerId && !siteIds.contains(site.id())) {
            siteIds.insert(site.id());
            positions.append(duplicates().atSite(site.id()));
        }
    }
    // Sites contribute their positions in blocks, for example 5, 9 and then 2; sorted to 2, 5, 9,
    // equal names come out in list order whatever the order of the sites.
    std::sort(positions.begin(), positions.end()); // list order before the name sort
    return sortedByName(positions);
}

QList<Asset> AssetController::siteAssets(const QString &siteId) const
{
    const QList<Asset> &all = m_index.assets();
    QList<Asset> result;
    // The devices stay in the order the index gives, without the name sort of assetsForSite().
    for (const qsizetype position : duplicates().atSite(siteId))
        result.append(all[position]);
    return result;
}

QStringList AssetController::warningsFor(
    const Asset &asset, const std::optional<QString> &excludeId) const
{
    return duplicates().warnings(m_index.assets(), asset, excludeId);
}

// The id is taken by value so that it lives in the coroutine's frame; a reference could dangle
// once the caller goes on while the request is pending.
QCoro::Task<QList<AssetHistoryEntry>> AssetController::historyFor(QString assetId)
{
    const std::shared_ptr<AssetRepository> repository = m_repository;
    QCoro::Task<QList<AssetHistoryEntry>> call = repository->getHistory(assetId);
    co_return co_await std::move(call);
}

void AssetController::forgetListDerived()
{
    // The duplicate index is not reset here because appendAll() and replaceAsset() update it
    // record by record.
    m_brands.reset();
}

void AssetController::setCustomerFilter(std::optional<QString> customerId)
{
    changeFilters([&](AssetListFilters &f) {
        // The customer id has to be assigned before the sites are asked for:
        // sitesForCustomerFilter() reads it through filters(), which relies on f being that same
        // object.
        f.customerId = std::move(customerId);
        // Clearing the customer keeps the site filter, since every site is then on offer.
        if (!f.siteId || !f.customerId)
            return;
        const QList<CustomerSite> offered = sitesForCustomerFilter();
        const bool kept = std::any_of(offered.begin(), offered.end(),
            [&f](const CustomerSite &site) { return site.id() == *f.siteId; });
        if (!kept)
            f.siteId.reset();
    });
}

void AssetController::setSiteFilter(std::optional<QString> siteId)
{
    changeFilters([&](AssetListFilters &f) { f.siteId = std::move(siteId); });
}

void AssetController::setCategoryFilter(std::optional<AssetCategory> category)
{
    changeFilters([&](AssetListFilters &f) { f.category = std::move(category); });
}

void AssetController::setBrandFilter(std::optional<QString> brand)
{
    changeFilters([&](AssetListFilters &f) { f.brand = std::move(brand); });
}

void AssetController::setStatusFilter(std::optional<AssetStatus> status)
{
    changeFilters([status](AssetListFilters &f) { f.status = status; });
}

void AssetController::setWarrantyFilter(AssetWarrantyFilter filter)
{
    changeFilters([filter](AssetListFilters &f) { f.warranty = filter; });
}

void AssetController::setMaintenanceFilter(AssetMaintenanceFilter filter)
{
    changeFilters([filter](AssetListFilters &f) { f.maintenance = filter; });
}

void AssetController::setActiveFilter(AssetActiveFilter filter)
{
    changeFilters([filter](AssetListFilters &f) { f.active = filter; });
}

void AssetController::refreshRelationships()
{
    // The result is ignored because the listChanged connections may already have linked the new
    // lists; false here does not mean that the screens show them.
    followLinks();
    clampPage();
    notifyView();
}

// The coroutines below follow core/utils/coroutines.h: named awaited calls, and a Lifetime asked
// after every co_await.
QCoro::Task<void> AssetController::load()
{
    const Lifetime alive(this);
    // The ticket tells this load from later ones, so that an older answer arriving last cannot
    // overwrite a newer list.
    const quint64 ticket = beginLoad();
    const std::shared_ptr<AssetRepository> repository = m_repository;

    std::optional<QList<Asset>> loaded;
    QString failure;
    try {
        QCoro::Task<QList<Asset>> call = repository->getAll();
        loaded = co_await std::move(call);
    } catch (...) {
        failure = failureText(std::current_exception());
    }
    // An overtaken load leaves without endLoad(), since the loading state now belongs to the newer
    // one.
    if (!alive || !isNewestLoad(ticket))
        co_return;
    // After a failure the old index stays in place and only the error message changes.
    if (!loaded) {
        m_writesDuringLoad.clear(); // the list held already has them
        endLoad(false, u"Cihaz verileri yüklenemedi: "_s + failure);
        co_return;
    }
    // Folding and sorting 100,000 records would hold the window up, and so would linking the
    // sites to a long customer list. The sites and customers as they are now go along, so that
    // the site and customer columns are sorted there too.
    struct Indexed {
        AssetListIndex index;
        AssetLinks links;
    };
    // The worker gets its own copies of the lists and hashes and reads no member, so the
    // controller may change or be destroyed while it runs.
    QCoro::Task<Indexed> indexing = runInBackground(
        [assets = std::move(*loaded), sites = this->sites(), customers = this->customers(),
            customerHashes = customerIdHashes()]() mutable {
            Indexed indexed;
            indexed.index.resetInParallel(assets);
            indexed.links.take(sites, customers, std::move(customerHashes));
            // The relations must be set before the orders are built, because the site and customer
            // columns sort by them.
            indexed.index.setRelations(indexed.links.relations());
            indexed.index.buildAllOrdersInParallel();
            return indexed;
        });
    Indexed indexed = co_await std::move(indexing);
    // A second await needs a second check: a newer load may have begun while this index was being
    // built.
    if (!alive || !isNewestLoad(ticket))
        co_return;
    m_index = std::move(indexed.index);
    // A device created or changed while the load ran may be missing or outdated in the server's
    // answer, and replacing the index would lose it without this step.
    m_writesDuringLoad.applyTo(m_index);
    // Its positions belong to the replaced list; the next duplicates() call builds it again.
    m_duplicates.reset();
    forgetListDerived();
    // These links hold the lists as they were when the indexing began, possibly older than those
    // m_links has followed since, so followLinks() must come after this assignment.
    m_links = std::move(indexed.links);
    // A change of the sites or customers while the index was built.
    followLinks();
    endLoad(true, std::nullopt);
    // The sorts' scratch memory was freed on several pool threads.
    releaseFreedHeapSoon();
}

Asset AssetController::normalize(const Asset &asset)
{
    // Only the ends are trimmed, so " AB 12 " becomes "AB 12". Fields not named here keep their
    // values.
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

void AssetController::throwIfInvalid(const Asset &asset) const
{
    FieldErrors errors = AssetValidationService::validate(asset, now());
    if (!errors.isEmpty())
        throw AssetValidationException(std::move(errors));
}

void AssetController::appendAll(const QList<Asset> &assets)
{
    for (const Asset &asset : assets) {
        // A running load will replace the index, so the record is also noted for load() to apply
        // to the new one.
        if (isLoading())
            m_writesDuringLoad.note(asset);
        m_index.append(asset);
        // The record was just appended, so its position is the last one: with ten devices before,
        // the size is now 11 and the position 10. An index not built yet is left alone, as its
        // first use reads the whole list.
        if (m_duplicates)
            m_duplicates->add(m_index.size() - 1, asset);
    }
    forgetListDerived();
    // Called once for the whole batch, after the index and the memo are up to date, so whoever
    // reacts to the change reads the new state.
    takeListChange(PageAfter::first);
}

QCoro::Task<Asset> AssetController::createAsset(Asset asset)
{
    const Lifetime alive(this);
    const Asset normalized = normalize(asset);
    throwIfInvalid(normalized);
    const std::shared_ptr<AssetRepository> repository = m_repository;
    QCoro::Task<Asset> call = sendWrite(repository->create(normalized));
    // The list takes this answer and not the normalized input, so it holds the record as the
    // server returned it.
    Asset created = co_await std::move(call);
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
    QCoro::Task<Asset> call = sendWrite(repository->update(normalized));
    Asset updated = co_await std::move(call);
    if (alive)
        replaceAsset(updated);
    co_return updated;
}

// The common end of archive(), restore(), setActive(), setStatus() and transfer(): each passes in
// its repository call, and the returned record replaces the one held.
QCoro::Task<void> AssetController::change(QCoro::Task<Asset> call)
{
    const Lifetime alive(this);
    QCoro::Task<Asset> sending = sendWrite(std::move(call));
    const Asset changed = co_await std::move(sending);
    if (alive)
        replaceAsset(changed);
}

QCoro::Task<void> AssetController::archive(QString id)
{
    // The id lives in this coroutine's frame, which stays until the awaited change has finished,
    // so the repository call can refer to it throughout.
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
    // Noted before the lookup, since a device missing from the present list may still be in the
    // one being loaded.
    if (isLoading())
        m_writesDuringLoad.note(asset);
    const qsizetype i = m_index.positionOf(asset.id());
    if (i < 0)
        return;
    // The old record must leave the duplicate index before m_index.replace(), because its texts
    // are needed to find its entries: when a serial number changes from A1 to B2, remove() is
    // given A1 and add() B2.
    if (m_duplicates)
        m_duplicates->remove(i, m_index.assets()[i]);
    m_index.replace(i, asset);
    if (m_duplicates)
        m_duplicates->add(i, asset);
    forgetListDerived();
    takeListChange();
}

bool AssetController::mayHaveReachedServer(std::exception_ptr failure)
{
    // The namespace qualifier selects the free function; the bare name would find this member and
    // call it without end.
    return tavrino::mayHaveReachedServer(std::move(failure));
}

} // namespace tavrino
