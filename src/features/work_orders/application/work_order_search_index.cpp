#include "features/work_orders/application/work_order_search_index.h"

#include "core/utils/turkish_text.h"

namespace tavrino {

WorkOrderSearchIndex::Entry WorkOrderSearchIndex::entryFor(const WorkOrder &order)
{
    const WorkOrderFields &f = order.fields();
    Entry entry;
    entry.folded = {
        normalizeSearchText(f.workOrderCode),
        normalizeSearchText(f.title),
        normalizeSearchText(f.faultDescription),
        normalizeSearchText(f.customerName.value_or(QString())),
        normalizeSearchText(f.siteName.value_or(QString())),
        normalizeSearchText(f.assignedEmployeeName.value_or(QString())),
        normalizeSearchText(f.assignedTeamName.value_or(QString())),
    };
    if (f.plannedStartAt)
        entry.plannedDay = f.plannedStartAt->localDate();
    return entry;
}

void WorkOrderSearchIndex::rebuild(const QList<WorkOrder> &orders)
{
    m_entries.clear();
    m_entries.reserve(orders.size());
    for (const WorkOrder &order : orders)
        m_entries.append(entryFor(order));
}

bool WorkOrderSearchIndex::matches(const Entry &entry, const QString &foldedQuery)
{
    if (foldedQuery.isEmpty())
        return true;
    for (const QString &text : entry.folded) {
        if (text.contains(foldedQuery))
            return true;
    }
    return false;
}

} // namespace tavrino
