/*
 * Reads a skills catalog entry from server JSON and builds the smaller body that a save sends
 * back. Parsing checks the members one after another and constructs the value only when they have
 * passed, so no half-filled entry results.
 */
#include "features/employees/domain/models/employee_skill.h"

#include "core/utils/json_fields.h"

using namespace Qt::StringLiterals;

namespace tavrino {

EmployeeSkill::EmployeeSkill(QString id, QString name, QString description, bool isActive,
    QDateTime createdAt, std::optional<QDateTime> archivedAt)
    : m_id(std::move(id))
    , m_name(std::move(name))
    , m_description(std::move(description))
    , m_isActive(isActive)
    , m_createdAt(std::move(createdAt))
    , m_archivedAt(std::move(archivedAt))
{
}

EmployeeSkill EmployeeSkill::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json, u"Uzmanlık"_s);
    QString id = fields.requiredText(u"id"_s);
    QString name = fields.requiredText(u"name"_s);
    QString description = fields.optionalText(u"description"_s);
    const bool isActive = fields.optionalTruth(u"isActive"_s, true);
    QDateTime createdAt = fields.requiredDate(u"createdAt"_s);
    // Called only for its check; the result is dropped because the class has no member for it.
    fields.requiredDate(u"updatedAt"_s);
    std::optional<QDateTime> archivedAt = fields.optionalDate(u"archivedAt"_s);
    return EmployeeSkill(std::move(id), std::move(name), std::move(description), isActive,
        std::move(createdAt), std::move(archivedAt));
}

QJsonObject EmployeeSkill::toWriteBody() const
{
    QJsonObject body;
    // Trimming happens only in the body: a name typed with outer blanks is sent without them,
    // while name() still returns them.
    body.insert(u"name"_s, m_name.trimmed());
    body.insert(u"description"_s, m_description.trimmed());
    body.insert(u"isActive"_s, m_isActive);
    return body;
}

} // namespace tavrino
