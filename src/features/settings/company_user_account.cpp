#include "features/settings/company_user_account.h"

#include "core/utils/failures.h"

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

std::optional<QString> optionalText(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        throw FormatFailure(u"Kullanıcı hesabında "_s + key + u" bir metin değil"_s);
    return value.toString();
}

} // namespace

CompanyUserAccount CompanyUserAccount::fromJson(const QJsonObject &json)
{
    CompanyUserAccount account;
    const QJsonValue userId = json.value(u"userId"_s);
    if (!userId.isString())
        throw FormatFailure(u"Kullanıcı hesabında userId bir metin değil"_s);
    account.m_userId = userId.toString();
    account.m_email = optionalText(json, u"email"_s).value_or(QString());
    account.m_role = optionalText(json, u"role"_s);
    account.m_isActive = json.value(u"isActive"_s) == QJsonValue(true);
    account.m_linkedEmployeeLabel = optionalText(json, u"linkedEmployeeLabel"_s);
    return account;
}

QString CompanyUserAccount::title() const
{
    return m_email + u" ("_s + m_role.value_or(QString()) + u')';
}

QString CompanyUserAccount::subtitle() const
{
    QString text = m_isActive ? u"Aktif"_s : u"Pasif"_s;
    if (m_linkedEmployeeLabel && !m_linkedEmployeeLabel->isEmpty())
        text += u" • Personel: "_s + *m_linkedEmployeeLabel;
    return text;
}

} // namespace tavrino
