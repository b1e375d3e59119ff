#include "app/shell_areas.h"

#include "app/areas/assets_area.h"
#include "app/areas/customers_area.h"
#include "app/areas/dashboard_area.h"
#include "app/areas/settings_area.h"
#include "app/areas/sites_area.h"
#include "app/areas/work_orders_area.h"
#include "core/navigation/page_navigator.h"
#include "features/customers/presentation/pages/customer_detail_page.h"
#include "features/shell/presentation/app_shell.h"
#include "features/shell/presentation/pending_destination_page.h"
#include "features/shell/presentation/shell_destinations.h"
#include "features/work_orders/data/repositories/api_work_order_repository.h"

using namespace Qt::StringLiterals;

namespace tavrino {

ShellAreas::ShellAreas(ShellRoute route)
    : m_route(std::move(route))
{
    // Controllers in dependency order: customers; sites (site and customer repositories); assets
    // (with the customer and site controllers); teams; employees (with the team controller);
    // work orders. Then the customer listener hands each new customer list to the site
    // controller, and the site listener lets the asset controller redraw its relationships.
    m_customers = std::make_unique<CustomersArea>(m_route.customerRepository);
    m_sites = std::make_unique<SitesArea>(
        m_route.siteRepository, m_route.customerRepository, m_customers->controller());
    m_assets = std::make_unique<AssetsArea>(m_route.assetRepository, m_customers->controller(),
        m_sites->controller(), m_route.enabledDestinations.contains(destination::assets));
    // The detail pages of one area show the tabs of the others, and open one another.
    m_sites->setSiteTabs(m_assets->siteTabs(recordPages()));
    m_sites->setCustomerTabs([this] { return customerTabs(); });
    m_settings = std::make_unique<SettingsArea>(m_route.companyProfileGateway);
    m_workOrders = std::make_unique<WorkOrdersArea>(m_route.workOrderRepository);
    m_dashboard = std::make_unique<DashboardArea>(m_workOrders->controller());
}

ShellAreas::~ShellAreas()
{
    // Listeners first, then the asset, employee, team and work-order controllers, then the
    // customer and the site controller.
    m_sites->unhook();
    m_assets->unhook();
    m_assets.reset();
    m_dashboard.reset();
    m_workOrders.reset();
    m_customers.reset();
    m_sites.reset();
}

CustomerController *ShellAreas::customerController() const
{
    return m_customers->controller();
}

SiteController *ShellAreas::siteController() const
{
    return m_sites->controller();
}

AssetController *ShellAreas::assetController() const
{
    return m_assets->controller();
}

WorkOrderController *ShellAreas::workOrderController() const
{
    return m_workOrders->controller();
}

RecordPages ShellAreas::recordPages()
{
    RecordPages pages;
    // Opened from a device: no work-order shortcut on the customer's page.
    pages.openCustomer = [this](QWidget *from, const QString &customerId) {
        if (PageNavigator *navigator = PageNavigator::of(from)) {
            navigator->push(
                new CustomerDetailPage(m_customers->controller(), customerId, {}, customerTabs()));
        }
    };
    // Opened from a device: back to the device, and no work-order shortcut.
    pages.openSite = [this](QWidget *from, const QString &siteId) {
        if (PageNavigator *navigator = PageNavigator::of(from))
            navigator->push(m_sites->buildDetailPage(siteId, u"Tesis listesine dön"_s));
    };
    return pages;
}

DetailTabs ShellAreas::customerTabs()
{
    return m_sites->customerTabs() + m_assets->customerTabs(recordPages());
}

void ShellAreas::startLoads()
{
    if (m_route.enabledDestinations.contains(destination::customers))
        m_customers->startLoad();
    if (m_route.enabledDestinations.contains(destination::sites))
        m_sites->startLoad();
    if (m_route.enabledDestinations.contains(destination::assets))
        m_assets->startLoad();
    if (m_route.enabledDestinations.contains(destination::service))
        m_workOrders->startLoad();
    m_workOrders->startDashboardLoad();
}

QWidget *ShellAreas::buildPage(
    int destinationIndex, const ShellPageActions &actions, QWidget *parent)
{
    QWidget *page = nullptr;
    switch (destinationIndex) {
    case destination::operationsCentre:
        page = m_dashboard->buildPage(
            actions, m_route.enabledDestinations.contains(destination::service), parent);
        break;
    case destination::customers:
        page = m_customers->buildPage(actions, customerTabs(), parent);
        break;
    case destination::sites:
        page = m_sites->buildPage(actions, parent);
        break;
    case destination::assets:
        page = m_assets->buildPage(actions, recordPages(), parent);
        break;
    case destination::settings:
        page = m_settings->buildPage(parent);
        break;
    default:
        break;
    }
    return page ? page : new PendingDestinationPage(destinationIndex, parent);
}

QWidget *buildAppShell(const ShellSession &session, QWidget *parent)
{
    return new AppShell(std::make_unique<ShellAreas>(buildShellRoute(session)), parent);
}

} // namespace tavrino
