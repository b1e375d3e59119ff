/*
 * Holds the validation service to its rules: which field errors an asset yields and in what order,
 * which address texts pass, how dates compare, and when a duplicate warning is due. A slot ending
 * in _data fills a table, and Qt Test runs the slot of the same name once for each row. The cases
 * start from makeAsset and change a few fields, and validation gets the fixed time kNow in place
 * of the clock. The duplicate rows go through both the service and AssetDuplicateIndex, which must
 * agree.
 */
#include "asset_fixtures.h"
#include "features/assets/application/asset_duplicate_index.h"
#include "features/assets/application/asset_validation_exception.h"
#include "features/assets/domain/services/asset_validation_service.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;
using testing::makeAsset;

namespace {

// Built without a time zone, so it is local time: "today" is 14 May 2026 wherever the tests run.
const QDateTime kNow(QDate(2026, 5, 14), QTime(15, 0));

// Returns the asset with all five dates replaced. A date left out is cleared, not kept from the
// asset passed in. The order is the warranty pair, the maintenance pair, then the installation.
Asset withDates(Asset asset, std::optional<QDateTime> warrantyStart,
    std::optional<QDateTime> warrantyEnd, std::optional<QDateTime> last = {},
    std::optional<QDateTime> next = {}, std::optional<QDateTime> installed = {})
{
    const auto stamp = [](const std::optional<QDateTime> &value) {
        // The value is wrapped in an optional by hand, because both branches of the conditional
        // must come to one type and a bare timestamp does not pair with nullopt.
        return value ? std::optional(IsoTimestamp::fromDateTime(*value)) : std::nullopt;
    };
    AssetData data = asset.data();
    data.warrantyStartDate = stamp(warrantyStart);
    data.warrantyEndDate = stamp(warrantyEnd);
    data.lastMaintenanceDate = stamp(last);
    data.nextMaintenanceDate = stamp(next);
    data.installationDate = stamp(installed);
    return Asset(std::move(data));
}

} // namespace

