/*
 * Runs the asset detail page inside a navigator window against a fake repository, clicking its
 * buttons and reading its labels by object name. Before each test, a fixture of four devices is
 * loaded through a controller whose repository also answers history requests. show() then builds
 * the page with link callbacks that only record what was asked for. Tests change the repository or
 * controller behind an open page and expect the page to follow. The controller has to be loaded
 * before show(), and the window has to go before the controller that the page points to.
 */
#include "asset_screens_fixture.h"
#include "core/widgets/outside_click_dialog.h"
#include "core/widgets/state_badge.h"
#include "features/assets/presentation/pages/asset_detail_page.h"
#include "features/assets/presentation/widgets/asset_form_dialog.h"
#include "features/assets/presentation/widgets/asset_history_tab.h"
#include "support/page_contexts.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using namespace tavrino;
using namespace testing;

namespace {

// A repository whose history answer the test sets.
class HistoryRepository : public FakeAssetRepository {
public:
    QList<AssetHistoryEntry> history;
    // When set, it wins over `history`, so a test can switch from answers to failures halfway
    // through.
    std::exception_ptr historyFailure;

    // This is a coroutine, so the rethrown exception is kept in the task and reaches the caller
    // when it awaits the answer.
    QCoro::Task<QList<AssetHistoryEntry>> getHistory(QString id) override
    {
        // Logged before the failure check, so failed requests count as well; the last count in the
        // history test relies on this.
        calls.append(u"history "_s + id);
        if (historyFailure)
            std::rethrow_exception(historyFailure);
        // Returns a copy, so the same entries are there for the next request.
        co_return history;
    }
};

// All entries carry the same moment, so their time alone cannot put one before another. The text
// given to parse() must be valid because the result is dereferenced unchecked.
AssetHistoryEntry entry(const QString &id, AssetHistoryAction action, const QString &summary)
{
    return { id, action, *IsoTimestamp::parse(u"2025-04-01T10:15:30.250012"_s), summary };
}

} // namespace

class TestAssetDetailPage : public QObject {
    Q_OBJECT

private:
    // Owns the controller that the page holds as a raw pointer, so it must outlive `m_navigator`.
    std::unique_ptr<AssetScreens> m_screens;
    // Shared with the controller, which lets a test change devices, history or failure after the
    // first load.
    std::shared_ptr<HistoryRepository> m_history;
    // Replaced by each show(); do not use a page pointer from an earlier call after that.
    std::unique_ptr<PageNavigator> m_navigator;
    // Link requests in click order, as kind and id, such as "customer A".
    QStringList m_opened;
    // Device ids of all work order requests in one flat list, while `m_preselections` keeps one
    // item per request.
    QList<QString> m_workOrders;
    QList<WorkOrderPreselection> m_preselections;

