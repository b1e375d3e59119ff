/*
 * Checks the in-memory index that searches, filters, sorts and summarises devices, without a
 * server or controller. init() fills it with four small devices and a separate list of site
 * relations, which supplies the site and customer names. Each test adjusts a query and compares
 * the ids found, in the order the index gives them. The day is a fixed value passed in with the
 * query, so date results do not depend on the clock.
 */
#include "asset_fixtures.h"
#include "features/assets/application/asset_list_index.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;
using testing::makeAsset;

namespace {

// Warranty and maintenance limits are counted from this day, for example 13 June 2026 for 30 days
// ahead.
const QDate kToday(2026, 5, 14);

// Two gaps are deliberate: s-3 belongs to a customer that has no name here, and the site
// s-missing, used by device c, has no entry at all.
QList<AssetSiteRelation> relations()
{
    return { { u"s-1"_s, u"c-1"_s, u"Merkez Ofis"_s, u"Çağ Koleji"_s },
        { u"s-2"_s, u"c-2"_s, u"Şube Depo"_s, u"Ömer Usta"_s },
        { u"s-3"_s, u"c-gone"_s, u"Ada Tesisi"_s, std::nullopt } };
}

} // namespace

// Tests share one index member, which init() rebuilds before each test function and each data row,
// so a test may replace or change it freely.
class TestAssetListIndex : public QObject {
    Q_OBJECT

private:
    AssetListIndex m_index;

    // filter() returns positions in assets(), not records, already in sorted order. Turning them
    // into ids keeps that order, so the same helper serves the filter and the sort tests.
    QStringList ids(const AssetListIndex::Query &query) const
    {
        QStringList found;
        for (const int i : m_index.filter(query))
            found << m_index.assets()[i].id();
        return found;
    }
    // The base query sets only the day, as a Julian day number. With the other members at their
    // defaults it finds a, b and c: inactive devices are included and archived ones are not.
    AssetListIndex::Query query() const
    {
        AssetListIndex::Query q;
        q.today = kToday.toJulianDay();
        return q;
    }

private Q_SLOTS:
    void init()
    {
        // Each device covers a case: a has letters that need folding and an unknown status, b
        // shares a's brand in another case, c is inactive with no known site, and d is archived.
        m_index = AssetListIndex({
            makeAsset({ .id = u"a"_s,
                .code = u"K-9"_s,
                .site = u"s-1"_s,
                .category = u"nvr"_s,
                .name = u"Işık Kamera 01"_s,
                .brand = u"Hikvision"_s,
                .model = u"B"_s,
                .status = AssetStatus::unknown }),
            makeAsset({ .id = u"b"_s,
                .code = u"K-10"_s,
                .site = u"s-2"_s,
                .category = u"ip_camera"_s,
                .name = u"Çatı Kamerası"_s,
                .brand = u"hikvision"_s,
                .model = u"A"_s,
                .serial = u"SN-77"_s,
                .status = AssetStatus::faulty }),
            makeAsset({ .id = u"c"_s,
                .code = u"k-1"_s,
                .site = u"s-missing"_s,
                .category = u"alarm_panel"_s,
                .name = u"Alarm Paneli"_s,
                .brand = u"Hik"_s,
                .model = u"vision"_s,
                .ip = u"10.0.0.1"_s,
                .status = AssetStatus::operational,
                .active = false }),
            makeAsset({ .id = u"d"_s,
                .code = u"K-2"_s,
                .site = u"s-3"_s,
                .name = u"Bariyer"_s,
                .status = AssetStatus::faulty,
                .archived = true }),
        });
        m_index.setRelations(relations());
    }

