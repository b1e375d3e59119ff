/*
 * Drives the work order form through real widgets and a development server session, once from the
 * dashboard button and once from a device's page. Both tests build their route from the same
 * hand-made session, whose request functions come from the server session that init() makes for
 * each test. The first shows the whole shell and saves an order; the second works on the areas
 * directly, so it starts the loads itself, and it cancels the form. Answers arrive through the
 * event loop, which is why lists and dialogs are waited for before they are read.
 */
#include "app/shell_areas.h"
#include "core/navigation/page_navigator.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/widgets/message_bar.h"
#include "demo_accounts.h"
#include "features/assets/application/asset_controller.h"
#include "features/assets/presentation/pages/asset_detail_page.h"
#include "features/assets/presentation/pages/assets_page.h"
#include "features/customers/application/customer_controller.h"
#include "features/dashboard/presentation/operations_dashboard.h"
#include "features/shell/presentation/app_shell.h"
#include "features/sites/application/site_controller.h"
#include "features/work_orders/presentation/widgets/work_order_form.h"
#include "support/coro_test.h"
#include "support/open_dialog.h"
#include "support/server_session.h"
#include "support/widget_lookup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace tavrino;
namespace demo = devserver::demo;

// The create-work-order path of the shell, against the development server: the operations
// centre's button opens the form over the installed controllers, and a created order ends in
// the shell's message.
class TestWorkOrderShortcut : public QObject {
    Q_OBJECT

private:
    // Must outlive the shell or the areas of a test, whose requests go through it. Those are
    // locals of the test function, so they are gone before cleanup() resets this.
    std::unique_ptr<testing::ServerSession> m_fixture;

    ShellSession session()
    {
        ShellSession result;
        result.companyId = demo::ankaId;
        result.role = u"manager"_s;
        result.permissions = { u"dashboard"_s, u"customers"_s, u"sites"_s, u"assets"_s,
            u"service"_s, u"employees"_s };
        // Captured by value, so the lambdas stay valid after session() returns. They ignore their
        // argument: whatever is asked for, the same request function comes back.
        ApiRequest send = m_fixture->request();
        BinaryRequest fetch = m_fixture->binaryRequest();
        result.requestFor = [send](const QString &) { return send; };
        result.binaryRequestFor = [fetch](const QString &) { return fetch; };
        return result;
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppTheme::light().apply(*qApp);
        QVERIFY(registerMaterialIconFont());
    }
    void init() { m_fixture = std::make_unique<testing::ServerSession>(); }
    void cleanup() { m_fixture.reset(); }

