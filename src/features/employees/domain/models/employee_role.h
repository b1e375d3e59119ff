#pragma once

#include <QList>
#include <QString>

namespace tavrino {

// What a staff member does in the company. The order is the order of every list that offers them.
enum class EmployeeRole {
    companyOwner,
    administrator,
    dispatcher,
    teamLeader,
    technician,
    accountant,
    warehouseOfficer,
    viewer
};

const QList<EmployeeRole> &allEmployeeRoles();
// The Turkish display text ("Teknisyen", …).
QString employeeRoleLabel(EmployeeRole role);
// The wire form: the member name ("warehouseOfficer").
QString employeeRoleName(EmployeeRole role);
// The member whose name equals the text exactly; `viewer` for anything else.
EmployeeRole employeeRoleFromJson(const QString &name);

} // namespace tavrino
