/*
 * Tells the generic list index how to read a staff record: which texts to search, which small
 * values to keep for filtering, and how each column sorts. Text columns sort by folded texts,
 * named by their place in searchTexts(), or by the plain code; role and availability sort by ranks
 * taken from their labels. compare() and sortKey() describe the same order in two forms, so a
 * change to a column belongs in both.
 */
#include "features/employees/application/employee_list_index.h"

#include "core/utils/turkish_text.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// Places in the array from searchTexts(), counted from 0; the two must be changed together.
// Department is the ninth text, hence 8.
enum SearchField { CodeText, FirstText, LastText, FullNameText, DepartmentText = 8 };

// Rank of each member by compareTurkish of its label, so that a sort compares numbers.
template <typename E> std::vector<int> labelRanks(const QList<E> &members, QString (*label)(E))
{
    QList<E> sorted = members;
    std::stable_sort(sorted.begin(), sorted.end(),
        [label](E a, E b) { return compareTurkish(label(a), label(b)) < 0; });
    // Indexed by the enum's value, so `members` must hold every value, numbered from 0 without
    // gaps. If values 0, 1, 2 sort by label as 2, 0, 1, the ranks become {1, 2, 0}.
    std::vector<int> ranks(size_t(members.size()));
    for (qsizetype rank = 0; rank < sorted.size(); ++rank)
        ranks[size_t(sorted[rank])] = int(rank);
    return ranks;
}

// Ranked once, on first use. The language makes that first use safe across threads, which counts
// because load() builds the orders on a worker.
int roleRank(EmployeeRole role)
{
    static const std::vector<int> ranks = labelRanks(allEmployeeRoles(), &employeeRoleLabel);
    return ranks[size_t(role)];
}

int availabilityRank(EmployeeAvailability availability)
{
    static const std::vector<int> ranks
        = labelRanks(allEmployeeAvailabilities(), &employeeAvailabilityLabel);
    return ranks[size_t(availability)];
}

} // namespace

std::array<QString, EmployeeColumns::kSearchFields> EmployeeColumns::searchTexts(const Employee &e)
{
    return { e.employeeCode(), e.firstName(), e.lastName(), e.fullName(), e.phone(),
        e.alternativePhone(), e.email(), e.jobTitle(), e.department() };
}

// Filled by position: active comes before archived in Row, and swapping the two would still
// compile.
EmployeeColumns::Row EmployeeColumns::rowOf(const Employee &e)
{
    return { e.role(), e.availability(), e.isActive(), e.isArchived() };
}

int EmployeeColumns::compare(const ListIndex<EmployeeColumns> &index, int column, int a, int b)
{
    switch (EmployeeSortField(column)) {
    case EmployeeSortField::code:
        // Character codes, no folding: "PER-10" before "PER-9".
        return index.records()[a].employeeCode().compare(index.records()[b].employeeCode());
    case EmployeeSortField::name:
        return index.foldedTexts().compareField(a, b, FullNameText);
    case EmployeeSortField::role:
        return roleRank(index.row(a).role) - roleRank(index.row(b).role);
    case EmployeeSortField::department:
        return index.foldedTexts().compareField(a, b, DepartmentText);
    case EmployeeSortField::availability:
        return availabilityRank(index.row(a).availability)
            - availabilityRank(index.row(b).availability);
    }
    return 0;
}

SortKey EmployeeColumns::sortKey(const ListIndex<EmployeeColumns> &index, int column, int row)
{
    switch (EmployeeSortField(column)) {
    case EmployeeSortField::code:
        return SortKey::ofText(QStringView(index.records()[row].employeeCode()));
    case EmployeeSortField::name:
        return index.foldedTexts().sortKey(row, FullNameText);
    case EmployeeSortField::role:
        // Ranks start at 0, so the unsigned conversion keeps their order.
        return SortKey::ofNumber(quint64(roleRank(index.row(row).role)));
    case EmployeeSortField::department:
        return index.foldedTexts().sortKey(row, DepartmentText);
    case EmployeeSortField::availability:
        return SortKey::ofNumber(quint64(availabilityRank(index.row(row).availability)));
    }
    return {};
}

// The archived state outranks the active one: a record that is both active and archived passes
// only the `archived` filter.
bool EmployeeListIndex::passesStatus(const EmployeeColumns::Row &row, EmployeeStatusFilter status)
{
    switch (status) {
    case EmployeeStatusFilter::all:
        return !row.archived;
    case EmployeeStatusFilter::active:
        return !row.archived && row.active;
    case EmployeeStatusFilter::inactive:
        return !row.archived && !row.active;
    case EmployeeStatusFilter::archived:
        return row.archived;
    }
    return false;
}

} // namespace tavrino
