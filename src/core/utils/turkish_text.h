#pragma once

#include <QString>

namespace tavrino {

// Folds a text into the key that lists search and sort by: language-independent lower case, the
// Turkish letters ı ş ğ ü ö ç replaced by their ASCII base letter, combining dots above removed.
// White space and other accented letters are kept as they are.
QString normalizeSearchText(const QString &text);

// Negative, zero or positive as `a` sorts before, with or after `b`, comparing the folded texts by
// their UTF-16 code units (a prefix sorts first).
int compareTurkish(const QString &a, const QString &b);

// Strict weak order over compareTurkish, for std::sort and ordered containers.
inline bool turkishLess(const QString &a, const QString &b)
{
    return compareTurkish(a, b) < 0;
}

} // namespace tavrino
