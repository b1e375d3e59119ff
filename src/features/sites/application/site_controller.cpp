/*
 * Keeps sites and customers in one index and serves filtered, sorted and paged views of it.
 * Setters store a criterion, drop the cached filter result and emit changed; the next read
 * computes the result again. A load builds a fresh index on a worker thread and swaps it in whole,
 * while single writes go to the repository first and then patch the index with its answer. After a
 * wait, a coroutine touches members only once its Lifetime confirms that the controller still
 * exists.
 */
#include "features/sites/application/site_controller.h"

#include "core/utils/background.h"
#include "core/utils/coroutines.h"
#include "core/utils/failures.h"
#include "core/utils/indexed_rows.h"
#include "core/utils/turkish_text.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tavrino {

SiteController::SiteController(std::shared_ptr<SiteRepository> repository,
    std::shared_ptr<CustomerRepository> customerRepository, QObject *parent)
    : QObject(parent)
    , m_repository(std::move(repository))
    , m_customerRepository(std::move(customerRepository))
{
}

SiteController::~SiteController() = default;

QList<CustomerSite> SiteController::sites() const
{
    return m_index.sites();
}

std::optional<CustomerSite> SiteController::siteById(const QString &id) const
{
    for (const CustomerSite &site : m_index.sites()) {
        if (site.hasId(id))
            return site;
    }
    return std::nullopt;
}

QList<Customer> SiteController::customers() const
{
    return m_index.customers();
}

std::optional<Customer> SiteController::customerFor(const QString &customerId) const
{
    // The caller gets a copy, since the pointer leads into an index that a load replaces.
    if (const Customer *customer = m_index.customerFor(customerId))
        return *customer;
    return std::nullopt;
}

QList<CustomerSite> SiteController::sitesForCustomer(const QString &customerId) const
{
    struct Entry {
        QString foldedName;
        CustomerSite site;
    };
    // Names are folded once per site instead of in each comparison. The stable sort leaves sites
    // with equal folded names in index order.
    std::vector<Entry> entries;
    for (const CustomerSite &site : m_index.sites()) {
        if (site.customerId() == customerId)
            entries.push_back({ normalizeSearchText(site.name()), site });
    }
    std::stable_sort(entries.begin(), entries.end(),
        [](const Entry &a, const Entry &b) { return a.foldedName < b.foldedName; });
    QList<CustomerSite> result;
    result.reserve(qsizetype(entries.size()));
    for (const Entry &entry : entries)
        result.append(entry.site);
    return result;
}

QStringList SiteController::cities() const
{
    return m_index.cities();
}

const std::vector<int> &SiteController::filteredIndexes() const
{
    // The cached result holds positions in m_index.sites(), not sites, so it must be dropped
    // whenever the index or a criterion changes. The returned reference is good only until the
    // next invalidateFilter.
    if (!m_filtered) {
        SiteListIndex::Query query;
        // Only the query is trimmed and folded; m_searchQuery keeps the text as it was given.
        query.foldedText = normalizeSearchText(m_searchQuery.trimmed());
        query.customerId = m_customerFilter;
        query.type = m_typeFilter;
        query.city = m_cityFilter;
        query.status = m_statusFilter;
        query.sortField = m_sortField;
        query.ascending = m_sortAscending;
        m_filtered = m_index.filter(query);
    }
    return *m_filtered;
}

void SiteController::invalidateFilter()
{
    m_filtered.reset();
}

QList<CustomerSite> SiteController::filteredSites() const
{
    return indexed_rows::pick(m_index.sites(), filteredIndexes());
}

qsizetype SiteController::filteredCount() const
{
    return qsizetype(filteredIndexes().size());
}

int SiteController::pageCount() const
{
    return paging::pageCount(filteredCount(), m_pageSize);
}

QList<CustomerSite> SiteController::currentPageSites() const
{
    return indexed_rows::pickPage(m_index.sites(), filteredIndexes(), m_page, m_pageSize);
}

SiteSummary SiteController::summary() const
{
    return m_index.summary();
}

SiteSummary SiteController::summarize(const QList<CustomerSite> &sites)
{
    return SiteListIndex::summarize(sites);
}

void SiteController::clampPage()
{
    // The page count reads the filter result, so after a change invalidateFilter has to run before
    // this; otherwise the page is held to the old count.
    m_page = paging::clampPage(m_page, pageCount());
}

