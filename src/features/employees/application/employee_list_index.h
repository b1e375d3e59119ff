#pragma once

#include "core/utils/list_index.h"
#include "features/employees/application/employee_list_options.h"
#include "features/employees/domain/models/employee.h"

#include <QList>
#include <QString>

#include <array>

namespace tavrino {

// The staff list as its index sees it: the nine own texts that the search reads, the role,
// availability and state of each record, and the five sort columns of the staff table. Skill and
// team names are linked data: the controller matches them beside the index.
struct EmployeeColumns {
    using Record = Employee;
    struct Row {
        EmployeeRole role = EmployeeRole::viewer;
        EmployeeAvailability availability = EmployeeAvailability::unavailable;
        bool active = true;
        bool archived = false;
    };
    // code, first name, last name, full name, phone, alternative phone, e-mail, job title,
    // department
    static constexpr int kSearchFields = 9;
    static constexpr int kSortColumns = 5;

    static std::array<QString, kSearchFields> searchTexts(const Employee &employee);
    static Row rowOf(const Employee &employee);
    static int compare(const ListIndex<EmployeeColumns> &index, int column, int a, int b);
    static SortKey sortKey(const ListIndex<EmployeeColumns> &index, int column, int row);
};

class EmployeeListIndex : public ListIndex<EmployeeColumns> {
public:
    EmployeeListIndex() = default;
    explicit EmployeeListIndex(QList<Employee> employees)
        : ListIndex(std::move(employees))
    {
    }

    static bool passesStatus(const EmployeeColumns::Row &row, EmployeeStatusFilter status);
};

} // namespace tavrino
