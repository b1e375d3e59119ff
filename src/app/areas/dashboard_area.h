#pragma once

#include "features/shell/presentation/shell_content.h"

class QWidget;

namespace tavrino {

class WorkOrderController;

// The operations centre in the shell: destination 0, over the work-order controller. Its
// shortcuts ("Yeni İş Emri", "Tümünü gör") exist only while service management is enabled.
class DashboardArea {
public:
    explicit DashboardArea(WorkOrderController *workOrders);

    QWidget *buildPage(const ShellPageActions &actions, bool serviceEnabled, QWidget *parent);

private:
    WorkOrderController *m_workOrders;
};

} // namespace tavrino