void SiteController::setSearchQuery(const QString &text)
{
    m_searchQuery = text;
    // A new criterion gives a different list, so the view goes back to the first page, as in the
    // other filter setters.
    m_page = 0;
    invalidateFilter();
    Q_EMIT changed();
}

void SiteController::setCustomerFilter(std::optional<QString> customerId)
{
    m_customerFilter = std::move(customerId);
    m_page = 0;
    invalidateFilter();
    Q_EMIT changed();
}

void SiteController::setTypeFilter(std::optional<SiteType> type)
{
    m_typeFilter = type;
    m_page = 0;
    invalidateFilter();
    Q_EMIT changed();
}

void SiteController::setCityFilter(std::optional<QString> city)
{
    m_cityFilter = std::move(city);
    m_page = 0;
    invalidateFilter();
    Q_EMIT changed();
}

void SiteController::setStatusFilter(SiteStatusFilter filter)
{
    m_statusFilter = filter;
    m_page = 0;
    invalidateFilter();
    Q_EMIT changed();
}

bool SiteController::setPageSize(int size)
{
    // The cached filter stays, because the page size does not affect which sites match or their
    // order. A false answer means that no signal is sent.
    if (!paging::choosePageSize(size, m_pageSize, m_page))
        return false;
    Q_EMIT changed();
    return true;
}

void SiteController::sortBy(SiteSortField field)
{
    paging::toggleSort(m_sortField, m_sortAscending, field);
    // The order is part of the cached result, so a new sort drops it too. The current page number
    // stays.
    invalidateFilter();
    Q_EMIT changed();
}

void SiteController::setPage(int page)
{
    m_page = paging::clampPage(page, pageCount());
    Q_EMIT changed();
}

// The coroutines below follow core/utils/coroutines.h: named awaited calls, and a Lifetime asked
// after every co_await.
QCoro::Task<void> SiteController::load()
{
    const Lifetime alive(this);
    // Each load takes a ticket, and a later load makes it outdated. An outdated load leaves
    // without touching members, so a slow old answer cannot overwrite a newer one.
    const quint64 ticket = m_loads.begin();
    // These local copies keep the repositories alive through the waits even if the controller is
    // destroyed meanwhile.
    const std::shared_ptr<SiteRepository> repository = m_repository;
    const std::shared_ptr<CustomerRepository> customerRepository = m_customerRepository;
    m_loading = true;
    m_errorMessage.reset();
    Q_EMIT changed();

    // The optionals record how far the load got. If the sites fail, the customers are not asked
    // for and both stay empty; if only the customers fail, the sites are still there to be used.
    std::optional<QString> failure;
    std::optional<QList<CustomerSite>> sites;
    std::optional<QList<Customer>> customers;
    try {
        QCoro::Task<QList<CustomerSite>> siteCall = repository->getAll();
        sites = co_await std::move(siteCall);
        if (!alive || !m_loads.isNewest(ticket))
            co_return;
        QCoro::Task<QList<Customer>> customerCall = customerRepository->getAll();
        customers = co_await std::move(customerCall);
    } catch (...) {
        // Only a local is written here, since the controller may be gone by now; members wait for
        // the check that follows.
        failure = failureText(std::current_exception());
    }
    if (!alive || !m_loads.isNewest(ticket))
        co_return;
    if (sites) {
        // The sites are taken even when the customers failed; those keep the old copy. Folding and
        // sorting 50,000 sites would hold the window up: the index is built on a worker thread.
        QCoro::Task<SiteListIndex> indexing = runInBackground(
            [sites = std::move(*sites), customers = customers.value_or(m_index.customers())] {
                // The worker uses only what the lambda captured. The fallback customers were read
                // from m_index when the lambda was created, before the work was handed over.
                SiteListIndex index;
                index.resetCustomers(customers);
                index.resetSites(sites);
                index.buildAllOrders();
                return index;
            });
        SiteListIndex index = co_await std::move(indexing);
        if (!alive || !m_loads.isNewest(ticket))
            co_return;
        // The old positions mean nothing in the new index, so they are dropped before clampPage
        // counts the pages again.
        m_index = std::move(index);
        invalidateFilter();
        clampPage();
    }
    // An error and fresh sites can stand side by side: when only the customers failed, the list is
    // new and the message is set as well.
    if (failure)
        m_errorMessage = u"Tesis verileri yüklenemedi: "_s + *failure;
    m_loading = false;
    Q_EMIT changed();
}

