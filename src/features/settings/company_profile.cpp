/*
 * Reads the company profile from the server's JSON, holds it as a value and writes the body for
 * saving. textKeys() drives both directions, so a text member added there is read and sent without
 * further code. Changes are made on copies, leaving the original as it was.
 */
#include "features/settings/company_profile.h"

#include "core/utils/json_fields.h"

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
    const JsonFields fields(json, [](const QString &key, const QString &expected) {
        return u"Firma profilinde "_s + key + u" bir "_s + expected + u" değil"_s;
    });
    CompanyProfile profile;
    for (const QString &key : textKeys())
        profile.m_texts.insert(key, fields.optionalText(key));

    // An integer in its meaning, but a fraction is cut rather than refused.
    const QString vatKey = u"defaultVatRateBps"_s;
    if (fields.has(vatKey)) {
        // The bounds are one beyond int's range because the fraction is cut afterwards: 1850.9
        // becomes 1850, and 2147483647.5 still fits as 2147483647. A value that is no number
        // becomes NaN and is refused before the conversion to int, which would be undefined for
        // it.
        const double number = json.value(vatKey).toDouble(std::nan(""));
        if (!std::isfinite(number) || number <= double(std::numeric_limits<int>::min()) - 1
            || number >= double(std::numeric_limits<int>::max()) + 1)
            fields.fail(vatKey, u"tam sayı"_s);
        profile.m_defaultVatRateBps = int(std::trunc(number));
    }

    profile.m_hasLogo = fields.exactlyTrue(u"hasLogo"_s);
    return profile;
}

CompanyProfile CompanyProfile::withText(const QString &key, const QString &value) const
{
    CompanyProfile copy = *this;
    // A key outside textKeys() is stored and can be read by text(), but toBody() does not send it.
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
