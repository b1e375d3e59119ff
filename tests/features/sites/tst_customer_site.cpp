/*
 * Checks how a customer site is decoded from JSON, written back and copied, and how coordinate
 * texts are formatted, parsed and validated. The record tests start from one complete JSON object
 * and change a few members at most, so that a failing row points at the member concerned. Good
 * records must come out equal after being encoded and decoded again; bad ones must raise
 * FormatFailure. The coordinate tests need no record and call the site_coordinates functions
 * directly with plain texts and numbers.
 */
#include "core/utils/failures.h"
#include "features/sites/domain/models/customer_site.h"
#include "features/sites/domain/services/site_coordinates.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

// Holds the seven members without which decoding fails, plus the city, the coordinates and
// isActive. Texts such as district, contactPerson and serviceNotes are left out, which lets the
// tests see them decode as empty.
QJsonObject complete()
{
    return QJsonObject { { u"id"_s, u"s-1"_s }, { u"siteCode"_s, u"TES-0001"_s },
        { u"customerId"_s, u"cu-1"_s }, { u"name"_s, u"Hadımköy Depo"_s },
        { u"siteType"_s, u"warehouse"_s }, { u"city"_s, u"İstanbul"_s }, { u"latitude"_s, 41.1389 },
        { u"longitude"_s, 28.6311 }, { u"isActive"_s, true },
        { u"createdAt"_s, u"2024-03-01T09:30:00Z"_s },
        { u"updatedAt"_s, u"2024-03-02T10:00:00+03:00"_s } };
}

// Takes the object by value, so the caller's copy stays unchanged and calls can be nested. An
// undefined value removes the key while a default QJsonValue() is stored as null, which keeps
// "missing" and "null" apart as two test cases.
QJsonObject with(QJsonObject json, const QString &key, const QJsonValue &value)
{
    if (value.isUndefined())
        json.remove(key);
    else
        json.insert(key, value);
    return json;
}

using Coordinate = std::optional<double>;

} // namespace

Q_DECLARE_METATYPE(Coordinate)

