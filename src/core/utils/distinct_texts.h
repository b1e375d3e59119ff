#pragma once

#include "core/utils/turkish_text.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace tavrino {

// The different non-blank values one text member takes over a list (a city, a brand), trimmed,
// each once, in Turkish alphabetical order: what a filter's drop-down offers.
template <typename Range, typename Text> QStringList distinctTexts(const Range &records, Text text)
{
    QSet<QString> seen;
    QStringList values;
    for (const auto &record : records) {
        const QString value = text(record).trimmed();
        if (!value.isEmpty() && !seen.contains(value)) {
            seen.insert(value);
            values.append(value);
        }
    }
    std::stable_sort(values.begin(), values.end(), turkishLess);
    return values;
}

} // namespace tavrino
