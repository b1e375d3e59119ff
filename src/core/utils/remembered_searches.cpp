/*
 * Answers a search from a short list of earlier answers, least recently used first. An exact
 * repeat is returned as stored, a longer text rechecks only the rows of the longest remembered
 * text it contains, and anything else scans every row.
 */
#include "core/utils/remembered_searches.h"

#include <algorithm>
#include <bit>

namespace tavrino {

const RememberedSearches::Rows &RememberedSearches::matching(
    const FoldedKeys &keys, const QString &folded)
{
    // One bit per row, rounded up: 64 rows take 1 word, 65 take 2.
    const size_t words = size_t(keys.size() + 63) / 64;
    const auto same = std::find_if(m_searches.begin(), m_searches.end(),
        [&](const Search &search) { return search.text == folded; });
    if (same != m_searches.end() && same->rows.size() == words) {
        // Moves the hit to the back, so that eviction at the front spares it.
        std::rotate(same, same + 1, m_searches.end());
        return m_searches.back().rows;
    }
    if (same != m_searches.end())
        m_searches.erase(same);

    // The longest remembered text inside this one narrows the rows to look at.
    const Search *narrower = nullptr;
    for (const Search &search : m_searches) {
        if (search.rows.size() == words && folded.contains(search.text)
            && (!narrower || search.text.size() > narrower->text.size()))
            narrower = &search;
    }
    const FoldedKeys::Query query(folded);
    Rows rows(words, 0);
    if (narrower) {
        for (size_t w = 0; w < words; ++w) {
            // Clearing the lowest set bit each round visits only candidate rows: 0b1100 gives bit
            // 2, then bit 3.
            for (quint64 left = narrower->rows[w]; left != 0; left &= left - 1) {
                const int bit = std::countr_zero(left);
                if (keys.matches(qsizetype(w * 64 + size_t(bit)), query))
                    rows[w] |= quint64(1) << bit;
            }
        }
    } else {
        for (qsizetype row = 0; row < keys.size(); ++row) {
            if (keys.matches(row, query))
                rows[size_t(row) / 64] |= quint64(1) << (size_t(row) % 64);
        }
    }
    // Evicts only after the scan, because `narrower` points into this vector.
    if (m_searches.size() >= kRemembered)
        m_searches.erase(m_searches.begin());
    m_searches.push_back({ folded, std::move(rows) });
    return m_searches.back().rows;
}

} // namespace tavrino
