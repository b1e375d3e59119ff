/*
 * Tests how a request for many similar devices becomes a list of preview rows and then draft
 * assets. The path is preview(), which checks the request and builds the rows, then
 * validateRows(), which checks them again after the user has edited them, and last drafts(). The
 * cases start from cameras(), a valid request, and change one thing at a time. Devices already
 * recorded are passed in as a list, so no repository is involved.
 */
#include "asset_fixtures.h"
#include "features/assets/application/bulk_asset_planner.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;
using testing::makeAsset;

namespace {

// Passed to the planner in place of the clock, so that the creation time of the drafts can be
// compared exactly.
const QDateTime kNow(QDate(2026, 5, 14), QTime(15, 0));

BulkAssetRequest cameras(int quantity = 3, const QString &startIp = u"10.0.5.20"_s)
{
    BulkAssetRequest request;
    request.siteId = u"s-1"_s;
    // The result is dereferenced at once, so ip_camera has to remain a built-in category.
    request.category = *findBuiltInCategory(u"ip_camera"_s);
    request.brand = u" Hikvision "_s;
    request.model = u"DS-2CD"_s;
    request.namePrefix = u" Kamera "_s;
    request.quantity = quantity;
    request.startNumber = 1;
    request.locationPrefix = u"Kat 1"_s;
    request.startIp = startIp;
    request.notes = u" toplu "_s;
    return request;
}

// Picks one field out of each row through a member pointer, so a whole column can be compared in
// order with a single check.
QStringList column(const QList<BulkAssetPreviewRow> &rows, QString BulkAssetPreviewRow::*member)
{
    QStringList values;
    for (const BulkAssetPreviewRow &row : rows)
        values << row.*member;
    return values;
}

// Devices already at the request's site (and one elsewhere that must not count).
QList<Asset> recorded()
{
    return { makeAsset({ .id = u"old"_s, .ip = u"10.0.5.22"_s, .archived = true }),
        makeAsset({ .id = u"v6"_s, .ip = u"FE80::1"_s }),
        makeAsset({ .id = u"other"_s, .site = u"s-2"_s, .ip = u"10.0.7.1"_s }) };
}

} // namespace

