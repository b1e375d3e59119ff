#pragma once

#include "core/navigation/page_context.h"
#include "features/work_orders/presentation/work_order_screens.h"

#include <QWidget>

namespace tavrino {

// One work order with its lines, payments, photos and signatures, opened on a navigator.
class WorkOrderDetailPage : public QWidget {
    Q_OBJECT

public:
    WorkOrderDetailPage(WorkOrderScreens screens, QString workOrderId, const PageContext &context,
        QWidget *parent = nullptr);
};

} // namespace tavrino