class TestCustomerSite : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodesGoodRecords_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QString>("type");
        QTest::addColumn<Coordinate>("latitude");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("archived");
        const QJsonValue absent(QJsonValue::Undefined);
        QTest::newRow("complete") << complete() << u"warehouse"_s << Coordinate(41.1389) << true
                                  << false;
        QTest::newRow("integer latitude is a real number")
            << with(complete(), u"latitude"_s, 41) << u"warehouse"_s << Coordinate(41.0) << true
            << false;
        QTest::newRow("null latitude") << with(complete(), u"latitude"_s, QJsonValue())
                                       << u"warehouse"_s << Coordinate() << true << false;
        QTest::newRow("missing latitude") << with(complete(), u"latitude"_s, absent)
                                          << u"warehouse"_s << Coordinate() << true << false;
        // Decoding does not keep the unknown word: the write body is compared with the same
        // column, so a site read as "parking" is sent back as "other".
        QTest::newRow("unknown type reads as other")
            << with(complete(), u"siteType"_s, u"parking"_s) << u"other"_s << Coordinate(41.1389)
            << true << false;
        QTest::newRow("type name in other case names no member")
            << with(complete(), u"siteType"_s, u"Warehouse"_s) << u"other"_s << Coordinate(41.1389)
            << true << false;
        QTest::newRow("isActive missing") << with(complete(), u"isActive"_s, absent)
                                          << u"warehouse"_s << Coordinate(41.1389) << true << false;
        QTest::newRow("isActive false") << with(complete(), u"isActive"_s, false) << u"warehouse"_s
                                        << Coordinate(41.1389) << false << false;
        // Archive date and active flag are independent: this site has both, and stateLabel() must
        // then give the archived label.
        QTest::newRow("archived while active")
            << with(complete(), u"archivedAt"_s, u"2024-05-01T00:00:00Z"_s) << u"warehouse"_s
            << Coordinate(41.1389) << true << true;
    }
    void decodesGoodRecords()
    {
        QFETCH(QJsonObject, json);
        QFETCH(QString, type);
        QFETCH(Coordinate, latitude);
        QFETCH(bool, active);
        QFETCH(bool, archived);
        const CustomerSite site = CustomerSite::fromJson(json);
        QCOMPARE(siteTypeName(site.siteType()), type);
        QCOMPARE(site.toWriteBody().value(u"siteType"_s).toString(), type);
        QCOMPARE(site.latitude(), latitude);
        QCOMPARE(site.isActive(), active);
        QCOMPARE(site.isArchived(), archived);
        QCOMPARE(site.stateLabel(), archived ? u"Arşivlendi"_s : active ? u"Aktif"_s : u"Pasif"_s);
        // Optional texts that were not sent are empty, never absent.
        QCOMPARE(site.contactPerson(), QString());
        QCOMPARE(site.serviceNotes(), QString());
        // The round trip runs on each good row, so toJson() must write absent coordinates, the
        // archive date and a replaced type in a form that fromJson() accepts.
        QCOMPARE(CustomerSite::fromJson(site.toJson()), site);
    }

    // Seven required keys, each once missing and once null, give 14 rows; the seven rows below the
    // loop add wrong types and dates. The latitude differs from these keys: missing and null are
    // both good there.
    void refusesBadRecords_data()
    {
        QTest::addColumn<QJsonObject>("json");
        const QJsonValue absent(QJsonValue::Undefined);
        for (const QString &key : { u"id"_s, u"siteCode"_s, u"customerId"_s, u"name"_s,
                 u"siteType"_s, u"createdAt"_s, u"updatedAt"_s }) {
            QTest::addRow("%s missing", qPrintable(key)) << with(complete(), key, absent);
            QTest::addRow("%s null", qPrintable(key)) << with(complete(), key, QJsonValue());
        }
        QTest::newRow("latitude as text") << with(complete(), u"latitude"_s, u"41.0"_s);
        QTest::newRow("longitude as truth") << with(complete(), u"longitude"_s, true);
        QTest::newRow("name as number") << with(complete(), u"name"_s, 5);
        QTest::newRow("city as number") << with(complete(), u"city"_s, 34);
        QTest::newRow("isActive as text") << with(complete(), u"isActive"_s, u"true"_s);
        QTest::newRow("date not ISO") << with(complete(), u"createdAt"_s, u"01.03.2024"_s);
        QTest::newRow("archivedAt not ISO") << with(complete(), u"archivedAt"_s, u"dün"_s);
    }
    void refusesBadRecords()
    {
        QFETCH(QJsonObject, json);
        QVERIFY_THROWS_EXCEPTION(FormatFailure, CustomerSite::fromJson(json));
    }

    void writeBodyHoldsTheNineteenEditableMembers()
    {
        const CustomerSite site
            = CustomerSite::fromJson(with(complete(), u"longitude"_s, QJsonValue()));
        const QJsonObject body = site.toWriteBody();
        // The 19 here and the 24 of toJson() below differ by exactly the five members named in the
        // loop. A new editable member in the model changes both counts.
        QCOMPARE(body.size(), 19);
        for (const char *key : { "id", "siteCode", "createdAt", "updatedAt", "archivedAt" })
            QVERIFY2(!body.contains(QLatin1String(key)), key);
        // Absent coordinates are sent as null, not left out.
        QVERIFY(body.value(u"longitude"_s).isNull());
        QCOMPARE(body.value(u"latitude"_s).toDouble(), 41.1389);
        QCOMPARE(body.value(u"customerId"_s).toString(), u"cu-1"_s);
        QCOMPARE(body.value(u"serviceNotes"_s).toString(), QString());
        QCOMPARE(site.toJson().size(), 24);
    }

    void copyWithChangesOnlyTheGivenTexts()
    {
        // Both changed values differ from what an absent member decodes to (active, empty text),
        // so a copy that fell back to defaults would be noticed.
        const CustomerSite site = CustomerSite::fromJson(
            with(with(complete(), u"isActive"_s, false), u"district"_s, u"Arnavutköy"_s));
        const CustomerSite moved = site.copyWith({ .city = u"Ankara"_s });
        QCOMPARE(moved.city(), u"Ankara"_s);
        QCOMPARE(moved.district(), u"Arnavutköy"_s);
        QCOMPARE(moved.latitude(), site.latitude());
        QCOMPARE(moved.longitude(), site.longitude());
        QCOMPARE(moved.siteType(), site.siteType());
        QCOMPARE(moved.customerId(), site.customerId());
        QCOMPARE(moved.isActive(), false);
        QCOMPARE(site.city(), u"İstanbul"_s); // the original stays as it was
    }

    // The texts are packed and the coordinates and archive date sit behind flags: every member,
    // a zero coordinate and a text that is not well-formed read back as they were given.
    void everyMemberReadsBackAsGiven()
    {
        CustomerSiteFields fields = CustomerSite::fromJson(complete()).fields();
        // 0xDC00 is a low surrogate without its high half, so the text is not valid UTF-16, and a
        // detour through UTF-8 would replace it. The camera sign is a proper surrogate pair and
        // must survive as well.
        fields.serviceNotes = u"kapı"_s + QChar(0xDC00) + u" 📷"_s;
        // Zero is a valid latitude and must not be mistaken for "no latitude", the state that the
        // longitude gets in the next line.
        fields.latitude = 0.0;
        fields.longitude.reset();
        fields.archivedAt = QDateTime::fromString(u"2024-05-01T00:00:00Z"_s, Qt::ISODateWithMs);
        const CustomerSite site(fields);
        QCOMPARE(site.fields().serviceNotes, fields.serviceNotes);
        QCOMPARE(site.latitude(), std::optional<double>(0.0));
        QVERIFY(!site.longitude());
        QVERIFY(site.isArchived());
        QCOMPARE(CustomerSite(site.fields()), site);
        QVERIFY(site.hasId(fields.id));
        QVERIFY(site.belongsTo(fields.customerId));
        // "cu-10" begins with "cu-1", so a match on the prefix alone would fail here.
        QVERIFY(!site.belongsTo(fields.customerId + u"0"_s));

        CustomerSiteFields other = fields;
        other.latitude.reset();
        QVERIFY(!(CustomerSite(other) == site));
        other = fields;
        other.archivedAt.reset();
        QVERIFY(!(CustomerSite(other) == site));
    }

    // Each row is used both ways: format() must give the text and parse() must give the number
    // back. Whole numbers keep one decimal, and small ones are written out, 0.00001 rather than
    // 1e-05.
    void coordinateText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole number") << 41.0 << u"41.0"_s;
        QTest::newRow("negative whole") << -180.0 << u"-180.0"_s;
        QTest::newRow("fraction") << 41.0082 << u"41.0082"_s;
        QTest::newRow("tiny, no exponent") << 0.00001 << u"0.00001"_s;
        QTest::newRow("zero") << 0.0 << u"0.0"_s;
    }
    void coordinateText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(site_coordinates::format(value), text);
        QCOMPARE(site_coordinates::parse(text), std::optional<double>(value));
    }

    // check() answers with an empty text when the pair is acceptable. Blanks count as nothing
    // entered, so two blank fields pass, one filled field gives the "together" message, and two
    // filled fields with an unusable or out-of-range value give the range message.
    void coordinateChecks_data()
    {
        QTest::addColumn<QString>("latitude");
        QTest::addColumn<QString>("longitude");
        QTest::addColumn<QString>("message");
        const QString together = u"Enlem ve boylam birlikte girilmelidir."_s;
        const QString range = u"Geçerli enlem/boylam aralığı girin."_s;
        QTest::newRow("both empty") << QString() << u"  "_s << QString();
        QTest::newRow("comma decimals") << u"41,0082"_s << u"28,9784"_s << QString();
        QTest::newRow("bounds are valid") << u"90"_s << u"-180"_s << QString();
        QTest::newRow("exponent") << u"4.1e1"_s << u"+28"_s << QString();
        QTest::newRow("only latitude") << u"41"_s << QString() << together;
        QTest::newRow("only longitude") << u" "_s << u"28"_s << together;
        QTest::newRow("two commas") << u"41,0,1"_s << u"28"_s << range;
        QTest::newRow("latitude beyond 90") << u"90.0001"_s << u"28"_s << range;
        QTest::newRow("longitude beyond 180") << u"41"_s << u"-180.5"_s << range;
        // NaN compares false with both bounds, so a check for "too small or too large" alone would
        // let it through.
        QTest::newRow("NaN") << u"NaN"_s << u"28"_s << range;
        QTest::newRow("Infinity") << u"Infinity"_s << u"28"_s << range;
        QTest::newRow("overflowing exponent") << u"1e400"_s << u"28"_s << range;
        QTest::newRow("letters") << u"41a"_s << u"28"_s << range;
        QTest::newRow("Arabic-Indic digits") << u"٤١"_s << u"28"_s << range;
    }
    void coordinateChecks()
    {
        QFETCH(QString, latitude);
        QFETCH(QString, longitude);
        QFETCH(QString, message);
        QCOMPARE(site_coordinates::check(latitude, longitude), message);
    }
};

QTEST_GUILESS_MAIN(TestCustomerSite)
#include "tst_customer_site.moc"
