/*
 * Keeps the sites and a copy of the customers in one index, m_index, which answers the reads, the
 * filtering and sorting, and the summary. The writes go to the repository first and touch the
 * index only with the record the server returned, so a failed call leaves the list as it was.
 * load() builds a whole new index and swaps it in. Writes that finish while a load runs are also
 * noted in m_writesDuringLoad, and the load lays them over the new index before it ends.
 */
#include "features/sites/application/site_controller.h"

#include "core/utils/background.h"
#include "core/utils/coroutines.h"
#include "core/utils/failures.h"
#include "core/utils/turkish_text.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tavrino {

SiteController::SiteController(std::shared_ptr<SiteRepository> repository,
    std::shared_ptr<CustomerRepository> customerRepository, QObject *parent)
    : PagedListController(SiteSortField::code, parent)
    , m_repository(std::move(repository))
    , m_customerRepository(std::move(customerRepository))
{
}

SiteController::~SiteController() = default;

QList<CustomerSite> SiteController::sites() const
{
    return m_index.sites();
}

// Hands out a copy, so the answer stays valid after a load swaps the index. An unknown id gives a
// negative position and so an empty optional.
std::optional<CustomerSite> SiteController::siteById(const QString &id) const
{
    const qsizetype position = m_index.positionOf(id);
    if (position < 0)
        return std::nullopt;
    return m_index.sites()[position];
}

QList<Customer> SiteController::customers() const
{
    return m_index.customers();
}

std::optional<Customer> SiteController::customerFor(const QString &customerId) const
{
    // The pointer leads into the index and must not outlive a change of it, hence the copy.
    if (const Customer *customer = m_index.customerFor(customerId))
        return *customer;
    return std::nullopt;
}

