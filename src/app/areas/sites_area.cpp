#include "app/areas/sites_area.h"

#include "core/utils/detached.h"
#include "features/customers/application/customer_controller.h"
#include "features/customers/data/repositories/api_customer_repository.h"
#include "features/sites/application/site_controller.h"
#include "features/sites/data/repositories/api_site_repository.h"

namespace tavrino {

SitesArea::SitesArea(std::shared_ptr<ApiSiteRepository> repository,
    std::shared_ptr<ApiCustomerRepository> customerRepository, CustomerController *customers)
    : m_customers(customers)
    , m_controller(
          std::make_unique<SiteController>(std::move(repository), std::move(customerRepository)))
{
    // Every change of the customer list reaches the site screens without a load of their own.
    SiteController *sites = m_controller.get();
    m_customerListener = QObject::connect(customers, &CustomerController::changed, sites,
        [sites, customers] { sites->replaceCustomers(customers->customers()); });
}

SitesArea::~SitesArea()
{
    unhook();
}

void SitesArea::unhook()
{
    QObject::disconnect(m_customerListener);
}

void SitesArea::startLoad()
{
    runDetached(m_controller->load());
}

} // namespace tavrino
