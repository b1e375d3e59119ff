#pragma once

#include "core/utils/paged_list.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <vector>

namespace tavrino {

// What the list controllers hand out of their lists: the rows a filter picked (positions into the
// whole list), the shown page of them, and where a record with an id stands.
namespace indexed_rows {

// The records at `indexes`, in that order.
template <typename T> QList<T> pick(const QList<T> &all, const std::vector<int> &indexes)
{
    QList<T> result;
    result.reserve(qsizetype(indexes.size()));
    for (const int index : indexes)
        result.append(all[index]);
    return result;
}

// The records of page `page` (of `pageSize` rows) among those at `indexes`.
template <typename T>
QList<T> pickPage(const QList<T> &all, const std::vector<int> &indexes, int page, int pageSize)
{
    const paging::PageWindow window = paging::pageWindow(qsizetype(indexes.size()), page, pageSize);
    QList<T> result;
    result.reserve(window.end - window.first);
    for (qsizetype i = window.first; i < window.end; ++i)
        result.append(all[indexes[size_t(i)]]);
    return result;
}

// The rows whose `passes` flag is set, in the order `order` gives, or in its reverse.
template <typename Flags>
std::vector<int> passingInOrder(const std::vector<int> &order, const Flags &passes, bool ascending)
{
    std::vector<int> result;
    result.reserve(order.size());
    const auto take = [&](int row) {
        if (passes[size_t(row)])
            result.push_back(row);
    };
    if (ascending)
        std::for_each(order.begin(), order.end(), take);
    else
        std::for_each(order.rbegin(), order.rend(), take);
    return result;
}

// The position of the first record with this id, or −1. A record that keeps its texts packed
// answers hasId without building its id, once per row of a long list.
template <typename T> qsizetype positionOfId(const QList<T> &all, const QString &id)
{
    for (qsizetype i = 0; i < all.size(); ++i) {
        if constexpr (requires { all[i].hasId(id); }) {
            if (all[i].hasId(id))
                return i;
        } else if (all[i].id() == id) {
            return i;
        }
    }
    return -1;
}

} // namespace indexed_rows

namespace paging {

// A new page size: taken only when offered, and then from the first page.
inline bool choosePageSize(int size, int &pageSize, int &page)
{
    if (!isOfferedPageSize(size))
        return false;
    pageSize = size;
    page = 0;
    return true;
}

// A click on a column header: the same column again flips the direction, another one sorts
// ascending.
template <typename Field> void toggleSort(Field &current, bool &ascending, Field clicked)
{
    if (clicked == current) {
        ascending = !ascending;
    } else {
        current = clicked;
        ascending = true;
    }
}

} // namespace paging

} // namespace tavrino
