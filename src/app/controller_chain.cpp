#include "app/controller_chain.h"

#include "app/area_controllers.h"
#include "features/assets/application/asset_controller.h"
#include "features/customers/application/customer_controller.h"
#include "features/sites/application/site_controller.h"

namespace tavrino {

ControllerChain::ControllerChain(const AreaControllers &controllers)
{
    auto *customers = controllers.find<CustomerController>();
    auto *sites = controllers.find<SiteController>();
    auto *assets = controllers.find<AssetController>();
    // The site and device screens follow changes of the records above them (a load, a write, a
    // hand-over), never a search, filter, sort or page change, which concerns only its own page.
    if (customers && sites) {
        m_links.append(QObject::connect(customers, &CustomerController::listChanged, sites,
            [sites, customers] { sites->replaceCustomers(customers->customers()); }));
    }
    if (sites && assets) {
        m_links.append(QObject::connect(sites, &SiteController::listChanged, assets,
            [assets] { assets->refreshRelationships(); }));
    }
}

ControllerChain::~ControllerChain()
{
    unhook();
}

void ControllerChain::unhook()
{
    for (const QMetaObject::Connection &link : std::as_const(m_links))
        QObject::disconnect(link);
    m_links.clear();
}

} // namespace tavrino
