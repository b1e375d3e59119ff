#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavrino {

// One entry of the company's skills catalog. An unsaved entry built by the skill dialog has the
// id "". An immutable value.
class EmployeeSkill {
public:
    EmployeeSkill(QString id, QString name, QString description, bool isActive, QDateTime createdAt,
        std::optional<QDateTime> archivedAt);

    // Throws FormatFailure for a missing or mistyped member, a date that is not ISO-8601, or an
    // "updatedAt" that is missing or does not parse (it is checked and not kept).
    static EmployeeSkill fromJson(const QJsonObject &json);
    // What a save sends: "name" and "description" trimmed, "isActive" as it is.
    QJsonObject toWriteBody() const;

    const QString &id() const { return m_id; }
    const QString &name() const { return m_name; }
    const QString &description() const { return m_description; }
    bool isActive() const { return m_isActive; }
    const QDateTime &createdAt() const { return m_createdAt; }
    const std::optional<QDateTime> &archivedAt() const { return m_archivedAt; }
    bool isArchived() const { return m_archivedAt.has_value(); }
    // Offered by the staff filters: active and not archived.
    bool isOffered() const { return m_isActive && !m_archivedAt; }

    friend bool operator==(const EmployeeSkill &a, const EmployeeSkill &b) = default;

private:
    QString m_id;
    QString m_name;
    QString m_description;
    bool m_isActive;
    QDateTime m_createdAt;
    std::optional<QDateTime> m_archivedAt;
};

} // namespace tavrino
