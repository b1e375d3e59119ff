/*
 * Turns typed text into scaled 64-bit integers and such integers back into text. The parsers share
 * one decimal reader and differ beyond their range: an amount is refused, a quantity is pulled to
 * the nearest bound. The formatters split an unsigned magnitude and take the sign from the
 * original value.
 */
#include "core/utils/money.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// The magnitude of any 64-bit value, the most negative one included.
quint64 magnitudeOf(qint64 value)
{
    // Subtracting in unsigned arithmetic wraps, so -2^63 gives 2^63, where negating the signed
    // value would overflow.
    return value < 0 ? quint64(0) - quint64(value) : quint64(value);
}

std::optional<double> parseDecimal(const QString &text)
{
    static const QRegularExpression shape(QRegularExpression::anchoredPattern(
        uR"([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?)"_s));
    QString normalized = text.trimmed();
    normalized.replace(u',', u'.');
    // With commas already turned into points, "1.234,56" has two points and is refused.
    if (!shape.match(normalized).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(normalized, &ok);
    // A huge exponent reads as infinity (or fails): either way no number.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

QString formatFeeKurus(std::optional<qint64> kurus)
{
    if (!kurus)
        return u"—"_s;
    const quint64 magnitude = magnitudeOf(*kurus);
    // The padding makes 5 kuruş "₺0,05" rather than "₺0,5".
    return (*kurus < 0 ? u"-₺"_s : u"₺"_s) + QString::number(magnitude / 100) + u','
        + QString::number(magnitude % 100).rightJustified(2, u'0');
}

QString formatQuantityScaled(qint64 thousandths)
{
    const quint64 magnitude = magnitudeOf(thousandths);
    QString text = (thousandths < 0 ? u"-"_s : QString()) + QString::number(magnitude / 1000);
    const quint64 rest = magnitude % 1000;
    if (rest == 0)
        return text;
    // Padding comes before trimming: 1005 leaves 5, then "005"; 1500 leaves "500", then "5".
    QString fraction = QString::number(rest).rightJustified(3, u'0');
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    return text + u',' + fraction;
}

std::optional<double> parseTypedNumber(const QString &text)
{
    return parseDecimal(text);
}

std::optional<qint64> parseAmountKurus(const QString &text)
{
    const std::optional<double> value = parseDecimal(text);
    if (!value)
        return std::nullopt;
    // The product in double precision, as typed amounts have always been read; the range check
    // comes before any conversion to an integer.
    const double kurus = *value * 100.0;
    // Also refuses a finite value whose product overflows to infinity, such as 1e308.
    if (!(std::fabs(kurus) <= double(kLargestAmountKurus)))
        return std::nullopt;
    const qint64 rounded = std::llround(kurus);
    if (rounded > kLargestAmountKurus || rounded < -kLargestAmountKurus)
        return std::nullopt;
    return rounded;
}

std::optional<qint64> parseQuantityScaled(const QString &text)
{
    constexpr double kLargest = 100000000.0;
    const std::optional<double> value = parseDecimal(text);
    if (!value)
        return std::nullopt;
    // Clamped before llround so that a huge value cannot overflow it; a negative one, such as -5,
    // ends at 1.
    const double scaled = std::clamp(*value * 1000.0, -1.0, kLargest);
    return std::clamp<qint64>(std::llround(scaled), 1, qint64(kLargest));
}

} // namespace tavrino
