/*
 * Reads JSON number members as 64-bit integers: the member's presence and type are settled first,
 * then its double is truncated and range-checked.
 */
#include "core/utils/json_whole_numbers.h"

#include "core/utils/json_fields.h"

#include <QJsonValue>

#include <cmath>

using namespace Qt::StringLiterals;

namespace tavrino {

std::optional<qint64> truncatedWholeNumber(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double whole = std::trunc(value);
    // [-2^63, 2^63): both bounds are exact doubles, so the comparison decides the range exactly.
    if (!(whole >= -9223372036854775808.0 && whole < 9223372036854775808.0))
        return std::nullopt;
    return qint64(whole);
}

std::optional<qint64> optionalWholeNumber(const JsonFields &fields, const QString &key)
{
    const QJsonValue value = fields.json().value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isDouble())
        fields.fail(key, u"sayı"_s);
    const std::optional<qint64> whole = truncatedWholeNumber(value.toDouble());
    // 1e19 ends here; -0.5 does not, since it truncates to zero.
    if (!whole)
        fields.fail(key, u"64 bitlik tam sayı aralığında bir sayı"_s);
    return whole;
}

// The fallback covers only an absent or null member; a wrong type or range still fails.
qint64 wholeNumberOr(const JsonFields &fields, const QString &key, qint64 fallback)
{
    return optionalWholeNumber(fields, key).value_or(fallback);
}

} // namespace tavrino
