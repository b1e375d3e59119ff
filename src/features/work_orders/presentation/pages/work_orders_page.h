#pragma once

#include "core/navigation/page_context.h"
#include "features/work_orders/presentation/work_order_screens.h"

#include <QWidget>

namespace tavrino {

// Service management: the work-order list with its filters, and the daily plan.
class WorkOrdersPage : public QWidget {
    Q_OBJECT

public:
    WorkOrdersPage(WorkOrderScreens screens, const PageContext &context, QWidget *parent = nullptr);
};

} // namespace tavrino
