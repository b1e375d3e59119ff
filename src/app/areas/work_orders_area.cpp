#include "app/areas/work_orders_area.h"

#include "core/utils/detached.h"
#include "features/assets/application/asset_controller.h"
#include "features/customers/application/customer_controller.h"
#include "features/employees/application/employee_controller.h"
#include "features/shell/presentation/shell_destinations.h"
#include "features/sites/application/site_controller.h"
#include "features/teams/application/team_controller.h"
#include "features/work_orders/application/work_order_controller.h"
#include "features/work_orders/data/repositories/api_work_order_repository.h"
#include "features/work_orders/presentation/pages/work_order_detail_page.h"
#include "features/work_orders/presentation/pages/work_orders_page.h"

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
    // The screens' pickers read the lists of the areas installed before this one.
    m_screens = WorkOrderScreens { m_controller.get(), setup.controllers.get<CustomerController>(),
        setup.controllers.get<SiteController>(), setup.controllers.get<AssetController>(),
        setup.controllers.get<EmployeeController>(), setup.controllers.get<TeamController>() };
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

QWidget *WorkOrdersArea::buildPage(const PageContext &context, QWidget *parent)
{
    return new WorkOrdersPage(m_screens, context, parent);
}

QWidget *WorkOrdersArea::buildDetailPage(
    RecordKind kind, const QString &recordId, const PageContext &context)
{
    if (kind != RecordKind::workOrder)
        return nullptr;
    return new WorkOrderDetailPage(m_screens, recordId, context);
}

} // namespace tavrino
