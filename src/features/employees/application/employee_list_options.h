#pragma once

namespace tavrino {

// Which records the staff list shows by their state. `all` hides archived records.
enum class EmployeeStatusFilter { all, active, inactive, archived };

enum class EmployeeSortField { code, name, role, department, availability };

// The staff figures, counted on each read.
struct EmployeeSummary {
    int total = 0; // not archived
    int active = 0; // not archived and active
    int technicians = 0; // not archived, role technician
    int availableTechnicians = 0; // of those, active and available
    int activeTeams = 0; // the team controller's open teams
    friend bool operator==(const EmployeeSummary &, const EmployeeSummary &) = default;
};

} // namespace tavrino
