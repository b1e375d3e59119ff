#include "features/work_orders/presentation/widgets/work_order_form_dialog.h"

namespace tavrino {

QCoro::Task<std::optional<WorkOrder>> showWorkOrderForm(
    QWidget *, WorkOrderScreens, std::optional<WorkOrder>, WorkOrderPreselection)
{
    co_return std::nullopt;
}

} // namespace tavrino
