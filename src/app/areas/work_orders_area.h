#pragma once

#include "app/area.h"
#include "features/work_orders/presentation/work_order_screens.h"

#include <memory>

namespace tavrino {

class WorkOrderController;

// The work orders: their repository (bound to "service", JSON and byte calls), the controller the
// operations centre and the service pages share, and its list load when service management is
// enabled. Destination 4 keeps its neutral page until its screens are built; the figures load
// belongs to the operations centre, which is always enabled.
class WorkOrdersArea : public Area {
public:
    static void addRepositories(RouteBuilder &builder);

    explicit WorkOrdersArea(AreaSetup &setup);
    ~WorkOrdersArea() override;

    WorkOrdersArea(const WorkOrdersArea &) = delete;
    WorkOrdersArea &operator=(const WorkOrdersArea &) = delete;

    int destination() const override;
    QList<StartupLoad> startupLoads() override;
    QWidget *buildPage(const PageContext &context, QWidget *parent) override;

    // Shows the form in create mode over `from`, then the shell's message for the created order.
    bool opensWorkOrderForm() const override { return true; }
    void openWorkOrderForm(QWidget *from, const WorkOrderPreselection &preselection) override;

private:
    std::unique_ptr<WorkOrderController> m_controller;
    WorkOrderScreens m_screens;
};

} // namespace tavrino
