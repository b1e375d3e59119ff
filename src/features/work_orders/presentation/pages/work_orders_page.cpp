/*
 * Sets up the page as a bare widget under its parent, findable by object name.
 */
#include "features/work_orders/presentation/pages/work_orders_page.h"

using namespace Qt::StringLiterals;

namespace tavrino {

WorkOrdersPage::WorkOrdersPage(WorkOrderScreens, const PageContext &, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"workOrdersPage"_s);
}

} // namespace tavrino
