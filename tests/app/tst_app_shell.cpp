/*
 * Runs the application shell and the areas behind it against a development server that is set up
 * anew for each test. The session handed to them wraps the server's request functions, so each
 * call is noted with the permission it was bound to, and tests compare that list or the server's
 * own log. Some tests build the whole shell; others build only the areas, start the loads
 * themselves and put a page into a navigator. Answers arrive while the event loop turns, so tests
 * wait for loaded lists before they use them.
 */
#include "app/shell_areas.h"
#include "core/navigation/page_navigator.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "demo_accounts.h"
#include "features/assets/application/asset_controller.h"
#include "features/assets/data/repositories/api_asset_repository.h"
#include "features/assets/presentation/pages/asset_detail_page.h"
#include "features/assets/presentation/pages/assets_page.h"
#include "features/assets/presentation/widgets/asset_scope_tab.h"
#include "features/customers/application/customer_controller.h"
#include "features/customers/data/repositories/api_customer_repository.h"
#include "features/customers/presentation/pages/customer_detail_page.h"
#include "features/customers/presentation/pages/customers_page.h"
#include "features/dashboard/presentation/operations_dashboard.h"
#include "features/dashboard/presentation/stat_card.h"
#include "features/employees/application/employee_controller.h"
#include "features/employees/presentation/pages/employee_detail_page.h"
#include "features/employees/presentation/pages/employees_page.h"
#include "features/settings/company_profile_gateway.h"
#include "features/settings/company_profile_page.h"
#include "features/shell/presentation/app_shell.h"
#include "features/shell/presentation/navigation_sidebar.h"
#include "features/shell/presentation/shell_drawer.h"
#include "features/shell/presentation/sidebar_entry.h"
#include "features/shell/presentation/work_order_shortcut.h"
#include "features/sites/application/site_controller.h"
#include "features/sites/presentation/pages/site_detail_page.h"
#include "features/work_orders/application/work_order_controller.h"
#include "features/work_orders/presentation/pages/work_order_detail_page.h"
#include "features/work_orders/presentation/pages/work_orders_page.h"
#include "features/work_orders/presentation/widgets/work_order_form.h"
#include "support/coro_test.h"
#include "support/open_dialog.h"
#include "support/server_session.h"
#include "support/widget_lookup.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace tavrino;
namespace demo = devserver::demo;

namespace {

QSet<QString> permissionSet(const QStringList &names)
{
    return QSet<QString>(names.cbegin(), names.cend());
}

// Eight names for seven destinations: "users" opens none and only adds to what the settings area
// can do.
const QStringList everyPermission { u"dashboard"_s, u"customers"_s, u"sites"_s, u"assets"_s,
    u"service"_s, u"employees"_s, u"settings"_s, u"users"_s };

} // namespace

// The shell over the areas the composition root puts together for `session`.
std::unique_ptr<ShellContent> areasFor(const ShellSession &session)
{
    return std::make_unique<ShellAreas>(buildShellRoute(session));
}

// Shells, areas and navigators are locals of the test functions, so they are gone before cleanup()
// takes the server away.
class TestAppShell : public QObject {
    Q_OBJECT

private:
    // Replaced for each test and each data row, so neither scripted answers nor the request log
    // carry over.
    std::unique_ptr<testing::ServerSession> m_fixture;
    // "<permission> <method> <path>" of every request function call, at the moment of the call.
    std::shared_ptr<QStringList> m_calls;

    // Usable only between init() and cleanup().
    devserver::DevServer &server() { return m_fixture->server(); }

    // A session of the demo manager in Anka whose request functions note the permission they
    // were bound to before they send.
    ShellSession session(const QStringList &permissions)
    {
        ShellSession result;
        result.companyId = demo::ankaId;
        result.role = u"manager"_s;
        result.permissions = permissionSet(permissions);
        ApiRequest send = m_fixture->request();
        BinaryRequest fetch = m_fixture->binaryRequest();
        // The request functions hold the list by shared pointer and do not use the test object, so
        // a late call still finds the list it belongs to.
        std::shared_ptr<QStringList> calls = m_calls;
        // The area names its permission once and gets back a function that remembers it. The
        // customers area thus leaves "customers GET companies/c-anka/customers" in the list.
        result.requestFor = [send, calls](const QString &permission) {
            return ApiRequest([send, calls, permission](
                                  QString method, QString path, std::optional<QJsonObject> body) {
                // Noted before sending, so a call counts even while its answer is outstanding or
                // when it fails.
                calls->append(permission + u' ' + method + u' ' + path);
                return send(std::move(method), std::move(path), std::move(body));
            });
        };
        result.binaryRequestFor = [fetch, calls](const QString &permission) {
            return BinaryRequest([fetch, calls, permission](QString path, QString accept) {
                // Byte requests carry no method of their own, so "BYTES" stands in its place.
                calls->append(permission + u" BYTES "_s + path);
                return fetch(std::move(path), std::move(accept));
            });
        };
        return result;
    }

