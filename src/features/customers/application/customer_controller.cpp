/*
 * Holds the customer list in an index and derives from it the filtered rows, the current page and
 * the summary. A new filter, sort or list drops the cached rows, and the next read rebuilds them.
 * The coroutines call the repository and touch members after a co_await only while their Lifetime
 * holds. load() swaps in a whole new index, whereas the other operations patch in the one record
 * the repository returned.
 */
#include "features/customers/application/customer_controller.h"

#include "core/utils/background.h"
#include "core/utils/coroutines.h"
#include "core/utils/heap_release.h"
#include "core/utils/indexed_rows.h"
#include "core/utils/turkish_text.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace tavrino {

CustomerController::CustomerController(
    std::shared_ptr<CustomerRepository> repository, QObject *parent)
    : QObject(parent)
    , m_repository(std::move(repository))
{
}

CustomerController::~CustomerController() = default;

QList<Customer> CustomerController::customers() const
{
    return m_index.customers();
}

std::optional<Customer> CustomerController::customerById(const QString &id) const
{
    for (const Customer &customer : m_index.customers()) {
        if (customer.hasId(id))
            return customer;
    }
    return std::nullopt;
}

const std::vector<int> &CustomerController::filteredIndexes() const
{
    // Holds row positions in display order, not customers. Page and page size are not part of the
    // query, so turning pages reuses the same result.
    return m_filtered.get([this] {
        CustomerListIndex::Query query;
        query.foldedText = normalizeSearchText(m_searchQuery.trimmed());
        query.type = m_typeFilter;
        query.status = m_statusFilter;
        query.sortField = m_sortField;
        query.ascending = m_sortAscending;
        return m_index.filter(query);
    });
}

void CustomerController::invalidateFilter()
{
    m_filtered.reset();
}

void CustomerController::listChanged()
{
    m_filtered.reset();
    m_summary.reset();
}

QList<Customer> CustomerController::filteredCustomers() const
{
    return indexed_rows::pick(m_index.customers(), filteredIndexes());
}

qsizetype CustomerController::filteredCount() const
{
    return qsizetype(filteredIndexes().size());
}

int CustomerController::pageCount() const
{
    return paging::pageCount(filteredCount(), m_pageSize);
}

QList<Customer> CustomerController::currentPageCustomers() const
{
    return indexed_rows::pickPage(m_index.customers(), filteredIndexes(), m_page, m_pageSize);
}

CustomerSummary CustomerController::summary() const
{
    // Archived customers count nowhere. An active corporate, an inactive individual and an
    // archived customer give total 2, active 1, corporate 1, individual 1. Corporate and
    // individual need not add up to the total, since there are other types.
    return m_summary.get([this] {
        CustomerSummary summary;
        for (const Customer &customer : m_index.customers()) {
            if (customer.isArchived())
                continue;
            ++summary.total;
            summary.active += customer.isActive() ? 1 : 0;
            summary.corporate += customer.customerType() == CustomerType::corporate ? 1 : 0;
            summary.individual += customer.customerType() == CustomerType::individual ? 1 : 0;
        }
        return summary;
    });
}

void CustomerController::notify()
{
    if (!m_disposed)
        Q_EMIT changed();
}

void CustomerController::clampPage()
{
    // pageCount() reads the filtered rows, so stale ones must be dropped before this call. When
    // the only row of the last page leaves the filter, the page steps back to the one before.
    m_page = paging::clampPage(m_page, pageCount());
}

void CustomerController::setSearchQuery(const QString &text)
{
    m_searchQuery = text;
    m_page = 0;
    invalidateFilter();
    notify();
}

void CustomerController::setTypeFilter(std::optional<CustomerType> type)
{
    m_typeFilter = type;
    m_page = 0;
    invalidateFilter();
    notify();
}

void CustomerController::setStatusFilter(CustomerStatusFilter filter)
{
    m_statusFilter = filter;
    m_page = 0;
    invalidateFilter();
    notify();
}

void CustomerController::sortBy(CustomerSortField field)
{
    // The rows are cached in display order, so a change of direction alone also needs them
    // rebuilt.
    paging::toggleSort(m_sortField, m_sortAscending, field);
    invalidateFilter();
    notify();
}

void CustomerController::setPage(int page)
{
    m_page = paging::clampPage(page, pageCount());
    notify();
}

