#pragma once

#include "core/navigation/work_order_preselection.h"
#include "features/work_orders/domain/models/work_order.h"
#include "features/work_orders/presentation/work_order_screens.h"

#include <QCoro/QCoroTask>

#include <optional>

class QWidget;

namespace tavrino {

// Shows the work-order form over `parent` as a dialog that a click outside does not close: create
// mode without `order`, edit mode with it. Answers the saved order, or nothing when it was closed.
QCoro::Task<std::optional<WorkOrder>> showWorkOrderForm(QWidget *parent, WorkOrderScreens screens,
    std::optional<WorkOrder> order, WorkOrderPreselection preselection);

} // namespace tavrino
