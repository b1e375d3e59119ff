/*
 * Converts staff records between JSON and an immutable value whose data sits in one shared,
 * constant block. Parsing, text edits and the working-day cleanup each fill an EmployeeFields and
 * pass it to the constructor, the one place where the skill and day lists are put in order. In the
 * other direction, the full JSON form is the write body plus the members that a save leaves out.
 * The remaining functions derive display texts and compare records by value.
 */
#include "features/employees/domain/models/employee.h"

#include "core/utils/iso_date_time.h"
#include "core/utils/json_fields.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// Searches the result once per id, so the cost grows with the square of the list length. For
// example, b, a, b gives b, a.
QStringList distinctInOrder(const QStringList &ids)
{
    QStringList result;
    result.reserve(ids.size());
    for (const QString &id : ids) {
        if (!result.contains(id))
            result.append(id);
    }
    return result;
}

QList<int> distinctAscending(QList<int> days)
{
    // std::unique drops only neighbouring duplicates, so the sort has to come first: 5, 1, 5, 3
    // becomes 1, 3, 5, 5 and then 1, 3, 5.
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

// A day number as the server sent it, truncated; values far outside any day are held at a
// bound that is still no day, so that no conversion overflows.
int truncatedDay(double value)
{
    constexpr double bound = 1e9;
    // The clamp must run before the cast, because converting a double outside the range of int is
    // undefined. 7.9 gives 7 and 0.5 gives 0, which is no day. NaN would pass through the clamp,
    // so callers must rule it out first.
    return int(std::trunc(std::clamp(value, -bound, bound)));
}

QJsonValue dateOrNull(const std::optional<QDateTime> &value)
{
    // A default QJsonValue is JSON null, so an absent date still appears as a member of the
    // object.
    return value ? QJsonValue(formatIsoDateTime(*value)) : QJsonValue();
}

} // namespace

Employee::Employee(EmployeeFields fields)
{
    // Both lists must be settled before the move below: afterwards the block is const and may be
    // shared by many copies. Equality relies on this too, since it compares the day lists element
    // by element.
    fields.skillIds = distinctInOrder(fields.skillIds);
    fields.workingDays = distinctAscending(std::move(fields.workingDays));
    d = std::make_shared<const EmployeeFields>(std::move(fields));
}

Employee Employee::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json, u"Personel"_s);
    EmployeeFields f;
    f.id = fields.requiredText(u"id"_s);
    f.employeeCode = fields.requiredText(u"employeeCode"_s);
    f.userId = fields.nullableText(u"userId"_s);
    f.firstName = fields.requiredText(u"firstName"_s);
    f.lastName = fields.requiredText(u"lastName"_s);
    f.phone = fields.optionalText(u"phone"_s);
    f.alternativePhone = fields.optionalText(u"alternativePhone"_s);
    f.email = fields.optionalText(u"email"_s);
    f.jobTitle = fields.optionalText(u"jobTitle"_s);
    f.department = fields.optionalText(u"department"_s);
    // A role or availability of another type reads as the fallback, like an unknown name.
    f.role = employeeRoleFromJson(json.value(u"role"_s).toString());
    // One element that is not a string rejects the whole record instead of being skipped.
    for (const QJsonValue &skill : fields.optionalArray(u"skillIds"_s)) {
        if (!skill.isString())
            fields.fail(u"skillIds"_s, u"metin listesi"_s);
        f.skillIds.append(skill.toString());
    }
    f.availability = employeeAvailabilityFromJson(json.value(u"availability"_s).toString());
    f.employmentStartDate = fields.optionalDate(u"employmentStartDate"_s);
    f.employmentEndDate = fields.optionalDate(u"employmentEndDate"_s);
    for (const QJsonValue &day : fields.optionalArray(u"workingDays"_s)) {
        // The finiteness test keeps NaN away from truncatedDay, whose clamp does not catch it.
        if (!day.isDouble() || !std::isfinite(day.toDouble()))
            fields.fail(u"workingDays"_s, u"sayı listesi"_s);
        // A day outside 1–7 is kept, so a record holding 9 still loads;
        // EmployeeValidationService::validate reports it, and withValidWorkingDays removes it.
        f.workingDays.append(truncatedDay(day.toDouble()));
    }
    f.workingHours = fields.optionalText(u"workingHours"_s);
    f.notes = fields.optionalText(u"notes"_s);
    f.isActive = fields.optionalTruth(u"isActive"_s, true);
    f.createdAt = fields.requiredDate(u"createdAt"_s);
    f.updatedAt = fields.requiredDate(u"updatedAt"_s);
    f.archivedAt = fields.optionalDate(u"archivedAt"_s);
    return Employee(std::move(f));
}