    void dashboardButtonCreatesAnOrder()
    {
        // The shell takes the areas over, so no load is started here; the device test keeps its
        // areas itself and has to call startLoads().
        AppShell shell(std::make_unique<ShellAreas>(buildShellRoute(session())));
        shell.resize(1300, 800);
        shell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shell));
        auto *dashboard = qobject_cast<OperationsDashboard *>(shell.navigatorOf(0)->root());
        QVERIFY(dashboard);
        QPushButton *create = nullptr;
        // The lookup sits inside the condition, so it is repeated on each try: the button need not
        // exist as soon as the dashboard does.
        QTRY_VERIFY((create = dashboard->findChild<QPushButton *>(u"dashboardCreateWorkOrder"_s)));

        // The pickers read the lists the shell loaded at start.
        QTest::mouseClick(create, Qt::LeftButton);
        auto *form = testing::openDialog<WorkOrderFormDialog>();
        QVERIFY(form);
        FIND_CHILD(QComboBox, customers, form, u"workOrderCustomerPicker"_s);
        FIND_CHILD(QComboBox, sites, form, u"workOrderSitePicker"_s);
        QTRY_VERIFY_WITH_TIMEOUT(customers->count() > 0, 5000);
        QCOMPARE(customers->currentIndex(), -1);
        // The first customer with an open site, once the site list has come.
        const auto chooseCustomerWithSites = [&] {
            for (int index = 0; index < customers->count(); ++index) {
                customers->setCurrentIndex(index);
                // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by
                // the user, so the signal is sent by hand.
                Q_EMIT customers->activated(index);
                if (sites->count() > 0)
                    return true;
            }
            return false;
        };
        // The macro evaluates the search more than once, even after a success. That does no harm:
        // it starts at index 0 each time and leaves the first match chosen for the lines below.
        QTRY_VERIFY_WITH_TIMEOUT(chooseCustomerWithSites(), 5000);
        sites->setCurrentIndex(0);
        Q_EMIT sites->activated(0);
        QTest::keyClicks(form->findChild<QLineEdit *>(u"workOrderTitleField"_s), u"Deneme"_s);
        QTest::mouseClick(form->findChild<QPushButton *>(u"workOrderSaveButton"_s), Qt::LeftButton);

        QTRY_VERIFY_WITH_TIMEOUT(testing::noDialogShown<WorkOrderFormDialog>(), 5000);
        QTRY_VERIFY(MessageBar::current());
        const QString message = MessageBar::current()->text();
        QVERIFY2(
            message.startsWith(u"İş emri oluşturuldu: "_s) || message.contains(u" oluşturuldu. "_s),
            qPrintable(message));
    }

    // A device's page opens the form with its customer, its site and itself chosen.
    void devicePageOpensTheFormForTheDevice()
    {
        ShellAreas areas(buildShellRoute(session()));
        areas.startLoads();
        auto *assets = areas.controller<AssetController>();
        auto *sites = areas.controller<SiteController>();
        auto *customers = areas.controller<CustomerController>();
        // Checked for both, since isLoading() alone could be false before any answer has come.
        QTRY_VERIFY_WITH_TIMEOUT(!assets->isLoading() && !assets->assets().isEmpty(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!sites->sites().isEmpty(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!customers->customers().isEmpty(), 5000);
        std::optional<Asset> device;
        std::optional<CustomerSite> site;
        for (const Asset &candidate : assets->assets()) {
            const std::optional<CustomerSite> at = assets->siteFor(candidate.siteId());
            // An empty site ends the condition before it is dereferenced.
            if (!candidate.isArchived() && at && at->isActive() && !at->isArchived()) {
                device = candidate;
                site = at;
                break;
            }
        }
        QVERIFY(device && site);

        // The cast ties area 3 to the assets page: another page there gives null and fails the
        // next check.
        auto *page = qobject_cast<AssetsPage *>(areas.buildPage(3, {}, nullptr));
        QVERIFY(page);
        PageNavigator navigator(page);
        navigator.resize(1300, 900);
        navigator.show();
        page->openDetails(device->id());
        auto *details = qobject_cast<AssetDetailPage *>(navigator.top());
        QVERIFY(details);
        FIND_CHILD(QPushButton, create, details, u"assetWorkOrderButton"_s);
        // Asks whether the button would show if the page did, so the window need not be exposed
        // yet.
        QVERIFY(create->isVisibleTo(details));
        QTest::mouseClick(create, Qt::LeftButton);

        // A QPointer turns null when the dialog is destroyed, which the last check waits for.
        QPointer<WorkOrderFormDialog> form = testing::openDialog<WorkOrderFormDialog>();
        QVERIFY(form);
        QCOMPARE(form->selectedAssetIds(), QStringList({ device->id() }));
        QCOMPARE(form->findChild<QComboBox *>(u"workOrderSitePicker"_s)->currentData().toString(),
            site->id());
        bool chipChosen = false;
        for (auto *chip : form->findChildren<QPushButton *>(u"workOrderAssetChip"_s))
            chipChosen
                = chipChosen || (chip->property("assetId") == device->id() && chip->isChecked());
        QVERIFY(chipChosen);
        QTest::mouseClick(
            form->findChild<QPushButton *>(u"workOrderCancelButton"_s), Qt::LeftButton);
        // Gone once the opener has taken the answer.
        QTRY_VERIFY(!form);
    }
};

QTEST_MAIN(TestWorkOrderShortcut)
#include "tst_work_order_shortcut.moc"
