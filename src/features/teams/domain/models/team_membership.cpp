/*
 * Builds a membership from server JSON, checking the fields in a fixed order before the value is
 * constructed, so a bad record never yields a half-filled one.
 */
#include "features/teams/domain/models/team_membership.h"

#include "core/utils/json_fields.h"

using namespace Qt::StringLiterals;

namespace tavrino {

TeamMembership::TeamMembership(QString id, QString employeeId, QDateTime joinedAt,
    std::optional<QDateTime> endedAt, bool isActive)
    : m_id(std::move(id))
    , m_employeeId(std::move(employeeId))
    , m_joinedAt(std::move(joinedAt))
    , m_endedAt(std::move(endedAt))
    , m_isActive(isActive)
{
}

TeamMembership TeamMembership::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json, u"Ekip üyeliği"_s);
    QString id = fields.requiredText(u"id"_s);
    fields.requiredText(u"teamId"_s);
    QString employeeId = fields.requiredText(u"employeeId"_s);
    QDateTime joinedAt = fields.requiredDate(u"joinedAt"_s);
    std::optional<QDateTime> endedAt = fields.optionalDate(u"endedAt"_s);
    // With the flag missing, isCurrent is false even when there is no end date, so such a record
    // does not count as a current member.
    const bool isActive = fields.optionalTruth(u"isActive"_s, false);
    return TeamMembership(
        std::move(id), std::move(employeeId), std::move(joinedAt), std::move(endedAt), isActive);
}

} // namespace tavrino
