/*
 * Tests the device controller against in-memory repositories, with real customer and site
 * controllers above it. Apart from the first test, which calls the linking function directly, each
 * one builds its own Fixture, loads a list, acts on the controller and compares ids, counts of
 * change signals and the calls the repository noted. Answers can be queued with a delay or a
 * failure, which lets a test fix the order in which overlapping requests end. The clock is
 * injected, so results that depend on the day stay the same.
 */
#include "../customers/customer_fixtures.h"
#include "../sites/site_fixtures.h"
#include "asset_fixtures.h"
#include "features/assets/application/asset_controller.h"
#include "features/assets/application/asset_links.h"
#include "features/assets/domain/services/asset_validation_service.h"
#include "features/customers/application/customer_controller.h"
#include "features/sites/application/site_controller.h"
#include "support/coro_test.h"
#include "support/record_ids.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;
using testing::idsOf;
using testing::makeAsset;

namespace {

// Mid-afternoon rather than midnight, so a date set to today already lies in the past as a moment
// but must still count as today.
const QDateTime kNow(QDate(2026, 5, 14), QTime(15, 0));

// Ids run from n000 with three digits, so text order equals number order: n002 sorts before n010.
// The devices keep the sample's default site s-1, which the Fixture does not list.
QList<Asset> numbered(int count)
{
    QList<Asset> list;
    for (int i = 0; i < count; ++i) {
        const QString n = QString::number(i).rightJustified(3, u'0');
        list << makeAsset({ .id = u"n"_s + n, .code = u"K"_s + n, .name = u"Cihaz "_s + n });
    }
    return list;
}

// Two customers with two sites each; the site list also holds a site of a customer that is not
// loaded.
struct Fixture {
    // The controllers are declared after the repositories and the device controller last. Members
    // are destroyed in reverse order, so it goes before the two controllers it points to.
    std::shared_ptr<testing::FakeCustomerRepository> customerRepository
        = std::make_shared<testing::FakeCustomerRepository>();
    std::shared_ptr<testing::FakeSiteRepository> siteRepository
        = std::make_shared<testing::FakeSiteRepository>();
    std::shared_ptr<testing::FakeAssetRepository> repository
        = std::make_shared<testing::FakeAssetRepository>();
    std::unique_ptr<CustomerController> customers;
    std::unique_ptr<SiteController> sites;
    std::unique_ptr<AssetController> controller;

    Fixture()
    {
        customerRepository->server = {
            testing::makeCustomer({ .id = u"A"_s, .code = u"M1"_s, .name = u"Işık Elektronik"_s }),
            testing::makeCustomer({ .id = u"B"_s, .code = u"M2"_s, .name = u"Ömer Usta"_s }),
        };
        siteRepository->server = {
            testing::makeSite({ .id = u"a1"_s, .customerId = u"A"_s, .name = u"Merkez"_s }),
            testing::makeSite({ .id = u"a2"_s, .customerId = u"A"_s, .name = u"Depo"_s }),
            testing::makeSite({ .id = u"b1"_s, .customerId = u"B"_s, .name = u"Dükkan"_s }),
            testing::makeSite({ .id = u"x1"_s, .customerId = u"gone"_s, .name = u"Eski"_s }),
        };
        customers = std::make_unique<CustomerController>(customerRepository);
        sites = std::make_unique<SiteController>(siteRepository, customerRepository);
        // The clock is a function that returns the same moment on each call.
        controller = std::make_unique<AssetController>(
            repository, customers.get(), sites.get(), [] { return kNow; });
        // Customers and sites are ready after construction; the device list stays empty until
        // loaded() runs.
        testing::runTask(customers->load());
        testing::runTask(sites->load());
    }

    // Puts the list on the server and waits for the load, so the returned controller already holds
    // it. Later loads can be given other answers through `loads`.
    AssetController &loaded(const QList<Asset> &assets)
    {
        repository->server = assets;
        testing::runTask(controller->load());
        return *controller;
    }
};

} // namespace

