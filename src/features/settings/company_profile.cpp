#include "features/settings/company_profile.h"

#include "core/utils/failures.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace tavrino {

const QList<QString> &CompanyProfile::textKeys()
{
    static const QList<QString> keys
        = { u"name"_s, u"tradeName"_s, u"phone"_s, u"email"_s, u"website"_s, u"address"_s,
              u"city"_s, u"taxOffice"_s, u"taxNumber"_s, u"serviceFormFooterNote"_s };
    return keys;
}

CompanyProfile CompanyProfile::fromJson(const QJsonObject &json)
{
    CompanyProfile profile;
    for (const QString &key : textKeys()) {
        const QJsonValue value = json.value(key);
        if (value.isUndefined() || value.isNull())
            continue;
        if (!value.isString())
            throw FormatFailure(u"Firma profilinde "_s + key + u" bir metin değil"_s);
        profile.m_texts.insert(key, value.toString());
    }

    const QJsonValue vat = json.value(u"defaultVatRateBps"_s);
    if (!vat.isUndefined() && !vat.isNull()) {
        const double number = vat.isDouble() ? vat.toDouble() : std::nan("");
        if (!std::isfinite(number) || number <= double(std::numeric_limits<int>::min()) - 1
            || number >= double(std::numeric_limits<int>::max()) + 1)
            throw FormatFailure(u"Firma profilinde defaultVatRateBps bir tam sayı değil"_s);
        profile.m_defaultVatRateBps = int(std::trunc(number));
    }

    profile.m_hasLogo = json.value(u"hasLogo"_s) == QJsonValue(true);
    return profile;
}

CompanyProfile CompanyProfile::withText(const QString &key, const QString &value) const
{
    CompanyProfile copy = *this;
    copy.m_texts.insert(key, value);
    return copy;
}

CompanyProfile CompanyProfile::withDefaultVatRateBps(int bps) const
{
    CompanyProfile copy = *this;
    copy.m_defaultVatRateBps = bps;
    return copy;
}

QJsonObject CompanyProfile::toBody() const
{
    QJsonObject body;
    for (const QString &key : textKeys())
        body.insert(key, text(key).trimmed());
    body.insert(u"defaultVatRateBps"_s, m_defaultVatRateBps);
    return body;
}

} // namespace tavrino
