/*
 * Owns the customer controller that the customers page shows and that the site and asset areas
 * also use through raw pointers. It is disposed with the area, so listeners on it must be unhooked
 * before that.
 */
#include "app/areas/customers_area.h"

#include "core/utils/detached.h"
#include "features/customers/application/customer_controller.h"
#include "features/customers/data/repositories/api_customer_repository.h"
#include "features/customers/presentation/pages/customers_page.h"

namespace tavrino {

CustomersArea::CustomersArea(std::shared_ptr<ApiCustomerRepository> repository)
    : m_controller(std::make_unique<CustomerController>(std::move(repository)))
{
}

CustomersArea::~CustomersArea()
{
    m_controller->dispose();
}

void CustomersArea::startLoad()
{
    runDetached(m_controller->load());
}

QWidget *CustomersArea::buildPage(
    const ShellPageActions &actions, DetailTabs detailTabs, QWidget *parent)
{
    // Stays empty when the shell offers no work-order action, and the page receives it that way.
    std::function<void(const QString &)> onCreateWorkOrder;
    if (actions.createWorkOrder) {
        onCreateWorkOrder = [create = actions.createWorkOrder](const QString &customerId) {
            create(WorkOrderPreselection { .customerId = customerId });
        };
    }
    return new CustomersPage(
        m_controller.get(), std::move(onCreateWorkOrder), std::move(detailTabs), parent);
}

} // namespace tavrino
