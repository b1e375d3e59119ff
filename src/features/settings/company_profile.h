#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

namespace tavrino {

// The company data that heads the PDF service form, as the settings page shows and saves it.
class CompanyProfile {
public:
    static constexpr int kDefaultVatRateBps = 2000;

    // The text members in the order of the form: "name", "tradeName", "phone", "email", "website",
    // "address", "city", "taxOffice", "taxNumber", "serviceFormFooterNote".
    static const QList<QString> &textKeys();

    // Absent or null members read as "" (texts), 2000 (VAT) and false (logo). A member of another
    // type throws FormatFailure; a fractional VAT rate is cut to an integer.
    static CompanyProfile fromJson(const QJsonObject &json);

    CompanyProfile() = default;

    QString text(const QString &key) const { return m_texts.value(key); }
    int defaultVatRateBps() const { return m_defaultVatRateBps; }
    // True only when the server said exactly true.
    bool hasLogo() const { return m_hasLogo; }

    CompanyProfile withText(const QString &key, const QString &value) const;
    CompanyProfile withDefaultVatRateBps(int bps) const;

    // The body of a save: every text member trimmed (empty ones included) and the VAT rate;
    // "hasLogo" is not sent.
    QJsonObject toBody() const;

private:
    QMap<QString, QString> m_texts;
    int m_defaultVatRateBps = kDefaultVatRateBps;
    bool m_hasLogo = false;
};

} // namespace tavrino
