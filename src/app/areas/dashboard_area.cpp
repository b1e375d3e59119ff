#include "app/areas/dashboard_area.h"

#include "features/dashboard/presentation/operations_dashboard.h"
#include "features/shell/presentation/shell_destinations.h"

namespace tavrino {

DashboardArea::DashboardArea(WorkOrderController *workOrders)
    : m_workOrders(workOrders)
{
}

QWidget *DashboardArea::buildPage(
    const ShellPageActions &actions, bool serviceEnabled, QWidget *parent)
{
    std::function<void()> onCreate;
    std::function<void()> onOpenService;
    if (serviceEnabled && actions.createWorkOrder)
        onCreate = [create = actions.createWorkOrder] { create(WorkOrderPreselection {}); };
    if (serviceEnabled && actions.selectDestination)
        onOpenService = [select = actions.selectDestination] { select(destination::service); };
    return new OperationsDashboard(
        m_workOrders, true, std::move(onCreate), std::move(onOpenService), parent);
}

} // namespace tavrino
