#pragma once

#include <QLatin1StringView>
#include <QStringView>
#include <QtGlobal>

#include <algorithm>
#include <compare>
#include <optional>
#include <type_traits>
#include <vector>

namespace tavrino {

// The first eight UTF-16 code units of a text as two integers, so that a sort compares most
// pairs without touching the texts: a smaller key always sorts first, and only equal keys need
// the full comparison. Shorter texts are padded with the lowest unit, which keeps that true.
struct SortKey {
    quint64 high = 0;
    quint64 low = 0;

    template <typename View> static SortKey ofText(View text)
    {
        SortKey key;
        const qsizetype n = std::min<qsizetype>(text.size(), 8);
        for (qsizetype i = 0; i < 8; ++i) {
            const quint64 unit = i < n ? quint64(text.at(i).unicode()) : 0;
            quint64 &half = i < 4 ? key.high : key.low;
            half = (half << 16) | unit;
        }
        return key;
    }
    static SortKey ofNumber(quint64 value) { return { value, 0 }; }

    friend auto operator<=>(const SortKey &, const SortKey &) = default;
};

// The ascending order of a list's rows for each sort column, built on first use and kept up to
// date when one row changes or is added, instead of being dropped and sorted again. Rows that a
// column holds equal keep their row order, so an order is always what a stable sort of the whole
// list would give.
//
// The owner passes the same functions to every call: `compare(column, a, b)`, the column's order
// of rows a and b, either three-way (an int: negative, zero, positive) or as a strict weak "less"
// (a bool), and optionally `key(column, row)`, a SortKey consistent with it (see SortKey) that
// spares most comparisons while a whole order is built.
class SortOrders {
public:
    explicit SortOrders(int columns)
        : m_orders(size_t(columns))
    {
    }

    int columnCount() const { return int(m_orders.size()); }
    bool isBuilt(int column) const { return m_orders[size_t(column)].has_value(); }

    // Drops every order (the list was replaced).
    void clear()
    {
        for (auto &order : m_orders)
            order.reset();
    }
    // Drops one column's order: what it sorts by changed for many rows at once.
    void reset(int column) { m_orders[size_t(column)].reset(); }

    template <typename Compare, typename Key>
    const std::vector<int> &order(int column, int rows, Compare compare, Key key)
    {
        std::optional<std::vector<int>> &slot = m_orders[size_t(column)];
        if (!slot)
            slot = sorted(column, rows, compare, key);
        return *slot;
    }

    template <typename Compare> const std::vector<int> &order(int column, int rows, Compare compare)
    {
        return order(column, rows, compare, noKey);
    }

    template <typename Compare, typename Key> void buildAll(int rows, Compare compare, Key key)
    {
        for (int column = 0; column < columnCount(); ++column)
            order(column, rows, compare, key);
    }
    template <typename Compare> void buildAll(int rows, Compare compare)
    {
        buildAll(rows, compare, noKey);
    }

    // buildAll with each column sorted on a thread of its own (runInParallel of
    // core/utils/background.h). Each column's lazily made tables are made first, on the calling
    // thread, by one comparison and one key of that column, so that the sorts only read them;
    // `compare` and `key` must otherwise read nothing that changes.
    template <typename Compare, typename Key, typename Parallel>
    void buildAllInParallel(int rows, Compare compare, Key key, Parallel parallel)
    {
        if (rows == 0)
            return buildAll(rows, compare, key);
        for (int column = 0; column < columnCount(); ++column) {
            compared(compare, column, 0, 0);
            key(column, 0);
        }
        parallel(columnCount(), [&](int column) {
            std::optional<std::vector<int>> &slot = m_orders[size_t(column)];
            if (!slot)
                slot = sorted(column, rows, compare, key);
        });
    }

    // Row `row` was added at the end of the list.
    template <typename Compare> void rowAppended(int row, Compare compare)
    {
        for (int column = 0; column < columnCount(); ++column) {
            if (auto &order = m_orders[size_t(column)])
                insert(*order, column, row, compare);
        }
    }

    // Row `row` holds a changed record: it moves to where its new keys belong.
    template <typename Compare> void rowChanged(int row, Compare compare)
    {
        for (int column = 0; column < columnCount(); ++column) {
            auto &order = m_orders[size_t(column)];
            if (!order)
                continue;
            order->erase(std::find(order->begin(), order->end(), row));
            insert(*order, column, row, compare);
        }
    }

private:
    static SortKey noKey(int, int) { return {}; }

    // The three-way result of either form of `compare`.
    template <typename Compare> static int compared(Compare &compare, int column, int a, int b)
    {
        if constexpr (std::is_same_v<std::invoke_result_t<Compare &, int, int, int>, bool>)
            return compare(column, a, b) ? -1 : compare(column, b, a) ? 1 : 0;
        else
            return int(compare(column, a, b));
    }

    template <typename Compare, typename Key>
    static std::vector<int> sorted(int column, int rows, Compare &compare, Key &key)
    {
        struct Entry {
            SortKey key;
            int row;
        };
        std::vector<Entry> entries(static_cast<size_t>(rows));
        for (int row = 0; row < rows; ++row)
            entries[size_t(row)] = { key(column, row), row };
        std::sort(entries.begin(), entries.end(), [&](const Entry &a, const Entry &b) {
            if (a.key != b.key)
                return a.key < b.key;
            const int c = compared(compare, column, a.row, b.row);
            return c != 0 ? c < 0 : a.row < b.row;
        });
        std::vector<int> order(entries.size());
        std::transform(
            entries.begin(), entries.end(), order.begin(), [](const Entry &e) { return e.row; });
        return order;
    }

    // Before the first row that sorts after it: equal rows stay in row order.
    template <typename Compare>
    static void insert(std::vector<int> &order, int column, int row, Compare &compare)
    {
        const auto at = std::lower_bound(order.begin(), order.end(), row, [&](int a, int b) {
            const int c = compared(compare, column, a, b);
            return c != 0 ? c < 0 : a < b;
        });
        order.insert(at, row);
    }

    std::vector<std::optional<std::vector<int>>> m_orders;
};

} // namespace tavrino