    static QList<int> shownEntries(AppShell &shell)
    {
        QList<int> shown;
        for (int index = 0; index < 7; ++index) {
            // isVisibleTo asks whether the entry would show if the sidebar did, so this also works
            // on a shell that was never shown.
            if (shell.sidebar()->entry(index)->isVisibleTo(shell.sidebar()))
                shown.append(index);
        }
        return shown;
    }

    // Shows the shell at a width and waits until its layout has followed: wide from
    // wideLayoutMinWidth on, narrow below it.
    static void showAt(AppShell &shell, int width)
    {
        shell.resize(width, 700);
        shell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shell));
        QTRY_COMPARE_WITH_TIMEOUT(
            shell.isWideLayout(), width >= AppShell::wideLayoutMinWidth, 1000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Theme and icon font belong to the application, so setting them once serves all the
        // tests.
        AppTheme::light().apply(*qApp);
        QVERIFY(registerMaterialIconFont());
    }
    void init()
    {
        m_fixture = std::make_unique<testing::ServerSession>();
        // A new list rather than a cleared one: request functions left from an earlier test keep
        // writing to their own.
        m_calls = std::make_shared<QStringList>();
    }
    void cleanup() { m_fixture.reset(); }

    // Each row gives the permissions, the sidebar entries they must show and the calls they must
    // start, in order.
    void destinationsAndStartLoadsFollowPermissions_data()
    {
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<QList<int>>("shown");
        QTest::addColumn<QStringList>("calls");
        const QString customers = u"customers GET companies/c-anka/customers"_s;
        const QString sites = u"sites GET companies/c-anka/sites"_s;
        const QString assets = u"assets GET companies/c-anka/assets"_s;
        const QString workOrders = u"service GET companies/c-anka/work-orders"_s;
        // The operations centre's figures load always; without "service" the request function
        // refuses them.
        const QString figures = u"service GET companies/c-anka/work-orders/dashboard"_s;
        // Staff first, then teams, both over the staff permission.
        const QString staff = u"employees GET companies/c-anka/employees"_s;
        const QString teams = u"employees GET companies/c-anka/teams"_s;
        QTest::newRow("dashboard alone")
            << QStringList { u"dashboard"_s } << QList<int> { 0 } << QStringList { figures };
        // The order list is asked for before the figures, although the operations centre is the
        // first destination.
        QTest::newRow("dashboard and service")
            << QStringList { u"dashboard"_s, u"service"_s } << QList<int> { 0, 4 }
            << QStringList { workOrders, figures };
        QTest::newRow("users enables no destination") << QStringList { u"dashboard"_s,
            u"users"_s } << QList<int> { 0 } << QStringList { figures };
        QTest::newRow("customers") << QStringList { u"dashboard"_s, u"customers"_s }
                                   << QList<int> { 0, 1 } << QStringList { customers, figures };
        // Settings loads nothing until its page is opened.
        QTest::newRow("staff and settings")
            << QStringList { u"dashboard"_s, u"employees"_s, u"settings"_s }
            << QList<int> { 0, 5, 6 } << QStringList { figures, staff, teams };
        // The sites load reads its own copy of the customers only after the sites.
        QTest::newRow("sites") << QStringList { u"dashboard"_s, u"sites"_s } << QList<int> { 0, 2 }
                               << QStringList { sites, figures };
        QTest::newRow("assets") << QStringList { u"dashboard"_s, u"assets"_s }
                                << QList<int> { 0, 3 } << QStringList { assets, figures };
        // The whole start order. The rows above are this list with the calls of the areas that
        // were not permitted left out.
        QTest::newRow("every permission")
            << everyPermission << QList<int> { 0, 1, 2, 3, 4, 5, 6 }
            << QStringList { customers, sites, assets, workOrders, figures, staff, teams };
    }
    // The shell is built and never shown. No event loop is turned before the calls are compared,
    // so the list holds what the constructor asked for, without the reads that follow on an
    // answer.
    void destinationsAndStartLoadsFollowPermissions()
    {
        QFETCH(QStringList, permissions);
        QFETCH(QList<int>, shown);
        QFETCH(QStringList, calls);
        AppShell shell(areasFor(session(permissions)));
        // The set of enabled destinations and the visible entries are checked separately, so
        // neither can drift from the permissions alone.
        QCOMPARE(shell.enabledDestinations(), QSet<int>(shown.cbegin(), shown.cend()));
        QCOMPARE(shownEntries(shell), shown);
        QCOMPARE(shell.selectedIndex(), 0);
        QVERIFY(shell.sidebar()->entry(0)->isSelected());
        // Loads start in the constructor, without waiting.
        QCOMPARE(*m_calls, calls);
        // The sites load reads the customers again right after, so more than one may have come.
        if (calls.contains(u"customers GET companies/c-anka/customers"_s))
            QTRY_VERIFY_WITH_TIMEOUT(
                !server().requests("GET", u"companies/:c/customers"_s).isEmpty(), 5000);
    }

    // "settings" alone decides whether there is a gateway, and "users" adds the user list to it.
    // The first row shows that "users" without "settings" gives nothing.
    void routeBindsEachRepositoryToItsPermission_data()
    {
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<bool>("hasGateway");
        QTest::addColumn<bool>("hasUsers");
        QTest::newRow("no settings")
            << QStringList { u"dashboard"_s, u"users"_s } << false << false;
        QTest::newRow("settings without users")
            << QStringList { u"dashboard"_s, u"settings"_s } << true << false;
        QTest::newRow("settings and users") << everyPermission << true << true;
    }
    void routeBindsEachRepositoryToItsPermission()
    {
        QFETCH(QStringList, permissions);
        QFETCH(bool, hasGateway);
        QFETCH(bool, hasUsers);
        // Building the route sends nothing by itself, so the first noted call is the one made
        // below.
        const ShellRoute route = buildShellRoute(session(permissions));

        // The first two rows hold no customers permission. The repository is there all the same,
        // bound to that name.
        QVERIFY(route.repository<ApiCustomerRepository>());
        testing::runTask(route.repository<ApiCustomerRepository>()->getAll());
        // value(0) on an empty list gives an empty text, so a call that was never made fails the
        // comparison instead of the program.
        QCOMPARE(m_calls->value(0), u"customers GET companies/c-anka/customers"_s);
        QVERIFY(route.repository<ApiAssetRepository>());
        testing::runTask(route.repository<ApiAssetRepository>()->getAll());
        QCOMPARE(m_calls->last(), u"assets GET companies/c-anka/assets"_s);

        // Without the settings permission the route holds no gateway, and there is nothing further
        // to ask.
        QCOMPARE(bool(route.repository<CompanyProfileGateway>()), hasGateway);
        if (!hasGateway)
            return;
        const CompanyProfileGateway &gateway = *route.repository<CompanyProfileGateway>();
        QCOMPARE(gateway.hasUsers(), hasUsers);
        // Drops the customer and asset calls above, so the list compared at the end holds the
        // gateway's calls alone.
        m_calls->clear();
        testing::runTask(gateway.getProfile());
        // This call is expected to fail, and failureOf takes the failure; the request is noted
        // nevertheless.
        testing::failureOf(gateway.getLogoBytes());
        // Asked for in both cases. Without the users permission the gateway must make no call, so
        // the expected list keeps its two entries.
        testing::runTask(gateway.listUsers());
        QStringList expected { u"settings GET companies/c-anka/profile"_s,
            u"settings BYTES companies/c-anka/profile/logo"_s };
        if (hasUsers)
            expected.append(u"users GET companies/c-anka/users"_s);
        QCOMPARE(*m_calls, expected);
    }

    // The site controller keeps customers of its own for looking up a site's customer. A change
    // made through the customer controller has to reach that copy.
    void siteControllerFollowsTheCustomerList()
    {
        ShellAreas areas(buildShellRoute(session(everyPermission)));
        // No shell is built here, so the test starts the loads itself.
        areas.startLoads();
        SiteController *sites = areas.controller<SiteController>();
        QTRY_VERIFY_WITH_TIMEOUT(!sites->isLoading() && !sites->sites().isEmpty(), 5000);
        QCOMPARE(sites->siteById(u"site-anka-0001"_s)->siteCode(), u"TES-0001"_s);
        QVERIFY(sites->customerFor(u"cu-anka-0001"_s));
        CustomerController *customers = areas.controller<CustomerController>();
        // The first customer load has to be over, so that the change below is not mixed up with
        // its answer.
        QTRY_VERIFY_WITH_TIMEOUT(!customers->isLoading(), 5000);
        const QString id = u"cu-anka-0001"_s;
        testing::runTask(customers->setActive(id, false));
        // Handed over at once, without a load of the site controller's own.
        QCOMPARE(sites->customerFor(id)->isActive(), false);
    }

    // Counts the asset controller's changed signal: none for a search among the sites, exactly one
    // for a site that really changed.
    void assetControllerRedrawsWithEverySiteListChange()
    {
        ShellAreas areas(buildShellRoute(session(everyPermission)));
        areas.startLoads();
        AssetController *assets = areas.controller<AssetController>();
        SiteController *sites = areas.controller<SiteController>();
        QTRY_VERIFY_WITH_TIMEOUT(!assets->isLoading() && !assets->assets().isEmpty(), 5000);
        // Both lists must be in before the spy is set up, or the signals of loading would be
        // counted too.
        QTRY_VERIFY_WITH_TIMEOUT(!sites->isLoading() && !sites->sites().isEmpty(), 5000);
        const Asset first = assets->assets().first();
        QCOMPARE(assets->siteFor(first.siteId())->id(), first.siteId());
        QVERIFY(assets->customerForAsset(first));
        QSignalSpy redraws(assets, &AssetController::changed);
        // A search on the sites page changes no site: the devices are left alone.
        sites->setSearchQuery(u"x"_s);
        QCOMPARE(redraws.count(), 0);
        // Deactivating goes through the site controller. The asset controller has to hand out the
        // new state of the site without a load started by the test.
        testing::runTask(sites->deactivate(first.siteId()));
        QCOMPARE(redraws.count(), 1);
        QCOMPARE(assets->siteFor(first.siteId())->isActive(), false);
    }

    // Follows the two links of a device's detail page, to its customer and to its site, and
    // expects each target to show a device tab with rows in it.
    void deviceDetailsOpenTheCustomerAndSitePagesWithTheirDeviceTabs()
    {
        ShellAreas areas(buildShellRoute(session(everyPermission)));
        areas.startLoads();
        AssetController *assets = areas.controller<AssetController>();
        QTRY_VERIFY_WITH_TIMEOUT(!assets->isLoading() && !assets->assets().isEmpty(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!areas.controller<SiteController>()->sites().isEmpty(), 5000);
        // The device page links to records of two other areas, so their lists have to be loaded as
        // well as the devices.
        QTRY_VERIFY_WITH_TIMEOUT(
            !areas.controller<CustomerController>()->customers().isEmpty(), 5000);
        // Destination 3 is the devices area; buildPage makes its page without a shell around it.
        auto *page = qobject_cast<AssetsPage *>(areas.buildPage(3, {}, nullptr));
        QVERIFY(page);
        PageNavigator navigator(page);
        navigator.resize(1300, 900);
        navigator.show();
        const Asset device = assets->assets().first();
        page->openDetails(device.id());
        auto *details = qobject_cast<AssetDetailPage *>(navigator.top());
        QVERIFY(details);

        FIND_CHILD(QPushButton, customerButton, details, u"assetCustomerButton"_s);
        QTest::mouseClick(customerButton, Qt::LeftButton);
        auto *customer = qobject_cast<CustomerDetailPage *>(navigator.top());
        QVERIFY(customer);
        FIND_CHILD(AssetScopeTab, customerTab, customer, u"assetScopeTab"_s);
        // A row in the tab shows that it lists devices, not merely that the tab is there.
        QVERIFY(customer->findChild<QWidget *>(u"scopeRow"_s));
        // Back to the device's page, which stayed below the customer's, so its site button can be
        // pressed next.
        navigator.pop();

        FIND_CHILD(QPushButton, siteButton, details, u"assetSiteButton"_s);
        QTest::mouseClick(siteButton, Qt::LeftButton);
        auto *site = qobject_cast<SiteDetailPage *>(navigator.top());
        QVERIFY(site);
        // The page must be that of this device's site, not just any site page.
        QCOMPARE(site->siteId(), device.siteId());
        FIND_CHILD(AssetScopeTab, siteTab, site, u"assetScopeTab"_s);
        QVERIFY(site->findChild<QWidget *>(u"scopeRow"_s));
    }

    void staffDestinationShowsTheStaffPage()
    {
        ShellAreas areas(buildShellRoute(session(everyPermission)));
        areas.startLoads();
        auto *employees = areas.controller<EmployeeController>();
        // The first staff member is used below, so the list must not be empty.
        QTRY_VERIFY_WITH_TIMEOUT(!employees->employees().isEmpty(), 5000);
        auto *page = qobject_cast<EmployeesPage *>(areas.buildPage(5, {}, nullptr));
        QVERIFY(page);
        PageNavigator navigator(page);
        // Another page's link to a staff member opens its detail page.
        const QString id = employees->employees().first().id();
        areas.pageContext({}).openDetails(page, RecordKind::employee, id);
        // The detail page now stands on top of the navigator the staff page belongs to.
        auto *detail = qobject_cast<EmployeeDetailPage *>(navigator.top());
        QVERIFY(detail);
        QCOMPARE(detail->employeeId(), id);
    }

    // With the customers permission but not the assets one, a customer's page still opens. Its
    // device tab then shows a notice and offers no button for a new device.
    void deviceTabWithoutTheRightToSeeDevices()
    {
        ShellAreas areas(buildShellRoute(session({ u"dashboard"_s, u"customers"_s })));
        areas.startLoads();
        QTRY_VERIFY_WITH_TIMEOUT(
            !areas.controller<CustomerController>()->customers().isEmpty(), 5000);
        auto *page = qobject_cast<CustomersPage *>(areas.buildPage(1, {}, nullptr));
        QVERIFY(page);
        PageNavigator navigator(page);
        page->openDetails(areas.controller<CustomerController>()->customers().first().id());
        // Something has to stand above the list first; otherwise the search below would look
        // through the list page.
        QVERIFY(navigator.top() != page);
        FIND_CHILD(QWidget, notice, navigator.top(), u"scopeNotPermitted"_s);
        QVERIFY(!navigator.top()->findChild<QWidget *>(u"scopeNewButton"_s));
    }

    // A session with no request functions still gives a complete route. Each call then ends in the
    // "session ended" failure, and the server sees nothing.
    void sessionWithoutRequestMakersRefusesCalls()
    {
        ShellSession bare;
        bare.companyId = demo::ankaId;
        bare.permissions = permissionSet(everyPermission);
        const ShellRoute route = buildShellRoute(bare);
        QCOMPARE(testing::failureOf(route.repository<ApiCustomerRepository>()->getAll()),
            u"Bad state: Şirket oturumu sona erdi."_s);
        // Byte requests take another function than the JSON ones, so they are checked on their
        // own.
        QCOMPARE(testing::failureOf(route.repository<CompanyProfileGateway>()->getLogoBytes()),
            u"Bad state: Şirket oturumu sona erdi."_s);
        QVERIFY(server().log().isEmpty());
    }

    // Asking for a destination that is not permitted must leave everything as it was: selection,
    // signal count and pages. A permitted one is then chosen by a real click.
    void selectionIgnoresDisabledDestinations()
    {
        AppShell shell(areasFor(session({ u"dashboard"_s, u"service"_s })));
        showAt(shell, 1200);
        QSignalSpy changed(&shell, &AppShell::selectedIndexChanged);

        // 1, 2, 3, 5 and 6 exist but are not permitted here; -1 and 7 lie outside the range of 0
        // to 6.
        for (int disabled : { 1, 2, 3, 5, 6, -1, 7 })
            shell.selectDestination(disabled);
        QCOMPARE(shell.selectedIndex(), 0);
        QCOMPARE(changed.count(), 0);
        // No page may be built for a destination that was refused.
        QVERIFY(!shell.navigatorOf(1));

        QTest::mouseClick(shell.sidebar()->entry(4), Qt::LeftButton);
        QCOMPARE(shell.selectedIndex(), 4);
        // One change gives one signal; the refused attempts before it added none.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(shell.title(), u"Servis Yönetimi"_s);
        QVERIFY(shell.sidebar()->entry(4)->isSelected());
        QVERIFY(!shell.sidebar()->entry(0)->isSelected());
        auto *page = qobject_cast<WorkOrdersPage *>(shell.navigatorOf(4)->root());
        QVERIFY(page);
        QVERIFY(page->isVisible());
    }

    // Destination 4 lists the orders loaded at start; an order opens as its detail page, from
    // the list and through the page context of any area.
    void serviceManagementOpensItsOrders()
    {
        ShellAreas areas(buildShellRoute(session({ u"dashboard"_s, u"service"_s })));
        areas.startLoads();
        WorkOrderController *orders = areas.controller<WorkOrderController>();
        QTRY_VERIFY_WITH_TIMEOUT(!orders->isLoading() && !orders->orders().isEmpty(), 5000);
        auto *page = qobject_cast<WorkOrdersPage *>(areas.buildPage(4, {}, nullptr));
        QVERIFY(page);
        PageNavigator navigator(page);
        navigator.resize(1300, 900);
        navigator.show();
        FIND_CHILD(QTableView, table, page, u"workOrderTableView"_s);
        // The table shows the controller's filtered list, so the two counts have to agree.
        QCOMPARE(table->model()->rowCount(), orders->filteredOrders().size());

        // The page takes the order itself, while the page context further down takes a kind and an
        // id. Both must end at the detail page.
        page->openDetails(orders->orders().first());
        QVERIFY(qobject_cast<WorkOrderDetailPage *>(navigator.top()));
        // Popped so that the second opening is judged by itself and not by the page left from the
        // first.
        navigator.pop();
        const PageContext context = areas.pageContext({});
        QVERIFY(context.openDetails(page, RecordKind::workOrder, orders->orders().first()->id));
        QVERIFY(qobject_cast<WorkOrderDetailPage *>(navigator.top()));
        navigator.pop();

        // "Yeni İş Emri" opens the work-order form, which a click outside does not close.
        FIND_CHILD(QPushButton, create, page, u"newWorkOrderButton"_s);
        create->click();
        auto *form = testing::openDialog<WorkOrderFormDialog>();
        QVERIFY(form);
        QVERIFY(!form->closeOnOutsideClick());
        form->reject();
        // The dialog may need further turns of the event loop to go away, so its absence is waited
        // for.
        QTRY_VERIFY(testing::noDialogShown<WorkOrderFormDialog>());
    }

    // Destination 0 is the operations centre over the figures loaded at start; "Tümünü gör"
    // opens service management.
    void operationsCentreShowsTheLiveFigures()
    {
        AppShell shell(areasFor(session({ u"dashboard"_s, u"service"_s })));
        showAt(shell, 1300);
        auto *dashboard = qobject_cast<OperationsDashboard *>(shell.navigatorOf(0)->root());
        QVERIFY(dashboard);
        // The badge must end in " açık" and must not be "0 açık", so a count of zero shown before
        // the figures arrive does not pass.
        QTRY_VERIFY_WITH_TIMEOUT(dashboard->cards()[1]->badge().endsWith(u" açık"_s)
                && dashboard->cards()[1]->badge() != u"0 açık"_s,
            5000);
        auto *openService = dashboard->findChild<QPushButton *>(u"openServiceButton"_s);
        QVERIFY(openService);
        openService->click();
        QCOMPARE(shell.selectedIndex(), 4);
    }

    // Narrows the shell past the breakpoint and widens it again. The sidebar moves between its
    // column and the drawer, while the chosen destination and its page have to stay the very same
    // objects.
    void resizingAcrossTheBreakpointKeepsSelectionAndPage()
    {
        AppShell shell(areasFor(session(everyPermission)));
        showAt(shell, 1200);
        auto *column = shell.findChild<QWidget *>(u"sidebarColumn"_s);
        QVERIFY(column && column->isVisible());
        QCOMPARE(column->width(), AppShell::sidebarWidth);
        // In the wide layout the sidebar is a child of the column; the drawer takes it over when
        // the shell is narrow.
        QCOMPARE(shell.sidebar()->parentWidget(), column);

        shell.selectDestination(1);
        // These pointers are kept to compare with later: equal addresses show that nothing was
        // built anew.
        PageNavigator *customers = shell.navigatorOf(1);
        QWidget *customersPage = customers->root();
        QVERIFY(qobject_cast<CustomersPage *>(customersPage));
        NavigationSidebar *sidebar = shell.sidebar();

        // 899 is the last narrow width and 900, used further down, the first wide one, so both
        // sides of the limit are tested.
        shell.resize(899, 700);
        QTRY_VERIFY_WITH_TIMEOUT(!shell.isWideLayout(), 1000);
        QVERIFY(!column->isVisible());
        QCOMPARE(shell.title(), u"Müşteriler"_s);
        QCOMPARE(shell.selectedIndex(), 1);
        // Turning narrow puts the sidebar away; the drawer opens only on request.
        QVERIFY(!shell.drawer()->isOpen());
        QCOMPARE(shell.sidebar(), sidebar);
        QCOMPARE(shell.navigatorOf(1), customers);
        QCOMPARE(customers->root(), customersPage);
        QVERIFY(customersPage->isVisible());

        // The menu opens the drawer with the sidebar; choosing an entry selects and closes it.
        auto *menu = shell.findChild<QToolButton *>(u"shellMenuButton"_s);
        QVERIFY(menu && menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton);
        QVERIFY(shell.drawer()->isOpen());
        QCOMPARE(shell.drawer()->panel()->width(), ShellDrawer::panelWidth);
        QVERIFY(sidebar->isVisible());
        // It is the same sidebar, now inside the drawer's panel, so the selection it showed is
        // still marked.
        QVERIFY(shell.drawer()->panel()->isAncestorOf(sidebar));
        QVERIFY(sidebar->entry(1)->isSelected());
        QTest::mouseClick(sidebar->entry(6), Qt::LeftButton);
        QCOMPARE(shell.selectedIndex(), 6);
        QVERIFY(!shell.drawer()->isOpen());
        QWidget *settingsPage = shell.navigatorOf(6)->root();
        QVERIFY(settingsPage->isVisible());

        // A click beside the panel closes the drawer without a selection.
        QTest::mouseClick(menu, Qt::LeftButton);
        QVERIFY(shell.drawer()->isOpen());
        // The point lies 100 pixels to the right of the panel, on the part of the drawer that
        // covers the page.
        QTest::mouseClick(
            shell.drawer(), Qt::LeftButton, {}, QPoint(ShellDrawer::panelWidth + 100, 300));
        QVERIFY(!shell.drawer()->isOpen());
        QTest::mouseClick(menu, Qt::LeftButton);
        // Escape closes the drawer just as the click beside the panel does.
        QTest::keyClick(shell.drawer(), Qt::Key_Escape);
        QVERIFY(!shell.drawer()->isOpen());
        // Neither way of closing has touched the selection made before.
        QCOMPARE(shell.selectedIndex(), 6);

        // Growing back to wide takes the open drawer away and puts the sidebar into its column.
        QTest::mouseClick(menu, Qt::LeftButton);
        shell.resize(900, 700);
        QTRY_VERIFY_WITH_TIMEOUT(shell.isWideLayout(), 1000);
        QVERIFY(!shell.drawer()->isOpen());
        // The sidebar has to be back in its column, or it would have vanished together with the
        // drawer.
        QCOMPARE(shell.sidebar()->parentWidget(), column);
        QVERIFY(sidebar->isVisible());
        QCOMPARE(shell.title(), u"Ayarlar"_s);
        QCOMPARE(shell.navigatorOf(6)->root(), settingsPage);
    }

    // Checks the lifetime of pages: choosing the shown destination again keeps its own page and
    // drops what stood above it, while leaving the destination drops everything.
    void leavingADestinationDropsItsPages()
    {
        AppShell shell(areasFor(session({ u"dashboard"_s, u"service"_s })));
        showAt(shell, 1200);
        shell.selectDestination(4);
        // QPointer turns null once its object is deleted, which is how the test sees that a page
        // is gone.
        QPointer<PageNavigator> service = shell.navigatorOf(4);
        QPointer<QWidget> root = service->root();
        QVERIFY(PageNavigator::of(root) == service);
        // A plain widget stands in for a detail page. The navigator deletes it when it is dropped,
        // so the test does not.
        QPointer<QWidget> detail = new QWidget;
        service->push(detail);

        // Choosing the shown destination again goes back to its own page, the same one.
        QTest::mouseClick(shell.sidebar()->entry(4), Qt::LeftButton);
        // Depth 1 means that only the destination's own page is left.
        QCOMPARE(service->depth(), 1);
        QCOMPARE(service->root(), root.data());
        // Deletion may wait for the event loop, so it is retried rather than checked at once.
        QTRY_VERIFY_WITH_TIMEOUT(!detail, 1000);

        // Another destination drops the page and whatever stood over it; coming back builds anew.
        detail = new QWidget;
        service->push(detail);
        QTest::mouseClick(shell.sidebar()->entry(0), Qt::LeftButton);
        // The shell forgets the navigator at once, even if the objects themselves go a little
        // later.
        QVERIFY(!shell.navigatorOf(4));
        QTRY_VERIFY_WITH_TIMEOUT(!service && !root && !detail, 1000);
        QTest::mouseClick(shell.sidebar()->entry(4), Qt::LeftButton);
        QVERIFY(shell.navigatorOf(4));
        QCOMPARE(shell.navigatorOf(4)->depth(), 1);
        QVERIFY(shell.navigatorOf(4)->root()->isVisible());
    }

    // A list page built anew starts from its controller's search text and filters.
    void customersPageBuiltAnewKeepsTheSearch()
    {
        AppShell shell(areasFor(session({ u"dashboard"_s, u"customers"_s })));
        showAt(shell, 1200);
        shell.selectDestination(1);
        // Held by QPointer because this page is deleted when the shell changes destination.
        QPointer<QWidget> first = shell.navigatorOf(1)->root();
        auto *search = first->findChild<QLineEdit *>(u"customerSearchField"_s);
        QVERIFY(search);
        QTest::keyClicks(search, u"anka"_s);
        auto *status = first->findChild<QComboBox *>(u"customerStatusFilter"_s);
        QVERIFY(status);
        status->setCurrentIndex(3);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the test emits it to have the filter take effect.
        Q_EMIT status->activated(3);
        shell.selectDestination(0);
        // Going away and back builds a new page; the search and the filter can only come from the
        // controller, which stayed.
        shell.selectDestination(1);
        QWidget *again = shell.navigatorOf(1)->root();
        QVERIFY(again != first);
        QCOMPARE(again->findChild<QLineEdit *>(u"customerSearchField"_s)->text(), u"anka"_s);
        QCOMPARE(again->findChild<QComboBox *>(u"customerStatusFilter"_s)->currentText(),
            u"Arşivlenenler"_s);
    }

    // Revisiting "Ayarlar" reads the profile again, and a failure of that reading shows.
    void revisitingSettingsReloadsIt()
    {
        AppShell shell(areasFor(session({ u"dashboard"_s, u"settings"_s })));
        showAt(shell, 1200);
        shell.selectDestination(6);
        QTRY_COMPARE_WITH_TIMEOUT(
            server().requests("GET", u"companies/:c/profile"_s).size(), qsizetype(1), 5000);
        // The first reading has to be finished and shown before a failure is set up, so that the
        // failure meets the second reading.
        QTRY_VERIFY_WITH_TIMEOUT(
            shell.navigatorOf(6)->root()->findChild<QWidget *>(u"profileCard"_s)->isVisible(),
            5000);

        // Applies to one request only: the next reading of the profile gets a 500, and later ones
        // are answered as usual.
        server().script({ .method = "GET",
            .path = u"companies/:c/profile"_s,
            .response = devserver::DevResponse::error(500, u"boom"_s),
            .times = 1 });
        shell.selectDestination(0);
        shell.selectDestination(6);
        // The second request shows that returning to the page reads again instead of showing the
        // earlier profile.
        QTRY_COMPARE_WITH_TIMEOUT(
            server().requests("GET", u"companies/:c/profile"_s).size(), qsizetype(2), 5000);
        auto *error = shell.navigatorOf(6)->root()->findChild<QLabel *>(u"profileErrorText"_s);
        QVERIFY(error);
        // The label may exist while still hidden, so its visibility is what counts.
        QTRY_VERIFY_WITH_TIMEOUT(error->isVisible(), 5000);
        QVERIFY(error->text().contains(u"500"_s));
    }

    void settingsDestinationShowsTheCompanyProfile()
    {
        AppShell shell(areasFor(session({ u"dashboard"_s, u"settings"_s })));
        showAt(shell, 1200);
        QCOMPARE(server().log().size(), qsizetype(0));
        shell.selectDestination(6);
        // The page is there as soon as the destination is chosen; its request may reach the server
        // later and is waited for.
        QVERIFY(qobject_cast<CompanyProfilePage *>(shell.navigatorOf(6)->root()));
        QTRY_VERIFY_WITH_TIMEOUT(
            !server().requests("GET", u"companies/:c/profile"_s).isEmpty(), 5000);
    }

    // Two requests are still unanswered when the shell is destroyed, and their answers come only
    // afterwards. Nothing that receives them may reach back into the shell.
    void destroyingTheShellUnderHeldAnswersIsSafe()
    {
        // With .times = 1 only the first customers request is held; the second one, which follows
        // the sites load, gets its answer.
        server().script(
            { .method = "GET", .path = u"companies/:c/customers"_s, .hold = true, .times = 1 });
        server().script(
            { .method = "GET", .path = u"companies/:c/profile"_s, .hold = true, .times = 1 });
        auto shell = std::make_unique<AppShell>(areasFor(session(everyPermission)));
        showAt(*shell, 1200);
        shell->selectDestination(1);
        // Opening the settings page sends the profile request, the second of the two to be held.
        shell->selectDestination(6);
        // Both requests must have reached the server first, or the shell would be destroyed with
        // nothing outstanding.
        QTRY_COMPARE_WITH_TIMEOUT(server().heldCount(), 2, 5000);
        // The order matters: the shell goes first and the answers are released after it.
        shell.reset();
        server().releaseHeld();
        QCOMPARE(server().heldCount(), 0);
        // Both answers arrive for a shell that is gone. A later call over the same transport ends
        // only after the client has read what was written before it.
        testing::runTask(m_fixture->request()(u"GET"_s, u"companies/c-anka/profile"_s));
    }

    // Each row changes one part of the context, or only the order of the permission names, and
    // says whether the key stays the same.
    void shellKeyChangesWithTheContext_data()
    {
        QTest::addColumn<QString>("otherCompany");
        QTest::addColumn<QString>("otherRole");
        QTest::addColumn<QStringList>("otherPermissions");
        QTest::addColumn<bool>("same");
        const QStringList base { u"dashboard"_s, u"service"_s, u"Zeta"_s };
        // The names are a set, so the order in which they were given must not matter.
        QTest::newRow("same names in another order")
            << u"c-anka"_s << u"manager"_s
            << QStringList { u"Zeta"_s, u"service"_s, u"dashboard"_s } << true;
        QTest::newRow("another company") << u"c-marmara"_s << u"manager"_s << base << false;
        QTest::newRow("another role") << u"c-anka"_s << u"technician"_s << base << false;
        // One permission more or less makes another context, even with the same company and role.
        QTest::newRow("a permission more")
            << u"c-anka"_s << u"manager"_s << (base + QStringList { u"users"_s }) << false;
        QTest::newRow("a permission less")
            << u"c-anka"_s << u"manager"_s << QStringList { u"dashboard"_s, u"Zeta"_s } << false;
    }
    void shellKeyChangesWithTheContext()
    {
        QFETCH(QString, otherCompany);
        QFETCH(QString, otherRole);
        QFETCH(QStringList, otherPermissions);
        QFETCH(bool, same);
        const QString key = shellKey(
            u"c-anka"_s, u"manager"_s, permissionSet({ u"dashboard"_s, u"service"_s, u"Zeta"_s }));
        // The comparison itself is compared with the expected value, so one line serves rows with
        // equal keys and rows with different ones.
        QCOMPARE(shellKey(otherCompany, otherRole, permissionSet(otherPermissions)) == key, same);
        // Sorted by code units: upper-case letters before lower-case ones.
        QVERIFY(key.endsWith(u"[Zeta, dashboard, service]"_s));
        // A separator inside a part does not make two contexts look alike.
        QVERIFY(shellKey(u"a/b"_s, u"c"_s, {}) != shellKey(u"a"_s, u"b/c"_s, {}));
        // One permission named "x, y" and two named "x" and "y" would read alike if the names were
        // simply joined, so the key has to tell them apart.
        QVERIFY(shellKey(u"a"_s, u"r"_s, permissionSet({ u"x, y"_s }))
            != shellKey(u"a"_s, u"r"_s, permissionSet({ u"x"_s, u"y"_s })));
    }

    void workOrderCreatedMessage_data()
    {
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no warnings") << QStringList() << u"İş emri oluşturuldu: IE-0042"_s;
        // With warnings the code comes first and the warnings follow in their order, parted by a
        // space; each brings its own full stop.
        QTest::newRow("two warnings") << QStringList { u"Teknisyen izinli."_s, u"Mesai dışı."_s }
                                      << u"IE-0042 oluşturuldu. Teknisyen izinli. Mesai dışı."_s;
    }
    void workOrderCreatedMessage()
    {
        QFETCH(QStringList, warnings);
        QFETCH(QString, expected);
        // The namespace is needed: inside the class the plain name means this test function, which
        // hides the free function under test.
        QCOMPARE(tavrino::workOrderCreatedMessage(u"IE-0042"_s, warnings), expected);
    }
};

// Supplies a main() that creates the application object and runs the private slots as tests; the
// slots ending in _data supply rows and are not tests themselves.
QTEST_MAIN(TestAppShell)
#include "tst_app_shell.moc"
