#pragma once

#include "features/employees/domain/models/employee_availability.h"
#include "features/employees/domain/models/employee_role.h"

#include <QString>

#include <optional>

namespace tavrino {

// Which records the staff list shows by their state. `all` hides archived records.
enum class EmployeeStatusFilter { all, active, inactive, archived };

enum class EmployeeSortField { code, name, role, department, availability };

// The staff list's filters; none set shows every record the state filter lets through.
struct EmployeeFilters {
    std::optional<EmployeeRole> role;
    std::optional<EmployeeAvailability> availability;
    std::optional<QString> teamId;
    std::optional<QString> skillId;
    EmployeeStatusFilter status = EmployeeStatusFilter::all;
};

// The staff figures.
struct EmployeeSummary {
    int total = 0; // not archived
    int active = 0; // not archived and active
    int technicians = 0; // not archived, role technician
    int availableTechnicians = 0; // of those, active and available
    int activeTeams = 0; // the team controller's open teams
    friend bool operator==(const EmployeeSummary &, const EmployeeSummary &) = default;
};

} // namespace tavrino
