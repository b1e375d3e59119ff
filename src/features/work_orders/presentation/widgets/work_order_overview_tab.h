#pragma once

#include "features/work_orders/domain/models/work_order.h"

class QWidget;

namespace tavrino {

// "Genel Bilgiler": label and value rows of the order, then its fault, work and office notes.
// Object names: "workOrderOverviewTab"; the values "overview_<label>", the blocks
// "overviewBlock_<title>".
QWidget *buildWorkOrderOverviewTab(const WorkOrder &order);

} // namespace tavrino
