/*
 * Runs the device controller's load, filter, create, bulk create, transfer, update and history
 * calls against a development server. Before each test function, init() opens a new server
 * session, builds the repositories on its request object, passes the customer and site controllers
 * to the device controller and loads all three. The tests then check the controller's own list
 * and, after a second load(), what the server kept. Fixed numbers such as 28 devices hold only
 * while each session starts from the demo data again.
 */
#include "features/assets/application/asset_controller.h"
#include "features/assets/data/repositories/api_asset_repository.h"
#include "features/customers/application/customer_controller.h"
#include "features/customers/data/repositories/api_customer_repository.h"
#include "features/sites/application/site_controller.h"
#include "features/sites/data/repositories/api_site_repository.h"
#include "support/coro_test.h"
#include "support/server_session.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;

// The device controller over the development server, with the customer and site controllers as
// the shell wires them.
class TestAssetInventoryOnServer : public QObject {
    Q_OBJECT

private:
    // Declared first because the repositories work through its request object: members are
    // destroyed in reverse order, so the session goes last even without cleanup().
    std::unique_ptr<testing::ServerSession> m_fixture;
    std::unique_ptr<CustomerController> m_customers;
    std::unique_ptr<SiteController> m_sites;
    // Gets plain pointers to the two controllers above and does not own them, so it must be
    // destroyed before them.
    std::unique_ptr<AssetController> m_assets;

private Q_SLOTS:
    void init()
    {
        auto options = testing::TestServer::defaultOptions();
        // The 28 demo devices take four pages of 7, so a load that stopped after the first page
        // would fail the counts below.
        options.pageSize = 7; // several pages per list
        m_fixture
            = std::make_unique<testing::ServerSession>(devserver::demo::managerEmail, options);
        const QString company = devserver::demo::ankaId;
        // One repository serves both the customer and the site controller, hence the shared
        // pointer.
        auto customerRepository
            = std::make_shared<ApiCustomerRepository>(company, m_fixture->request());
        m_customers = std::make_unique<CustomerController>(customerRepository);
        m_sites = std::make_unique<SiteController>(
            std::make_shared<ApiSiteRepository>(company, m_fixture->request()), customerRepository);
        m_assets = std::make_unique<AssetController>(
            std::make_shared<ApiAssetRepository>(company, m_fixture->request()), m_customers.get(),
            m_sites.get());
        testing::runTask(m_customers->load());
        testing::runTask(m_sites->load());
        testing::runTask(m_assets->load());
        // A failed load is read from errorMessage(). Failing here makes Qt Test skip the test
        // function instead of running it on an incomplete list.
        QCOMPARE(m_assets->errorMessage(), std::nullopt);
    }
    void cleanup()
    {
        // Users go before what they use: the device controller, then the controllers it points to,
        // then the session under them all.
        m_assets.reset();
        m_sites.reset();
        m_customers.reset();
        m_fixture.reset();
    }

    void loadsAndFiltersTheDemoInventory()
    {
        QCOMPARE(m_assets->assets().size(), 28);
        // The archived DVR stays out of the default list and the summary.
        QCOMPARE(m_assets->filteredCount(), 27);
        QCOMPARE(m_assets->summary().total, 27);
        m_assets->setCustomerFilter(u"cu-anka-0001"_s);
        const QList<Asset> ofCustomer = m_assets->filteredAssets();
        // Without this check an empty result would pass, since the loop below would compare
        // nothing.
        QVERIFY(!ofCustomer.isEmpty());
        for (const Asset &asset : ofCustomer)
            QCOMPARE(m_assets->customerForAsset(asset)->id(), u"cu-anka-0001"_s);
        // The customer filter has to be cleared first, or the search would run only within that
        // customer's devices.
        m_assets->setCustomerFilter(std::nullopt);
        m_assets->setSearchQuery(u"ISIK"_s); // device, site and customer names fold alike
        QVERIFY(m_assets->filteredCount() >= ofCustomer.size());
        m_assets->setSearchQuery(QString());
        // Two devices share 192.168.1.10 at one site, and a serial number is recorded twice.
        const Asset entrance = m_assets->assets().first();
        QCOMPARE(m_assets->warningsFor(entrance, entrance.id()).size(), 2);
    }

