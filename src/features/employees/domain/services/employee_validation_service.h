#pragma once

#include "core/utils/field_errors.h"
#include "features/employees/domain/models/employee.h"

namespace tavrino {

// Decides whether a staff record may be written. Stateless; every repository shares one.
class EmployeeValidationService {
public:
    // Field key → message, in the order of the checks; empty when the record may be sent.
    // Texts are tested as they are (the controller trims before it saves).
    FieldErrors validate(const Employee &employee) const;

    // An optional "+", then digits, blanks, parentheses, dots and hyphens only, with 7 to 15
    // ASCII digits in all.
    static bool isValidPhone(const QString &text);
    static bool isValidEmail(const QString &text);
    // "SS:DD-SS:DD" with hours 00–23 and minutes 00–59; the minutes of the day of start and end
    // when it matches.
    static std::optional<std::pair<int, int>> parseWorkingHours(const QString &text);
};

} // namespace tavrino