    void searchFoldsAndCoversSiteAndCustomerNames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        // The dotless ı and the ş of "Işık" fold to i and s, so plain "isik" matches.
        QTest::newRow("folded query finds Turkish letters") << u"isik"_s << QStringList { u"a"_s };
        QTest::newRow("serial number") << u"sn-7"_s << QStringList { u"b"_s };
        QTest::newRow("address") << u"10.0.0"_s << QStringList { u"c"_s };
        QTest::newRow("site name") << u"merkez"_s << QStringList { u"a"_s };
        // Device b does not hold this text itself. It is reached through site s-2, whose customer
        // is "Ömer Usta".
        QTest::newRow("customer name") << u"omer"_s << QStringList { u"b"_s };
        // Device a has brand "Hikvision" and model "B". If the fields were joined with U+0001 and
        // searched as one text, this query would match it.
        QTest::newRow("text spanning two fields finds nothing")
            << u"hikvision\u0001b"_s << QStringList();
        // Device c has brand "Hik" and model "vision"; it must not be found, as it would be if the
        // two were simply run together.
        QTest::newRow("brand and model are separate texts")
            << u"hikvision"_s << QStringList { u"a"_s, u"b"_s };
    }
    void searchFoldsAndCoversSiteAndCustomerNames()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        AssetListIndex::Query q = query();
        // The index takes the query text as already folded, so the rows above are written in lower
        // case without Turkish letters.
        q.foldedText = text;
        QStringList result = ids(q);
        // The rows list ids alphabetically, while the index answers in its sort order; this test
        // is only about which devices are found.
        result.sort();
        QCOMPARE(result, found);
    }

    void sortsByEachColumn_data()
    {
        QTest::addColumn<AssetSortField>("field");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QStringList>("order");
        // Codes by code units: K-10 before K-2 before K-9, upper case before lower case.
        QTest::newRow("code") << AssetSortField::code << true
                              << QStringList { u"b"_s, u"a"_s, u"c"_s };
        QTest::newRow("name") << AssetSortField::name << true
                              << QStringList { u"c"_s, u"b"_s, u"a"_s };
        QTest::newRow("category label")
            << AssetSortField::category << true << QStringList { u"c"_s, u"b"_s, u"a"_s };
        // "hik vision" < "hikvision a" < "hikvision b" once folded.
        QTest::newRow("brand and model")
            << AssetSortField::brand << true << QStringList { u"c"_s, u"b"_s, u"a"_s };
        // The device without a site has the empty customer and site name: first.
        QTest::newRow("customer") << AssetSortField::customer << true
                                  << QStringList { u"c"_s, u"a"_s, u"b"_s };
        QTest::newRow("site") << AssetSortField::site << true
                              << QStringList { u"c"_s, u"a"_s, u"b"_s };
        // Ascending, the three statuses run operational, faulty, unknown, so descending puts a
        // before b and c.
        QTest::newRow("status descending puts unknown first")
            << AssetSortField::status << false << QStringList { u"a"_s, u"b"_s, u"c"_s };
    }
    void sortsByEachColumn()
    {
        QFETCH(AssetSortField, field);
        QFETCH(bool, ascending);
        QFETCH(QStringList, order);
        AssetListIndex::Query q = query();
        q.sortField = field;
        q.ascending = ascending;
        QCOMPARE(ids(q), order);
        // No two of the three devices share a key in any tested column, so the opposite direction
        // must be the exact mirror, whatever the rule for ties.
        q.ascending = !ascending;
        std::reverse(order.begin(), order.end());
        QCOMPARE(ids(q), order);
    }

    // A fresh query() before most checks keeps an earlier criterion from narrowing the next one,
    // since criteria set together all apply.
    void filtersByCustomerSiteCategoryBrandStatusAndState()
    {
        AssetListIndex::Query q = query();
        q.customerId = u"c-1"_s;
        QCOMPARE(ids(q), QStringList { u"a"_s });
        q.customerId = u"c-gone"_s; // the site exists; its customer is not loaded
        // The only device at this customer's site is d, which is archived and would stay hidden
        // under the default state filter.
        q.active = AssetActiveFilter::archived;
        QCOMPARE(ids(q), QStringList { u"d"_s });

        q = query();
        // The site filter compares the id stored in the device, so it works even for a site
        // without a relation.
        q.siteId = u"s-missing"_s;
        QCOMPARE(ids(q), QStringList { u"c"_s });
        q = query();
        q.categoryId = u"nvr"_s;
        QCOMPARE(ids(q), QStringList { u"a"_s });
        q = query();
        q.foldedBrand = u"hikvision"_s; // both spellings fold alike; "Hik" does not
        QCOMPARE(ids(q), (QStringList { u"b"_s, u"a"_s }));
        q = query();
        q.status = AssetStatus::faulty; // the archived faulty device stays out
        QCOMPARE(ids(q), QStringList { u"b"_s });
        q = query();
        q.active = AssetActiveFilter::inactive;
        QCOMPARE(ids(q), QStringList { u"c"_s });
        // The state filter looks at the active flag and not at the status: a is faultless here
        // only in being active, its status is unknown.
        q.active = AssetActiveFilter::active;
        QCOMPARE(ids(q), (QStringList { u"b"_s, u"a"_s }));
    }

    void warrantyAndMaintenanceCompareCalendarDays_data()
    {
        QTest::addColumn<int>("warrantyEndInDays"); // 999: none
        QTest::addColumn<QList<AssetWarrantyFilter>>("warranty");
        const QList<AssetWarrantyFilter> none;
        using W = AssetWarrantyFilter;
        // Both ends of the 30-day window count as approaching, and an approaching warranty is
        // still covered. It expires only on the day after its end date.
        QTest::newRow("ends today") << 0 << QList<W> { W::approaching, W::covered };
        QTest::newRow("ends in 30 days") << 30 << QList<W> { W::approaching, W::covered };
        QTest::newRow("ends in 31 days") << 31 << QList<W> { W::covered };
        QTest::newRow("ended yesterday") << -1 << QList<W> { W::expired };
        QTest::newRow("no warranty end") << 999 << none;
    }
    void warrantyAndMaintenanceCompareCalendarDays()
    {
        QFETCH(int, warrantyEndInDays);
        QFETCH(QList<AssetWarrantyFilter>, warranty);
        const std::optional<QDate> end = warrantyEndInDays == 999
            ? std::nullopt
            : std::optional<QDate>(kToday.addDays(warrantyEndInDays));
        // The index holds just one device and no relations, so each filter must give a result of
        // size 1 or 0.
        m_index = AssetListIndex({ makeAsset({ .id = u"w"_s, .warrantyEnd = end }) });
        for (const AssetWarrantyFilter filter : { AssetWarrantyFilter::approaching,
                 AssetWarrantyFilter::expired, AssetWarrantyFilter::covered }) {
            AssetListIndex::Query q = query();
            q.warranty = filter;
            QCOMPARE(ids(q).size(), warranty.contains(filter) ? 1 : 0);
        }
        // The summary has to use the same window as the filter, or its figure would disagree with
        // the list behind it.
        QCOMPARE(m_index.summary(kToday.toJulianDay()).warrantyApproaching,
            warranty.contains(AssetWarrantyFilter::approaching) ? 1 : 0);
    }

    // Half past midnight local time is used because its UTC form can fall on another date. At
    // +03:00 it is 21:30 on 13 May in UTC, and reading the day from that text would make the
    // device overdue.
    void nextMaintenanceTodayIsScheduledYesterdayOverdue()
    {
        // A zoned value counts as its local day.
        const auto todayUtc = IsoTimestamp::fromDateTime(QDateTime(kToday, QTime(0, 30)).toUTC());
        // The other fixture below is given a bare calendar day; a value with a zone has to be set
        // on the data itself.
        AssetData zoned = makeAsset({ .id = u"today"_s }).data();
        zoned.nextMaintenanceDate = todayUtc;
        m_index = AssetListIndex({ Asset(zoned),
            makeAsset({ .id = u"yesterday"_s, .nextMaintenance = kToday.addDays(-1) }),
            makeAsset({ .id = u"none"_s }) });
        AssetListIndex::Query q = query();
        q.maintenance = AssetMaintenanceFilter::scheduled;
        QCOMPARE(ids(q), QStringList { u"today"_s });
        q.maintenance = AssetMaintenanceFilter::overdue;
        QCOMPARE(ids(q), QStringList { u"yesterday"_s });
    }

    void summaryCountsInactiveButNotArchivedDevices()
    {
        const AssetSummary summary = m_index.summary(kToday.toJulianDay());
        // The 3 stands for a, b and c. Device d is faulty too, but being archived it must not
        // raise any figure.
        QCOMPARE(summary, (AssetSummary { 3, 1, 1, 0, 0 }));
    }

    void changedSitesRenameWithoutReloading()
    {
        AssetListIndex::Query q = query();
        q.sortField = AssetSortField::site;
        QCOMPARE(ids(q), (QStringList { u"c"_s, u"a"_s, u"b"_s }));
        QList<AssetSiteRelation> renamed = relations();
        renamed[0].siteName = u"Zafer Ofis"_s;
        // Device c gains a site only now. Folded, the names are "sube depo", "yeni tesis" and
        // "zafer ofis", which gives b, c, a.
        renamed.append({ u"s-missing"_s, u"c-1"_s, u"Yeni Tesis"_s, u"Çağ Koleji"_s });
        // New relations must renew both the sort keys and the search texts of devices already
        // held; the two queries below check one each.
        m_index.setRelations(renamed);
        QCOMPARE(ids(q), (QStringList { u"b"_s, u"c"_s, u"a"_s }));
        q.foldedText = u"yeni"_s;
        QCOMPARE(ids(q), QStringList { u"c"_s });
        QCOMPARE(m_index.relationOf(2)->customerId, u"c-1"_s);
    }

    void appendedAndReplacedRecordsAreSearchedAndSorted()
    {
        AssetListIndex::Query q = query();
        q.sortField = AssetSortField::name;
        // Running a query before the changes means that any sort order kept from it would show up
        // as stale afterwards.
        QCOMPARE(ids(q).size(), 3);
        m_index.append(makeAsset({ .id = u"e"_s, .name = u"Acil Çıkış"_s }));
        QCOMPARE(ids(q).first(), u"e"_s);
        // Replacement goes by position, here that of device a. Folded, "acil" < "ag" < "alarm", so
        // the new name moves it to second place; unfolded, ğ would sort behind the l of "Alarm".
        m_index.replace(0, makeAsset({ .id = u"a"_s, .name = u"Ağ Kamerası"_s }));
        QCOMPARE(ids(q).mid(0, 3), (QStringList { u"e"_s, u"a"_s, u"c"_s }));
    }
};

QTEST_GUILESS_MAIN(TestAssetListIndex)
#include "tst_asset_list_index.moc"
