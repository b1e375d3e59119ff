/*
 * Turns an item count, a zero-based page and a page size into page counts, index windows and
 * pagination texts. The functions keep no state, and rangeText builds on the window that
 * pageWindow returns.
 */
#include "core/utils/paged_list.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tavrino::paging {

const QList<int> &offeredPageSizes()
{
    static const QList<int> sizes = { 10, 20, 50 };
    return sizes;
}

bool isOfferedPageSize(int size)
{
    return offeredPageSizes().contains(size);
}

int pageCount(qsizetype itemCount, int pageSize)
{
    if (!isOfferedPageSize(pageSize) || itemCount <= 0)
        return 1;
    // Adding pageSize − 1 rounds up: 41 items by 20 give 60 / 20 = 3. The clamp comes before the
    // narrowing to int.
    const qint64 pages = (qint64(itemCount) + pageSize - 1) / pageSize;
    return int(std::clamp<qint64>(pages, 1, kMaxPageCount));
}

int clampPage(int page, int pageCount)
{
    return std::clamp(page, 0, std::max(pageCount, 1) - 1);
}

PageWindow pageWindow(qsizetype itemCount, int page, int pageSize)
{
    if (!isOfferedPageSize(pageSize) || page < 0)
        return {};
    // Multiplied in 64 bits, since a large page times its size could overflow an int.
    const qint64 first = qint64(page) * pageSize;
    if (first >= itemCount)
        return {};
    return { qsizetype(first), qsizetype(std::min<qint64>(first + pageSize, itemCount)) };
}

QString rangeText(qsizetype itemCount, int page, int pageSize, const QString &noun)
{
    const PageWindow window = pageWindow(itemCount, page, pageSize);
    const qint64 first = itemCount == 0 ? 0 : qint64(page) * pageSize + 1;
    // For 45 items, page 2 of size 20 has the window [40, 45) and reads 41–45. An empty list gives
    // −1 here, which the clamp lifts to 0.
    const qint64 last = std::clamp<qint64>(first + (window.end - window.first) - 1, 0, itemCount);
    return QString::number(first) + u'–' + QString::number(last) + u" / "_s
        + QString::number(itemCount) + u' ' + noun;
}

QString pageText(int page, int pageCount)
{
    return QString::number(page + 1) + u" / "_s + QString::number(pageCount);
}

} // namespace tavrino::paging