    // Puts a page for device `id` in a fresh window. Without `withWorkOrders` the work order
    // callback stays empty, as for a caller that offers no such form.
    AssetDetailPage *show(const QString &id, bool withWorkOrders)
    {
        PageLinks links;
        links.buildDetailPage
            = [this](RecordKind kind, const QString &recordId, const PageContext &) -> QWidget * {
            m_opened << (kind == RecordKind::customer ? u"customer "_s : u"site "_s) + recordId;
            // No page is built: the tests need only the record of what was asked for.
            return nullptr;
        };
        if (withWorkOrders) {
            links.createWorkOrder = [this](QWidget *, const WorkOrderPreselection &chosen) {
                m_workOrders << chosen.assetIds;
                m_preselections << chosen;
            };
        }
        auto *page = new AssetDetailPage(
            m_screens->assets.get(), id, testing::contextOf(std::move(links)));
        m_navigator = std::make_unique<PageNavigator>(new QWidget);
        m_navigator->push(page);
        m_navigator->resize(1300, 900);
        // isVisible() is true only if the ancestors are shown too, so the visibility checks need a
        // window that is really on screen.
        m_navigator->show();
        (void)QTest::qWaitForWindowExposed(m_navigator.get());
        return page;
    }
    // Reads a value label named after its tab index and caption: tab 0 with "Müşteri" looks for
    // "assetInfo_0_Müşteri". A changed caption therefore breaks the lookup as well.
    static QString info(AssetDetailPage *page, int tab, const QString &label)
    {
        return child<QLabel>(page, u"assetInfo_%1_%2"_s.arg(tab).arg(label))->text();
    }

private Q_SLOTS:
    void init()
    {
        // d1 is the ordinary device, d2 is archived and in another category, d3 names a site that
        // the site list lacks, and d4 belongs to a customer with no other site to move to.
        m_screens = std::make_unique<AssetScreens>(QList<Asset> {
            makeAsset({ .id = u"d1"_s,
                .code = u"CHZ-1"_s,
                .site = u"A1"_s,
                .name = u"Giriş Kamerası"_s,
                .brand = u"Axis"_s,
                .ip = u"10.0.0.9"_s }),
            makeAsset(
                { .id = u"d2"_s, .site = u"A1"_s, .category = u"alarm_panel"_s, .archived = true }),
            makeAsset({ .id = u"d3"_s, .site = u"gone"_s }),
            makeAsset({ .id = u"d4"_s, .site = u"B1"_s }),
        });
        m_history = std::make_shared<HistoryRepository>();
        m_history->server = m_screens->assetRepository->server;
        // Takes the place of the fixture's own controller, while the customer and site controllers
        // remain those of the fixture.
        m_screens->assets = std::make_unique<AssetController>(
            m_history, m_screens->customers.get(), m_screens->sites.get());
        runTask(m_screens->assets->load());
        // Qt Test uses one object for all test functions and data rows, so records would otherwise
        // carry over.
        m_opened.clear();
        m_workOrders.clear();
        m_preselections.clear();
    }
    // Also runs after a failed test, so dialogs left open on purpose or by a failure are closed
    // here before their window goes.
    void cleanup()
    {
        closeDialogs();
        m_navigator.reset();
        m_screens.reset();
    }

    void headerTabsAndLinks()
    {
        AssetDetailPage *page = show(u"d1"_s, true);
        QCOMPARE(child<QLabel>(page, u"assetDetailName"_s)->text(), u"Giriş Kamerası"_s);
        QCOMPARE(child<QLabel>(page, u"assetDetailBrand"_s)->text(), u"Axis"_s);
        QCOMPARE(child<StateBadge>(page, u"assetDetailBadge"_s)->text(), u"Çalışıyor"_s);
        QCOMPARE(info(page, 0, u"Marka / model"_s), u"Axis"_s);
        QCOMPARE(info(page, 0, u"Kayıt durumu"_s), u"Aktif"_s);
        QCOMPARE(info(page, 0, u"Müşteri"_s), u"Alfa Güvenlik"_s);
        // Fields without a value show this placeholder instead of an empty label.
        QCOMPARE(info(page, 0, u"Açıklama"_s), u"Belirtilmedi"_s);
        QCOMPARE(info(page, 2, u"Not"_s), u"Belirtilmedi"_s);
        auto *tabs = child<QTabWidget>(page, u"assetTabs"_s);
        QCOMPARE(tabs->count(), 8);
        QCOMPARE(tabs->tabText(4), u"Cihaz Geçmişi"_s);
        QVERIFY(child<QPushButton>(page, u"assetWorkOrderButton"_s)->isVisible());
        QTest::mouseClick(child<QPushButton>(page, u"assetWorkOrderButton"_s), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(page, u"assetCustomerButton"_s), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(page, u"assetSiteButton"_s), Qt::LeftButton);
        // Comparing whole lists also proves that each click was reported once.
        QCOMPARE(m_workOrders, QList<QString> { u"d1"_s });
        QCOMPARE(m_opened, (QStringList { u"customer A"_s, u"site A1"_s }));
        QTest::mouseClick(child<QPushButton>(page, u"assetEditButton"_s), Qt::LeftButton);
        auto *form = openDialog<AssetFormDialog>();
        QVERIFY(form);
        QCOMPARE(form->title(), u"Cihazı düzenle"_s);
    }

