#pragma once

#include "features/employees/application/employee_list_options.h"
#include "features/employees/domain/models/employee.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace tavrino {

// What the staff list is searched and sorted by, kept beside the records so that a keystroke
// only scans prepared texts: each record's folded search text (its own texts, its skill names
// and the names of its teams) and one order of all records per sort column. Search texts are
// made again when the records, the skills or the memberships change; orders only when the
// records do.
class EmployeeListIndex {
public:
    // The names that a record's search text holds besides its own texts.
    using Names = std::function<QStringList(const Employee &)>;

    struct Query {
        QString foldedText; // trimmed and folded; empty passes everything
        std::optional<EmployeeRole> role;
        std::optional<EmployeeAvailability> availability;
        std::optional<QSet<QString>> teamMembers; // ids of the chosen team's current members
        std::optional<QString> skillId;
        EmployeeStatusFilter status = EmployeeStatusFilter::all;
        EmployeeSortField sortField = EmployeeSortField::name;
        bool ascending = true;
    };

    // The records changed: every prepared text and order goes.
    void invalidateRecords();
    // Skill or team names changed: the search texts go, the orders stay.
    void invalidateNames();

    // Positions into `employees` of the records that pass, sorted.
    std::vector<int> filter(const QList<Employee> &employees, const Query &query,
        const Names &skillNames, const Names &teamNames) const;

    static bool passesStatus(const Employee &employee, EmployeeStatusFilter status);

private:
    const std::vector<QString> &searchTexts(
        const QList<Employee> &employees, const Names &skillNames, const Names &teamNames) const;
    const std::vector<int> &order(const QList<Employee> &employees, EmployeeSortField field) const;

    mutable std::optional<std::vector<QString>> m_searchTexts;
    mutable std::optional<std::vector<int>> m_orders[5];
};

} // namespace tavrino