class TestAssetValidation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Breaks six rules in one asset, so validation has to go on after the first failure and keep
    // its order. A site or name made of blanks counts as missing.
    void reportsEveryFailingRuleInRuleOrder()
    {
        AssetData data = makeAsset({ .id = u"a"_s, .site = u"  "_s, .name = u" "_s }).data();
        // The first member is blank and the second is not, and the category is still reported as
        // missing.
        data.category = AssetCategory { u" "_s, u"?"_s };
        data.ipAddress = u"999.1.1.1"_s;
        data.macAddress = u"AA:BB:CC:DD:EE"_s;
        // Midnight of 15 May is the first moment of the next day, only nine hours after kNow, and
        // already too late for an installation date.
        data.installationDate
            = IsoTimestamp::fromDateTime(QDateTime(kNow.date().addDays(1), QTime(0, 0)));
        const FieldErrors errors = AssetValidationService::validate(Asset(data), kNow);
        QStringList keys;
        // The keys are taken in the order they are stored, so the comparison checks the sequence
        // as well as the set.
        for (const auto &[key, message] : errors)
            keys << key;
        QCOMPARE(keys,
            (QStringList { u"siteId"_s, u"name"_s, u"category"_s, u"ipAddress"_s, u"macAddress"_s,
                u"installationDate"_s }));
        QCOMPARE(errors.firstMessage(), u"Tesis zorunludur."_s);

        // The failure carries the messages for the form and reads as the first one.
        const AssetValidationException failure(errors);
        QCOMPARE(failure.error(u"macAddress"_s), u"Geçerli MAC adresi girin."_s);
        QCOMPARE(failure.text(), u"Tesis zorunludur."_s);
        // The fixture's defaults must pass on their own. The tests below rely on that when they
        // change one field and expect errors from that field alone.
        QVERIFY(AssetValidationService::validate(makeAsset({ .id = u"ok"_s }), kNow).isEmpty());
    }

    void ipAddresses_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<bool>("valid");
        QTest::newRow("IPv4") << u"192.168.1.10"_s << true;
        QTest::newRow("IPv4 with blanks (trimmed)") << u" 10.0.0.1 "_s << true;
        QTest::newRow("IPv6 short") << u"fe80::1"_s << true;
        QTest::newRow("IPv6 upper case") << u"FE80::ABCD:1"_s << true;
        QTest::newRow("IPv6 full") << u"2001:0db8:0000:0000:0000:ff00:0042:8329"_s << true;
        QTest::newRow("IPv6 dotted tail") << u"::ffff:10.0.0.1"_s << true;
        // Empty text means no address was given and passes, while blanks alone fail. Trimming must
        // therefore not turn the second case into the first.
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("blanks only") << u"   "_s << false;
        QTest::newRow("three parts") << u"192.168.1"_s << false;
        QTest::newRow("octet 256") << u"192.168.1.256"_s << false;
        QTest::newRow("prefix length") << u"10.0.0.1/24"_s << false;
        QTest::newRow("short form") << u"10.1"_s << false;
        QTest::newRow("octal form") << u"010.0.0.1"_s << false;
        QTest::newRow("hexadecimal form") << u"0x0a.0.0.1"_s << false;
        QTest::newRow("host name") << u"kamera.local"_s << false;
        QTest::newRow("port") << u"10.0.0.1:80"_s << false;
        QTest::newRow("bracketed IPv6") << u"[fe80::1]"_s << false;
        QTest::newRow("IPv6 prefix") << u"fe80::/64"_s << false;
        QTest::newRow("IPv6 zone") << u"fe80::1%eth0"_s << false;
        // With two gaps nobody can tell how many zero groups belong in each, so the text names no
        // single address.
        QTest::newRow("two double colons") << u"1::2::3"_s << false;
    }
    void ipAddresses()
    {
        QFETCH(QString, ip);
        QFETCH(bool, valid);
        AssetData data = makeAsset({ .id = u"a"_s }).data();
        data.ipAddress = ip;
        const FieldErrors errors = AssetValidationService::validate(Asset(data), kNow);
        // Looks only at the ipAddress key. Valid means that this key has no error.
        QCOMPARE(!errors.contains(u"ipAddress"_s), valid);
    }

    void macAddresses_data()
    {
        QTest::addColumn<QString>("mac");
        QTest::addColumn<bool>("valid");
        QTest::newRow("colons, lower case") << u"aa:bb:cc:dd:ee:ff"_s << true;
        QTest::newRow("hyphens") << u"AA-BB-CC-DD-EE-FF"_s << true;
        // Each separator is judged by itself, so colons and hyphens may mix within one address.
        QTest::newRow("mixed separators") << u"AA-BB:CC-DD:EE-FF"_s << true;
        QTest::newRow("blanks around (trimmed)") << u" AA:BB:CC:DD:EE:FF "_s << true;
        QTest::newRow("no separators") << u"AABBCCDDEEFF"_s << false;
        QTest::newRow("seven pairs") << u"AA:BB:CC:DD:EE:FF:00"_s << false;
        QTest::newRow("five pairs") << u"AA:BB:CC:DD:EE"_s << false;
        QTest::newRow("letter beyond F") << u"AA:BB:CC:DD:EE:FG"_s << false;
        // The 1 after the line break keeps trimming from removing the break. A correct address on
        // the first line is not enough, the whole text has to match.
        QTest::newRow("final line break") << u"AA:BB:CC:DD:EE:FF\n1"_s << false;
        QTest::newRow("blanks only") << u"  "_s << false;
    }
    void macAddresses()
    {
        QFETCH(QString, mac);
        QFETCH(bool, valid);
        AssetData data = makeAsset({ .id = u"a"_s }).data();
        data.macAddress = mac;
        const FieldErrors errors = AssetValidationService::validate(Asset(data), kNow);
        QCOMPARE(!errors.contains(u"macAddress"_s), valid);
    }

    // The keys column lists the errors expected, and an empty list means that the dates are
    // accepted.
    void datesCompareByCalendarDay_data()
    {
        QTest::addColumn<Asset>("asset");
        QTest::addColumn<QStringList>("keys");
        const Asset base = makeAsset({ .id = u"a"_s });
        const QDate d(2026, 3, 10);
        const QDateTime morning(d, QTime(9, 0));
        const QDateTime evening(d, QTime(20, 0));
        const QDateTime dayBefore(d.addDays(-1), QTime(23, 59));
        // The end at 09:00 lies eleven hours before the start at 20:00, but both fall on 10 March,
        // so the order of the days is not broken.
        QTest::newRow("warranty ends on its start day")
            << withDates(base, evening, morning) << QStringList();
        QTest::newRow("warranty ends the day before")
            << withDates(base, morning, dayBefore) << QStringList { u"warrantyEndDate"_s };
        // With no start date there is nothing to compare the end with.
        QTest::newRow("warranty end without start")
            << withDates(base, std::nullopt, dayBefore) << QStringList();
        QTest::newRow("next maintenance on the last day")
            << withDates(base, {}, {}, evening, morning) << QStringList();
        QTest::newRow("next maintenance the day before") << withDates(
            base, {}, {}, morning, dayBefore) << QStringList { u"nextMaintenanceDate"_s };
        // 3600 seconds after kNow is 16:00 on the same day: in the future by the clock, but not by
        // the calendar.
        QTest::newRow("installed later today")
            << withDates(base, {}, {}, {}, {}, kNow.addSecs(3600)) << QStringList();
        QTest::newRow("installed tomorrow")
            << withDates(base, {}, {}, {}, {}, QDateTime(kNow.date().addDays(1), QTime(0, 0)))
            << QStringList { u"installationDate"_s };
        // A zoned date counts as its local calendar day.
        const QDateTime utcToday = QDateTime(kNow.date(), QTime(0, 0)).toUTC();
        QTest::newRow("installed today, zoned")
            << withDates(base, {}, {}, {}, {}, utcToday) << QStringList();
    }
    void datesCompareByCalendarDay()
    {
        QFETCH(Asset, asset);
        QFETCH(QStringList, keys);
        // Collects the keys of all errors, so an unexpected one from another rule fails the row
        // too.
        QStringList found;
        for (const auto &[key, message] : AssetValidationService::validate(asset, kNow))
            found << key;
        QCOMPARE(found, keys);
    }

    // The rows are judged against the four devices listed in duplicateWarnings(). An empty
    // excludeId means that no device is left out.
    void duplicateWarnings_data()
    {
        QTest::addColumn<Asset>("asset");
        QTest::addColumn<QString>("excludeId");
        QTest::addColumn<QStringList>("warnings");
        const QString ipWarning = AssetValidationService::duplicateIpWarning();
        const QString serialWarning = AssetValidationService::duplicateSerialWarning();
        // Device a is the only holder of 10.0.0.9. Leaving it out lets a device be edited without
        // a warning about itself.
        QTest::newRow("own address only, editing itself")
            << makeAsset({ .id = u"a"_s, .ip = u"10.0.0.9"_s }) << u"a"_s << QStringList();
        QTest::newRow("same address in other case at the site") << makeAsset(
            { .id = u"x"_s, .ip = u"FE80::A"_s }) << QString() << QStringList { ipWarning };
        // Addresses are compared within one site only, since separate sites may use the same
        // private range.
        QTest::newRow("same address at another site")
            << makeAsset({ .id = u"x"_s, .site = u"s-2"_s, .ip = u"10.0.0.9"_s }) << QString()
            << QStringList();
        // The trailing blank prevents a match here, although the syntax check trims such text.
        // Serial numbers, in contrast, are trimmed before they are compared.
        QTest::newRow("address is not trimmed")
            << makeAsset({ .id = u"x"_s, .ip = u"10.0.0.9 "_s }) << QString() << QStringList();
        // Serials are compared across sites and archived devices count: " hk-2291 " at s-9 meets
        // HK-2291 of the archived device c at s-2.
        QTest::newRow("serial in other case with blanks, archived device")
            << makeAsset({ .id = u"x"_s, .site = u"s-9"_s, .serial = u" hk-2291 "_s }) << QString()
            << QStringList { serialWarning };
        QTest::newRow("blank serial never warns")
            << makeAsset({ .id = u"x"_s, .serial = u"  "_s }) << QString() << QStringList();
        QTest::newRow("both, in order")
            << makeAsset({ .id = u"x"_s, .serial = u"HK-2291"_s, .ip = u"10.0.0.9"_s }) << QString()
            << QStringList { ipWarning, serialWarning };
    }
    void duplicateWarnings()
    {
        QFETCH(Asset, asset);
        QFETCH(QString, excludeId);
        QFETCH(QStringList, warnings);
        const QList<Asset> list = {
            makeAsset({ .id = u"a"_s, .ip = u"10.0.0.9"_s }),
            makeAsset({ .id = u"b"_s, .ip = u"fe80::a"_s }),
            makeAsset({ .id = u"c"_s, .site = u"s-2"_s, .serial = u"HK-2291"_s, .archived = true }),
            makeAsset({ .id = u"d"_s }), // no serial, no address
        };
        const std::optional<QString> exclude
            = excludeId.isEmpty() ? std::nullopt : std::optional<QString>(excludeId);
        QCOMPARE(AssetValidationService::warnings(asset, list, exclude), warnings);
        // The index gives the same answer, also after its entries were changed in place.
        AssetDuplicateIndex index;
        index.reset(list);
        QCOMPARE(index.warnings(list, asset, exclude), warnings);
        QList<Asset> changed = list;
        // The index works with list positions. The entry goes out under its old values while the
        // list still holds them, then comes back at position 3 under the new ones.
        index.remove(3, changed[3]);
        changed[3] = makeAsset({ .id = u"d"_s, .site = u"s-3"_s, .ip = u"10.9.9.9"_s });
        index.add(3, changed[3]);
        QCOMPARE(index.warnings(changed, asset, exclude), warnings);
        QCOMPARE(index.atSite(u"s-3"_s), QList<qsizetype> { 3 });
    }
};

// Needs no windows, so it runs without a GUI application. The moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestAssetValidation)
#include "tst_asset_validation.moc"
