#pragma once

#include "core/utils/folded_keys.h"

#include <QString>

#include <vector>

namespace tavrino {

// Which rows of a list's folded texts hold a search text, remembered for the last few texts: a
// letter typed after a text searches only the rows that held that text (a row that holds the
// longer text holds every part of it), and a letter taken back finds the answer given before.
// The owner forgets everything whenever the texts change. For one thread at a time.
class RememberedSearches {
public:
    using Rows = std::vector<quint64>; // bit r of word r / 64: row r holds the text

    // The rows of `keys` whose folded texts hold `folded` (trimmed and folded, not empty). The
    // reference holds until the next call.
    const Rows &matching(const FoldedKeys &keys, const QString &folded);
    void forget() { m_searches.clear(); }

    static bool holds(const Rows &rows, qsizetype row)
    {
        return (rows[size_t(row) / 64] >> (size_t(row) % 64)) & 1U;
    }

private:
    static constexpr size_t kRemembered = 8;
    struct Search {
        QString text;
        Rows rows;
    };
    std::vector<Search> m_searches; // the newest last
};

} // namespace tavrino
