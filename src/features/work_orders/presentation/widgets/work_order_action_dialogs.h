#pragma once

#include "features/work_orders/domain/models/work_order.h"
#include "features/work_orders/presentation/work_order_screens.h"

#include <QCoro/QCoroTask>

#include <optional>

class QWidget;

namespace tavrino {

// The assign dialog over `parent`: answers the order as the server returned it after the
// assignment, or nothing when it was closed without one.
QCoro::Task<std::optional<WorkOrder>> showAssignDialog(
    QWidget *parent, WorkOrderScreens screens, WorkOrder order);

} // namespace tavrino
