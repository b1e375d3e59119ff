/*
 * Holds one row per staff role with its wire name and Turkish label; listing, labelling, writing
 * and parsing go through that same table. Reading and writing thus use the same names, and a role
 * survives the round trip.
 */
#include "features/employees/domain/models/employee_role.h"

#include "core/utils/enum_table.h"

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

const EnumTable<EmployeeRole> &roles()
{
    // Created once, on first use, and shared by later calls. The final argument is what an unknown
    // name becomes: "Technician" with a capital T does not match "technician" and reads as viewer.
    static const EnumTable<EmployeeRole> table(
        {
            { EmployeeRole::companyOwner, u"companyOwner"_s, u"Firma Sahibi"_s },
            { EmployeeRole::administrator, u"administrator"_s, u"Yönetici"_s },
            { EmployeeRole::dispatcher, u"dispatcher"_s, u"Servis Koordinatörü"_s },
            { EmployeeRole::teamLeader, u"teamLeader"_s, u"Ekip Lideri"_s },
            { EmployeeRole::technician, u"technician"_s, u"Teknisyen"_s },
            { EmployeeRole::accountant, u"accountant"_s, u"Muhasebe"_s },
            { EmployeeRole::warehouseOfficer, u"warehouseOfficer"_s, u"Depo Sorumlusu"_s },
            { EmployeeRole::viewer, u"viewer"_s, u"İzleyici"_s },
        },
        EmployeeRole::viewer);
    return table;
}

} // namespace

const QList<EmployeeRole> &allEmployeeRoles()
{
    return roles().values();
}

QString employeeRoleLabel(EmployeeRole role)
{
    return roles().label(role);
}

QString employeeRoleName(EmployeeRole role)
{
    return roles().wireName(role);
}

EmployeeRole employeeRoleFromJson(const QString &name)
{
    return roles().fromWireName(name);
}

} // namespace tavrino
