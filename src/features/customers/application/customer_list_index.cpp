/*
 * Reduces each customer to five search texts and one byte of type and state, and answers filtering
 * and sorting from these where it can. The type and state conditions of a filter are tested on
 * that byte alone, through passesStatusFlags, which passesStatus also uses for a single record, so
 * both give the same answer. compare and sortKey cover the same six table columns and have to
 * order them alike, so a change to a column belongs in both.
 */
#include "features/customers/application/customer_list_index.h"

#include "core/utils/turkish_text.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// Positions in the array that searchTexts returns, so both must keep the same order: ContactText
// is 4 and the contact person is the fifth text.
enum SearchField { NameText, CodeText, PhoneText, AlternativePhoneText, ContactText };

// Three bits hold the type's enum value, and the two flags sit above them. An active corporate
// customer is 0x01 | 0x08 = 0x09.
constexpr quint8 kTypeMask = 0x07;
constexpr quint8 kActive = 0x08;
constexpr quint8 kArchived = 0x10;

// Rank of each type by compareTurkish of its label ("Bireysel", "Diğer", "Fabrika", …).
const std::array<int, 6> &typeRanks()
{
    static const std::array<int, 6> ranks = [] {
        QList<CustomerType> types = allCustomerTypes();
        std::stable_sort(types.begin(), types.end(), [](CustomerType a, CustomerType b) {
            return compareTurkish(customerTypeLabel(a), customerTypeLabel(b)) < 0;
        });
        std::array<int, 6> result {};
        // Turns the sorted list round, from the type at a rank to the rank of a type. "Bireysel"
        // sorts first, so result[0], the slot of individual, is 0. The array has one slot for each
        // of the six types, and a further type needs a larger one.
        for (int rank = 0; rank < types.size(); ++rank)
            result[size_t(types[rank])] = rank;
        return result;
    }();
    return ranks;
}

int typeRank(quint8 row)
{
    return typeRanks()[row & kTypeMask];
}

int activeOf(quint8 row)
{
    return (row & kActive) ? 1 : 0;
}

bool passesStatusFlags(quint8 flags, CustomerStatusFilter status)
{
    const bool archived = flags & kArchived;
    const bool active = flags & kActive;
    switch (status) {
    case CustomerStatusFilter::all:
        // Despite its name, all leaves archived customers out; they pass only the archived filter.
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

std::array<QString, CustomerColumns::kSearchFields> CustomerColumns::searchTexts(
    const Customer &customer)
{
    return { customer.name(), customer.customerCode(), customer.phone(),
        customer.alternativePhone(), customer.contactPerson() };
}

CustomerColumns::Row CustomerColumns::rowOf(const Customer &customer)
{
    return quint8(quint8(customer.customerType()) & kTypeMask) | (customer.isActive() ? kActive : 0)
        | (customer.isArchived() ? kArchived : 0);
}

int CustomerColumns::compare(const ListIndex<CustomerColumns> &index, int column, int a, int b)
{
    const FoldedKeys &texts = index.foldedTexts();
    switch (CustomerSortField(column)) {
    case CustomerSortField::code:
        return Customer::compareCodes(index.records()[a], index.records()[b]);
    case CustomerSortField::name:
        return texts.compareField(a, b, NameText);
    case CustomerSortField::type:
        return typeRank(index.row(a)) - typeRank(index.row(b));
    case CustomerSortField::contact:
        return texts.compareField(a, b, ContactText);
    case CustomerSortField::phone:
        return Customer::comparePhones(index.records()[a], index.records()[b]);
    case CustomerSortField::status:
        // Inactive first when ascending; archiving plays no part.
        return activeOf(index.row(a)) - activeOf(index.row(b));
    }
    return 0;
}

SortKey CustomerColumns::sortKey(const ListIndex<CustomerColumns> &index, int column, int row)
{
    switch (CustomerSortField(column)) {
    case CustomerSortField::code:
        return SortKey::ofText(QStringView(index.records()[row].customerCode()));
    case CustomerSortField::name:
        return index.foldedTexts().sortKey(row, NameText);
    case CustomerSortField::type:
        // Ranks run from 0 to 5, so the unsigned cast keeps the order that compare gives.
        return SortKey::ofNumber(quint64(typeRank(index.row(row))));
    case CustomerSortField::contact:
        return index.foldedTexts().sortKey(row, ContactText);
    case CustomerSortField::phone:
        return SortKey::ofText(QStringView(index.records()[row].phone()));
    case CustomerSortField::status:
        return SortKey::ofNumber(quint64(activeOf(index.row(row))));
    }
    return {};
}

bool CustomerListIndex::passesStatus(const Customer &customer, CustomerStatusFilter status)
{
    return passesStatusFlags(CustomerColumns::rowOf(customer), status);
}

std::vector<int> CustomerListIndex::filter(const Query &query) const
{
    const ListQuery list { query.foldedText, int(query.sortField), query.ascending };
    return ListIndex::filter(list, [&query](quint8 row, int) {
        // With type corporate and status active, 0x09 passes, while 0x19 has the right type but
        // fails on its archived bit.
        return (!query.type || (row & kTypeMask) == quint8(*query.type))
            && passesStatusFlags(row, query.status);
    });
}

} // namespace tavrino
