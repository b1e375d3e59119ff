/*
 * Searches by substring over one joined buffer instead of order by order. Entries are rebuilt,
 * replaced or prepended in step with the caller's list, so an index means the same order in both.
 * A write only marks the buffer stale; the next non-empty query joins it again and maps the
 * positions found back to entries.
 */
#include "features/work_orders/application/work_order_search_index.h"

#include "core/utils/turkish_text.h"

#include <algorithm>

namespace tavrino {

WorkOrderSearchIndex::Entry WorkOrderSearchIndex::entryFor(const WorkOrder &order)
{
    const WorkOrderFields &f = order.fields();
    Entry entry;
    const QString texts[] = { f.workOrderCode, f.title, f.faultDescription,
        f.customerName.value_or(QString()), f.siteName.value_or(QString()),
        f.assignedEmployeeName.value_or(QString()), f.assignedTeamName.value_or(QString()) };
    // An absent name still adds its separator, so an entry is at least seven characters long and
    // no two entries begin at the same position.
    for (const QString &text : texts) {
        // A server text holding U+0000 itself could let one match span two texts: drop it.
        entry.folded += normalizeSearchText(text).remove(QChar(0));
        entry.folded += QChar(0);
    }
    if (f.plannedStartAt)
        entry.plannedDay = f.plannedStartAt->localDate();
    entry.status = f.status;
    entry.priority = f.priority;
    entry.archived = order.isArchived();
    return entry;
}

void WorkOrderSearchIndex::rebuild(const QList<WorkOrder> &orders)
{
    m_entries.clear();
    m_entries.reserve(orders.size());
    for (const WorkOrder &order : orders)
        m_entries.append(entryFor(order));
    m_joinedStale = true;
}

void WorkOrderSearchIndex::replace(qsizetype index, const WorkOrder &order)
{
    m_entries[index] = entryFor(order);
    m_joinedStale = true;
}

void WorkOrderSearchIndex::prepend(const WorkOrder &order)
{
    m_entries.prepend(entryFor(order));
    m_joinedStale = true;
}

void WorkOrderSearchIndex::join() const
{
    qsizetype length = 0;
    for (const Entry &entry : m_entries)
        length += entry.folded.size();
    m_joined.clear();
    m_joined.reserve(length);
    m_starts.clear();
    m_starts.reserve(m_entries.size());
    for (const Entry &entry : m_entries) {
        m_starts.push_back(m_joined.size());
        m_joined += entry.folded;
    }
    m_joinedStale = false;
}

std::vector<char> WorkOrderSearchIndex::matching(const QString &foldedQuery) const
{
    const qsizetype count = m_entries.size();
    // Needs neither the scan nor a fresh buffer: an empty text would be found at every position.
    if (foldedQuery.isEmpty())
        return std::vector<char>(size_t(count), 1);
    std::vector<char> hits(size_t(count), 0);
    if (m_joinedStale)
        join();
    qsizetype from = 0;
    while (true) {
        const qsizetype at = m_joined.indexOf(foldedQuery, from);
        if (at < 0)
            break;
        // The entry the match lies in; the search goes on at the next one.
        const auto next = std::upper_bound(m_starts.begin(), m_starts.end(), at);
        // The last start not after the match owns it. With starts 0, 10 and 25, a match at 12 or
        // at 10 itself gives next = 25 and entry 1; the scan resumes at 25, so further matches in
        // entry 1 cost nothing.
        const size_t entry = size_t(next - m_starts.begin()) - 1;
        hits[entry] = 1;
        if (next == m_starts.end())
            break;
        from = *next;
    }
    return hits;
}

} // namespace tavrino
