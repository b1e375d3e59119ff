#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavrino {

// One team of the company. A team built by the form before its first save has the id and code
// "". An immutable value; the form builds a new one for every save.
class Team {
public:
    Team(QString id, QString teamCode, QString name, QString description, QString department,
        std::optional<QString> leaderEmployeeId, bool isActive, QDateTime createdAt,
        std::optional<QDateTime> archivedAt);

    // Throws FormatFailure for a missing or mistyped member, a date that is not ISO-8601, or an
    // "updatedAt" that is missing or does not parse (it is checked and not kept).
    static Team fromJson(const QJsonObject &json);
    // What create and update send: name, description and department trimmed, the leader or
    // null, and isActive; never the id, the code or a date.
    QJsonObject toWriteBody() const;

    const QString &id() const { return m_id; }
    const QString &teamCode() const { return m_teamCode; }
    const QString &name() const { return m_name; }
    const QString &description() const { return m_description; }
    const QString &department() const { return m_department; }
    const std::optional<QString> &leaderEmployeeId() const { return m_leaderEmployeeId; }
    bool isActive() const { return m_isActive; }
    const QDateTime &createdAt() const { return m_createdAt; }
    const std::optional<QDateTime> &archivedAt() const { return m_archivedAt; }
    bool isArchived() const { return m_archivedAt.has_value(); }
    // Active and not archived: only an open team takes members and counts as an active team.
    bool isOpen() const { return m_isActive && !m_archivedAt; }

    friend bool operator==(const Team &a, const Team &b) = default;

private:
    QString m_id;
    QString m_teamCode;
    QString m_name;
    QString m_description;
    QString m_department;
    std::optional<QString> m_leaderEmployeeId;
    bool m_isActive;
    QDateTime m_createdAt;
    std::optional<QDateTime> m_archivedAt;
};

} // namespace tavrino
