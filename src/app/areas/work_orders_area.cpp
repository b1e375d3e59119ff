#include "app/areas/work_orders_area.h"

#include "core/utils/detached.h"
#include "features/work_orders/application/work_order_controller.h"

namespace tavrino {

WorkOrdersArea::WorkOrdersArea(std::shared_ptr<WorkOrderRepository> repository)
    : m_controller(std::make_unique<WorkOrderController>(std::move(repository)))
{
}

WorkOrdersArea::~WorkOrdersArea()
{
    m_controller->dispose();
}

void WorkOrdersArea::startLoad()
{
    runDetached(m_controller->load());
}

void WorkOrdersArea::startDashboardLoad()
{
    runDetached(m_controller->loadDashboard());
}

} // namespace tavrino
