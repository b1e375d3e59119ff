#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavrino {

// One employee's membership of a team, from joining until it is ended. Ended memberships stay
// as history. An immutable value.
class TeamMembership {
public:
    TeamMembership(QString id, QString employeeId, QDateTime joinedAt,
        std::optional<QDateTime> endedAt, bool isActive);

    // Throws FormatFailure for a missing or mistyped member (a "teamId" text is required and not
    // kept) or a date that is not ISO-8601. A missing "isActive" reads as false.
    static TeamMembership fromJson(const QJsonObject &json);

    const QString &id() const { return m_id; }
    const QString &employeeId() const { return m_employeeId; }
    const QDateTime &joinedAt() const { return m_joinedAt; }
    const std::optional<QDateTime> &endedAt() const { return m_endedAt; }
    bool isActive() const { return m_isActive; }
    // Active and not ended: what a member, a member count and an employee's teams mean.
    bool isCurrent() const { return m_isActive && !m_endedAt; }

    friend bool operator==(const TeamMembership &a, const TeamMembership &b) = default;

private:
    QString m_id;
    QString m_employeeId;
    QDateTime m_joinedAt;
    std::optional<QDateTime> m_endedAt;
    bool m_isActive;
};

} // namespace tavrino
