/*
 * Converts a team between server JSON and the immutable value. Reading takes the complete record,
 * while writing gives back just the editable part, so a team read and written again does not
 * return its id, code or dates.
 */
#include "features/teams/domain/models/team.h"

#include "core/utils/json_fields.h"

using namespace Qt::StringLiterals;

namespace tavrino {

Team::Team(QString id, QString teamCode, QString name, QString description, QString department,
    std::optional<QString> leaderEmployeeId, bool isActive, QDateTime createdAt,
    std::optional<QDateTime> archivedAt)
    : m_id(std::move(id))
    , m_teamCode(std::move(teamCode))
    , m_name(std::move(name))
    , m_description(std::move(description))
    , m_department(std::move(department))
    , m_leaderEmployeeId(std::move(leaderEmployeeId))
    , m_isActive(isActive)
    , m_createdAt(std::move(createdAt))
    , m_archivedAt(std::move(archivedAt))
{
}

Team Team::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json, u"Ekip"_s);
    // Each field is read in its own statement, so with several bad fields the first in this order
    // is the one reported.
    QString id = fields.requiredText(u"id"_s);
    QString code = fields.requiredText(u"teamCode"_s);
    QString name = fields.requiredText(u"name"_s);
    QString description = fields.optionalText(u"description"_s);
    QString department = fields.optionalText(u"department"_s);
    std::optional<QString> leader = fields.nullableText(u"leaderEmployeeId"_s);
    // A missing flag counts as active, the opposite of the default for a membership.
    const bool isActive = fields.optionalTruth(u"isActive"_s, true);
    QDateTime createdAt = fields.requiredDate(u"createdAt"_s);
    fields.requiredDate(u"updatedAt"_s);
    std::optional<QDateTime> archivedAt = fields.optionalDate(u"archivedAt"_s);
    return Team(std::move(id), std::move(code), std::move(name), std::move(description),
        std::move(department), std::move(leader), isActive, std::move(createdAt),
        std::move(archivedAt));
}

QJsonObject Team::toWriteBody() const
{
    QJsonObject body;
    body.insert(u"name"_s, m_name.trimmed());
    body.insert(u"description"_s, m_description.trimmed());
    body.insert(u"department"_s, m_department.trimmed());
    // A team without a leader sends an explicit null, so the key is present in every body and
    // removing a leader is visible in an update.
    body.insert(u"leaderEmployeeId"_s,
        m_leaderEmployeeId ? QJsonValue(*m_leaderEmployeeId) : QJsonValue(QJsonValue::Null));
    body.insert(u"isActive"_s, m_isActive);
    return body;
}

} // namespace tavrino