QJsonObject Employee::toJson() const
{
    // Starting from the write body means that an editable member added there shows up here as
    // well.
    QJsonObject json = toWriteBody();
    json.insert(u"id"_s, d->id);
    json.insert(u"employeeCode"_s, d->employeeCode);
    json.insert(u"createdAt"_s, formatIsoDateTime(d->createdAt));
    json.insert(u"updatedAt"_s, formatIsoDateTime(d->updatedAt));
    json.insert(u"archivedAt"_s, dateOrNull(d->archivedAt));
    return json;
}

QJsonObject Employee::toWriteBody() const
{
    QJsonObject body;
    body.insert(u"firstName"_s, d->firstName);
    body.insert(u"lastName"_s, d->lastName);
    body.insert(u"phone"_s, d->phone);
    body.insert(u"alternativePhone"_s, d->alternativePhone);
    body.insert(u"email"_s, d->email);
    body.insert(u"jobTitle"_s, d->jobTitle);
    body.insert(u"department"_s, d->department);
    body.insert(u"role"_s, employeeRoleName(d->role));
    body.insert(u"skillIds"_s, QJsonArray::fromStringList(d->skillIds));
    body.insert(u"availability"_s, employeeAvailabilityName(d->availability));
    body.insert(u"employmentStartDate"_s, dateOrNull(d->employmentStartDate));
    body.insert(u"employmentEndDate"_s, dateOrNull(d->employmentEndDate));
    QJsonArray days;
    for (const int day : d->workingDays)
        days.append(day);
    body.insert(u"workingDays"_s, days);
    body.insert(u"workingHours"_s, d->workingHours);
    body.insert(u"notes"_s, d->notes);
    body.insert(u"isActive"_s, d->isActive);
    // Unlike the dates, an unset user id is left out entirely rather than written as null.
    if (d->userId)
        body.insert(u"userId"_s, *d->userId);
    return body;
}

Employee Employee::copyWith(const EmployeeTextEdits &edits) const
{
    // Works on a full copy because other Employee values may share the block behind d.
    EmployeeFields f = *d;
    // An edit that holds an empty text clears the target; only an edit without a value leaves it
    // alone.
    const auto take = [](QString &target, const std::optional<QString> &edit) {
        if (edit)
            target = *edit;
    };
    take(f.firstName, edits.firstName);
    take(f.lastName, edits.lastName);
    take(f.phone, edits.phone);
    take(f.alternativePhone, edits.alternativePhone);
    take(f.email, edits.email);
    take(f.jobTitle, edits.jobTitle);
    take(f.department, edits.department);
    take(f.workingHours, edits.workingHours);
    take(f.notes, edits.notes);
    return Employee(std::move(f));
}

Employee Employee::withValidWorkingDays() const
{
    EmployeeFields f = *d;
    // Days 0, 3, 9 become 3; a list with no valid day becomes empty, which the checks accept.
    f.workingDays.removeIf([](int day) { return day < 1 || day > 7; });
    return Employee(std::move(f));
}

QString Employee::fullName() const
{
    // Trimming also removes the joining blank when one of the two names is empty.
    return (d->firstName + u' ' + d->lastName).trimmed();
}

QString Employee::stateLabel() const
{
    // Must be tested first, since archiving is recorded in archivedAt and isActive may still be
    // true.
    if (isArchived())
        return u"Arşivlendi"_s;
    return d->isActive ? u"Aktif"_s : u"Pasif"_s;
}

bool operator==(const Employee &a, const Employee &b)
{
    // Copies that share one block are equal without looking at any member.
    if (a.d == b.d)
        return true;
    const EmployeeFields &x = *a.d;
    const EmployeeFields &y = *b.d;
    // A member added to EmployeeFields must be added here too, or records that differ only in it
    // compare equal. QDateTime compares points in time, so the same instant written in two time
    // zones counts as equal.
    return x.id == y.id && x.employeeCode == y.employeeCode && x.userId == y.userId
        && x.firstName == y.firstName && x.lastName == y.lastName && x.phone == y.phone
        && x.alternativePhone == y.alternativePhone && x.email == y.email
        && x.jobTitle == y.jobTitle && x.department == y.department && x.role == y.role
        && x.skillIds == y.skillIds && x.availability == y.availability
        && x.employmentStartDate == y.employmentStartDate
        && x.employmentEndDate == y.employmentEndDate && x.workingDays == y.workingDays
        && x.workingHours == y.workingHours && x.notes == y.notes && x.isActive == y.isActive
        && x.createdAt == y.createdAt && x.updatedAt == y.updatedAt && x.archivedAt == y.archivedAt;
}

const QStringList &workingDayShortNames()
{
    // The index is the day number minus one: day 3 is at index 2, "Çar".
    static const QStringList names
        = { u"Pzt"_s, u"Sal"_s, u"Çar"_s, u"Per"_s, u"Cum"_s, u"Cmt"_s, u"Paz"_s };
    return names;
}

} // namespace tavrino