class TestAssetController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each site's customer is the first customer of its id, found by the stored bytes of the ids:
    // non-ASCII ids, ids that are not well-formed (kept as UTF-16) and ids that no customer has.
    void linksFindEachSitesFirstCustomerOfItsId()
    {
        // This id cannot be written as valid UTF-8, and U+FFFD is the usual replacement for such a
        // character. The list holds a customer for each of the two, so a lossy conversion that
        // confused them would give s-3 or s-5 the wrong name.
        const QString lone = u"c-"_s + QChar(0xD800); // a lone surrogate
        const QList<Customer> customers = { testing::makeCustomer({ u"c-1"_s, {}, u"Bir"_s }),
            testing::makeCustomer({ u"müş-2"_s, {}, u"İki"_s }),
            testing::makeCustomer({ lone, {}, u"Yalnız"_s }),
            testing::makeCustomer({ u"c-1"_s, {}, u"Bir bis"_s }),
            testing::makeCustomer({ u"c-"_s + QChar(0xFFFD), {}, u"Yerine"_s }) };
        const QList<CustomerSite> sites = { testing::makeSite({ u"s-1"_s, {}, u"c-1"_s }),
            testing::makeSite({ u"s-2"_s, {}, u"müş-2"_s }),
            testing::makeSite({ u"s-3"_s, {}, lone }),
            testing::makeSite({ u"s-4"_s, {}, u"c-yok"_s }),
            testing::makeSite({ u"s-5"_s, {}, u"c-"_s + QChar(0xFFFD) }) };
        QList<std::optional<QString>> names;
        for (const AssetSiteRelation &relation : AssetLinks::relationsOf(sites, customers))
            names << relation.customerName;
        // One entry per site, in site order. s-1 gets "Bir" and not "Bir bis", because the earlier
        // of the two c-1 customers counts; s-4 names a customer that does not exist and gets no
        // name.
        QCOMPARE(names,
            (QList<std::optional<QString>> {
                u"Bir"_s, u"İki"_s, u"Yalnız"_s, std::nullopt, u"Yerine"_s }));
    }

    void loadKeepsTheListOnFailureAndTakesOnlyTheNewestAnswer()
    {
        Fixture f;
        f.loaded(numbered(3));
        // The first load takes the 60 ms answer and the second the failure after 5 ms, so the
        // newer request ends first.
        f.repository->loads.push_back({ numbered(1), 60 });
        f.repository->loads.push_back({ {}, 5, std::make_exception_ptr(HttpFailure(500)) });
        QSignalSpy spy(f.controller.get(), &AssetController::changed);
        // A QCoro task starts running when it is called, so this request is already under way
        // before the next line starts the second.
        QCoro::Task<void> slow = f.controller->load();
        testing::runTask(f.controller->load());
        QVERIFY(!f.controller->isLoading()); // the newest one ended; the older one no longer counts
        QCOMPARE(
            f.controller->errorMessage(), u"Cihaz verileri yüklenemedi: HttpException: HTTP 500"_s);
        testing::runTask(std::move(slow));
        // Neither answer touched the list: the failed load kept the three devices, and the late
        // one would have cut them to one.
        QCOMPARE(f.controller->assets().size(), 3); // the older answer was dropped
        QVERIFY(spy.count() >= 3);

        // A load that succeeds clears the message of the failed one and replaces the list.
        f.repository->loads.push_back({ numbered(2) });
        testing::runTask(f.controller->load());
        QVERIFY(!f.controller->isLoading());
        QCOMPARE(f.controller->errorMessage(), std::nullopt);
        QCOMPARE(f.controller->assets().size(), 2);
    }

    void customerFilterFollowsTheSitesAndClearsAForeignSiteFilter()
    {
        Fixture f;
        AssetController &c = f.loaded({ makeAsset({ .id = u"1"_s, .site = u"a1"_s }),
            makeAsset({ .id = u"2"_s, .site = u"a2"_s }),
            makeAsset({ .id = u"3"_s, .site = u"b1"_s }),
            makeAsset({ .id = u"4"_s, .site = u"unknown"_s }) });
        // The filter goes through the sites: A owns a1 and a2, hence devices 1 and 2. Device 4 has
        // an unknown site and matches no customer.
        c.setCustomerFilter(u"A"_s);
        QCOMPARE(idsOf(c.filteredAssets()), (QStringList { u"1"_s, u"2"_s }));
        c.setSiteFilter(u"a2"_s);
        QCOMPARE(idsOf(c.filteredAssets()), QStringList { u"2"_s });
        c.setCustomerFilter(std::nullopt);
        QCOMPARE(c.siteFilter(), u"a2"_s); // no customer keeps the site
        c.setCustomerFilter(u"A"_s);
        QCOMPARE(c.siteFilter(), u"a2"_s);
        // a2 belongs to A, so keeping it next to customer B would leave an empty list; the site
        // filter is dropped and device 3 shows.
        c.setCustomerFilter(u"B"_s);
        QCOMPARE(c.siteFilter(), std::nullopt);
        QCOMPARE(idsOf(c.filteredAssets()), QStringList { u"3"_s });
        QCOMPARE(c.sitesForCustomerFilter().size(), 1);

        // A device whose site is unknown has no customer, and empty names that sort first.
        c.setCustomerFilter(std::nullopt);
        c.sortBy(AssetSortField::site);
        QCOMPARE(idsOf(c.filteredAssets()).first(), u"4"_s);
        // Sorting changes the filtered view, while assets() keeps the loaded order, so index 3 is
        // still device 4.
        QCOMPARE(c.customerForAsset(c.assets()[3]), std::nullopt);
        QCOMPARE(c.customerForAsset(c.assets()[0])->name(), u"Işık Elektronik"_s);
        QCOMPARE(c.siteFor(u"b1"_s)->name(), u"Dükkan"_s);
    }

    void searchFoldsAndReachesSiteAndCustomerNames()
    {
        Fixture f;
        AssetController &c
            = f.loaded({ makeAsset({ .id = u"1"_s, .site = u"a1"_s, .name = u"Işık Kamera 01"_s }),
                makeAsset({ .id = u"2"_s, .site = u"b1"_s, .name = u"Siren"_s }),
                makeAsset({ .id = u"3"_s, .site = u"unknown"_s, .name = u"Omurga"_s }) });
        // Case and the Turkish letters are folded on both sides, so plain ISIK finds "Işık". The
        // customer of site a1 carries that word as well, and both lead to device 1.
        c.setSearchQuery(u"ISIK"_s);
        QCOMPARE(idsOf(c.filteredAssets()), QStringList { u"1"_s });
        // The blanks around the query are dropped. Device 2 is named "Siren" and matches through
        // site b1 and its customer "Ömer Usta".
        c.setSearchQuery(u"  ömer "_s); // the customer's name
        QCOMPARE(idsOf(c.filteredAssets()), QStringList { u"2"_s });
        c.setSearchQuery(u"omur"_s); // only the device's own texts when its site is unknown
        QCOMPARE(idsOf(c.filteredAssets()), QStringList { u"3"_s });
        // A query of blanks counts as no query, so all three devices are back.
        c.setSearchQuery(u"   "_s);
        QCOMPARE(c.filteredCount(), 3);

        // A renamed site shows once the shell passes the change on.
        CustomerSite renamed = f.sites->sites()[2];
        CustomerSiteFields fields = renamed.fields();
        fields.name = u"Yeni Dükkan"_s;
        f.siteRepository->server[2] = CustomerSite(fields);
        testing::runTask(f.sites->load());
        // The spy starts after the site load, so the single change it counts comes from
        // refreshRelationships.
        QSignalSpy spy(&c, &AssetController::changed);
        c.refreshRelationships();
        QCOMPARE(spy.count(), 1);
        c.setSearchQuery(u"yeni"_s);
        // The new site name is searchable at once, although the devices themselves were not loaded
        // again.
        QCOMPARE(idsOf(c.filteredAssets()), QStringList { u"2"_s });
    }

    // Wired as the shell wires the areas: the site controller follows the customer list, the
    // device controller the site list. A view change upstream reaches nobody downstream; a
    // change of the records reaches both.
    void onlyListChangesTravelDownTheChain()
    {
        Fixture f;
        AssetController &c = f.loaded({ makeAsset({ .id = u"1"_s, .site = u"a1"_s }),
            makeAsset({ .id = u"2"_s, .site = u"b1"_s }) });
        CustomerController *customers = f.customers.get();
        SiteController *sites = f.sites.get();
        // The receiving controller is also the context object, so the connection ends when that
        // controller is destroyed.
        QObject::connect(customers, &CustomerController::listChanged, sites,
            [sites, customers] { sites->replaceCustomers(customers->customers()); });
        QObject::connect(
            sites, &SiteController::listChanged, &c, [&c] { c.refreshRelationships(); });
        // Hands over the list once before the spies start. Without this the later handover of an
        // equal list would not be a repeat.
        sites->replaceCustomers(customers->customers());

        QSignalSpy customerList(customers, &CustomerController::listChanged);
        QSignalSpy customerView(customers, &CustomerController::changed);
        QSignalSpy siteChanges(sites, &SiteController::changed);
        QSignalSpy assetChanges(&c, &AssetController::changed);
        for (const QString &keystroke : { u"ö"_s, u"öm"_s, u"ömer"_s }) {
            customers->setSearchQuery(keystroke);
            customers->setPage(0);
            customers->sortBy(CustomerSortField::code);
        }
        customers->setStatusFilter(CustomerStatusFilter::active);
        // Three rounds of search, page and sort make nine changes, and the status filter is the
        // tenth. Setting page 0 counts although the page was already 0.
        QCOMPARE(customerView.count(), 10);
        QCOMPARE(customerList.count(), 0);
        QCOMPARE(siteChanges.count(), 0);
        QCOMPARE(assetChanges.count(), 0);
        // An equal list handed over again changes nothing anywhere.
        sites->replaceCustomers(customers->customers());
        QCOMPARE(siteChanges.count(), 0);

        // A renamed customer is a list change: the site list and the devices follow it.
        const Customer renamed = customers->customerById(u"B"_s)->copyWith({ .name = u"Zeki"_s });
        testing::runTask(customers->updateCustomer(renamed));
        QCOMPARE(customerList.count(), 1);
        QCOMPARE(sites->customerFor(u"B"_s)->name(), u"Zeki"_s);
        // At least one, because the test does not fix how many steps the chain takes to pass a
        // change on.
        QVERIFY(assetChanges.count() >= 1);
        c.setSearchQuery(u"zeki"_s);
        QCOMPARE(idsOf(c.filteredAssets()), QStringList { u"2"_s });

        // A site load lands: the devices show its names without being told.
        CustomerSiteFields moved = f.siteRepository->server[0].fields();
        moved.name = u"Yeni Merkez"_s;
        f.siteRepository->server[0] = CustomerSite(moved);
        // The earlier rename has already been counted, so the check is for growth from here.
        const int before = int(assetChanges.count());
        testing::runTask(sites->load());
        QVERIFY(assetChanges.count() > before);
        c.setSearchQuery(u"yeni merkez"_s);
        QCOMPARE(idsOf(c.filteredAssets()), QStringList { u"1"_s });
    }

    void warrantyAndMaintenanceFollowTheInjectedClock()
    {
        Fixture f;
        const QDate today = kNow.date();
        // The days lie right at the limits: 30 days ahead still counts as approaching, 31 does
        // not, and yesterday has expired.
        AssetController &c = f.loaded({
            makeAsset({ .id = u"soon"_s, .warrantyEnd = today.addDays(30) }),
            makeAsset({ .id = u"later"_s, .warrantyEnd = today.addDays(31) }),
            makeAsset({ .id = u"past"_s,
                .warrantyEnd = today.addDays(-1),
                .nextMaintenance = today.addDays(-1) }),
            makeAsset({ .id = u"due"_s, .nextMaintenance = today }),
        });
        c.setWarrantyFilter(AssetWarrantyFilter::approaching);
        QCOMPARE(idsOf(c.filteredAssets()), QStringList { u"soon"_s });
        c.setWarrantyFilter(AssetWarrantyFilter::covered);
        // Covered includes the approaching ones, so "soon" passes this filter and the one before
        // it.
        QCOMPARE(idsOf(c.filteredAssets()), (QStringList { u"later"_s, u"soon"_s }));
        c.setWarrantyFilter(AssetWarrantyFilter::expired);
        QCOMPARE(idsOf(c.filteredAssets()), QStringList { u"past"_s });
        // Back to all first, since the filters add up and an expired warranty would otherwise
        // still be required.
        c.setWarrantyFilter(AssetWarrantyFilter::all);
        c.setMaintenanceFilter(AssetMaintenanceFilter::overdue);
        QCOMPARE(idsOf(c.filteredAssets()), QStringList { u"past"_s });
        c.setMaintenanceFilter(AssetMaintenanceFilter::scheduled);
        // Maintenance due today is scheduled and becomes overdue only on the following day.
        QCOMPARE(idsOf(c.filteredAssets()), QStringList { u"due"_s });
        // The filter in force shows just "due", which has no warranty, yet "soon" is counted: the
        // summary does not follow the filters.
        QCOMPARE(c.summary().warrantyApproaching, 1);
        QCOMPARE(c.summarize(c.assets()).warrantyApproaching, 1);
    }

    void pagingClampsAndOffersOnlyTheListedSizes()
    {
        Fixture f;
        // At ten per page, 25 devices make pages 0 to 2 with five on the last, so a request for
        // page 7 ends on 2.
        AssetController &c = f.loaded(numbered(25));
        QCOMPARE(c.pageCount(), 3);
        c.setPage(7);
        QCOMPARE(c.page(), 2);
        QCOMPARE(c.currentPageAssets().size(), 5);
        // The second call with the same field turns the order round, which puts n000 at the very
        // end.
        c.sortBy(AssetSortField::name);
        c.sortBy(AssetSortField::name);
        QVERIFY(!c.sortAscending());
        QCOMPARE(c.page(), 2); // sorting keeps the page
        QCOMPARE(c.currentPageAssets().last().id(), u"n000"_s);
        // A refused size returns false and leaves the size at 10.
        QVERIFY(!c.setPageSize(15));
        QVERIFY(!c.setPageSize(0));
        QCOMPARE(c.pageSize(), 10);
        // An accepted size goes back to the first page. At 20 per page 25 devices fill two pages,
        // so page 1 is valid until the shorter list arrives.
        QVERIFY(c.setPageSize(20));
        QCOMPARE(c.page(), 0);
        c.setPage(1);
        f.repository->loads.push_back({ numbered(3) });
        testing::runTask(c.load()); // a shorter list holds the page within its count
        QCOMPARE(c.page(), 0);
        // Nothing matches, yet the count stays at one page, so page 0 remains a valid position.
        c.setSearchQuery(u"yok"_s);
        QCOMPARE(c.pageCount(), 1);
        QVERIFY(c.currentPageAssets().isEmpty());
    }

    void writesCheckTrimAndTakeTheAnswerInPlace()
    {
        Fixture f;
        AssetController &c = f.loaded(numbered(11));
        QSignalSpy spy(&c, &AssetController::changed);

        // Two fields are wrong at once, and both errors must arrive in the same exception.
        AssetData blank = makeAsset({ .id = QString(), .site = u"a1"_s, .name = u"  "_s }).data();
        blank.macAddress = u"zz"_s;
        try {
            testing::runTask(c.createAsset(Asset(blank)));
            // Reached only if no exception came; QFAIL then ends the test.
            QFAIL("a blank name was sent");
        } catch (const AssetValidationException &failure) {
            QCOMPARE(failure.error(u"name"_s), u"Cihaz adı zorunludur."_s);
            QCOMPARE(failure.error(u"macAddress"_s), u"Geçerli MAC adresi girin."_s);
        }
        // The checks run before the request, so nothing was sent and the list did not announce a
        // change.
        QVERIFY(f.repository->sent.isEmpty());
        QCOMPARE(spy.count(), 0);

        // Moves off the first page, so the return to page 0 after the creation can be seen.
        c.setPage(1);
        const Asset created = testing::runTask(
            c.createAsset(makeAsset({ .site = u"a1"_s, .name = u"  Yeni Kamera "_s })));
        // The name is trimmed before sending, and the list then takes the server's answer, which
        // carries the new id.
        QCOMPARE(f.repository->sent.last().name(), u"Yeni Kamera"_s);
        QCOMPARE(c.assets().last(), created);
        QCOMPARE(c.page(), 0);

        testing::runTask(c.setStatus(u"n003"_s, AssetStatus::faulty));
        testing::runTask(c.transfer(u"n004"_s, u"b1"_s));
        // The devices keep their places 3 and 4, because an answer replaces the old record and is
        // not appended.
        QCOMPARE(c.assets()[3].status(), AssetStatus::faulty);
        QCOMPARE(c.assets()[4].siteId(), u"b1"_s);

        // Archiving the only device of the last page goes back one page.
        c.setPage(1);
        // Twelve devices leave two on page 1. Archiving both takes them out of the default view,
        // so ten fit on one page, while assets() still holds all twelve.
        QCOMPARE(c.currentPageAssets().size(), 2);
        testing::runTask(c.archive(u"n010"_s));
        testing::runTask(c.archive(created.id()));
        QCOMPARE(c.page(), 0);
        QCOMPARE(c.pageCount(), 1);

        // An answer for a device the list does not hold changes nothing.
        const int before = int(spy.count());
        // The repository answers with a default record for this unknown id, so the call succeeds
        // and the controller has to ignore the result.
        testing::runTask(c.setActive(u"elsewhere"_s, false));
        QCOMPARE(spy.count(), before);
        QCOMPARE(c.assets().size(), 12);
    }

    void warningsComeFromTheIndexAndFollowChanges()
    {
        Fixture f;
        AssetController &c
            = f.loaded({ makeAsset({ .id = u"1"_s, .site = u"a1"_s, .ip = u"10.0.0.5"_s }),
                makeAsset({ .id = u"2"_s, .site = u"a2"_s, .serial = u"SN-1"_s }) });
        // The serial differs from device 2's in case and by a leading blank and still counts as
        // the same, even though that device stands at another site.
        const Asset edited = makeAsset(
            { .id = u"1"_s, .site = u"a1"_s, .serial = u" sn-1"_s, .ip = u"10.0.0.5"_s });
        // With its own id given, device 1 is left out of the comparison. Without an id its stored
        // address clashes too, which makes two warnings.
        QCOMPARE(c.warningsFor(edited, u"1"_s),
            QStringList { AssetValidationService::duplicateSerialWarning() });
        QCOMPARE(c.warningsFor(edited, std::nullopt).size(), 2);
        testing::runTask(c.transfer(u"1"_s, u"b1"_s));
        QVERIFY(c.warningsFor(makeAsset({ .id = u"x"_s, .site = u"a1"_s, .ip = u"10.0.0.5"_s }),
                     std::nullopt)
                    .isEmpty());
        QCOMPARE(idsOf(c.assetsForSite(u"b1"_s)), QStringList { u"1"_s });
        // Customer A loses the moved device, so the lists per site and per customer follow the
        // transfer as well.
        QCOMPARE(idsOf(c.assetsForCustomer(u"A"_s)), QStringList { u"2"_s });
    }

    void listsForCustomersSitesAndBrands()
    {
        Fixture f;
        AssetController &c = f.loaded({
            makeAsset({ .id = u"1"_s, .site = u"a1"_s, .name = u"Zil"_s, .brand = u" Axis "_s }),
            makeAsset({ .id = u"2"_s,
                .site = u"a2"_s,
                .name = u"Çatı"_s,
                .brand = u"axis"_s,
                .archived = true }),
            makeAsset({ .id = u"3"_s, .site = u"a1"_s, .name = u"Ana"_s, .brand = u"Çelik"_s }),
            makeAsset({ .id = u"4"_s, .site = u"b1"_s, .name = u"Bir"_s, .brand = u"  "_s }),
        });
        // Sorted by name in Turkish order, Ana, Çatı, Zil, with the archived device included.
        QCOMPARE(idsOf(c.assetsForCustomer(u"A"_s)), (QStringList { u"3"_s, u"2"_s, u"1"_s }));
        QCOMPARE(idsOf(c.assetsForSite(u"a1"_s)), (QStringList { u"3"_s, u"1"_s }));
        // Brands are trimmed and the blank one is left out, but spellings that differ in case stay
        // separate entries.
        QCOMPARE(c.brands(), (QStringList { u"Axis"_s, u"axis"_s, u"Çelik"_s }));
        // Device 2 is archived and so stays out of the default view, whatever its brand.
        c.setBrandFilter(u"AXİS"_s);
        QCOMPARE(
            idsOf(c.filteredAssets()), QStringList()); // " Axis " is not trimmed for the filter
        c.setBrandFilter(u"çelik"_s);
        QCOMPARE(idsOf(c.filteredAssets()), QStringList { u"3"_s });
    }

    void bulkCreateAppendsOnceAndReportsAnUnknownOutcome()
    {
        Fixture f;
        AssetController &c = f.loaded(numbered(2));
        BulkAssetRequest request;
        request.siteId = u"a1"_s;
        request.category = builtInCategories().first();
        request.namePrefix = u"Kamera"_s;
        request.quantity = 20;
        request.startNumber = 1;
        request.startIp = u"10.0.5.1"_s;
        const BulkAssetPreview preview = c.previewBulk(request);
        QVERIFY(preview.isValid());
        QCOMPARE(c.validateBulkPreview(request, preview.rows), std::nullopt);

        QSignalSpy spy(&c, &AssetController::changed);
        const QList<Asset> created
            = testing::runTask(c.createBulkAssets(c.bulkDrafts(request, preview.rows)));
        QCOMPARE(created.size(), 20);
        // The twenty devices join the two loaded ones in one step, so listeners refresh once and
        // not twenty times.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(c.assets().size(), 22);
        QCOMPARE(c.assets().last().name(), u"Kamera 20"_s);
        // The new addresses now clash with a second run of the same request.
        QCOMPARE(c.previewBulk(request).error,
            u"IP adresi aralığında bu tesiste kayıtlı cihazlarla çakışma var."_s);

        // Known to fail before the server acted: passed on, nothing reloaded.
        f.repository->writeFailure = std::make_exception_ptr(HttpFailure(400));
        // Clears the earlier calls, so the check below sees only what this attempt did.
        f.repository->calls.clear();
        QCOMPARE(testing::failureOf(c.createBulkAssets(c.bulkDrafts(request, preview.rows))),
            u"HttpException: HTTP 400"_s);
        QVERIFY(!f.repository->calls.contains(u"getAll"_s));

        // May have reached the server: the list is reloaded before the failure is reported.
        f.repository->writeFailure
            = std::make_exception_ptr(TimeoutFailure(u"Yanıt başlığı gelmedi"_s));
        // The failure set above applies to writes; this queued answer lets the reload succeed, and
        // its five devices replace the 22.
        f.repository->loads.push_back({ numbered(5) });
        const QString unknown
            = testing::failureOf(c.createBulkAssets(c.bulkDrafts(request, preview.rows)));
        QVERIFY2(unknown.startsWith(u"Toplu işlemin sonucu bilinmiyor"_s), qPrintable(unknown));
        QCOMPARE(f.repository->calls.last(), u"getAll"_s);
        QCOMPARE(c.assets().size(), 5);
        // The kind of failure is not always enough: the two state failures share a type and differ
        // in their text, and the connection failures differ in the flag. An unreadable answer
        // counts as reached, since the server did reply.
        QVERIFY(AssetController::mayHaveReachedServer(
            std::make_exception_ptr(StateFailure(u"Şirket oturumu değişti."_s))));
        QVERIFY(AssetController::mayHaveReachedServer(
            std::make_exception_ptr(FormatFailure(u"Cihaz yanıtı bir JSON nesnesi değil"_s))));
        QVERIFY(!AssetController::mayHaveReachedServer(
            std::make_exception_ptr(StateFailure(u"Şirket oturumu sona erdi."_s))));
        QVERIFY(!AssetController::mayHaveReachedServer(
            std::make_exception_ptr(ConnectionFailure(u"Connection refused"_s))));
        QVERIFY(AssetController::mayHaveReachedServer(
            std::make_exception_ptr(ConnectionFailure(u"Bağlantı kapatıldı."_s, true))));

        // A draft that fails its checks stops the whole call before anything is sent.
        f.repository->writeFailure = nullptr;
        f.repository->calls.clear();
        QList<Asset> drafts = c.bulkDrafts(request, preview.rows);
        // One bad draft among twenty. The empty call list shows that the nineteen good ones were
        // not sent on their own.
        drafts[3] = drafts[3].copyWith({ .name = u" "_s });
        QVERIFY_THROWS_EXCEPTION(
            AssetValidationException, testing::runTask(c.createBulkAssets(drafts)));
        QVERIFY(f.repository->calls.isEmpty());
    }

    // A transfer whose answer is lost after the server moved the device: the list is read again
    // before the failure says so, so the old site is not offered again as a target.
    void transferWithAnUnknownOutcomeShowsWhereTheDeviceIs()
    {
        Fixture f;
        AssetController &c = f.loaded({ makeAsset({ .id = u"1"_s, .site = u"a1"_s }) });
        // Stands for a server that has carried out the move, while the controller still has the
        // device at a1.
        f.repository->server = { makeAsset({ .id = u"1"_s, .site = u"b1"_s }) };
        f.repository->writeFailure
            = std::make_exception_ptr(ConnectionFailure(u"bağlantı kapandı"_s, true));
        // The failure is reported after the reload, so the new site can be checked right away.
        const QString text = testing::failureOf(c.transfer(u"1"_s, u"b1"_s));
        QVERIFY2(text.startsWith(u"İşlemin sonucu bilinmiyor: "_s), qPrintable(text));
        QVERIFY(!c.isLoading());
        QCOMPARE(c.assets().first().siteId(), u"b1"_s);
        QCOMPARE(f.repository->calls.last(), u"getAll"_s);

        // Known to come before the server acted: no reload, the failure as it is.
        f.repository->writeFailure = std::make_exception_ptr(HttpFailure(400));
        f.repository->calls.clear();
        QCOMPARE(testing::failureOf(c.transfer(u"1"_s, u"a2"_s)), u"HttpException: HTTP 400"_s);
        // The whole call list is compared, so an extra getAll would fail the test.
        QCOMPARE(f.repository->calls, QList<QString> { u"transfer 1 a2"_s });
    }

    void aTransferDuringALoadIsKept()
    {
        Fixture f;
        AssetController &c = f.loaded({ makeAsset({ .id = u"1"_s, .site = u"a1"_s }) });
        f.repository->server = c.assets();
        // This answer still has the device at a1 and arrives after 60 ms, later than the transfer,
        // which has no delay.
        f.repository->loads.push_back({ c.assets(), 60 });
        // The load has to be under way before the transfer starts, otherwise the two would not
        // overlap.
        QCoro::Task<void> loading = c.load();
        testing::runTask(c.transfer(u"1"_s, u"b1"_s));
        testing::runTask(std::move(loading));
        // The late answer must not put the device back to a1.
        QCOMPARE(c.assets().first().siteId(), u"b1"_s);
        // The customer link follows the kept site too: b1 belongs to B.
        c.setCustomerFilter(u"B"_s);
        QCOMPARE(idsOf(c.filteredAssets()), QStringList { u"1"_s });
    }

    void aControllerGoneBeforeTheAnswerIsLeftAlone()
    {
        Fixture f;
        f.loaded(numbered(1));
        // The delay keeps the write open while the controller is disposed and deleted.
        f.repository->writeDelayMs = 20;
        QCoro::Task<void> pending = f.controller->archive(u"n000"_s);
        f.controller->dispose();
        // The spy starts after dispose(), so it would catch a signal sent from there on.
        QSignalSpy spy(f.controller.get(), &AssetController::changed);
        f.controller.reset();
        // The coroutine resumes after its controller is gone and has to finish without touching
        // it. The repository is still alive, because the fixture shares it.
        testing::runTask(std::move(pending));
        QCOMPARE(spy.count(), 0);
    }
};

// Runs with a core application: the delayed answers need an event loop, but no test here opens a
// window.
QTEST_GUILESS_MAIN(TestAssetController)
#include "tst_asset_controller.moc"
