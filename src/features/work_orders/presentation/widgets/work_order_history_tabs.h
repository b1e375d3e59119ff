#pragma once

#include "features/work_orders/domain/models/work_order.h"

class QWidget;

namespace tavrino {

// "Görevlendirme Geçmişi": one row per assignment, active ones with a teal check.
// Object names: "workOrderAssignmentsTab"; rows "assignmentRow" with "assignmentTitle",
// "assignmentSubtitle" and the badge "assignmentBadge".
QWidget *buildWorkOrderAssignmentsTab(const WorkOrder &order);

// "İşlem Geçmişi": one row per history entry, with the status change it made.
// Object names: "workOrderHistoryTab"; rows "historyRow" with "historyTitle", "historySubtitle".
QWidget *buildWorkOrderHistoryTab(const WorkOrder &order);

// The title of a history entry: its note (or action) and "(from → to)", "(to)" or nothing.
QString historyEntryTitle(const WorkOrderHistoryRecord &entry);

} // namespace tavrino
