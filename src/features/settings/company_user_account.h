#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavrino {

// One user account of the company as the users card lists it.
class CompanyUserAccount {
public:
    // "userId" is a required text; "email", "role" and "linkedEmployeeLabel" are texts or absent;
    // the account is active only when "isActive" is exactly true. A member of another type throws
    // FormatFailure.
    static CompanyUserAccount fromJson(const QJsonObject &json);

    const QString &userId() const { return m_userId; }
    const QString &email() const { return m_email; }
    const std::optional<QString> &role() const { return m_role; }
    bool isActive() const { return m_isActive; }
    const std::optional<QString> &linkedEmployeeLabel() const { return m_linkedEmployeeLabel; }

    // "e-mail (role)".
    QString title() const;
    // "Aktif" or "Pasif", then " • Personel: " and the linked staff record when there is one.
    QString subtitle() const;

    bool operator==(const CompanyUserAccount &other) const = default;

private:
    QString m_userId;
    QString m_email;
    std::optional<QString> m_role;
    bool m_isActive = false;
    std::optional<QString> m_linkedEmployeeLabel;
};

} // namespace tavrino