QList<CustomerSite> SiteController::sitesForCustomer(const QString &customerId) const
{
    // Each name is folded once here instead of in every comparison of the sort.
    struct Entry {
        QString foldedName;
        CustomerSite site;
    };
    std::vector<Entry> entries;
    for (const CustomerSite &site : m_index.sites()) {
        if (site.customerId() == customerId)
            entries.push_back({ normalizeSearchText(site.name()), site });
    }
    // Stable, so sites whose names fold to the same text keep their list order.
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

// The rows returned are positions in m_index.sites(), which is why filteredSites() and
// currentPageSites() pass that same list to the base class for picking.
std::vector<int> SiteController::queryRows() const
{
    SiteListIndex::Query query;
    query.foldedText = foldedSearchText();
    query.customerId = filters().customerId;
    query.type = filters().type;
    query.city = filters().city;
    query.status = filters().status;
    query.sortField = sortField();
    query.ascending = sortAscending();
    return m_index.filter(query);
}

QList<CustomerSite> SiteController::filteredSites() const
{
    return pickRows(m_index.sites());
}

QList<CustomerSite> SiteController::currentPageSites() const
{
    return pickPage(m_index.sites());
}

// Counts the whole list, so the filters and the search text do not alter the figures.
SiteSummary SiteController::computeSummary() const
{
    return SiteListIndex::summarize(m_index.sites());
}

SiteSummary SiteController::summarize(const QList<CustomerSite> &sites)
{
    return SiteListIndex::summarize(sites);
}

void SiteController::setCustomerFilter(std::optional<QString> customerId)
{
    changeFilters([&](SiteListFilters &filters) { filters.customerId = std::move(customerId); });
}

void SiteController::setTypeFilter(std::optional<SiteType> type)
{
    changeFilters([type](SiteListFilters &filters) { filters.type = type; });
}

void SiteController::setCityFilter(std::optional<QString> city)
{
    changeFilters([&](SiteListFilters &filters) { filters.city = std::move(city); });
}

void SiteController::setStatusFilter(SiteStatusFilter filter)
{
    changeFilters([filter](SiteListFilters &filters) { filters.status = filter; });
}

// The coroutines below follow core/utils/coroutines.h: named awaited calls, and a Lifetime asked
// after every co_await.
QCoro::Task<void> SiteController::load()
{
    const Lifetime alive(this);
    const quint64 ticket = beginLoad();
    // Local copies keep both repositories alive while the coroutine is suspended, even if the
    // controller is destroyed meanwhile.
    const std::shared_ptr<SiteRepository> repository = m_repository;
    const std::shared_ptr<CustomerRepository> customerRepository = m_customerRepository;

    // The three results are independent. If the site call succeeds and the customer call throws,
    // sites and failure are both set and customers stays empty: the new sites are shown together
    // with the error. If the site call throws, the customers are not asked for.
    std::optional<QString> failure;
    std::optional<QList<CustomerSite>> sites;
    std::optional<QList<Customer>> customers;
    try {
        QCoro::Task<QList<CustomerSite>> siteCall = repository->getAll();
        sites = co_await std::move(siteCall);
        // An overtaken load leaves without endLoad() and without clearing the noted writes,
        // because both belong to the newer load. With loads 1 and 2 running, a site created
        // meanwhile must still be noted when load 2 finishes.
        if (!alive || !isNewestLoad(ticket))
            co_return;
        QCoro::Task<QList<Customer>> customerCall = customerRepository->getAll();
        customers = co_await std::move(customerCall);
    } catch (...) {
        failure = failureText(std::current_exception());
    }
    // Asked again here because an exception skips the check inside the try block.
    if (!alive || !isNewestLoad(ticket))
        co_return;
    if (sites) {
        // The sites are taken even when the customers failed; those keep the old copy. Folding and
        // sorting 50,000 sites would hold the window up: the index is built on a worker thread.
        QCoro::Task<SiteListIndex> indexing = runInBackground(
            [sites = std::move(*sites), customers = customers.value_or(m_index.customers())] {
                // Both lists were put into the closure on the calling thread, so the worker reads
                // no member of the controller, which may change or be gone while it runs.
                SiteListIndex index;
                index.resetCustomers(customers);
                index.resetSites(sites);
                index.buildAllOrders();
                return index;
            });
        SiteListIndex index = co_await std::move(indexing);
        if (!alive || !isNewestLoad(ticket))
            co_return;
        m_index = std::move(index);
    }
    // Without sites the list held already has what the writes returned.
    if (sites)
        m_writesDuringLoad.applyTo(m_index);
    m_writesDuringLoad.clear();
    // Moving the list out of sites left the optional itself engaged, so has_value() still tells
    // whether sites arrived.
    endLoad(sites.has_value(),
        failure ? std::optional<QString>(u"Tesis verileri yüklenemedi: "_s + *failure)
                : std::nullopt);
}

void SiteController::replaceCustomers(QList<Customer> customers)
{
    if (m_index.resetCustomers(std::move(customers)))
        takeListChange();
}

QCoro::Task<CustomerSite> SiteController::createSite(CustomerSite site)
{
    const Lifetime alive(this);
    const CustomerSite normalized = normalize(site);
    const std::shared_ptr<SiteRepository> repository = m_repository;
    QCoro::Task<CustomerSite> call = sendWrite(repository->create(normalized));
    CustomerSite created = co_await std::move(call);
    if (alive) {
        // The running load may have read the server before this site existed. The append serves
        // the list held now, the note the one that will replace it.
        if (isLoading())
            m_writesDuringLoad.note(created);
        m_index.append(created);
        takeListChange(PageAfter::first);
    }
    // The caller gets the created record even when the controller is gone.
    co_return created;
}

QCoro::Task<CustomerSite> SiteController::updateSite(CustomerSite site)
{
    const Lifetime alive(this);
    const CustomerSite normalized = normalize(site);
    const std::shared_ptr<SiteRepository> repository = m_repository;
    QCoro::Task<CustomerSite> call = sendWrite(repository->update(normalized));
    CustomerSite updated = co_await std::move(call);
    if (alive)
        replaceSite(updated);
    co_return updated;
}

// The shared tail of the four state changes below. It takes the task by value so that the
// coroutine owns it across its suspensions.
QCoro::Task<void> SiteController::change(QCoro::Task<CustomerSite> call)
{
    const Lifetime alive(this);
    QCoro::Task<CustomerSite> sending = sendWrite(std::move(call));
    const CustomerSite changed = co_await std::move(sending);
    if (alive)
        replaceSite(changed);
}

QCoro::Task<void> SiteController::activate(QString id)
{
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
    // Noted before the lookup: a site missing from the list held now, as during the first load,
    // may be in the list that load brings.
    if (isLoading())
        m_writesDuringLoad.note(site);
    const qsizetype position = m_index.positionOf(site.id());
    if (position < 0)
        return;
    m_index.replace(position, site);
    takeListChange();
}

CustomerSite SiteController::normalize(const CustomerSite &site)
{
    // Only the ends are trimmed, so "  Depo  2 " becomes "Depo  2". The id and the customer id are
    // not among the texts changed here.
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
