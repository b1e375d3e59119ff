#include "features/work_orders/presentation/widgets/work_order_action_dialogs.h"

namespace tavrino {

QCoro::Task<std::optional<WorkOrder>> showAssignDialog(QWidget *, WorkOrderScreens, WorkOrder)
{
    co_return std::nullopt;
}

QCoro::Task<std::optional<WorkOrder>> showStatusDialog(QWidget *, WorkOrderScreens, WorkOrder)
{
    co_return std::nullopt;
}

} // namespace tavrino
