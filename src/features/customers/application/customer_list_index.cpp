/*
 * Keeps the customers beside folded text keys, flag bytes and sort orders that all use the same
 * row numbers. Changes go to the list, keys and flags first and to the orders last, because
 * comparing rows reads the other three. filter() tests rows by flags and keys without opening a
 * customer record, then takes those that pass in the order of the chosen column.
 */
#include "features/customers/application/customer_list_index.h"

#include "core/utils/indexed_rows.h"
#include "core/utils/turkish_text.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// Positions of the texts within a row's keys. addKeys() and replace() must list them in this same
// order; KeyCount must stay last.
enum KeyField { NameKey, CodeKey, PhoneKey, AlternativePhoneKey, ContactKey, KeyCount };

// One byte per row: the type in the low three bits, then a bit each for active and archived. An
// active customer of type value 2 gives 0x0A, and 0x1A once archived.
constexpr quint8 kTypeMask = 0x07;
constexpr quint8 kActive = 0x08;
constexpr quint8 kArchived = 0x10;
// One for each CustomerSortField, whose value serves as the column number.
constexpr int kSortColumns = 6;

// Rank of each type by compareTurkish of its label ("Bireysel", "Diğer", "Fabrika", …).
const std::array<int, 6> &typeRanks()
{
    // Worked out once, then indexed by type value: if value 3 sorts first, result[3] is 0. Type
    // values must stay within 0 to 5 to fit the array.
    static const std::array<int, 6> ranks = [] {
        QList<CustomerType> types = allCustomerTypes();
        std::stable_sort(types.begin(), types.end(), [](CustomerType a, CustomerType b) {
            return compareTurkish(customerTypeLabel(a), customerTypeLabel(b)) < 0;
        });
        std::array<int, 6> result {};
        for (int rank = 0; rank < types.size(); ++rank)
            result[size_t(types[rank])] = rank;
        return result;
    }();
    return ranks;
}

// Archived outranks active: a customer with both flags shows only under the archived filter, and
// "all" means all that are not archived.
bool passesStatusFlags(quint8 flags, CustomerStatusFilter status)
{
    const bool archived = flags & kArchived;
    const bool active = flags & kActive;
    switch (status) {
    case CustomerStatusFilter::all:
        return !archived;
    case CustomerStatusFilter::active:
        return !archived && active;
    case CustomerStatusFilter::inactive:
        return !archived && !active;
    case CustomerStatusFilter::archived:
        return archived;
    }
    return false;
}

} // namespace

CustomerListIndex::CustomerListIndex()
    : m_keys(KeyCount)
    , m_orders(kSortColumns)
{
}

CustomerListIndex::CustomerListIndex(QList<Customer> customers)
    : CustomerListIndex()
{
    m_customers = std::move(customers);
    // Folding never lengthens these texts: the lengths of a sample of rows and the separators,
    // with an eighth more for longer rows later on, size the buffer (it grows if that is not
    // enough, and is trimmed at the end).
    const qsizetype sample = std::min<qsizetype>(m_customers.size(), 256);
    qsizetype characters = 0;
    for (qsizetype i = 0; i < sample; ++i) {
        const Customer &customer = m_customers[i];
        // KeyCount - 1 stands for the four separators between a row's five texts.
        characters += customer.name().size() + customer.customerCode().size()
            + customer.phone().size() + customer.alternativePhone().size()
            + customer.contactPerson().size() + KeyCount - 1;
    }
    // The average per row plus an eighth, rounded up: 2 rows with 81 characters give 91, then (91
    // + 1) / 2 = 46. An empty list passes 0 and avoids dividing by zero.
    m_keys.reserve(m_customers.size(), sample > 0 ? (characters * 9 / 8 + sample - 1) / sample : 0);
    m_flags.reserve(size_t(m_customers.size()));
    for (const Customer &customer : std::as_const(m_customers))
        addKeys(customer);
    m_keys.squeeze();
}

quint8 CustomerListIndex::flagsOf(const Customer &customer)
{
    // A type value above 7 would lose its high bits to the mask.
    return quint8(quint8(customer.customerType()) & kTypeMask) | (customer.isActive() ? kActive : 0)
        | (customer.isArchived() ? kArchived : 0);
}

