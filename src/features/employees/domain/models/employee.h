#pragma once

#include "features/employees/domain/models/employee_availability.h"
#include "features/employees/domain/models/employee_role.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tavrino {

// Every member of a staff record, by name: what the constructor takes. Unsaved records built by
// a form have "" for id and employeeCode.
struct EmployeeFields {
    QString id;
    QString employeeCode;
    std::optional<QString> userId; // link to a user account; never set by the forms
    QString firstName;
    QString lastName;
    QString phone;
    QString alternativePhone;
    QString email;
    QString jobTitle;
    QString department;
    EmployeeRole role = EmployeeRole::viewer;
    QStringList skillIds;
    EmployeeAvailability availability = EmployeeAvailability::unavailable;
    std::optional<QDateTime> employmentStartDate;
    std::optional<QDateTime> employmentEndDate;
    QList<int> workingDays; // 1 (Monday) … 7 (Sunday)
    QString workingHours; // "SS:DD-SS:DD"
    QString notes;
    bool isActive = true;
    QDateTime createdAt;
    QDateTime updatedAt;
    std::optional<QDateTime> archivedAt;
};

// The nine free texts of a staff record; a member that is set replaces the text in copyWith.
struct EmployeeTextEdits {
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> phone;
    std::optional<QString> alternativePhone;
    std::optional<QString> email;
    std::optional<QString> jobTitle;
    std::optional<QString> department;
    std::optional<QString> workingHours;
    std::optional<QString> notes;
};

// One staff member of the signed-in company. An immutable value: copies share their data and
// changes build a new record. Skill ids are kept distinct in first-seen order, working days
// distinct and ascending; texts are stored as given.
class Employee {
public:
    explicit Employee(EmployeeFields fields);

    // Throws FormatFailure for a missing required member, a member (or list element) of the
    // wrong JSON type or a date that is not ISO-8601. Unknown role or availability names read as
    // the fallback members; working days are truncated to whole numbers.
    static Employee fromJson(const QJsonObject &json);
    // The whole record; "userId" only when set, absent dates as null.
    QJsonObject toJson() const;
    // What create and update send: the sixteen editable members, then "userId" when set; never
    // the id, the code or a time stamp.
    QJsonObject toWriteBody() const;

    Employee copyWith(const EmployeeTextEdits &edits) const;
    // The record as a form opens it: working days outside 1–7, which the checks before a save
    // refuse, are left out so that the record can be saved again.
    Employee withValidWorkingDays() const;

    const EmployeeFields &fields() const { return *d; }
    const QString &id() const { return d->id; }
    const QString &employeeCode() const { return d->employeeCode; }
    const std::optional<QString> &userId() const { return d->userId; }
    const QString &firstName() const { return d->firstName; }
    const QString &lastName() const { return d->lastName; }
    const QString &phone() const { return d->phone; }
    const QString &alternativePhone() const { return d->alternativePhone; }
    const QString &email() const { return d->email; }
    const QString &jobTitle() const { return d->jobTitle; }
    const QString &department() const { return d->department; }
    EmployeeRole role() const { return d->role; }
    const QStringList &skillIds() const { return d->skillIds; }
    EmployeeAvailability availability() const { return d->availability; }
    const std::optional<QDateTime> &employmentStartDate() const { return d->employmentStartDate; }
    const std::optional<QDateTime> &employmentEndDate() const { return d->employmentEndDate; }
    const QList<int> &workingDays() const { return d->workingDays; }
    const QString &workingHours() const { return d->workingHours; }
    const QString &notes() const { return d->notes; }
    bool isActive() const { return d->isActive; }
    const QDateTime &createdAt() const { return d->createdAt; }
    const QDateTime &updatedAt() const { return d->updatedAt; }
    const std::optional<QDateTime> &archivedAt() const { return d->archivedAt; }
    bool isArchived() const { return d->archivedAt.has_value(); }

    // First and last name joined by a blank and trimmed.
    QString fullName() const;
    // "Arşivlendi", "Aktif" or "Pasif": archived wins over the active flag.
    QString stateLabel() const;

    friend bool operator==(const Employee &a, const Employee &b);

private:
    std::shared_ptr<const EmployeeFields> d;
};

// The short names of the working days 1 … 7: "Pzt" … "Paz".
const QStringList &workingDayShortNames();

} // namespace tavrino