    // A device date shows as its day in its own zone: the wall clock it was written with.
    void datesShowTheirDayInTheirOwnZone_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("local") << u"2024-03-07T00:00:00.000"_s << u"07.03.2024"_s;
        // In a zone three hours east this moment falls on 7 March, so converting it to such a
        // local time would show the wrong day.
        QTest::newRow("utc, microseconds") << u"2024-03-06T23:30:00.123456Z"_s << u"06.03.2024"_s;
        // In UTC this is 22:30 on 6 March, so a conversion to UTC would show 06.03.2024.
        QTest::newRow("east of utc") << u"2024-03-07T01:30:00.000001+03:00"_s << u"07.03.2024"_s;
        // In UTC this is 00:30 on 7 March, so here a conversion would move the day forward.
        QTest::newRow("west of utc, half hour")
            << u"2024-03-06T21:00:00-03:30"_s << u"06.03.2024"_s;
    }
    void datesShowTheirDayInTheirOwnZone()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        AssetData data = m_history->server.first().data();
        data.warrantyEndDate = IsoTimestamp::parse(text);
        // Changes only the repository's copy of d1; the load that follows brings it to the
        // controller before the page is built.
        m_history->server.first() = Asset(data);
        runTask(m_screens->assets->load());
        AssetDetailPage *page = show(u"d1"_s, false);
        QCOMPARE(info(page, 3, u"Garanti bitişi"_s), shown);
        QCOMPARE(info(page, 3, u"Garanti başlangıcı"_s), u"Belirtilmedi"_s);
    }

    void archivedAndOrphanDevices()
    {
        // The work order callback is supplied here, so the hidden button can only come from the
        // device being archived.
        AssetDetailPage *archived = show(u"d2"_s, true);
        QVERIFY(!child<QPushButton>(archived, u"assetWorkOrderButton"_s)->isVisible());
        QVERIFY(child<QPushButton>(archived, u"assetTransferButton"_s)->isEnabled());
        QCOMPARE(info(archived, 0, u"Kayıt durumu"_s), u"Arşivlendi"_s);
        QCOMPARE(info(archived, 2, u"Not"_s), u"Bu kategori için ağ alanları gerekli değildir."_s);

        // This replaces the window of the archived page, so `archived` is not used from here on.
        AssetDetailPage *orphan = show(u"d3"_s, false);
        auto *customer = child<QPushButton>(orphan, u"assetCustomerButton"_s);
        auto *site = child<QPushButton>(orphan, u"assetSiteButton"_s);
        QCOMPARE(customer->text(), u"Müşteri bulunamadı"_s);
        QCOMPARE(site->text(), u"Tesis bulunamadı"_s);
        QVERIFY(!customer->isEnabled());
        QVERIFY(!site->isEnabled());
        // The info row falls back to the general placeholder, whereas the button above says that
        // the site was not found.
        QCOMPARE(info(orphan, 0, u"Tesis"_s), u"Belirtilmedi"_s);
        QTest::mouseClick(child<QPushButton>(orphan, u"assetTransferButton"_s), Qt::LeftButton);
        // Without a site there is nothing to move it from: the button does nothing at all.
        QVERIFY(noDialogShown<OutsideClickDialog>());
        QVERIFY(messageBarText().isEmpty());

        // A reload without the device turns the page into the missing page.
        m_history->server = {};
        // The page is already open, so this checks that it follows the controller and does not
        // just read it once.
        runTask(m_screens->assets->load());
        QVERIFY(child<QLabel>(orphan, u"assetNotFound"_s)->isVisible());
    }

    // The form opens with the device's customer, site and the device; a device whose site is not
    // in the site list asks for nothing.
    void workOrderShortcutPreselectsTheDevicesSite()
    {
        QTest::mouseClick(
            child<QPushButton>(show(u"d1"_s, true), u"assetWorkOrderButton"_s), Qt::LeftButton);
        QCOMPARE(m_preselections.size(), 1);
        QCOMPARE(m_preselections.first().customerId, u"A"_s);
        QCOMPARE(m_preselections.first().siteId, u"A1"_s);
        QCOMPARE(m_preselections.first().assetIds, QStringList { u"d1"_s });

        // The records are kept between two show() calls of one test, so a size still at 1 means
        // that this click added nothing.
        auto *orphanButton = child<QPushButton>(show(u"d3"_s, true), u"assetWorkOrderButton"_s);
        QVERIFY(orphanButton->isVisible());
        QTest::mouseClick(orphanButton, Qt::LeftButton);
        QCOMPARE(m_preselections.size(), 1);
    }

    // Sites on offer leave out the device's present one: customer A has A1, A2 and A3, d1 stands
    // in A1 and A3 is closed, which leaves one.
    void transferOffersOnlyOpenSitesOfTheCustomer()
    {
        AssetDetailPage *lonely = show(u"d4"_s, false);
        QTest::mouseClick(child<QPushButton>(lonely, u"assetTransferButton"_s), Qt::LeftButton);
        // With no target there is a message instead of a dialog, unlike the device without a site,
        // which gets neither.
        QTRY_COMPARE(messageBarText(), u"Aynı müşteride uygun başka tesis bulunamadı."_s);

        AssetDetailPage *page = show(u"d1"_s, false);
        QTest::mouseClick(child<QPushButton>(page, u"assetTransferButton"_s), Qt::LeftButton);
        auto *dialog = openDialog<OutsideClickDialog>();
        QVERIFY(dialog);
        auto *targets = child<QComboBox>(dialog, u"assetTransferTarget"_s);
        QCOMPARE(targets->count(), 1); // A2; A3 is passive
        QCOMPARE(targets->currentText(), u"Alfa Depo"_s);
        QTest::mouseClick(
            child<QPushButton>(dialog, u"assetTransferConfirmButton"_s), Qt::LeftButton);
        QTRY_VERIFY(m_history->calls.contains(u"transfer d1 A2"_s));
        // No load is run here: the open page has to pick up the new site from the controller after
        // the transfer.
        QTRY_COMPARE(child<QPushButton>(page, u"assetSiteButton"_s)->text(), u"Alfa Depo"_s);
    }

    void historyNewestFirstAndAskedAgain()
    {
        // Given oldest first; the page is expected to show them the other way round.
        m_history->history = { entry(u"h1"_s, AssetHistoryAction::created, u"Kuruldu"_s),
            entry(u"h2"_s, AssetHistoryAction::statusChanged, u"Arızalı"_s),
            entry(u"h3"_s, AssetHistoryAction::transferred, u"Depoya"_s) };
        AssetDetailPage *page = show(u"d1"_s, false);
        // History is asked for only when its tab is opened, not when the page is built.
        QVERIFY(!m_history->calls.contains(u"history d1"_s));
        auto *tabs = child<QTabWidget>(page, u"assetTabs"_s);
        tabs->setCurrentIndex(4);
        // The answer arrives asynchronously, so wait for a first row before reading the titles.
        QTRY_VERIFY(page->findChild<QWidget *>(u"assetHistoryRow"_s));
        QStringList titles;
        for (QLabel *title : page->findChildren<QLabel *>(u"assetHistoryTitle"_s))
            titles << title->text();
        QCOMPARE(titles,
            (QStringList {
                u"Tesis transferi yapıldı"_s, u"Durum değiştirildi"_s, u"Cihaz oluşturuldu"_s }));
        // The first text belongs to the last entry given, and its time keeps all six decimals.
        QCOMPARE(page->findChildren<QLabel *>(u"assetHistoryText"_s).first()->text(),
            u"Depoya\n2025-04-01 10:15:30.250012"_s);
        // A redraw of the same device asks nothing; an edit that moves `updatedAt` asks again.
        m_screens->assets->refreshRelationships();
        QCOMPARE(m_history->calls.count(u"history d1"_s), 1);
        // A copy, so the page sees the change only through updateAsset().
        AssetData edited = m_screens->assets->assets().first().data();
        edited.updatedAt = IsoTimestamp::fromDateTime(edited.updatedAt.toDateTime().addSecs(60));
        runTask(m_screens->assets->updateAsset(Asset(edited)));
        QTRY_COMPARE(m_history->calls.count(u"history d1"_s), 2);

        m_history->historyFailure = std::make_exception_ptr(HttpFailure(503));
        // `updatedAt` is unchanged this time: leaving the tab and coming back is enough to ask
        // again, which makes the third request.
        tabs->setCurrentIndex(0);
        tabs->setCurrentIndex(4);
        QTRY_COMPARE(child<QLabel>(page, u"assetHistoryMessage"_s)->text(),
            u"Cihaz geçmişi yüklenemedi: HttpException: HTTP 503"_s);
        QCOMPARE(m_history->calls.count(u"history d1"_s), 3);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included below.
QTEST_MAIN(TestAssetDetailPage)
#include "tst_asset_detail_page.moc"
