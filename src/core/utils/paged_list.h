#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace tavrino {

// Paging arithmetic shared by the list controllers. Only the offered sizes are accepted, so no
// caller ever divides by a size below 1.
namespace paging {

inline constexpr int kDefaultPageSize = 10;
inline constexpr int kMaxPageCount = 1 << 30;

const QList<int> &offeredPageSizes(); // 10, 20, 50
bool isOfferedPageSize(int size);

// ceil(count / size), held between 1 and 2^30; 1 for a size that is not offered.
int pageCount(qsizetype itemCount, int pageSize);
// The page held within 0 … pageCount − 1.
int clampPage(int page, int pageCount);

// Indexes [first, end) of the shown page within a list of `itemCount` items; empty when the page
// starts beyond the end.
struct PageWindow {
    qsizetype first = 0;
    qsizetype end = 0;
};
PageWindow pageWindow(qsizetype itemCount, int page, int pageSize);

// "first–last / total <noun>" for the pagination bar, with 0 as first for an empty list.
QString rangeText(qsizetype itemCount, int page, int pageSize, const QString &noun);
// "page + 1 / pageCount".
QString pageText(int page, int pageCount);

} // namespace paging

// The newest-load-wins guard: a load takes a ticket when it starts and applies its answer only
// while its ticket is still the newest one.
class LoadTicket {
public:
    quint64 begin() { return ++m_newest; }
    bool isNewest(quint64 ticket) const { return ticket == m_newest; }

private:
    quint64 m_newest = 0;
};

} // namespace tavrino
