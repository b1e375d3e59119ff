#include "features/employees/application/employee_list_index.h"

#include "core/utils/indexed_rows.h"
#include "core/utils/turkish_text.h"

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// Between two texts of a search text, so that no match runs across them: nobody types it.
constexpr QChar kSeparator = QChar(0x1f);

QString searchTextOf(const Employee &e, const QStringList &skillNames, const QStringList &teams)
{
    QString text;
    const auto add = [&text](const QString &part) {
        text += normalizeSearchText(part);
        text += kSeparator;
    };
    add(e.employeeCode());
    add(e.firstName());
    add(e.lastName());
    add(e.fullName());
    add(e.phone());
    add(e.alternativePhone());
    add(e.email());
    add(e.jobTitle());
    add(e.department());
    add(skillNames.join(u", "_s));
    for (const QString &team : teams)
        add(team);
    return text;
}

} // namespace

void EmployeeListIndex::invalidateRecords()
{
    m_searchTexts.reset();
    for (auto &order : m_orders)
        order.reset();
}

void EmployeeListIndex::invalidateNames()
{
    m_searchTexts.reset();
}

bool EmployeeListIndex::passesStatus(const Employee &employee, EmployeeStatusFilter status)
{
    switch (status) {
    case EmployeeStatusFilter::all:
        return !employee.isArchived();
    case EmployeeStatusFilter::active:
        return !employee.isArchived() && employee.isActive();
    case EmployeeStatusFilter::inactive:
        return !employee.isArchived() && !employee.isActive();
    case EmployeeStatusFilter::archived:
        return employee.isArchived();
    }
    return false;
}

const std::vector<QString> &EmployeeListIndex::searchTexts(
    const QList<Employee> &employees, const Names &skillNames, const Names &teamNames) const
{
    if (!m_searchTexts) {
        std::vector<QString> texts;
        texts.reserve(size_t(employees.size()));
        for (const Employee &employee : employees)
            texts.push_back(searchTextOf(employee, skillNames(employee), teamNames(employee)));
        m_searchTexts = std::move(texts);
    }
    return *m_searchTexts;
}

const std::vector<int> &EmployeeListIndex::order(
    const QList<Employee> &employees, EmployeeSortField field) const
{
    std::optional<std::vector<int>> &slot = m_orders[int(field)];
    if (!slot) {
        // The key of each record, folded once; Turkish order compares folded texts by code units.
        std::vector<QString> keys;
        keys.reserve(size_t(employees.size()));
        for (const Employee &e : employees) {
            switch (field) {
            case EmployeeSortField::code:
                keys.push_back(e.employeeCode());
                break;
            case EmployeeSortField::name:
                keys.push_back(normalizeSearchText(e.fullName()));
                break;
            case EmployeeSortField::role:
                keys.push_back(normalizeSearchText(employeeRoleLabel(e.role())));
                break;
            case EmployeeSortField::department:
                keys.push_back(normalizeSearchText(e.department()));
                break;
            case EmployeeSortField::availability:
                keys.push_back(normalizeSearchText(employeeAvailabilityLabel(e.availability())));
                break;
            }
        }
        std::vector<int> positions(keys.size());
        std::iota(positions.begin(), positions.end(), 0);
        std::stable_sort(positions.begin(), positions.end(),
            [&keys](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
        slot = std::move(positions);
    }
    return *slot;
}

std::vector<int> EmployeeListIndex::filter(const QList<Employee> &employees, const Query &query,
    const Names &skillNames, const Names &teamNames) const
{
    const std::vector<QString> *texts
        = query.foldedText.isEmpty() ? nullptr : &searchTexts(employees, skillNames, teamNames);
    std::vector<char> passes(size_t(employees.size()), 0);
    for (qsizetype i = 0; i < employees.size(); ++i) {
        const Employee &e = employees[i];
        const bool pass = (!query.role || e.role() == *query.role)
            && (!query.availability || e.availability() == *query.availability)
            && (!query.teamMembers || query.teamMembers->contains(e.id()))
            && (!query.skillId || e.skillIds().contains(*query.skillId))
            && passesStatus(e, query.status)
            && (!texts || (*texts)[size_t(i)].contains(query.foldedText));
        passes[size_t(i)] = pass ? 1 : 0;
    }
    return indexed_rows::passingInOrder(order(employees, query.sortField), passes, query.ascending);
}

} // namespace tavrino
