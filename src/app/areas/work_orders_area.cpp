/*
 * Brings the work orders into the shell: one controller over the work-order repository, its
 * start-up load and the create form that other areas' pages open through their PageContext. The
 * form gets its controllers from m_screens, filled once in the constructor, so this area must be
 * installed after those whose controllers it looks up.
 */
#include "app/areas/work_orders_area.h"

#include "core/utils/detached.h"
#include "core/widgets/message_bar.h"
#include "features/assets/application/asset_controller.h"
#include "features/customers/application/customer_controller.h"
#include "features/employees/application/employee_controller.h"
#include "features/shell/presentation/shell_destinations.h"
#include "features/shell/presentation/work_order_shortcut.h"
#include "features/sites/application/site_controller.h"
#include "features/teams/application/team_controller.h"
#include "features/work_orders/application/work_order_controller.h"
#include "features/work_orders/data/repositories/api_work_order_repository.h"
#include "features/work_orders/presentation/widgets/work_order_form_dialog.h"

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

QCoro::Task<void> createWorkOrder(
    QWidget *from, WorkOrderScreens screens, WorkOrderPreselection preselection)
{
    // Taken before the wait, because the widget under the form may be deleted while the form is
    // open; the message below needs it alive.
    const Lifetime alive(from);
    QCoro::Task<std::optional<WorkOrder>> form
        = showWorkOrderForm(from, screens, std::nullopt, std::move(preselection));
    const std::optional<WorkOrder> created = co_await std::move(form);
    if (!created || !alive)
        co_return;
    MessageBar::show(
        from, workOrderCreatedMessage((*created)->workOrderCode, (*created)->scheduleWarnings));
}

} // namespace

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
    // These pointers belong to other areas. ShellAreas drops areas in reverse order of
    // installation, so the controllers of earlier areas outlive this struct.
    m_screens = WorkOrderScreens { .workOrders = m_controller.get(),
        .customers = setup.controllers.get<CustomerController>(),
        .sites = setup.controllers.get<SiteController>(),
        .assets = setup.controllers.get<AssetController>(),
        .employees = setup.controllers.get<EmployeeController>(),
        .teams = setup.controllers.get<TeamController>() };
}

WorkOrdersArea::~WorkOrdersArea()
{
    // Runs while the controller still exists; the unique_ptr deletes it only after this body.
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
    // Null makes ShellAreas show the pending page for this destination; the start-up load runs all
    // the same when it is enabled.
    return nullptr;
}

} // namespace tavrino

namespace tavrino {

void WorkOrdersArea::openWorkOrderForm(QWidget *from, const WorkOrderPreselection &preselection)
{
    // The coroutine takes the screens and the preselection by value, so they stay valid after this
    // call returns with the form still open.
    runDetached(createWorkOrder(from, m_screens, preselection));
}

} // namespace tavrino