void SiteController::replaceCustomers(QList<Customer> customers)
{
    // The filter and page are renewed only when the index answers true, but changed goes out
    // either way.
    if (m_index.resetCustomers(std::move(customers))) {
        invalidateFilter();
        clampPage();
    }
    Q_EMIT changed();
}

QCoro::Task<CustomerSite> SiteController::createSite(CustomerSite site)
{
    const Lifetime alive(this);
    const CustomerSite normalized = normalize(site);
    const std::shared_ptr<SiteRepository> repository = m_repository;
    QCoro::Task<CustomerSite> call = repository->create(normalized);
    CustomerSite created = co_await std::move(call);
    if (alive) {
        // The repository's answer goes into the index, not the argument. If the call throws, the
        // exception reaches the awaiting caller and the index stays as it was.
        m_index.append(created);
        invalidateFilter();
        m_page = 0;
        Q_EMIT changed();
    }
    co_return created;
}

QCoro::Task<CustomerSite> SiteController::updateSite(CustomerSite site)
{
    const Lifetime alive(this);
    const CustomerSite normalized = normalize(site);
    const std::shared_ptr<SiteRepository> repository = m_repository;
    QCoro::Task<CustomerSite> call = repository->update(normalized);
    CustomerSite updated = co_await std::move(call);
    // Without the controller only the list update is skipped; the caller still receives the
    // updated site.
    if (alive)
        replaceSite(updated);
    co_return updated;
}

QCoro::Task<void> SiteController::change(QCoro::Task<CustomerSite> call)
{
    // The four status calls below share this step. The task is taken by value, so the coroutine
    // owns it while it waits.
    const Lifetime alive(this);
    const CustomerSite changed = co_await std::move(call);
    if (alive)
        replaceSite(changed);
}

QCoro::Task<void> SiteController::activate(QString id)
{
    // This is a plain function, not a coroutine: m_repository is read at once, and the lifetime
    // check is left to change. The next three work the same way.
    QCoro::Task<CustomerSite> call = m_repository->activate(std::move(id));
    return change(std::move(call));
}

QCoro::Task<void> SiteController::deactivate(QString id)
{
    QCoro::Task<CustomerSite> call = m_repository->deactivate(std::move(id));
    return change(std::move(call));
}

QCoro::Task<void> SiteController::archive(QString id)
{
    QCoro::Task<CustomerSite> call = m_repository->archive(std::move(id));
    return change(std::move(call));
}

QCoro::Task<void> SiteController::restore(QString id)
{
    QCoro::Task<CustomerSite> call = m_repository->restore(std::move(id));
    return change(std::move(call));
}

void SiteController::replaceSite(const CustomerSite &site)
{
    // The position is looked up after the wait because the list may have changed meanwhile. A site
    // no longer listed is ignored without a signal.
    const qsizetype position = indexed_rows::positionOfId(m_index.sites(), site.id());
    if (position < 0)
        return;
    m_index.replace(position, site);
    invalidateFilter();
    // The changed site may have dropped out of the current filter, leaving fewer pages.
    clampPage();
    Q_EMIT changed();
}

CustomerSite SiteController::normalize(const CustomerSite &site)
{
    // Only blanks at the ends go, so "  Ankara " becomes "Ankara" and a text of blanks becomes
    // empty. Nothing is rejected here, and fields not named keep their values.
    return site.copyWith({ .name = site.name().trimmed(),
        .contactPerson = site.contactPerson().trimmed(),
        .phone = site.phone().trimmed(),
        .alternativePhone = site.alternativePhone().trimmed(),
        .email = site.email().trimmed(),
        .country = site.country().trimmed(),
        .city = site.city().trimmed(),
        .district = site.district().trimmed(),
        .neighborhood = site.neighborhood().trimmed(),
        .address = site.address().trimmed(),
        .postalCode = site.postalCode().trimmed(),
        .workingHours = site.workingHours().trimmed(),
        .accessInstructions = site.accessInstructions().trimmed(),
        .serviceNotes = site.serviceNotes().trimmed() });
}

} // namespace tavrino
