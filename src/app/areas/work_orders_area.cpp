#include "app/areas/work_orders_area.h"

#include "core/utils/detached.h"
#include "features/shell/presentation/shell_destinations.h"
#include "features/work_orders/application/work_order_controller.h"
#include "features/work_orders/data/repositories/api_work_order_repository.h"

using namespace Qt::StringLiterals;

namespace tavrino {

void WorkOrdersArea::addRepositories(RouteBuilder &builder)
{
    builder.route().addRepository(std::make_shared<ApiWorkOrderRepository>(
        builder.companyId(), builder.request(u"service"_s), builder.binaryRequest(u"service"_s)));
}

WorkOrdersArea::WorkOrdersArea(AreaSetup &setup)
    : m_controller(
        std::make_unique<WorkOrderController>(setup.route.repository<ApiWorkOrderRepository>()))
{
    setup.controllers.add(m_controller.get());
}

WorkOrdersArea::~WorkOrdersArea()
{
    m_controller->dispose();
}

int WorkOrdersArea::destination() const
{
    return destination::service;
}

QList<StartupLoad> WorkOrdersArea::startupLoads()
{
    WorkOrderController *orders = m_controller.get();
    return { { LoadSlot::workOrders, [orders] { runDetached(orders->load()); } } };
}

QWidget *WorkOrdersArea::buildPage(const PageContext &, QWidget *)
{
    return nullptr;
}

} // namespace tavrino
