#include "features/work_orders/presentation/pages/work_order_detail_page.h"

using namespace Qt::StringLiterals;

namespace tavrino {

WorkOrderDetailPage::WorkOrderDetailPage(
    WorkOrderScreens, QString, const PageContext &, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"workOrderDetailPage"_s);
}

} // namespace tavrino
