#include "features/sites/domain/services/site_coordinates.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

using namespace Qt::StringLiterals;

namespace tavrino::site_coordinates {

QString format(double value)
{
    // 'f' with the shortest precision: "0.00001" where 'g' would write "1e-05".
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (std::isfinite(value) && !text.contains(u'.'))
        text += u".0"_s;
    return text;
}

std::optional<double> parse(const QString &text)
{
    QString decimal = text.trimmed();
    decimal.replace(u',', u'.');
    // Anchored, ASCII digits only: the system locale and Unicode digits play no part.
    static const QRegularExpression shape(QRegularExpression::anchoredPattern(
        uR"([+-]?(?:[0-9]+(?:\.[0-9]*)?|\.[0-9]+)(?:[eE][+-]?[0-9]+)?)"_s));
    if (!shape.match(decimal).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(decimal, &ok);
    // An exponent beyond the double range reads as not ok; the range check refuses it the same.
    if (!ok || std::isnan(value))
        return std::nullopt;
    return value;
}

QString check(const QString &latitudeText, const QString &longitudeText)
{
    const QString latitude = latitudeText.trimmed();
    const QString longitude = longitudeText.trimmed();
    if (latitude.isEmpty() && longitude.isEmpty())
        return {};
    if (latitude.isEmpty() || longitude.isEmpty())
        return u"Enlem ve boylam birlikte girilmelidir."_s;
    const QString outOfRange = u"Geçerli enlem/boylam aralığı girin."_s;
    const std::optional<double> lat = parse(latitude);
    const std::optional<double> lon = parse(longitude);
    if (!lat || !lon)
        return outOfRange;
    // Infinite values fail these comparisons too.
    if (!(*lat >= -90.0 && *lat <= 90.0) || !(*lon >= -180.0 && *lon <= 180.0))
        return outOfRange;
    return {};
}

} // namespace tavrino::site_coordinates
