/*
 * Checks a staff record before it is saved and collects one message per faulty field. The static
 * helpers judge single texts with anchored patterns, and validate combines them with rules on
 * names, dates and days. Optional texts are checked only when they are not empty.
 */
#include "features/employees/domain/services/employee_validation_service.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// Anchored at both ends of the text: "$" would also match before a final newline. Without
// Unicode properties "\d" and "\s" are ASCII only.
const QRegularExpression &phonePattern()
{
    // Allows one leading plus, then digits, white space, parentheses, dots and hyphens in any
    // arrangement; the digit count is left to isValidPhone.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(uR"(\+?[0-9\s().-]+)"_s));
    return pattern;
}

const QRegularExpression &emailPattern()
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(uR"([^@\s]+@[^@\s]+\.[^@\s]+)"_s));
    return pattern;
}

const QRegularExpression &hoursPattern()
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        uR"(([01][0-9]|2[0-3]):([0-5][0-9])-([01][0-9]|2[0-3]):([0-5][0-9]))"_s));
    return pattern;
}

} // namespace

bool EmployeeValidationService::isValidPhone(const QString &text)
{
    if (!phonePattern().match(text).hasMatch())
        return false;
    // The pattern alone would accept "()-", so the digits are counted separately: "555-12-34" has
    // 7 and passes, "555-123" has 6 and fails.
    const auto digits
        = std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return digits >= 7 && digits <= 15;
}

bool EmployeeValidationService::isValidEmail(const QString &text)
{
    return emailPattern().match(text).hasMatch();
}

std::optional<std::pair<int, int>> EmployeeValidationService::parseWorkingHours(const QString &text)
{
    const QRegularExpressionMatch match = hoursPattern().match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const auto number = [&match](int group) { return match.captured(group).toInt(); };
    // Gives minutes since midnight: "08:30-17:15" becomes 510 and 1035. The pattern guarantees two
    // digits per group, so toInt cannot fail; adding a capturing group there would shift these
    // numbers.
    return std::pair(number(1) * 60 + number(2), number(3) * 60 + number(4));
}

FieldErrors EmployeeValidationService::validate(const Employee &employee) const
{
    // No check returns early, so the caller gets the errors of all fields together. Their order
    // matters, as the exception shows the first message.
    FieldErrors errors;
    if (employee.firstName().trimmed().isEmpty())
        errors.set(u"firstName"_s, u"Ad zorunludur."_s);
    if (employee.lastName().trimmed().isEmpty())
        errors.set(u"lastName"_s, u"Soyad zorunludur."_s);
    // Tested untrimmed, so a phone made only of blanks is not taken as empty and fails for lack of
    // digits.
    if (!employee.phone().isEmpty() && !isValidPhone(employee.phone()))
        errors.set(u"phone"_s, u"Geçerli telefon girin."_s);
    if (!employee.alternativePhone().isEmpty() && !isValidPhone(employee.alternativePhone()))
        errors.set(u"alternativePhone"_s, u"Geçerli alternatif telefon girin."_s);
    if (!employee.email().isEmpty() && !isValidEmail(employee.email()))
        errors.set(u"email"_s, u"Geçerli e-posta adresi girin."_s);
    const auto &start = employee.employmentStartDate();
    const auto &end = employee.employmentEndDate();
    // Needs both dates; an end equal to the start is accepted.
    if (start && end && end->toMSecsSinceEpoch() < start->toMSecsSinceEpoch())
        errors.set(u"employmentEndDate"_s, u"İşten ayrılış tarihi işe girişten önce olamaz."_s);
    const QList<int> &days = employee.workingDays();
    if (std::any_of(days.cbegin(), days.cend(), [](int day) { return day < 1 || day > 7; }))
        errors.set(u"workingDays"_s, u"Çalışma günleri geçerli değil."_s);
    if (!employee.workingHours().isEmpty()) {
        // Both times belong to one day, so "22:00-06:00" is refused as 1320 against 360, and so
        // are equal times.
        const auto hours = parseWorkingHours(employee.workingHours());
        if (!hours)
            errors.set(u"workingHours"_s, u"Saatleri SS:DD-SS:DD biçiminde girin."_s);
        else if (hours->first >= hours->second)
            errors.set(u"workingHours"_s, u"Bitiş saati başlangıçtan sonra olmalıdır."_s);
    }
    return errors;
}

} // namespace tavrino
