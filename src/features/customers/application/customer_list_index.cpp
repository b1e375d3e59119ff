#include "features/customers/application/customer_list_index.h"

#include "core/utils/turkish_text.h"

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr QChar kSeparator = u'\u0001';

// Rank of each type by compareTurkish of its label ("Bireysel", "Diğer", "Fabrika", …).
const std::array<int, 6> &typeRanks()
{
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

} // namespace

CustomerListIndex::Keys CustomerListIndex::keysOf(const Customer &customer)
{
    Keys keys;
    keys.name = normalizeSearchText(customer.name());
    keys.contact = normalizeSearchText(customer.contactPerson());
    keys.haystack = keys.name + kSeparator + normalizeSearchText(customer.customerCode())
        + kSeparator + normalizeSearchText(customer.phone()) + kSeparator
        + normalizeSearchText(customer.alternativePhone()) + kSeparator + keys.contact;
    return keys;
}

void CustomerListIndex::reset(QList<Customer> customers)
{
    m_customers = std::move(customers);
    m_keys.clear();
    m_keys.reserve(size_t(m_customers.size()));
    for (const Customer &customer : std::as_const(m_customers))
        m_keys.push_back(keysOf(customer));
    invalidateOrders();
}

void CustomerListIndex::append(const Customer &customer)
{
    m_customers.append(customer);
    m_keys.push_back(keysOf(customer));
    invalidateOrders();
}

void CustomerListIndex::replace(qsizetype index, const Customer &customer)
{
    m_customers[index] = customer;
    m_keys[size_t(index)] = keysOf(customer);
    invalidateOrders();
}

void CustomerListIndex::invalidateOrders()
{
    for (auto &order : m_orders)
        order.reset();
}

const std::vector<int> &CustomerListIndex::ascendingOrder(CustomerSortField field) const
{
    std::optional<std::vector<int>> &slot = m_orders[size_t(field)];
    if (slot)
        return *slot;
    std::vector<int> order(size_t(m_customers.size()));
    std::iota(order.begin(), order.end(), 0);
    const auto sortBy = [&order](auto less) { std::stable_sort(order.begin(), order.end(), less); };
    const QList<Customer> &list = m_customers;
    switch (field) {
    case CustomerSortField::code:
        sortBy([&list](int a, int b) { return list[a].customerCode() < list[b].customerCode(); });
        break;
    case CustomerSortField::name:
        sortBy([this](int a, int b) { return m_keys[size_t(a)].name < m_keys[size_t(b)].name; });
        break;
    case CustomerSortField::type: {
        const auto &ranks = typeRanks();
        sortBy([&list, &ranks](int a, int b) {
            return ranks[size_t(list[a].customerType())] < ranks[size_t(list[b].customerType())];
        });
        break;
    }
    case CustomerSortField::contact:
        sortBy(
            [this](int a, int b) { return m_keys[size_t(a)].contact < m_keys[size_t(b)].contact; });
        break;
    case CustomerSortField::phone:
        sortBy([&list](int a, int b) { return list[a].phone() < list[b].phone(); });
        break;
    case CustomerSortField::status:
        // Inactive first when ascending; archiving plays no part.
        sortBy([&list](int a, int b) { return !list[a].isActive() && list[b].isActive(); });
        break;
    }
    slot = std::move(order);
    return *slot;
}

bool CustomerListIndex::passesStatus(const Customer &customer, CustomerStatusFilter status)
{
    switch (status) {
    case CustomerStatusFilter::all:
        return !customer.isArchived();
    case CustomerStatusFilter::active:
        return !customer.isArchived() && customer.isActive();
    case CustomerStatusFilter::inactive:
        return !customer.isArchived() && !customer.isActive();
    case CustomerStatusFilter::archived:
        return customer.isArchived();
    }
    return false;
}

bool CustomerListIndex::matchesText(
    int index, const QString &folded, const QStringMatcher &matcher) const
{
    const Keys &keys = m_keys[size_t(index)];
    if (!folded.contains(kSeparator))
        return matcher.indexIn(keys.haystack) >= 0;
    const Customer &customer = m_customers[index];
    for (const QString *text : { &customer.name(), &customer.customerCode(), &customer.phone(),
             &customer.alternativePhone(), &customer.contactPerson() }) {
        if (normalizeSearchText(*text).contains(folded))
            return true;
    }
    return false;
}

std::vector<int> CustomerListIndex::filter(const Query &query) const
{
    const std::vector<int> &order = ascendingOrder(query.sortField);
    std::vector<int> result;
    result.reserve(order.size());
    // One matcher per keystroke: its skip table is built once, not once per record.
    const QStringMatcher matcher(query.foldedText);
    const auto consider = [&](int index) {
        const Customer &customer = m_customers[index];
        if (query.type && customer.customerType() != *query.type)
            return;
        if (!passesStatus(customer, query.status))
            return;
        if (!query.foldedText.isEmpty() && !matchesText(index, query.foldedText, matcher))
            return;
        result.push_back(index);
    };
    if (query.ascending)
        std::for_each(order.begin(), order.end(), consider);
    else
        std::for_each(order.rbegin(), order.rend(), consider);
    return result;
}

} // namespace tavrino