void CustomerListIndex::addKeys(const Customer &customer)
{
    m_keys.append({ customer.name(), customer.customerCode(), customer.phone(),
        customer.alternativePhone(), customer.contactPerson() });
    m_flags.push_back(flagsOf(customer));
}

void CustomerListIndex::buildAllOrders()
{
    // Called by the controller's load() in the background, so the first click on a column need not
    // wait for sorting.
    m_orders.buildAll(int(m_customers.size()), comparison(), keys());
}

void CustomerListIndex::append(const Customer &customer)
{
    m_customers.append(customer);
    addKeys(customer);
    // Comes last, since placing the new row compares its record, keys and flags with those of
    // other rows.
    m_orders.rowAppended(int(m_customers.size() - 1), comparison());
}

void CustomerListIndex::replace(qsizetype index, const Customer &customer)
{
    // The record keeps its row number, so the entries of other rows stay valid.
    m_customers[index] = customer;
    m_keys.replace(index,
        { customer.name(), customer.customerCode(), customer.phone(), customer.alternativePhone(),
            customer.contactPerson() });
    m_flags[size_t(index)] = flagsOf(customer);
    m_orders.rowChanged(int(index), comparison());
}

// Negative, zero or positive, as row a sorts before, level with or after row b, always ascending.
// Rank differences are small and cannot overflow.
int CustomerListIndex::compare(int column, int a, int b) const
{
    const auto byRank = [this](int row) { return typeRanks()[m_flags[size_t(row)] & kTypeMask]; };
    const auto isActive = [this](int row) { return (m_flags[size_t(row)] & kActive) ? 1 : 0; };
    switch (CustomerSortField(column)) {
    case CustomerSortField::code:
        return Customer::compareCodes(m_customers[a], m_customers[b]);
    case CustomerSortField::name:
        return m_keys.compareField(a, b, NameKey);
    case CustomerSortField::type:
        return byRank(a) - byRank(b);
    case CustomerSortField::contact:
        return m_keys.compareField(a, b, ContactKey);
    case CustomerSortField::phone:
        return Customer::comparePhones(m_customers[a], m_customers[b]);
    case CustomerSortField::status:
        // Inactive first when ascending; archiving plays no part.
        return isActive(a) - isActive(b);
    }
    return 0;
}

// Mirrors compare() column by column, so a change to how a column sorts must be made in both.
SortKey CustomerListIndex::sortKey(int column, int row) const
{
    switch (CustomerSortField(column)) {
    case CustomerSortField::code:
        return SortKey::ofText(QStringView(m_customers[row].customerCode()));
    case CustomerSortField::name:
        return m_keys.sortKey(row, NameKey);
    case CustomerSortField::type:
        return SortKey::ofNumber(quint64(typeRanks()[m_flags[size_t(row)] & kTypeMask]));
    case CustomerSortField::contact:
        return m_keys.sortKey(row, ContactKey);
    case CustomerSortField::phone:
        return SortKey::ofText(QStringView(m_customers[row].phone()));
    case CustomerSortField::status:
        return SortKey::ofNumber((m_flags[size_t(row)] & kActive) ? 1 : 0);
    }
    return {};
}

bool CustomerListIndex::passesStatus(const Customer &customer, CustomerStatusFilter status)
{
    // Shares the flag test with filter(), so a single record and the list cannot disagree.
    return passesStatusFlags(flagsOf(customer), status);
}

std::vector<int> CustomerListIndex::filter(const Query &query) const
{
    const std::vector<int> &order
        = m_orders.order(int(query.sortField), int(m_customers.size()), comparison(), keys());
    // Rows are tested in list order, which walks the folded texts front to back, and only then
    // taken in display order.
    const FoldedKeys::Query text(query.foldedText);
    std::vector<char> passes(order.size());
    for (size_t row = 0; row < passes.size(); ++row) {
        const quint8 flags = m_flags[row];
        // The cheap flag tests run first, and the text is searched only in rows that pass them. No
        // type in the query lets each type through.
        passes[row] = (!query.type || (flags & kTypeMask) == quint8(*query.type))
            && passesStatusFlags(flags, query.status) && m_keys.matches(qsizetype(row), text);
    }
    // With order {2, 0, 1} and rows 0 and 2 passing, ascending gives 2, 0.
    return indexed_rows::passingInOrder(order, passes, query.ascending);
}

} // namespace tavrino
