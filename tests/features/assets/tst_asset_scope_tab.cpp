/*
 * Drives the tab that lists the devices of one customer or one site, from the rows and counts to
 * its dialogs and load states. init() builds the screens fixture with four devices, show() puts a
 * tab for the chosen scope into a navigator window, and the tests find widgets by object name. The
 * tab works on the controller owned by the fixture, so cleanup() has to take the window down
 * before the fixture. Object names and Turkish texts are part of what is checked.
 */
#include "asset_screens_fixture.h"
#include "core/utils/detached.h"
#include "core/widgets/summary_card.h"
#include "features/assets/presentation/pages/asset_detail_page.h"
#include "features/assets/presentation/widgets/asset_form_dialog.h"
#include "features/assets/presentation/widgets/asset_scope_tab.h"
#include "features/assets/presentation/widgets/bulk_asset_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace tavrino;
using namespace testing;

class TestAssetScopeTab : public QObject {
    Q_OBJECT

private:
    // Must outlive the navigator, since the tab is given a plain pointer to its assets. Members
    // are destroyed in reverse order, so this one has to stay declared first.
    std::unique_ptr<AssetScreens> m_screens;
    std::unique_ptr<PageNavigator> m_navigator;

    AssetScopeTab *show(AssetScopeTab::Scope scope, const QString &id, bool permitted = true)
    {
        auto *tab = new AssetScopeTab(m_screens->assets.get(), scope, id, {}, permitted);
        // Opening details pushes a page, so the tab needs a real navigator around it. Calling
        // show() again replaces the previous window.
        m_navigator = std::make_unique<PageNavigator>(tab);
        m_navigator->resize(1200, 900);
        m_navigator->show();
        (void)QTest::qWaitForWindowExposed(m_navigator.get());
        return tab;
    }
    // Skips rows that are hidden inside the tab. isVisibleTo() asks about the row relative to the
    // tab, so the answer does not depend on the window being exposed.
    static QStringList rowTitles(AssetScopeTab *tab)
    {
        QStringList titles;
        for (QWidget *row : tab->findChildren<QWidget *>(u"scopeRow"_s)) {
            if (row->isVisibleTo(tab))
                titles << row->accessibleName();
        }
        return titles;
    }

private Q_SLOTS:
    void init()
    {
        // The devices are spread over sites A1, A2 and A3 of customer A and site B1 of customer B.
        // d2 is archived and d3 sits at a passive site, which the counts and the creation rules
        // rely on.
        m_screens = std::make_unique<AssetScreens>(QList<Asset> {
            makeAsset({ .id = u"d1"_s, .site = u"A2"_s, .name = u"Zil"_s }),
            makeAsset({ .id = u"d2"_s,
                .site = u"A1"_s,
                .name = u"Çit Kamerası"_s,
                .status = AssetStatus::faulty,
                .archived = true }),
            makeAsset({ .id = u"d3"_s, .site = u"A3"_s, .name = u"Bariyer"_s }),
            makeAsset({ .id = u"d4"_s, .site = u"B1"_s, .name = u"Turnike"_s }),
        });
    }
    void cleanup()
    {
        // Dialogs go first, while the page and the data behind them still exist. Then the window
        // goes, and the fixture last.
        closeDialogs();
        m_navigator.reset();
        m_screens.reset();
    }

    void customerScopeListsAllItsSitesAndPreselectsAnOpenSite()
    {
        AssetScopeTab *tab = show(AssetScopeTab::Scope::Customer, u"A"_s);
        QCOMPARE(child<QLabel>(tab, u"scopeTitle"_s)->text(), u"Müşterinin cihazları"_s);
        QCOMPARE(child<QLabel>(tab, u"scopeSubtitle"_s)->text(),
            u"MUS-A müşterisinin tüm tesislerindeki cihazlar."_s);
        // Sorted by name over all sites of the customer, with Ç between B and Z. By plain code
        // units Ç would come after Z. Turnike belongs to customer B and is absent.
        QCOMPARE(rowTitles(tab), (QStringList { u"Bariyer"_s, u"Çit Kamerası"_s, u"Zil"_s }));
        const QList<QLabel *> subtitles = tab->findChildren<QLabel *>(u"scopeRowSubtitle"_s);
        QVERIFY(subtitles[1]->text().endsWith(u" · Alfa Merkez · Arşivlendi"_s));
        // The archived one is listed but not counted.
        QCOMPARE(child<SummaryCard>(tab, u"assetSummaryTotal"_s)->value(), u"2"_s);
        QVERIFY(tab->creationAllowed());
        QVERIFY(!child<QLabel>(tab, u"scopeInfoNotice"_s)->isVisible());

        // The customer scope names no single site, so the form has to choose one that accepts
        // devices. A3 is passive and would not do.
        QTest::mouseClick(child<QPushButton>(tab, u"scopeNewButton"_s), Qt::LeftButton);
        auto *form = openDialog<AssetFormDialog>();
        QVERIFY(form);
        QCOMPARE(child<QComboBox>(form, u"assetSitePicker"_s)->currentText(), u"Alfa Merkez"_s);
        // Closing the form first leaves the bulk dialog as the only one that openDialog() can meet
        // next.
        form->reject();
        QTest::mouseClick(child<QPushButton>(tab, u"scopeBulkButton"_s), Qt::LeftButton);
        auto *bulk = openDialog<BulkAssetDialog>();
        QVERIFY(bulk);
        QCOMPARE(child<QComboBox>(bulk, u"bulkSitePicker"_s)->currentText(), u"Alfa Merkez"_s);
        bulk->reject();

        // "Detay" opens the device without the work-order shortcut.
        QTest::mouseClick(
            tab->findChildren<QToolButton *>(u"scopeDetailsButton"_s).first(), Qt::LeftButton);
        auto *detail = qobject_cast<AssetDetailPage *>(m_navigator->top());
        QVERIFY(detail);
        // The first details button belongs to the first row, Bariyer, which is d3.
        QCOMPARE(detail->assetId(), u"d3"_s);
        QVERIFY(!child<QPushButton>(detail, u"assetWorkOrderButton"_s)->isVisible());
    }

