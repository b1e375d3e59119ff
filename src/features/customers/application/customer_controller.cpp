/*
 * Keeps the customer list in memory and changes it through a repository. A load fetches the
 * records, builds a sorted index off to the side and swaps it in whole; searches, filters, pages
 * and lookups then read that index. Writes are trimmed and validated first where they carry a
 * whole customer, then sent, and the repository's answer is put into the index. Since a write can
 * finish while a load is still running, its result is also noted and applied again to the freshly
 * loaded index.
 */
#include "features/customers/application/customer_controller.h"

#include "core/utils/background.h"
#include "core/utils/coroutines.h"
#include "core/utils/heap_release.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace tavrino {

CustomerController::CustomerController(
    std::shared_ptr<CustomerRepository> repository, QObject *parent)
    : PagedListController(CustomerSortField::name, parent)
    , m_repository(std::move(repository))
{
}

CustomerController::~CustomerController() = default;

QList<Customer> CustomerController::customers() const
{
    return m_index.customers();
}

std::vector<quint32> CustomerController::customerIdHashes() const
{
    return m_index.idHashes();
}

// The position lookup gives a negative number for an unknown id, which becomes an empty optional
// here. The caller gets a copy, so it stays usable after the index is replaced.
std::optional<Customer> CustomerController::customerById(const QString &id) const
{
    const qsizetype position = m_index.positionOf(id);
    if (position < 0)
        return std::nullopt;
    return m_index.customers()[position];
}

// Gathers the base class's current search, filters and sorting into one query, so the index does
// both the selecting and the ordering.
std::vector<int> CustomerController::queryRows() const
{
    CustomerListIndex::Query query;
    query.foldedText = foldedSearchText();
    query.type = filters().type;
    query.status = filters().status;
    query.sortField = sortField();
    query.ascending = sortAscending();
    return m_index.filter(query);
}

QList<Customer> CustomerController::filteredCustomers() const
{
    return pickRows(m_index.customers());
}

QList<Customer> CustomerController::currentPageCustomers() const
{
    return pickPage(m_index.customers());
}

// Archived customers count nowhere, not even in the total. One active corporate, one inactive
// individual and one archived customer give total 2, active 1, corporate 1, individual 1. Search
// and filters have no influence, as the whole index is walked.
CustomerSummary CustomerController::computeSummary() const
{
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
}

void CustomerController::setTypeFilter(std::optional<CustomerType> type)
{
    changeFilters([type](CustomerListFilters &filters) { filters.type = type; });
}

void CustomerController::setStatusFilter(CustomerStatusFilter filter)
{
    changeFilters([filter](CustomerListFilters &filters) { filters.status = filter; });
}

// The coroutines below follow core/utils/coroutines.h: named awaited calls, and a Lifetime asked
// after every co_await.
QCoro::Task<void> CustomerController::load()
{
    const Lifetime alive(this);
    const quint64 ticket = beginLoad();
    // A local share keeps the repository alive while this coroutine is suspended, even if the
    // controller is destroyed meanwhile.
    const std::shared_ptr<CustomerRepository> repository = m_repository;

    std::optional<QList<Customer>> loaded;
    QString failure;
    try {
        QCoro::Task<QList<Customer>> call = repository->getAll();
        loaded = co_await std::move(call);
    } catch (...) {
        failure = failureText(std::current_exception());
    }
    // The lifetime is tested first because the ticket check reads members. A load overtaken by a
    // newer one leaves without touching the noted writes, which the newer load still needs.
    if (!alive || !isNewestLoad(ticket))
        co_return;
    if (!loaded) {
        m_writesDuringLoad.clear(); // the list held already has them
        endLoad(false, u"Müşteriler yüklenemedi: "_s + failure);
        co_return;
    }
    // Folding and sorting 100,000 records would hold the window up for half a second; the texts
    // are folded in parts and the columns sorted side by side, as the list counts as loaded only
    // once they are.
    QCoro::Task<CustomerListIndex> indexing = runInBackground([customers = std::move(*loaded)] {
        // Works on its own copy of the records and a local index, so the controller's index can go
        // on being read and changed in the meantime.
        CustomerListIndex index;
        index.resetInParallel(customers);
        index.buildAllOrdersInParallel();
        return index;
    });
    CustomerListIndex index = co_await std::move(indexing);
    // Asked again because the indexing was a second suspension, during which the controller may
    // have gone or a newer load begun.
    if (!alive || !isNewestLoad(ticket))
        co_return;
    m_index = std::move(index);
    // The fetched records may predate writes that finished during the load; without this step the
    // swap above would undo them on screen.
    m_writesDuringLoad.applyTo(m_index);
    endLoad(true, std::nullopt);
    releaseFreedHeapSoon();
}

