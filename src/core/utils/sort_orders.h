#pragma once

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

namespace tavrino {

// The ascending order of a list's rows for each sort column, built on first use and kept up to
// date when one row changes or is added, instead of being dropped and sorted again. Rows that a
// column holds equal keep their row order, so an order is always what a stable sort of the whole
// list would give.
//
// `less(column, a, b)` is the column's strict weak order of rows a and b; the owner passes the same
// function to every call.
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

    template <typename Less> const std::vector<int> &order(int column, int rows, Less less)
    {
        std::optional<std::vector<int>> &slot = m_orders[size_t(column)];
        if (!slot) {
            std::vector<int> sorted(static_cast<size_t>(rows));
            std::iota(sorted.begin(), sorted.end(), 0);
            std::sort(sorted.begin(), sorted.end(), byRow(column, less));
            slot = std::move(sorted);
        }
        return *slot;
    }

    template <typename Less> void buildAll(int rows, Less less)
    {
        for (int column = 0; column < columnCount(); ++column)
            order(column, rows, less);
    }

    // Row `row` was added at the end of the list.
    template <typename Less> void rowAppended(int row, Less less)
    {
        for (int column = 0; column < columnCount(); ++column) {
            if (auto &order = m_orders[size_t(column)])
                insert(*order, row, byRow(column, less));
        }
    }

    // Row `row` holds a changed record: it moves to where its new keys belong.
    template <typename Less> void rowChanged(int row, Less less)
    {
        for (int column = 0; column < columnCount(); ++column) {
            auto &order = m_orders[size_t(column)];
            if (!order)
                continue;
            order->erase(std::find(order->begin(), order->end(), row));
            insert(*order, row, byRow(column, less));
        }
    }

private:
    // The column's order made total by the row number, which stands for load order.
    template <typename Less> static auto byRow(int column, Less &less)
    {
        return [column, &less](int a, int b) {
            if (less(column, a, b))
                return true;
            if (less(column, b, a))
                return false;
            return a < b;
        };
    }

    template <typename Total> static void insert(std::vector<int> &order, int row, Total total)
    {
        order.insert(std::lower_bound(order.begin(), order.end(), row, total), row);
    }

    std::vector<std::optional<std::vector<int>>> m_orders;
};

} // namespace tavrino