    // The scope travels as an int in the data table and is cast back in the test. The rows cover a
    // closed customer, one without usable sites, a closed site of an open customer, and a site
    // closed through its customer.
    void closedCustomersAndSitesTakeNoNewDevices_data()
    {
        QTest::addColumn<int>("scope");
        QTest::addColumn<QString>("id");
        QTest::newRow("passive customer") << int(AssetScopeTab::Scope::Customer) << u"B"_s;
        QTest::newRow("customer with only archived sites")
            << int(AssetScopeTab::Scope::Customer) << u"C"_s;
        QTest::newRow("passive site") << int(AssetScopeTab::Scope::Site) << u"A3"_s;
        QTest::newRow("site of a passive customer") << int(AssetScopeTab::Scope::Site) << u"B1"_s;
    }
    void closedCustomersAndSitesTakeNoNewDevices()
    {
        QFETCH(int, scope);
        QFETCH(QString, id);
        AssetScopeTab *tab = show(AssetScopeTab::Scope(scope), id);
        QVERIFY(!tab->creationAllowed());
        QVERIFY(child<QLabel>(tab, u"scopeInfoNotice"_s)->isVisible());
        // The buttons stay in place but disabled, and the notice is shown with them. Without the
        // right to see devices they are not built at all.
        QVERIFY(!child<QPushButton>(tab, u"scopeNewButton"_s)->isEnabled());
        QVERIFY(!child<QPushButton>(tab, u"scopeBulkButton"_s)->isEnabled());
        if (id == u"B"_s || id == u"B1"_s) {
            // Its devices stay listed, and can still be opened and edited.
            QCOMPARE(rowTitles(tab), QStringList { u"Turnike"_s });
            QTest::mouseClick(
                tab->findChildren<QToolButton *>(u"scopeEditButton"_s).first(), Qt::LeftButton);
            QVERIFY(openDialog<AssetFormDialog>());
        }
    }

    void loadingFailureAndEmptyScope()
    {
        AssetScopeTab *tab = show(AssetScopeTab::Scope::Site, u"A2"_s);
        QCOMPARE(
            child<QLabel>(tab, u"scopeSubtitle"_s)->text(), u"TES-A2 tesisine bağlı cihazlar."_s);
        QCOMPARE(rowTitles(tab), QStringList { u"Zil"_s });
        // The repository hands out these answers in order: the first load gets an empty list, the
        // second an HTTP 502 failure. Both must be queued before loading starts.
        m_screens->assetRepository->loads.push_back({ {}, 80, {} });
        m_screens->assetRepository->loads.push_back(
            { {}, 0, std::make_exception_ptr(HttpFailure(502)) });
        // Started without waiting, so that the spinner can be observed while the load is still
        // running. The second load below uses runTask() instead, as its result is checked straight
        // after.
        runDetached(m_screens->assets->load());
        QTRY_VERIFY(child<QWidget>(tab, u"scopeSpinner"_s)->isVisible());
        QTRY_VERIFY(!m_screens->assets->isLoading());
        QVERIFY(child<QWidget>(tab, u"scopeEmpty"_s)->isVisible());
        runTask(m_screens->assets->load());
        QCOMPARE(child<QLabel>(tab, u"scopeLoadError"_s)->text(),
            u"Cihaz verileri yüklenemedi: HttpException: HTTP 502"_s);
        // After a failed load the error takes the place of the list.
        QVERIFY(!child<QWidget>(tab, u"scopeList"_s)->isVisible());
    }

    void withoutTheRightToSeeDevices()
    {
        AssetScopeTab *tab = show(AssetScopeTab::Scope::Customer, u"A"_s, false);
        QVERIFY(child<QLabel>(tab, u"scopeNotPermitted"_s)->isVisible());
        // findChild() returning null shows that the button was never created, which is stronger
        // than being hidden or disabled.
        QVERIFY(!tab->findChild<QPushButton *>(u"scopeNewButton"_s));
        QVERIFY(!tab->findChild<QWidget *>(u"assetSummaryCards"_s));
        QVERIFY(!tab->creationAllowed());
    }
};

// Widgets need a QApplication, which this macro creates. The two record and index tests use the
// guiless variant, as they show nothing.
QTEST_MAIN(TestAssetScopeTab)
#include "tst_asset_scope_tab.moc"
