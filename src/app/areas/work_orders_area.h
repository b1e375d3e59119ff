#pragma once

#include <memory>

namespace tavrino {

class WorkOrderController;
class WorkOrderRepository;

// The work orders in the shell: the controller the dashboard and (later) the service pages share,
// its list load when service management is enabled, and its figures load, which runs always
// (the operations centre is destination 0). Destination 4 keeps its neutral page for now.
class WorkOrdersArea {
public:
    explicit WorkOrdersArea(std::shared_ptr<WorkOrderRepository> repository);
    ~WorkOrdersArea();

    WorkOrdersArea(const WorkOrdersArea &) = delete;
    WorkOrdersArea &operator=(const WorkOrdersArea &) = delete;

    WorkOrderController *controller() const { return m_controller.get(); }
    void startLoad();
    void startDashboardLoad();

private:
    std::unique_ptr<WorkOrderController> m_controller;
};

} // namespace tavrino
