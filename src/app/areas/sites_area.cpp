/*
 * Brings the sites and branches into the shell. The site repository is made while the route is
 * built; the constructor later makes a SiteController over it and the customer repository. That
 * controller and the customers' one travel together as SiteScreens into the page, the detail page
 * and the lent tab, so all of them work on the same records.
 */
#include "app/areas/sites_area.h"

#include "core/utils/detached.h"
#include "features/customers/application/customer_controller.h"
#include "features/customers/data/repositories/api_customer_repository.h"
#include "features/shell/presentation/shell_destinations.h"
#include "features/sites/application/site_controller.h"
#include "features/sites/data/repositories/api_site_repository.h"
#include "features/sites/presentation/pages/customer_sites_tab.h"
#include "features/sites/presentation/pages/site_detail_page.h"
#include "features/sites/presentation/pages/sites_page.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace tavrino {

void SitesArea::addRepositories(RouteBuilder &builder)
{
    builder.route().addRepository(
        std::make_shared<ApiSiteRepository>(builder.companyId(), builder.request(u"sites"_s)));
}

SitesArea::SitesArea(AreaSetup &setup)
    : m_customers(setup.controllers.get<CustomerController>())
    , m_controller(std::make_unique<SiteController>(setup.route.repository<ApiSiteRepository>(),
          setup.route.repository<ApiCustomerRepository>()))
{
    // Registers a plain pointer while this area keeps ownership: areas installed later and the
    // controller chain find the controller by its type.
    setup.controllers.add(m_controller.get());
}

// Defined here because the header only forward-declares SiteController, and deleting it through
// the unique_ptr needs the full type.
SitesArea::~SitesArea() = default;

int SitesArea::destination() const
{
    return destination::sites;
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
    // Either controller may be gone after the wait. Customers still loading or left with an error
    // are not taken over, so the sites keep the copy they read themselves.
    if (sites && customers && !customers->isLoading() && !customers->errorMessage())
        sites->replaceCustomers(customers->customers());
}

} // namespace

QList<StartupLoad> SitesArea::startupLoads()
{
    QPointer<SiteController> sites = m_controller.get();
    QPointer<CustomerController> customers = m_customers;
    return { { LoadSlot::sites,
        [sites, customers] { runDetached(loadThenShareCustomers(sites, customers)); } } };
}

SiteScreens SitesArea::screens() const
{
    SiteScreens screens;
    screens.sites = m_controller.get();
    screens.customers = m_customers;
    return screens;
}

QWidget *SitesArea::buildPage(const PageContext &context, QWidget *parent)
{
    return new SitesPage(screens(), context, parent);
}

QWidget *SitesArea::buildDetailPage(
    RecordKind kind, const QString &recordId, const PageContext &context)
{
    // Null makes ShellAreas ask the next area, so each area answers only for its own kind.
    if (kind != RecordKind::site)
        return nullptr;
    return new SiteDetailPage(screens(), recordId, context, u"Tesis listesine dön"_s);
}

DetailTabs SitesArea::lentTabs(RecordKind host, const PageContext &context)
{
    if (host != RecordKind::customer)
        return {};
    DetailTab sites;
    sites.title = u"Tesisler ve Şubeler"_s;
    // Runs after this call has returned, so it captures copies of the screens and the context
    // instead of `this`.
    sites.build
        = [screens = screens(), context](const QString &customerId, QWidget *parent) -> QWidget * {
        return new CustomerSitesTab(screens, customerId, context, parent);
    };
    return { sites };
}

} // namespace tavrino