bool CustomerController::setPageSize(int size)
{
    // The filtered rows do not depend on the page size, so the cache stays.
    if (!paging::choosePageSize(size, m_pageSize, m_page))
        return false;
    notify();
    return true;
}

// The coroutines below follow core/utils/coroutines.h: named awaited calls, and a Lifetime asked
// after every co_await.
QCoro::Task<void> CustomerController::load()
{
    const Lifetime alive(this);
    // Taken before the first co_await, so that a load started later makes this one stale.
    const quint64 ticket = m_loads.begin();
    // The coroutine's own share keeps the repository alive if the controller is destroyed during
    // the call.
    const std::shared_ptr<CustomerRepository> repository = m_repository;
    m_loading = true;
    m_errorMessage.reset();
    notify();

    std::optional<QList<Customer>> loaded;
    QString failure;
    try {
        QCoro::Task<QList<Customer>> call = repository->getAll();
        loaded = co_await std::move(call);
    } catch (...) {
        failure = failureText(std::current_exception());
    }
    // A stale load leaves m_loading alone: the newer load set it and will clear it.
    if (!alive || !m_loads.isNewest(ticket))
        co_return;
    // The work uses only the captured list and no member of the controller, which may change or be
    // destroyed meanwhile.
    if (loaded) {
        // Folding and sorting 100,000 records would hold the window up for half a second.
        QCoro::Task<CustomerListIndex> indexing = runInBackground([customers = std::move(*loaded)] {
            CustomerListIndex index(customers);
            index.buildAllOrders();
            return index;
        });
        CustomerListIndex index = co_await std::move(indexing);
        // Asked again, because a newer load may have begun, or the controller gone, while the
        // index was being built.
        if (!alive || !m_loads.isNewest(ticket))
            co_return;
        m_index = std::move(index);
        // Must come before clampPage(), which would otherwise count pages from the rows of the old
        // list.
        listChanged();
        clampPage();
        releaseFreedHeapSoon();
    } else {
        // The index is not touched here, so the customers of an earlier load stay on view beside
        // the message.
        m_errorMessage = u"Müşteriler yüklenemedi: "_s + failure;
    }
    m_loading = false;
    notify();
}

QCoro::Task<Customer> CustomerController::createCustomer(Customer customer)
{
    const Lifetime alive(this);
    // Trimming comes first so that a name of blanks only becomes empty and fails validation. The
    // exception leaves before the repository is called.
    const Customer normalized = normalize(customer);
    if (CustomerFieldErrors errors = validate(normalized); !errors.isEmpty())
        throw CustomerValidationException(std::move(errors));
    const std::shared_ptr<CustomerRepository> repository = m_repository;
    QCoro::Task<Customer> call = repository->create(normalized);
    Customer created = co_await std::move(call);
    if (alive) {
        // The list takes the repository's record, not the one sent.
        m_index.append(created);
        listChanged();
        m_page = 0;
        notify();
    }
    // The result lives in the coroutine, so the caller gets it even when the controller is gone.
    co_return created;
}

QCoro::Task<Customer> CustomerController::updateCustomer(Customer customer)
{
    const Lifetime alive(this);
    const Customer normalized = normalize(customer);
    if (CustomerFieldErrors errors = validate(normalized); !errors.isEmpty())
        throw CustomerValidationException(std::move(errors));
    // Compares against the loaded list, archived customers included. The record's own id is
    // skipped, or saving it with an unchanged code would conflict with itself.
    for (const Customer &other : m_index.customers()) {
        if (other.id() != normalized.id() && other.customerCode() == normalized.customerCode())
            throw CustomerCodeConflictException(normalized.customerCode());
    }
    const std::shared_ptr<CustomerRepository> repository = m_repository;
    QCoro::Task<Customer> call = repository->update(normalized);
    Customer updated = co_await std::move(call);
    if (alive)
        replaceCustomer(updated);
    co_return updated;
}

QCoro::Task<void> CustomerController::setActive(QString id, bool isActive)
{
    const Lifetime alive(this);
    const std::shared_ptr<CustomerRepository> repository = m_repository;
    // The id is a by-value parameter, so it lives as long as the coroutine. If the call throws,
    // replaceCustomer() is not reached and the list stays unchanged.
    QCoro::Task<Customer> call = repository->setActive(id, isActive);
    const Customer changed = co_await std::move(call);
    if (alive)
        replaceCustomer(changed);
}