class TestBulkAssetPlanner : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void numbersNamesLocationsAndConsecutiveAddresses()
    {
        const BulkAssetPreview preview = bulk_assets::preview(cameras(), {}, kNow);
        QVERIFY(preview.isValid());
        // " Kamera " is trimmed first, then joined to the number by one blank.
        QCOMPARE(column(preview.rows, &BulkAssetPreviewRow::name),
            (QStringList { u"Kamera 01"_s, u"Kamera 02"_s, u"Kamera 03"_s }));
        QCOMPARE(column(preview.rows, &BulkAssetPreviewRow::physicalLocation),
            (QStringList { u"Kat 1 01"_s, u"Kat 1 02"_s, u"Kat 1 03"_s }));
        QCOMPARE(column(preview.rows, &BulkAssetPreviewRow::ipAddress),
            (QStringList { u"10.0.5.20"_s, u"10.0.5.21"_s, u"10.0.5.22"_s }));
        QCOMPARE(preview.rows.first().brand, u"Hikvision"_s);
        // Serial numbers cannot be derived from the request, so they start empty and are filled in
        // row by row.
        QVERIFY(preview.rows.first().serialNumber.isEmpty());

        BulkAssetRequest request = cameras();
        // Starting at 9 crosses from one digit to two: 09, 10, 11.
        request.startNumber = 9;
        // A blank location prefix gives empty locations, not bare numbers.
        request.locationPrefix = u"  "_s;
        request.startIp = QString();
        const BulkAssetPreview nine = bulk_assets::preview(request, {}, kNow);
        QCOMPARE(column(nine.rows, &BulkAssetPreviewRow::name),
            (QStringList { u"Kamera 09"_s, u"Kamera 10"_s, u"Kamera 11"_s }));
        QCOMPARE(column(nine.rows, &BulkAssetPreviewRow::physicalLocation),
            (QStringList { QString(), QString(), QString() }));
        QCOMPARE(column(nine.rows, &BulkAssetPreviewRow::ipAddress),
            (QStringList { QString(), QString(), QString() }));
    }

    void previewRefusesBadRequests_data()
    {
        QTest::addColumn<BulkAssetRequest>("request");
        QTest::addColumn<QString>("error"); // empty: accepted
        const QString quantity = u"Cihaz adedi 1 ile 256 arasında olmalıdır."_s;
        const QString range
            = u"Otomatik adresler aynı /24 ağındaki 1–254 host aralığında kalmalıdır."_s;
        const QString badStart = u"Başlangıç IP adresi geçersiz."_s;
        QTest::newRow("quantity 0") << cameras(0) << quantity;
        // Has no start address, so the quantity limit is the only rule that can refuse it.
        QTest::newRow("quantity 257") << cameras(257, {}) << quantity;
        QTest::newRow("quantity 1") << cameras(1) << QString();
        // 256 passes only without addresses, since a /24 network has 254 usable hosts.
        QTest::newRow("quantity 256 without addresses") << cameras(256, {}) << QString();
        BulkAssetRequest noPrefix = cameras();
        noPrefix.namePrefix = u"  "_s;
        QTest::newRow("blank prefix") << noPrefix << u"Cihaz adı ön eki zorunludur."_s;
        BulkAssetRequest negative = cameras();
        negative.startNumber = -1;
        QTest::newRow("negative start") << negative << u"Başlangıç sıra numarası geçersiz."_s;
        // Five devices from .250 end exactly at .254. A sixth would get .255, which the next row
        // refuses.
        QTest::newRow("last host 254") << cameras(5, u"10.0.5.250"_s) << QString();
        QTest::newRow("beyond host 254") << cameras(6, u"10.0.5.250"_s) << range;
        // Host 0 names the network itself, so it is outside the range even for one device.
        QTest::newRow("network address") << cameras(1, u"10.0.5.0"_s) << range;
        QTest::newRow("start with blanks") << cameras(1, u" 10.0.5.1 "_s) << QString();
        QTest::newRow("IPv6 start") << cameras(1, u"fe80::1"_s) << badStart;
        QTest::newRow("three-part start") << cameras(1, u"10.0.5"_s) << badStart;
        // "05" might be read as octal, so a part with a leading zero is refused.
        QTest::newRow("octal-looking start") << cameras(1, u"10.0.05.1"_s) << badStart;
        BulkAssetRequest noSite = cameras();
        noSite.siteId = QString();
        QTest::newRow("no site (from the drafts)") << noSite << u"Tesis zorunludur."_s;
        // The end lies one day before the start, just enough to break the order.
        BulkAssetRequest crossed = cameras();
        crossed.warrantyStartDate = IsoTimestamp::parse(u"2026-05-01"_s);
        crossed.warrantyEndDate = IsoTimestamp::parse(u"2026-04-30"_s);
        QTest::newRow("crossed warranty")
            << crossed << u"Garanti bitişi başlangıç tarihinden önce olamaz."_s;
    }
    void previewRefusesBadRequests()
    {
        QFETCH(BulkAssetRequest, request);
        QFETCH(QString, error);
        const BulkAssetPreview preview = bulk_assets::preview(request, {}, kNow);
        QCOMPARE(preview.error.value_or(QString()), error);
        // Rows and error exclude each other: a refused request has no rows, an accepted one has
        // exactly as many as were asked for.
        QCOMPARE(preview.rows.isEmpty(), !error.isEmpty());
        if (error.isEmpty())
            QCOMPARE(preview.rows.size(), request.quantity);
    }

    void previewRefusesARangeOverlappingTheSitesAddresses()
    {
        const QString overlap
            = u"IP adresi aralığında bu tesiste kayıtlı cihazlarla çakışma var."_s;
        // Five addresses from .20 reach .24 and so include .22 of the archived device. Two stop at
        // .21, just before it.
        QCOMPARE(bulk_assets::preview(cameras(5), recorded(), kNow).error, overlap);
        QVERIFY(bulk_assets::preview(cameras(2), recorded(), kNow).isValid()); // .20 and .21
        QVERIFY(bulk_assets::preview(cameras(5, u"10.0.6.20"_s), recorded(), kNow).isValid());
        BulkAssetRequest elsewhere = cameras(5, u"10.0.7.1"_s);
        QVERIFY(bulk_assets::preview(elsewhere, recorded(), kNow).isValid());
    }

    void editedRowsAreCheckedAgain_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("error");
        // Row -1 means that nothing is edited.
        QTest::newRow("unchanged") << -1 << QString() << QString() << QString();
        QTest::newRow("name cleared")
            << 1 << u" "_s << u"10.0.5.21"_s << u"Her cihaz için bir ad girin."_s;
        // An address may be removed from a row even if the request has a start address.
        QTest::newRow("address cleared") << 1 << u"Kamera 02"_s << QString() << QString();
        QTest::newRow("other network") << 1 << u"Kamera 02"_s << u"10.0.6.1"_s
                                       << u"Otomatik IP adresleri başlangıç adresiyle aynı /24 "
                                          u"ağında kalmalıdır."_s;
        // Same first three parts, but host 255 lies outside 1–254, so it gets the same message as
        // another network.
        QTest::newRow("broadcast host") << 1 << u"Kamera 02"_s << u"10.0.5.255"_s
                                        << u"Otomatik IP adresleri başlangıç adresiyle aynı /24 "
                                           u"ağında kalmalıdır."_s;
        QTest::newRow("not IPv4") << 1 << u"Kamera 02"_s << u"fe80::2"_s
                                  << u"Toplu önizlemede yalnız geçerli IPv4 adresleri "
                                     u"kullanılabilir."_s;
        // The blanks are trimmed before comparing, and the message shows the trimmed address.
        QTest::newRow("duplicate of another row")
            << 1 << u"Kamera 02"_s << u" 10.0.5.20 "_s
            << u"Bu tesiste aynı IP adresini kullanan cihaz var: 10.0.5.20"_s;
        QTest::newRow("duplicate of a recorded device")
            << 1 << u"Kamera 02"_s << u"10.0.5.22"_s
            << u"Bu tesiste aynı IP adresini kullanan cihaz var: 10.0.5.22"_s;
    }
    void editedRowsAreCheckedAgain()
    {
        QFETCH(int, row);
        QFETCH(QString, name);
        QFETCH(QString, ip);
        QFETCH(QString, error);
        // Two cameras take .20 and .21, so the preview succeeds beside the recorded devices and
        // there are rows to edit.
        const BulkAssetRequest request = cameras(2);
        QList<Asset> site = recorded();
        QList<BulkAssetPreviewRow> rows = bulk_assets::preview(request, site, kNow).rows;
        QCOMPARE(rows.size(), 2);
        if (row >= 0) {
            rows[row].name = name;
            rows[row].ipAddress = ip;
        }
        QCOMPARE(bulk_assets::validateRows(request, rows, site, kNow).value_or(QString()), error);
        // One row is left against a quantity of 2. Rows may be edited, but not dropped without
        // changing the request.
        rows.removeLast();
        QCOMPARE(bulk_assets::validateRows(request, rows, site, kNow),
            u"Önizlemedeki cihaz sayısı istekle eşleşmiyor."_s);
    }

    // With no start address there is no network to keep to, so the rows may lie in quite different
    // ones.
    void rowsWithoutAStartAddressMayCarryUniqueIpv4Addresses()
    {
        const BulkAssetRequest request = cameras(2, {});
        QList<BulkAssetPreviewRow> rows = bulk_assets::preview(request, {}, kNow).rows;
        rows[0].ipAddress = u"192.168.9.7"_s;
        rows[1].ipAddress = u"172.16.0.1"_s;
        QCOMPARE(bulk_assets::validateRows(request, rows, {}, kNow), std::nullopt);
        // Now both rows hold the same address, and that is refused even without a start address.
        rows[1].ipAddress = u"192.168.9.7"_s;
        QVERIFY(bulk_assets::validateRows(request, rows, {}, kNow).has_value());
    }

    void draftsTakeTheRequestAndTheTrimmedRows()
    {
        BulkAssetRequest request = cameras(1);
        request.installationDate = IsoTimestamp::parse(u"2026-05-01"_s);
        QList<BulkAssetPreviewRow> rows = bulk_assets::preview(request, {}, kNow).rows;
        // Typed with blanks, as a user might, to see them trimmed in the draft.
        rows[0].serialNumber = u" SN-1 "_s;
        const QList<Asset> drafts = bulk_assets::drafts(request, rows, kNow);
        QCOMPARE(drafts.size(), 1);
        const Asset &draft = drafts.first();
        QCOMPARE(draft.siteId(), u"s-1"_s);
        QCOMPARE(draft.category().id, u"ip_camera"_s);
        QCOMPARE(draft.serialNumber(), u"SN-1"_s);
        QCOMPARE(draft.technicalNotes(), u"toplu"_s);
        // Nobody has inspected a new device yet, so its status is unknown, though it counts as
        // active.
        QCOMPARE(draft.status(), AssetStatus::unknown);
        QVERIFY(draft.isActive());
        // Drafts carry neither id nor code, as they have not been stored.
        QVERIFY(draft.id().isEmpty() && draft.assetCode().isEmpty());
        QCOMPARE(draft.installationDate(), request.installationDate);
        QCOMPARE(draft.createdAt(), IsoTimestamp::fromDateTime(kNow));
        QVERIFY(!draft.nextMaintenanceDate() && !draft.archivedAt());
    }
};

// Plain data in and out, so no GUI application is needed. The moc include must stay last, after
// the class it describes.
QTEST_GUILESS_MAIN(TestBulkAssetPlanner)
#include "tst_bulk_asset_planner.moc"
