/*
 * Keeps the wire name and Turkish label of each availability together in one table, which the
 * list, both text lookups and the parser read. A change to a row therefore reaches all of them at
 * once.
 */
#include "features/employees/domain/models/employee_availability.h"

#include "core/utils/enum_table.h"

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

const EnumTable<EmployeeAvailability> &availabilities()
{
    // Built on the first call and kept until the program ends. The last argument is the fallback
    // for unknown names: matching is exact, so "onleave" reads as unavailable, not onLeave.
    static const EnumTable<EmployeeAvailability> table(
        {
            { EmployeeAvailability::available, u"available"_s, u"Müsait"_s },
            { EmployeeAvailability::busy, u"busy"_s, u"Meşgul"_s },
            { EmployeeAvailability::onLeave, u"onLeave"_s, u"İzinli"_s },
            { EmployeeAvailability::offDuty, u"offDuty"_s, u"Mesai Dışı"_s },
            { EmployeeAvailability::unavailable, u"unavailable"_s, u"Müsait Değil"_s },
        },
        EmployeeAvailability::unavailable);
    return table;
}

} // namespace

const QList<EmployeeAvailability> &allEmployeeAvailabilities()
{
    return availabilities().values();
}

QString employeeAvailabilityLabel(EmployeeAvailability availability)
{
    return availabilities().label(availability);
}

QString employeeAvailabilityName(EmployeeAvailability availability)
{
    return availabilities().wireName(availability);
}

EmployeeAvailability employeeAvailabilityFromJson(const QString &name)
{
    return availabilities().fromWireName(name);
}

} // namespace tavrino