QCoro::Task<void> CustomerController::archive(QString id)
{
    const Lifetime alive(this);
    const std::shared_ptr<CustomerRepository> repository = m_repository;
    // The archived record stays in the index with its new state; the filter and the summary then
    // leave it out, which may shorten the page count.
    QCoro::Task<Customer> call = repository->archive(id);
    const Customer changed = co_await std::move(call);
    if (alive)
        replaceCustomer(changed);
}

QCoro::Task<void> CustomerController::restore(QString id)
{
    const Lifetime alive(this);
    const std::shared_ptr<CustomerRepository> repository = m_repository;
    // Restoring swaps the record in the same way, so it returns to the filtered rows and the
    // summary without a reload.
    QCoro::Task<Customer> call = repository->restore(id);
    const Customer changed = co_await std::move(call);
    if (alive)
        replaceCustomer(changed);
}

void CustomerController::replaceCustomer(const Customer &customer)
{
    // The position is looked up after the await, because a load may have replaced the list in the
    // meantime.
    const qsizetype position = indexed_rows::positionOfId(m_index.customers(), customer.id());
    if (position < 0)
        return;
    m_index.replace(position, customer);
    listChanged();
    // The new values may no longer pass the filter, leaving fewer pages than before.
    clampPage();
    notify();
}

void CustomerController::dispose()
{
    // Only silences notify(); answers that arrive later still update the index.
    m_disposed = true;
}

Customer CustomerController::normalize(const Customer &customer)
{
    // The customer code is not among the trimmed texts, so updateCustomer() compares codes exactly
    // as given.
    return customer.copyWith({ .name = customer.name().trimmed(),
        .contactPerson = customer.contactPerson().trimmed(),
        .phone = customer.phone().trimmed(),
        .alternativePhone = customer.alternativePhone().trimmed(),
        .email = customer.email().trimmed(),
        .taxOffice = customer.taxOffice().trimmed(),
        .taxNumber = customer.taxNumber().trimmed(),
        .billingAddress = customer.billingAddress().trimmed(),
        .notes = customer.notes().trimmed() });
}

bool CustomerController::isValidPhone(const QString &phone)
{
    if (phone.isEmpty())
        return true;
    // Anchored: a plain "$" would also match before a final line break.
    static const QRegularExpression shape(
        QRegularExpression::anchoredPattern(uR"(\+?[0-9\s().-]+)"_s),
        QRegularExpression::UseUnicodePropertiesOption);
    if (!shape.match(phone).hasMatch())
        return false;
    // The pattern alone would accept "(-) 12", so the digits are counted as well. "+90 212 555 01
    // 02" has 12 and passes; "555 01" has 5 and is refused.
    qsizetype digits = 0;
    for (const QChar c : phone)
        digits += (c >= u'0' && c <= u'9') ? 1 : 0;
    return digits >= 7 && digits <= 15;
}

bool CustomerController::isValidEmail(const QString &email)
{
    if (email.isEmpty())
        return true;
    static const QRegularExpression shape(
        QRegularExpression::anchoredPattern(uR"([^@\s]+@[^@\s]+\.[^@\s]+)"_s),
        QRegularExpression::UseUnicodePropertiesOption);
    return shape.match(email).hasMatch();
}

// Expects a normalized record: a phone of a single blank is not empty and would be refused.
// Checking does not stop at the first error, so a form can show them together.
CustomerFieldErrors CustomerController::validate(const Customer &customer)
{
    CustomerFieldErrors errors;
    const QString phoneMessage = u"Geçerli bir telefon numarası girin."_s;
    if (customer.name().isEmpty())
        errors.set(u"name"_s, u"Müşteri adı zorunludur."_s);
    if (!isValidPhone(customer.phone()))
        errors.set(u"phone"_s, phoneMessage);
    if (!isValidPhone(customer.alternativePhone()))
        errors.set(u"alternativePhone"_s, phoneMessage);
    if (!isValidEmail(customer.email()))
        errors.set(u"email"_s, u"Geçerli bir e-posta adresi girin."_s);
    return errors;
}

} // namespace tavrino
