#pragma once

#include "work_order_records.h"
#include "work_order_store.h"

#include <QDateTime>

namespace devserver {

// The demo orders of one company over its customers, sites and devices: every status and
// priority, planned around `now` (so today's plan and the figures have content), one archived,
// with lines, payments (one voided), photos, signatures, assignments and history; then
// `synthetic` generated orders for large-list checks.
void seedWorkOrders(WorkOrderStore &store, const QString &companyId, const WorkOrderWorld &world,
    bool demoData, int synthetic, const QDateTime &now);

} // namespace devserver
