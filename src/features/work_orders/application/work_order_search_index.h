#pragma once

#include "features/work_orders/domain/models/work_order.h"

#include <QDate>
#include <QList>
#include <QString>

#include <vector>

namespace tavrino {

// What filtering asks of every order on each keystroke, worked out once per order: the folded
// forms of the seven searched texts, the order's status, priority and archive state, and the
// local calendar day of its planned start. The folded texts of all orders also stand in one
// buffer, so that a search is one scan over contiguous memory.
class WorkOrderSearchIndex {
public:
    struct Entry {
        // The folded code, title, fault, customer, site, employee and team, each followed by
        // U+0000, which a typed query never holds: no match runs from one text into the next.
        QString folded;
        QDate plannedDay; // null without a planned start
        WorkOrderStatus status = WorkOrderStatus::newOrder;
        WorkOrderPriority priority = WorkOrderPriority::normal;
        bool archived = false;
    };

    static Entry entryFor(const WorkOrder &order);

    void rebuild(const QList<WorkOrder> &orders);
    void replace(qsizetype index, const WorkOrder &order);
    void prepend(const WorkOrder &order);

    const Entry &at(qsizetype index) const { return m_entries[index]; }
    qsizetype size() const { return m_entries.size(); }

    // One flag per entry: whether any of its texts holds `foldedQuery` (all for the empty one).
    std::vector<char> matching(const QString &foldedQuery) const;

private:
    void join() const;

    QList<Entry> m_entries;
    mutable QString m_joined; // every entry's texts, in order
    mutable std::vector<qsizetype> m_starts; // where each entry begins in m_joined
    mutable bool m_joinedStale = true; // writes only mark it; the next search joins again
};

} // namespace tavrino
