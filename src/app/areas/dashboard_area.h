#pragma once

#include "app/area.h"

namespace tavrino {

class WorkOrderController;

// The operations centre, destination 0, over the work-order controller: the figures load at
// every shell start and the dashboard page. "Yeni İş Emri" shows only while the page context
// offers the work-order form, "Tümünü gör" only while service management is enabled.
class DashboardArea : public Area {
public:
    explicit DashboardArea(AreaSetup &setup);

    int destination() const override;
    QList<StartupLoad> startupLoads() override;
    QWidget *buildPage(const PageContext &context, QWidget *parent) override;

private:
    WorkOrderController *m_workOrders;
    bool m_serviceEnabled;
};

} // namespace tavrino
