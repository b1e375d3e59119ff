#pragma once

#include <QList>
#include <QString>

namespace tavrino {

// Whether a staff member can take work now. The order is the order of every list that offers them.
enum class EmployeeAvailability { available, busy, onLeave, offDuty, unavailable };

const QList<EmployeeAvailability> &allEmployeeAvailabilities();
// The Turkish display text ("Müsait", …).
QString employeeAvailabilityLabel(EmployeeAvailability availability);
// The wire form: the member name ("onLeave").
QString employeeAvailabilityName(EmployeeAvailability availability);
// The member whose name equals the text exactly; `unavailable` for anything else.
EmployeeAvailability employeeAvailabilityFromJson(const QString &name);

} // namespace tavrino
