#pragma once

#include <QString>

#include <optional>

namespace tavrino {

// Money is counted in kuruş (hundredths of a lira) and quantities in thousandths of a unit, both
// as 64-bit integers; nothing here formats through floating point.

// "₺1234,56", "-₺2,50", "—" for none. No grouping.
QString formatFeeKurus(std::optional<qint64> kurus);
// "1", "1,5", "1,005", "-0,5": the fraction without trailing zeros, the sign kept.
QString formatQuantityScaled(qint64 thousandths);

// A typed amount in kuruş: blanks trimmed, "," read as ".", then an optional sign, ASCII digits
// with an optional fraction (a leading or trailing point allowed) and an optional exponent, read
// in the C locale. Nothing for any other text, for a value that is not finite, and for an amount
// beyond 2^53 − 1 kuruş, the largest a JSON number carries exactly. The value times 100 is
// rounded half away from zero (so 1,005 gives 100: the double nearest 1.005 lies below it).
std::optional<qint64> parseAmountKurus(const QString &text);
// A typed number by the same rule as an amount (blanks, "," for ".", C locale, finite only),
// before any scaling: for checks of sign and size that rounding would hide ("0,0001" > 0).
std::optional<double> parseTypedNumber(const QString &text);
// A typed quantity in thousandths, read as an amount is, rounded half away from zero and held
// within 1–100000000 (0,0001 gives 1, 150000 gives 100000000).
std::optional<qint64> parseQuantityScaled(const QString &text);

// The largest amount the client accepts or sends: 2^53 − 1.
inline constexpr qint64 kLargestAmountKurus = 9007199254740991;

} // namespace tavrino
