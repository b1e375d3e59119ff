/*
 * Checks SiteController without any user interface, by driving it over fake repositories and
 * comparing the ids, counts and messages it gives back. Fixture fills the fakes and normally runs
 * one load; a test then queues answers or failures in the fakes, starts a controller task and runs
 * it to its end. The data-driven tests cover filtering and sorting, and the others cover derived
 * lists, paging, overlapping loads, writes and replaced customers. Much of the expected order
 * follows from the small demo lists, so a change to those lists changes many expectations.
 */
#include "../customers/customer_fixtures.h"
#include "features/sites/application/site_controller.h"
#include "site_fixtures.h"
#include "support/coro_test.h"
#include "support/record_ids.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;
using testing::idsOf;
using testing::makeCustomer;
using testing::makeSite;

namespace {

// A new list on each call, equal in value to the one before but with storage of its own. c3 has no
// site in demoSites(), which lets tests check a customer that the load found unused.
QList<Customer> demoCustomers()
{
    return { makeCustomer({ .id = u"c1"_s, .code = u"MUS-1"_s, .name = u"Işık Elektronik"_s }),
        makeCustomer({ .id = u"c2"_s, .code = u"MUS-2"_s, .name = u"Çamlık Evleri"_s }),
        makeCustomer({ .id = u"c3"_s, .code = u"MUS-3"_s, .name = u"Ankara Döküm"_s }) };
}

// Cities in case, Turkish-letter and blank variants; one site whose customer is unknown.
QList<CustomerSite> demoSites()
{
    // Codes do not follow the list order: by code s2 comes first, then s3, s1, s5 and s4. This
    // lets a test tell code order from the order in which the records were loaded. The lower-case
    // tes-04 comes last because small letters have higher character codes than capitals.
    return {
        makeSite({ .id = u"s1"_s,
            .code = u"TES-03"_s,
            .customerId = u"c1"_s,
            .name = u"Şişli Merkez"_s,
            .type = SiteType::headquarters,
            .city = u"İstanbul"_s,
            .district = u"Şişli"_s,
            .contact = u"Şule"_s,
            .phone = u"0212 1"_s }),
        makeSite({ .id = u"s2"_s,
            .code = u"TES-01"_s,
            .customerId = u"c1"_s,
            .name = u"hadımköy depo"_s,
            .type = SiteType::warehouse,
            .active = false,
            .city = u"istanbul"_s,
            .phone = u"0212 3"_s }),
        makeSite({ .id = u"s3"_s,
            .code = u"TES-02"_s,
            .customerId = u"c2"_s,
            .name = u"A Blok"_s,
            .type = SiteType::residentialSite,
            .city = u" Ankara "_s,
            .contact = u"Gülşen"_s }),
        makeSite({ .id = u"s4"_s,
            .code = u"tes-04"_s,
            .customerId = u"c2"_s,
            .name = u"B Blok"_s,
            .archived = true,
            .city = u"Ankara"_s }),
        makeSite({ .id = u"s5"_s,
            .code = u"TES-05"_s,
            .customerId = u"gone"_s,
            .name = u"Eski Şantiye"_s,
            .type = SiteType::other,
            .city = QString(),
            .phone = u"0212 2"_s }),
    };
}

struct Fixture {
    std::shared_ptr<testing::FakeSiteRepository> sites
        = std::make_shared<testing::FakeSiteRepository>();
    std::shared_ptr<testing::FakeCustomerRepository> customers
        = std::make_shared<testing::FakeCustomerRepository>();
    std::unique_ptr<SiteController> controller;

    // Pass false when the test must prepare the server list, queue answers or watch the signals of
    // the first load itself. With true, each fake has already logged one getAll when the test body
    // starts.
    explicit Fixture(bool loaded = true)
    {
        sites->server = demoSites();
        customers->server = demoCustomers();
        controller = std::make_unique<SiteController>(sites, customers);
        if (loaded)
            testing::runTask(controller->load());
    }
};

} // namespace

