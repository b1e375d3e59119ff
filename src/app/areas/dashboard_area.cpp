/*
 * Shows the operations centre over a work-order controller that another area owns. That area must
 * be installed first, or `get` ends the program. Having no controller of its own, this one
 * registers and disposes nothing.
 */
#include "app/areas/dashboard_area.h"

#include "core/utils/detached.h"
#include "features/dashboard/presentation/operations_dashboard.h"
#include "features/shell/presentation/shell_destinations.h"
#include "features/work_orders/application/work_order_controller.h"

#include <QPointer>

#include <memory>

namespace tavrino {

DashboardArea::DashboardArea(AreaSetup &setup)
    : m_workOrders(setup.controllers.get<WorkOrderController>())
    , m_serviceEnabled(setup.route.enabledDestinations.contains(destination::service))
{
}

int DashboardArea::destination() const
{
    return destination::operationsCentre;
}

QList<StartupLoad> DashboardArea::startupLoads()
{
    WorkOrderController *orders = m_workOrders;
    return { { LoadSlot::dashboard, [orders] { runDetached(orders->loadDashboard()); } } };
}

QWidget *DashboardArea::buildPage(const PageContext &context, QWidget *parent)
{
    // The form opens over the page itself, which exists only once it is made.
    auto page = std::make_shared<QPointer<QWidget>>();
    // Both stay empty unless their condition below holds, and an empty function is how the
    // dashboard learns that the action is not offered.
    std::function<void()> onCreate;
    std::function<void()> onOpenService;
    if (context.offersWorkOrders()) {
        // The closure shares the pointer that is filled in after the dashboard is made. It turns
        // null when the page is deleted, so a late call does nothing.
        onCreate = [context, page] {
            if (*page)
                context.createWorkOrder(*page, WorkOrderPreselection {});
        };
    }
    if (m_serviceEnabled)
        onOpenService = [context] { context.selectDestination(destination::service); };
    auto *dashboard = new OperationsDashboard(
        m_workOrders, true, std::move(onCreate), std::move(onOpenService), parent);
    *page = dashboard;
    return dashboard;
}

} // namespace tavrino