QCoro::Task<Customer> CustomerController::createCustomer(Customer customer)
{
    const Lifetime alive(this);
    const Customer normalized = normalize(customer);
    if (CustomerFieldErrors errors = validate(normalized); !errors.isEmpty())
        throw CustomerValidationException(std::move(errors));
    const std::shared_ptr<CustomerRepository> repository = m_repository;
    QCoro::Task<Customer> call = sendWrite(repository->create(normalized));
    Customer created = co_await std::move(call);
    if (alive) {
        // Noted as well as appended: the append updates the list held now, which the running load
        // is about to replace.
        if (isLoading())
            m_writesDuringLoad.note(created);
        m_index.append(created);
        takeListChange(PageAfter::first);
    }
    co_return created;
}

QCoro::Task<Customer> CustomerController::updateCustomer(Customer customer)
{
    const Lifetime alive(this);
    const Customer normalized = normalize(customer);
    if (CustomerFieldErrors errors = validate(normalized); !errors.isEmpty())
        throw CustomerValidationException(std::move(errors));
    // Compares against the held list only, skipping the customer itself by id so that saving with
    // an unchanged code passes. A match throws before the repository is called.
    for (const Customer &other : m_index.customers()) {
        if (other.id() != normalized.id() && other.customerCode() == normalized.customerCode())
            throw CustomerCodeConflictException(normalized.customerCode());
    }
    const std::shared_ptr<CustomerRepository> repository = m_repository;
    QCoro::Task<Customer> call = sendWrite(repository->update(normalized));
    Customer updated = co_await std::move(call);
    if (alive)
        replaceCustomer(updated);
    co_return updated;
}

// Shared tail of the calls that send only an id: awaits the answer and puts the returned customer
// into the index. A failure leaves the index as it was and reaches whoever awaits the task.
QCoro::Task<void> CustomerController::change(QCoro::Task<Customer> call)
{
    const Lifetime alive(this);
    QCoro::Task<Customer> sending = sendWrite(std::move(call));
    const Customer changed = co_await std::move(sending);
    if (alive)
        replaceCustomer(changed);
}

QCoro::Task<void> CustomerController::setActive(QString id, bool isActive)
{
    QCoro::Task<Customer> call = m_repository->setActive(std::move(id), isActive);
    return change(std::move(call));
}

QCoro::Task<void> CustomerController::archive(QString id)
{
    QCoro::Task<Customer> call = m_repository->archive(std::move(id));
    return change(std::move(call));
}

QCoro::Task<void> CustomerController::restore(QString id)
{
    QCoro::Task<Customer> call = m_repository->restore(std::move(id));
    return change(std::move(call));
}

void CustomerController::replaceCustomer(const Customer &customer)
{
    if (isLoading())
        m_writesDuringLoad.note(customer);
    // A customer missing from the held list is not added here; if a load is running, the note
    // above still carries it into the new index.
    const qsizetype position = m_index.positionOf(customer.id());
    if (position < 0)
        return;
    m_index.replace(position, customer);
    takeListChange();
}

// Runs before validation, so a name made only of spaces becomes empty and is refused. The customer
// code is not among the trimmed fields, so the conflict check compares it as given.
Customer CustomerController::normalize(const Customer &customer)
{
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
    qsizetype digits = 0;
    for (const QChar c : phone)
        digits += (c >= u'0' && c <= u'9') ? 1 : 0;
    // The shape alone would accept "()", so the digits are counted apart from the punctuation: "+1
    // (23) 45-67" has 7 and passes, "123-456" has 6 and fails.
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

// Collects every failing field instead of stopping at the first. Expects a normalized customer,
// since a surrounding space would make an otherwise good e-mail fail.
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
