#include "app/areas/sites_area.h"

#include "core/utils/detached.h"
#include "features/customers/application/customer_controller.h"
#include "features/customers/data/repositories/api_customer_repository.h"
#include "features/sites/application/site_controller.h"
#include "features/sites/data/repositories/api_site_repository.h"
#include "features/sites/presentation/pages/customer_sites_tab.h"
#include "features/sites/presentation/pages/site_detail_page.h"
#include "features/sites/presentation/pages/sites_page.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace tavrino {

SitesArea::SitesArea(std::shared_ptr<ApiSiteRepository> repository,
    std::shared_ptr<ApiCustomerRepository> customerRepository, CustomerController *customers)
    : m_customers(customers)
    , m_controller(
          std::make_unique<SiteController>(std::move(repository), std::move(customerRepository)))
{
    // Every change of the customer list reaches the site screens without a load of their own.
    SiteController *sites = m_controller.get();
    m_customerListener = QObject::connect(customers, &CustomerController::listChanged, sites,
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

namespace {

// The site load reads a copy of the customers of its own. Once it has, the customer controller's
// list (equal when both loads saw the same server) takes its place, as every later change of the
// customer list does, so that the records are held once.
QCoro::Task<void> loadThenShareCustomers(
    QPointer<SiteController> sites, QPointer<CustomerController> customers)
{
    QCoro::Task<void> loading = sites->load();
    co_await std::move(loading);
    if (sites && customers && !customers->isLoading() && !customers->errorMessage())
        sites->replaceCustomers(customers->customers());
}

} // namespace

void SitesArea::startLoad()
{
    runDetached(loadThenShareCustomers(m_controller.get(), m_customers));
}

SiteScreens SitesArea::screens()
{
    SiteScreens screens;
    screens.sites = m_controller.get();
    screens.customers = m_customers;
    screens.siteTabs = m_siteTabs;
    screens.customerTabs
        = [this] { return m_allCustomerTabs ? m_allCustomerTabs() : customerTabs(); };
    return screens;
}

DetailTabs SitesArea::customerTabs()
{
    DetailTab sites;
    sites.title = u"Tesisler ve Şubeler"_s;
    sites.build = [this](const QString &customerId, QWidget *parent) -> QWidget * {
        return new CustomerSitesTab(customerId, screens(), parent);
    };
    return { sites };
}

QWidget *SitesArea::buildDetailPage(const QString &siteId, const QString &backLabel)
{
    return new SiteDetailPage(siteId, screens(), backLabel, {});
}

QWidget *SitesArea::buildPage(const ShellPageActions &actions, QWidget *parent)
{
    CreateSiteWorkOrder onCreateWorkOrder;
    if (actions.createWorkOrder) {
        onCreateWorkOrder = [create = actions.createWorkOrder](const CustomerSite &site) {
            create(WorkOrderPreselection { .customerId = site.customerId(), .siteId = site.id() });
        };
    }
    return new SitesPage(screens(), std::move(onCreateWorkOrder), parent);
}

} // namespace tavrino
