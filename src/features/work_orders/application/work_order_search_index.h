#pragma once

#include "features/work_orders/domain/models/work_order.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace tavrino {

// What filtering asks of every order on each keystroke, worked out once per order: the folded
// forms of the seven searched texts, and the local calendar day of its planned start.
class WorkOrderSearchIndex {
public:
    struct Entry {
        QStringList folded; // code, title, fault, customer, site, employee, team
        QDate plannedDay; // null without a planned start
    };

    static Entry entryFor(const WorkOrder &order);

    void rebuild(const QList<WorkOrder> &orders);
    void replace(qsizetype index, const WorkOrder &order) { m_entries[index] = entryFor(order); }
    void prepend(const WorkOrder &order) { m_entries.prepend(entryFor(order)); }

    const Entry &at(qsizetype index) const { return m_entries[index]; }
    qsizetype size() const { return m_entries.size(); }

    // Whether any folded text of the entry holds `foldedQuery` (the empty query matches all).
    static bool matches(const Entry &entry, const QString &foldedQuery);

private:
    QList<Entry> m_entries;
};

} // namespace tavrino