class TestSiteController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void filters_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("city");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("ids");
        // Stands for no type filter in the rows below; filters() turns a negative number into
        // nullopt. Empty customer and city texts are turned into nullopt in the same way.
        const int any = -1;
        const int all = int(SiteStatusFilter::all);
        // Sorted by code: TES-01 (s2), TES-02 (s3), TES-03 (s1), TES-05 (s5), tes-04 (s4).
        QTest::newRow("default hides archived")
            << QString() << QString() << any << QString() << all
            << QStringList { u"s2"_s, u"s3"_s, u"s1"_s, u"s5"_s };
        QTest::newRow("archived only")
            << QString() << QString() << any << QString() << int(SiteStatusFilter::archived)
            << QStringList { u"s4"_s };
        QTest::newRow("inactive") << QString() << QString() << any << QString()
                                  << int(SiteStatusFilter::inactive) << QStringList { u"s2"_s };
        QTest::newRow("customer") << QString() << u"c1"_s << any << QString() << all
                                  << QStringList { u"s2"_s, u"s1"_s };
        QTest::newRow("type") << QString() << QString() << int(SiteType::warehouse) << QString()
                              << all << QStringList { u"s2"_s };
        // The capital dotted İ, and the plain i of the stored istanbul, must compare as equal, so
        // one choice finds both s1 and s2.
        QTest::newRow("city folds case and Turkish letters")
            << QString() << QString() << any << u"İSTANBUL"_s << all
            << QStringList { u"s2"_s, u"s1"_s };
        // Chosen from the city list, which trims: the site stored with blanks must stay.
        QTest::newRow("city compares trimmed texts")
            << QString() << QString() << any << u"Ankara"_s << all << QStringList { u"s3"_s };
        // The query is trimmed and folded before it is compared. ışık is part of the name of c1,
        // not of any site, so both sites of c1 are found.
        QTest::newRow("search by customer name") << u"  ışık "_s << QString() << any << QString()
                                                 << all << QStringList { u"s2"_s, u"s1"_s };
        QTest::newRow("search by district")
            << u"sisli"_s << QString() << any << QString() << all << QStringList { u"s1"_s };
        QTest::newRow("search by code")
            << u"tes-05"_s << QString() << any << QString() << all << QStringList { u"s5"_s };
        QTest::newRow("search by contact")
            << u"GÜLŞEN"_s << QString() << any << QString() << all << QStringList { u"s3"_s };
        // The customer id of s5 has no record, so there is no customer name to search, but eski
        // still matches the site's own name, Eski Şantiye.
        QTest::newRow("unknown customer found by own fields only")
            << u"eski"_s << QString() << any << QString() << all << QStringList { u"s5"_s };
        // The name of s1 ends in Merkez and its code begins with TES. A query that joins the two
        // with a control character must find nothing, so a match has to lie within one field.
        QTest::newRow("no text spans two fields")
            << u"merkez\u0001tes"_s << QString() << any << QString() << all << QStringList();
        // s2 is the one site that meets all five conditions at once, which shows that the filters
        // narrow each other instead of adding results.
        QTest::newRow("all filters together")
            << u"depo"_s << u"c1"_s << int(SiteType::warehouse) << u"istanbul"_s
            << int(SiteStatusFilter::inactive) << QStringList { u"s2"_s };
    }
    void filters()
    {
        QFETCH(QString, search);
        QFETCH(QString, customer);
        QFETCH(int, type);
        QFETCH(QString, city);
        QFETCH(int, status);
        QFETCH(QStringList, ids);
        Fixture f;
        f.controller->setSearchQuery(search);
        // An empty text must become nullopt here, since an empty string passed on would be a
        // filter value of its own.
        f.controller->setCustomerFilter(
            customer.isEmpty() ? std::nullopt : std::optional<QString>(customer));
        f.controller->setTypeFilter(type < 0 ? std::nullopt : std::optional(SiteType(type)));
        f.controller->setCityFilter(city.isEmpty() ? std::nullopt : std::optional<QString>(city));
        f.controller->setStatusFilter(SiteStatusFilter(status));
        QCOMPARE(idsOf(f.controller->filteredSites()), ids);
    }

    void sorts_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QStringList>("ascending");
        // Non-archived: s1 Şişli Merkez/c1, s2 hadımköy depo/c1 inactive, s3 A Blok/c2, s5 gone.
        QTest::newRow("code by character codes")
            << int(SiteSortField::code) << QStringList { u"s2"_s, u"s3"_s, u"s1"_s, u"s5"_s };
        // Folding puts the lower-case hadımköy depo between Eski Şantiye and Şişli Merkez. By
        // character codes it would come after Eski Şantiye only because small letters follow all
        // plain capitals.
        QTest::newRow("name folded")
            << int(SiteSortField::name) << QStringList { u"s3"_s, u"s5"_s, u"s2"_s, u"s1"_s };
        // s1 and s2 share customer c1 and so compare as equal. They stay in loaded order, s1
        // before s2, although by code s2 would come first.
        QTest::newRow("customer, unknown as empty")
            << int(SiteSortField::customer) << QStringList { u"s5"_s, u"s3"_s, u"s1"_s, u"s2"_s };
        QTest::newRow("type by label")
            << int(SiteSortField::type) << QStringList { u"s2"_s, u"s5"_s, u"s3"_s, u"s1"_s };
        QTest::newRow("city folded, untrimmed")
            << int(SiteSortField::city) << QStringList { u"s5"_s, u"s3"_s, u"s1"_s, u"s2"_s };
        // s1, s3 and s5 are all active and tie, so they follow s2 in loaded order.
        QTest::newRow("status: inactive first")
            << int(SiteSortField::status) << QStringList { u"s2"_s, u"s1"_s, u"s3"_s, u"s5"_s };
    }
    void sorts()
    {
        QFETCH(int, field);
        QFETCH(QStringList, ascending);
        Fixture f;
        const auto sortField = SiteSortField(field);
        // Sorting by the field already in use turns the direction round. Without this check the
        // code row would start out descending and fail at once.
        if (f.controller->sortField() != sortField) // sites start sorted by code
            f.controller->sortBy(sortField);
        QVERIFY(f.controller->sortAscending());
        QCOMPARE(idsOf(f.controller->filteredSites()), ascending);
        // The second call with the same field switches to descending. The result must be the exact
        // mirror, ties included: for customer, s5 s3 s1 s2 becomes s2 s1 s3 s5.
        f.controller->sortBy(sortField);
        QVERIFY(!f.controller->sortAscending());
        QCOMPARE(idsOf(f.controller->filteredSites()),
            QStringList(ascending.rbegin(), ascending.rend()));
    }

    void derivedLists()
    {
        Fixture f;
        // Archived and inactive included, in Turkish name order.
        QCOMPARE(
            idsOf(f.controller->sitesForCustomer(u"c2"_s)), (QStringList { u"s3"_s, u"s4"_s }));
        // The inactive s2 is listed too, and hadımköy depo comes before Şişli Merkez although s1
        // was loaded first.
        QCOMPARE(
            idsOf(f.controller->sitesForCustomer(u"c1"_s)), (QStringList { u"s2"_s, u"s1"_s }));
        // Trimmed, distinct by exact text, empty left out.
        QCOMPARE(
            f.controller->cities(), (QStringList { u"Ankara"_s, u"İstanbul"_s, u"istanbul"_s }));
        // Archived sites count nowhere; a customer with several sites counts once.
        QCOMPARE(f.controller->summary(), (SiteSummary { 4, 3, 1, 3 }));
        // The numbers are total, active, inactive and distinct customers. Above, s1, s2, s3 and s5
        // give 4, with only s2 inactive, and the unknown id gone counts as a third customer beside
        // c1 and c2. Here archived s4 drops out and s3 alone is left.
        QCOMPARE(SiteController::summarize(f.controller->sitesForCustomer(u"c2"_s)),
            (SiteSummary { 1, 1, 0, 1 }));
        // An id without a record gives nullopt rather than an empty customer, so callers can tell
        // the two apart.
        QCOMPARE(f.controller->customerFor(u"gone"_s), std::nullopt);
        QCOMPARE(f.controller->customerFor(u"c2"_s)->name(), u"Çamlık Evleri"_s);
    }

    void replaceCustomersChangesNamesAtOnce()
    {
        Fixture f;
        QSignalSpy changed(f.controller.get(), &SiteController::changed);
        f.controller->setSearchQuery(u"yeni ad"_s);
        QVERIFY(f.controller->filteredSites().isEmpty());
        QList<Customer> renamed = demoCustomers();
        // Index 1 is c2. The id must stay the same, since sites refer to their customer by id.
        renamed[1] = makeCustomer({ .id = u"c2"_s, .code = u"MUS-2"_s, .name = u"Yeni Ad"_s });
        f.controller->replaceCustomers(renamed);
        // One signal comes from setting the search and one from replacing the customers. The query
        // is not set again, so the new match below comes from the replaced names alone.
        QCOMPARE(changed.size(), 2);
        QCOMPARE(idsOf(f.controller->filteredSites()), (QStringList { u"s3"_s }));
        f.controller->setSearchQuery(QString());
        f.controller->sortBy(SiteSortField::customer);
        // s5 sorts first with its empty customer name, and s3 moves to the end because Yeni Ad
        // follows Işık Elektronik.
        QCOMPARE(idsOf(f.controller->filteredSites()).first(), u"s5"_s);
        QCOMPARE(idsOf(f.controller->filteredSites()).last(), u"s3"_s);
    }

    // The customer controller's list takes the place of an equal copy of the records (the site
    // load's own), so that a large list is not held twice.
    void equalCustomersAreTakenOverNotHeldTwice()
    {
        Fixture f;
        const QList<Customer> copy = demoCustomers();
        // isSharedWith compares the storage behind the lists, not their contents. The lists are
        // equal at this point, so only this check can show that the controller later gives up its
        // own copy.
        QVERIFY(!f.controller->customers().isSharedWith(copy));
        f.controller->replaceCustomers(copy);
        QVERIFY(f.controller->customers().isSharedWith(copy));
        QCOMPARE(f.controller->customerFor(u"c2"_s)->name(), u"Çamlık Evleri"_s);
    }

    // Customers that no loaded site has (here c3, and a later copy of its id) still name, find and
    // sort the sites written onto them afterwards, and follow a new customer list.
    void sitesWrittenOntoAnotherCustomerFollowItsName()
    {
        Fixture f;
        QCOMPARE(f.controller->customerFor(u"c3"_s)->name(), u"Ankara Döküm"_s);
        // The list now holds c3 twice, as Ankara Döküm and then as Sonra. The first record has to
        // win for lookup, search and sorting alike, which the checks below test one by one.
        QList<Customer> repeated = demoCustomers();
        repeated.append(makeCustomer({ .id = u"c3"_s, .code = u"MUS-9"_s, .name = u"Sonra"_s }));
        f.controller->replaceCustomers(repeated);

        const CustomerSite created = testing::runTask(f.controller->createSite(
            makeSite({ .code = u"TES-06"_s, .customerId = u"c3"_s, .name = u"Depo"_s })));
        // Fields are taken from the loaded record and only the customer is changed, so the update
        // sends the rest of the site as it was.
        CustomerSiteFields moved = f.controller->siteById(u"s5"_s)->fields();
        moved.customerId = u"c3"_s;
        testing::runTask(f.controller->updateSite(CustomerSite(moved)));
        QCOMPARE(f.controller->customerFor(u"c3"_s)->name(), u"Ankara Döküm"_s);

        f.controller->setSearchQuery(u"DÖKÜM"_s);
        QCOMPARE(idsOf(f.controller->filteredSites()), (QStringList { u"s5"_s, created.id() }));
        f.controller->setSearchQuery(u"sonra"_s);
        QVERIFY(f.controller->filteredSites().isEmpty());
        f.controller->setSearchQuery(QString());
        f.controller->sortBy(SiteSortField::customer);
        // By customer name this reads Ankara Döküm for s5 and the created site, Çamlık Evleri for
        // s3 and Işık Elektronik for s1 and s2. The created site follows s5 because it was added
        // at the end of the list.
        QCOMPARE(idsOf(f.controller->filteredSites()),
            (QStringList { u"s5"_s, created.id(), u"s3"_s, u"s1"_s, u"s2"_s }));

        QList<Customer> renamed = demoCustomers();
        renamed[2] = makeCustomer({ .id = u"c3"_s, .code = u"MUS-3"_s, .name = u"Zeki Yapı"_s });
        f.controller->replaceCustomers(renamed);
        // With c3 now named Zeki Yapı, its two sites move from the front to the back without being
        // written again.
        QCOMPARE(idsOf(f.controller->filteredSites()),
            (QStringList { u"s3"_s, u"s1"_s, u"s2"_s, u"s5"_s, created.id() }));
        f.controller->setSearchQuery(u"zeki"_s);
        QCOMPARE(f.controller->filteredSites().size(), 2);

        // Moved away again: the old customer's name no longer finds the site.
        moved.customerId = u"c1"_s;
        testing::runTask(f.controller->updateSite(CustomerSite(moved)));
        QCOMPARE(idsOf(f.controller->filteredSites()), (QStringList { created.id() }));
        f.controller->setSearchQuery(u"ışık"_s);
        // The sort is still by customer, so the three sites of c1 tie and keep their list order.
        // s5 comes last here because an update replaces a record in its place.
        QCOMPARE(idsOf(f.controller->filteredSites()), (QStringList { u"s1"_s, u"s2"_s, u"s5"_s }));
    }

    void paging()
    {
        Fixture f(false);
        // The codes run from M00 to M36, padded to two digits so that code order equals number
        // order; unpadded, M10 would sort before M2.
        QList<CustomerSite> many;
        for (int i = 0; i < 37; ++i)
            many.append(makeSite({ .id = u"m%1"_s.arg(i),
                .code = u"M"_s + QString::number(i).rightJustified(2, u'0'),
                .customerId = u"c1"_s,
                .name = u"Site"_s }));
        f.sites->server = many;
        testing::runTask(f.controller->load());
        // 37 sites at 10 to a page make three full pages and one of 7. Pages count from 0, so the
        // request for page 9 is held at 3, the last one.
        QCOMPARE(f.controller->pageCount(), 4);
        f.controller->setPage(9);
        QCOMPARE(f.controller->page(), 3);
        QCOMPARE(f.controller->currentPageSites().size(), 7);
        f.controller->sortBy(SiteSortField::name); // the page stays
        QCOMPARE(f.controller->page(), 3);
        // A size that is not accepted returns false and leaves both size and page alone. An
        // accepted one goes back to the first page, as the check after setPageSize(20) shows.
        QVERIFY(!f.controller->setPageSize(0));
        QVERIFY(!f.controller->setPageSize(25));
        QCOMPARE(f.controller->pageSize(), 10);
        QVERIFY(f.controller->setPageSize(20));
        QCOMPARE(f.controller->page(), 0);
        f.controller->setPage(1);
        // A reload with fewer sites holds the page within the new count.
        f.sites->server = many.mid(0, 5);
        testing::runTask(f.controller->load());
        QCOMPARE(f.controller->page(), 0);
        QCOMPARE(f.controller->currentPageSites().size(), 5);
    }

    void loadReadsSitesThenCustomers()
    {
        Fixture f(false);
        QSignalSpy changed(f.controller.get(), &SiteController::changed);
        // A QCoro task starts running when it is called, up to its first wait, so the loading
        // state can be checked before anything is awaited.
        QCoro::Task<void> loading = f.controller->load();
        QVERIFY(f.controller->isLoading());
        testing::runTask(std::move(loading));
        QVERIFY(!f.controller->isLoading());
        QCOMPARE(f.sites->calls, QList<QString> { u"getAll"_s });
        QCOMPARE(f.customers->calls, QList<QString> { u"getAll"_s });
        QCOMPARE(f.controller->sites().size(), 5);
        QCOMPARE(f.controller->customers().size(), 3);
        // The whole load emits changed twice, though it makes two repository calls.
        QCOMPARE(changed.size(), 2);
    }

    void failedCustomerCallKeepsTheNewSitesAndTheOldCustomers()
    {
        Fixture f;
        f.sites->server = demoSites().mid(0, 2);
        // A queued answer holds the list, a delay and a failure, and is used for the next load in
        // place of the server list. Sites are read first, so the two new ones are already in when
        // the customer call fails.
        f.customers->loads.push_back({ {}, 0, std::make_exception_ptr(HttpFailure(403)) });
        testing::runTask(f.controller->load());
        QCOMPARE(f.controller->errorMessage(),
            std::optional<QString>(u"Tesis verileri yüklenemedi: HttpException: HTTP 403"_s));
        QCOMPARE(f.controller->sites().size(), 2);
        QCOMPARE(f.controller->customers().size(), 3);
        QVERIFY(!f.controller->isLoading());
    }

    void failedSiteCallKeepsBothListsAndSkipsCustomers()
    {
        Fixture f;
        // Removes the getAll logged by the fixture's own load. Otherwise the later check that
        // customers were not asked for could not hold.
        f.customers->calls.clear();
        f.sites->loads.push_back(
            { {}, 0, std::make_exception_ptr(StateFailure(u"Şirket oturumu sona erdi."_s)) });
        testing::runTask(f.controller->load());
        QCOMPARE(f.controller->errorMessage(),
            std::optional<QString>(
                u"Tesis verileri yüklenemedi: Bad state: Şirket oturumu sona erdi."_s));
        QCOMPARE(f.controller->sites().size(), 5);
        QVERIFY(f.customers->calls.isEmpty());
        // The next good load clears the failure.
        testing::runTask(f.controller->load());
        QCOMPARE(f.controller->errorMessage(), std::nullopt);
    }

    void newestLoadWins()
    {
        Fixture f(false);
        // Queued answers go out in call order: the first load gets one site after the long delay,
        // the second gets three after the short one.
        f.sites->loads.push_back({ demoSites().mid(0, 1), 60, nullptr });
        f.sites->loads.push_back({ demoSites().mid(0, 3), 1, nullptr });
        QCoro::Task<void> slow = f.controller->load();
        QCoro::Task<void> fast = f.controller->load();
        testing::runTask(std::move(fast));
        QCOMPARE(f.controller->sites().size(), 3);
        // Loading is over once the newest load is done, even though the older one is still waiting
        // for its answer.
        QVERIFY(!f.controller->isLoading());
        testing::runTask(std::move(slow));
        // The late answer with one site must be dropped. Were it taken, the list would shrink from
        // 3 to 1.
        QCOMPARE(f.controller->sites().size(), 3);
    }

    void writesTrimAndTakeTheAnswer()
    {
        Fixture f;
        f.controller->setPage(0);
        const CustomerSite draft = makeSite({ .customerId = u"c3"_s,
            .name = u"  Yeni Depo "_s,
            .city = u" Bursa "_s,
            .latitude = 40.0,
            .longitude = 29.0 });
        const CustomerSite created = testing::runTask(f.controller->createSite(draft));
        // The trimmed texts are checked in what the repository received, so trimming happens
        // before the call and not just in the list shown.
        QCOMPARE(f.sites->sent.last().name(), u"Yeni Depo"_s);
        QCOMPARE(f.sites->sent.last().city(), u"Bursa"_s);
        QCOMPARE(f.sites->sent.last().latitude(), std::optional<double>(40.0));
        QCOMPARE(f.controller->sites().last().id(), created.id());
        QCOMPARE(f.controller->page(), 0);

        testing::runTask(f.controller->deactivate(u"s1"_s));
        QVERIFY(!f.controller->siteById(u"s1"_s)->isActive());
        QCOMPARE(f.controller->sites().first().id(), u"s1"_s); // replaced in its place
        testing::runTask(f.controller->archive(u"s1"_s));
        QVERIFY(f.controller->siteById(u"s1"_s)->isArchived());
        testing::runTask(f.controller->restore(u"s1"_s));
        testing::runTask(f.controller->activate(u"s1"_s));
        // mid(1) skips the getAll of the fixture's load. No further getAll may follow, since a
        // successful write puts its answer into the list without a reload.
        QCOMPARE(f.sites->calls.mid(1),
            (QList<QString> { u"create"_s, u"deactivate s1"_s, u"archive s1"_s, u"restore s1"_s,
                u"activate s1"_s }));
        QVERIFY(f.controller->siteById(u"s1"_s)->isActive());
    }

    void sortOrdersFollowSingleChanges()
    {
        Fixture f;
        f.controller->sortBy(SiteSortField::name);
        QCOMPARE(idsOf(f.controller->filteredSites()).first(), u"s3"_s);
        CustomerSiteFields renamed = f.controller->siteById(u"s3"_s)->fields();
        // Renaming A Blok to Zeytinlik Blok has to carry s3 from the first place to the last while
        // the name sort is in use.
        renamed.name = u"Zeytinlik Blok"_s;
        testing::runTask(f.controller->updateSite(CustomerSite(renamed)));
        QCOMPARE(idsOf(f.controller->filteredSites()).last(), u"s3"_s);
        const CustomerSite created = testing::runTask(f.controller->createSite(
            makeSite({ .customerId = u"c1"_s, .name = u"Çarşı Şubesi"_s })));
        // Ç comes before E in Turkish order, so Çarşı Şubesi leads Eski Şantiye. By character
        // codes it would have come after it.
        QCOMPARE(idsOf(f.controller->filteredSites()).at(0), created.id());
        f.controller->sortBy(SiteSortField::code);
        QCOMPARE(idsOf(f.controller->filteredSites()).first(), u"s2"_s);
    }

    void failedWriteLeavesTheListAndPassesTheFailureOn()
    {
        Fixture f;
        // The copy keeps the old records even if the controller changes its list, so the
        // comparison below covers every site and not just s1.
        const QList<CustomerSite> before = f.controller->sites();
        f.sites->writeFailure = std::make_exception_ptr(HttpFailure(409));
        QCOMPARE(testing::failureOf(f.controller->archive(u"s1"_s)), u"HttpException: HTTP 409"_s);
        QCOMPARE(f.controller->sites(), before);
    }

    // An update whose answer is lost: the list is read again before the failure says the outcome
    // is unknown, and shows what the server holds.
    void updateWithAnUnknownOutcomeShowsTheServersList()
    {
        Fixture f;
        CustomerSiteFields renamed = f.controller->siteById(u"s1"_s)->fields();
        renamed.name = u"Sunucudaki Ad"_s;
        f.sites->server[0] = CustomerSite(renamed);
        f.sites->writeFailure
            = std::make_exception_ptr(ConnectionFailure(u"bağlantı kapandı"_s, true));
        // The server and the request now hold different names for s1. This lets the last checks
        // tell a list that was read again from one that simply took over what was sent.
        renamed.name = u"Gönderilen Ad"_s;
        const QString text = testing::failureOf(f.controller->updateSite(CustomerSite(renamed)));
        QVERIFY2(text.startsWith(u"İşlemin sonucu bilinmiyor: "_s), qPrintable(text));
        QVERIFY(!f.controller->isLoading());
        QCOMPARE(f.controller->siteById(u"s1"_s)->name(), u"Sunucudaki Ad"_s);
        QCOMPARE(f.sites->calls.last(), u"getAll"_s);
    }

    void aSiteArchivedDuringALoadStaysArchived()
    {
        Fixture f;
        // This answer still has s2 unarchived and arrives after the archive call below has
        // finished, so taking it as it stands would undo the archive on screen.
        f.sites->loads.push_back({ demoSites(), 60, nullptr });
        QCoro::Task<void> loading = f.controller->load();
        testing::runTask(f.controller->archive(u"s2"_s));
        testing::runTask(std::move(loading));
        QVERIFY(f.controller->siteById(u"s2"_s)->isArchived());
        f.controller->setStatusFilter(SiteStatusFilter::archived);
        QVERIFY(idsOf(f.controller->filteredSites()).contains(u"s2"_s));
    }

    void answersAfterTheControllerIsGoneAreDropped()
    {
        Fixture f;
        // The delay keeps the write open while the controller is destroyed. There is no value to
        // compare: the test passes when the task still runs to its end without touching the
        // controller that is gone.
        f.sites->writeDelayMs = 20;
        QCoro::Task<void> archiving = f.controller->archive(u"s1"_s);
        f.controller.reset();
        testing::runTask(std::move(archiving));
    }
};

// No widgets are used here, so a core application is enough; its event loop serves the delayed
// answers.
QTEST_GUILESS_MAIN(TestSiteController)
#include "tst_site_controller.moc"