    void createsBulkCreatesTransfersAndReadsTheHistory()
    {
        // The draft has no asset code and a padded name; the created record must come back with a
        // code and with the name trimmed.
        const Asset created = testing::runTask(m_assets->createAsset(Asset(AssetData {
            .siteId = u"site-anka-0003"_s,
            .category = *findBuiltInCategory(u"router"_s),
            .name = u"  Yedek Router "_s,
            .ipAddress = u"10.20.0.1"_s,
            .status = AssetStatus::operational,
        })));
        QCOMPARE(created.name(), u"Yedek Router"_s);
        QVERIFY(!created.assetCode().isEmpty());
        // A new device is appended, so it takes index 28 behind the loaded ones. The checks after
        // the transfer rely on that position.
        QCOMPARE(m_assets->assets().last().id(), created.id());

        BulkAssetRequest request;
        request.siteId = u"site-anka-0003"_s;
        request.category = *findBuiltInCategory(u"ip_camera"_s);
        request.brand = u"Hikvision"_s;
        request.namePrefix = u"Kamera"_s;
        request.quantity = 12;
        request.startNumber = 1;
        request.startIp = u"10.20.0.1"_s; // clashes with the router just added
        QCOMPARE(m_assets->previewBulk(request).error,
            u"IP adresi aralığında bu tesiste kayıtlı cihazlarla çakışma var."_s);
        request.startIp = u"10.20.0.10"_s;
        const BulkAssetPreview preview = m_assets->previewBulk(request);
        QVERIFY(preview.isValid());
        const QList<Asset> bulk = testing::runTask(
            m_assets->createBulkAssets(m_assets->bulkDrafts(request, preview.rows)));
        QCOMPARE(bulk.size(), 12);
        QCOMPARE(bulk.last().ipAddress(), u"10.20.0.21"_s);
        QCOMPARE(m_assets->assets().size(), 28 + 1 + 12);

        testing::runTask(m_assets->transfer(created.id(), u"site-anka-0004"_s));
        // A transfer changes the record in place: the device keeps index 28 although twelve more
        // were added after it.
        QCOMPARE(m_assets->assets()[28].siteId(), u"site-anka-0004"_s);
        QCOMPARE(idsOf(m_assets->assetsForSite(u"site-anka-0004"_s)).contains(created.id()), true);
        const QList<AssetHistoryEntry> history
            = testing::runTask(m_assets->historyFor(created.id()));
        // One entry for the creation and one for the transfer, oldest first.
        QCOMPARE(history.size(), 2);
        QCOMPARE(history.first().action, AssetHistoryAction::created);
        QCOMPARE(history.last().action, AssetHistoryAction::transferred);

        // What the server kept is what a new load reads.
        testing::runTask(m_assets->load());
        // 28 loaded, 1 created and 12 from the bulk request; the server lists them in the same
        // order, so index 28 is still the transferred device.
        QCOMPARE(m_assets->assets().size(), 41);
        QCOMPARE(m_assets->assets()[28].siteId(), u"site-anka-0004"_s);
    }

    // A date with microseconds and an offset goes to the server and comes back as it was sent.
    void anUpdateKeepsMicrosecondsAndZoneThroughTheServer()
    {
        const QString sent = u"2027-01-10T09:30:00.123456+03:00"_s;
        AssetData data = m_assets->assets().first().data();
        data.warrantyEndDate = IsoTimestamp::parse(sent);
        const Asset updated = testing::runTask(m_assets->updateAsset(Asset(data)));
        QCOMPARE(updated.warrantyEndDate()->toString(), sent);
        testing::runTask(m_assets->load());
        QCOMPARE(m_assets->assets().first().warrantyEndDate()->toString(), sent);
    }

    // A connection cut after the request went out may have created the devices: the controller
    // says the outcome is unknown and has reloaded the list by then.
    void aBulkCreateCutAfterSendingHasAnUnknownOutcome()
    {
        BulkAssetRequest request;
        request.siteId = u"site-anka-0003"_s;
        request.category = *findBuiltInCategory(u"ip_camera"_s);
        request.namePrefix = u"Kamera"_s;
        request.quantity = 3;
        request.startNumber = 1;
        const BulkAssetPreview preview = m_assets->previewBulk(request);
        QVERIFY(preview.isValid());
        // Only the next bulk POST is dropped. With times at 1, the requests of the reload that
        // follows are answered normally.
        m_fixture->server().script(devserver::Script {
            .method = "POST", .path = u"companies/:c/assets/bulk"_s, .drop = true, .times = 1 });
        // The log counts requests of any kind. The cut POST can add one entry at most, so growth
        // by more than one shows that further requests followed it.
        const qsizetype loadsBefore = m_fixture->server().log().size();
        const QString failure = testing::failureOf(
            m_assets->createBulkAssets(m_assets->bulkDrafts(request, preview.rows)));
        QVERIFY2(failure.startsWith(u"Toplu işlemin sonucu bilinmiyor"_s), qPrintable(failure));
        QVERIFY(m_fixture->server().log().size() > loadsBefore + 1); // the reload ran
    }

private:
    static QStringList idsOf(const QList<Asset> &assets)
    {
        QStringList ids;
        for (const Asset &asset : assets)
            ids << asset.id();
        return ids;
    }
};

// The class declares Q_OBJECT inside a .cpp file, so its moc file has to be included after it;
// otherwise the meta-object is undefined at link time.
QTEST_GUILESS_MAIN(TestAssetInventoryOnServer)
#include "tst_asset_inventory_on_server.moc"
