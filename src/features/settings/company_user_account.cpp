/*
 * Reads a user account from one JSON object and composes the two lines of text that its row shows.
 */
#include "features/settings/company_user_account.h"

#include "core/utils/json_fields.h"

using namespace Qt::StringLiterals;

namespace tavrino {

CompanyUserAccount CompanyUserAccount::fromJson(const QJsonObject &json)
{
    // Builds the failure text from the member's name and the type expected of it, so a bad answer
    // names the member at fault.
    const JsonFields fields(json, [](const QString &key, const QString &expected) {
        return u"Kullanıcı hesabında "_s + key + u" bir "_s + expected + u" değil"_s;
    });
    CompanyUserAccount account;
    account.m_userId = fields.requiredText(u"userId"_s);
    account.m_email = fields.optionalText(u"email"_s);
    account.m_role = fields.nullableText(u"role"_s);
    account.m_isActive = fields.exactlyTrue(u"isActive"_s);
    account.m_linkedEmployeeLabel = fields.nullableText(u"linkedEmployeeLabel"_s);
    return account;
}

QString CompanyUserAccount::title() const
{
    // An absent role leaves empty brackets after the e-mail.
    return m_email + u" ("_s + m_role.value_or(QString()) + u')';
}

QString CompanyUserAccount::subtitle() const
{
    QString text = m_isActive ? u"Aktif"_s : u"Pasif"_s;
    // An empty label counts as none, so no prefix appears with nothing behind it.
    if (m_linkedEmployeeLabel && !m_linkedEmployeeLabel->isEmpty())
        text += u" • Personel: "_s + *m_linkedEmployeeLabel;
    return text;
}

} // namespace tavrino
