#include "features/shell/presentation/shell_areas.h"

#include "core/utils/detached.h"
#include "features/customers/application/customer_controller.h"
#include "features/customers/data/repositories/api_customer_repository.h"
#include "features/customers/presentation/pages/customers_page.h"
#include "features/settings/company_profile_page.h"
#include "features/shell/presentation/pending_destination_page.h"
#include "features/shell/presentation/shell_destinations.h"

namespace tavrino {

ShellAreas::ShellAreas(const ShellRoute &route)
    : m_route(route)
{
    // Controllers in dependency order: customers; sites (site and customer repositories); assets
    // (with the customer and site controllers); teams; employees (with the team controller);
    // work orders. Then the customer listener hands each new customer list to the site
    // controller, and the site listener lets the asset controller redraw its relationships.
    m_customerController = std::make_unique<CustomerController>(m_route.customerRepository);
}

ShellAreas::~ShellAreas()
{
    // Listeners first, then the asset, employee, team and work-order controllers, then the
    // customer and the site controller.
    m_customerController->dispose();
    m_customerController.reset();
}

void ShellAreas::startLoads(const QSet<int> &enabledDestinations)
{
    if (enabledDestinations.contains(destination::customers))
        runDetached(m_customerController->load());
}

QWidget *ShellAreas::buildPage(
    int destinationIndex, const ShellPageActions &actions, QWidget *parent)
{
    switch (destinationIndex) {
    case destination::customers: {
        std::function<void(const QString &)> onCreateWorkOrder;
        if (actions.createWorkOrder) {
            onCreateWorkOrder = [create = actions.createWorkOrder](const QString &customerId) {
                create(WorkOrderPreselection { .customerId = customerId });
            };
        }
        return new CustomersPage(m_customerController.get(), std::move(onCreateWorkOrder), parent);
    }
    case destination::settings:
        if (m_route.companyProfileGateway)
            return new CompanyProfilePage(m_route.companyProfileGateway, parent);
        break;
    default:
        break;
    }
    return new PendingDestinationPage(destinationIndex, parent);
}

} // namespace tavrino
