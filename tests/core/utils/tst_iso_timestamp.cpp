/*
 * Pins down how IsoTimestamp reads, writes, orders and counts timestamps, and how the record and
 * JSON readers built around it treat good and bad input. Texts are parsed, then compared as text,
 * as instants or as microsecond counts, often after a round trip. Values without a zone depend on
 * the time zone set once before the first test, so their expected UTC texts and dates hold only
 * under that setting.
 */
#include "core/utils/failures.h"
#include "core/utils/iso_date_time.h"
#include "core/utils/iso_timestamp.h"
#include "core/utils/json_fields.h"

#include <QJsonObject>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;

class TestIsoTimestamp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before the other tests. Istanbul is three hours ahead of UTC on the 2025
    // dates used here, which the "local", "date only" and localDay expectations rely on.
    void initTestCase() { qputenv("TZ", "Europe/Istanbul"); }

    // What a text reads as: written back as read (zone kept) and as the UTC text the client sends.
    void readAndWrite_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("asRead"); // "" when refused
        QTest::addColumn<QString>("utc");
        QTest::addColumn<int>("microsecond");
        QTest::newRow("utc micro")
            << u"2025-03-04T06:30:00.123456Z"_s << u"2025-03-04T06:30:00.123456Z"_s
            << u"2025-03-04T06:30:00.123456Z"_s << 123456;
        QTest::newRow("offset") << u"2025-03-04T09:30:00.000001+03:00"_s
                                << u"2025-03-04T09:30:00.000001+03:00"_s
                                << u"2025-03-04T06:30:00.000001Z"_s << 1;
        // Three fraction digits are written when the microseconds are a whole number of
        // milliseconds, six otherwise: 120000 gives .120, 123456 gives .123456.
        QTest::newRow("whole ms") << u"2025-03-04T06:30:00.120000Z"_s
                                  << u"2025-03-04T06:30:00.120Z"_s << u"2025-03-04T06:30:00.120Z"_s
                                  << 120000;
        QTest::newRow("no fraction") << u"2025-03-04T06:30:00Z"_s << u"2025-03-04T06:30:00.000Z"_s
                                     << u"2025-03-04T06:30:00.000Z"_s << 0;
        // Digits after the sixth are cut, not rounded: rounding .123456789 would give .123457.
        QTest::newRow("nine digits")
            << u"2025-03-04T06:30:00.123456789Z"_s << u"2025-03-04T06:30:00.123456Z"_s
            << u"2025-03-04T06:30:00.123456Z"_s << 123456;
        // West of UTC the offset is added: 01:30 + 5 h = 06:30. The offset is written back with a
        // colon even when read without one.
        QTest::newRow("negative offset, no colon")
            << u"2025-03-04T01:30:00-0500"_s << u"2025-03-04T01:30:00.000-05:00"_s
            << u"2025-03-04T06:30:00.000Z"_s << 0;
        // Without a zone the text is written back without one, and only the UTC form applies the
        // local offset: 09:30 - 3 h = 06:30.
        QTest::newRow("local") << u"2025-03-04T09:30:00.5"_s << u"2025-03-04T09:30:00.500"_s
                               << u"2025-03-04T06:30:00.500Z"_s << 500000;
        // A bare date is local midnight, so its UTC text falls on the day before, at 21:00.
        QTest::newRow("date only") << u"2025-03-04"_s << u"2025-03-04T00:00:00.000"_s
                                   << u"2025-03-03T21:00:00.000Z"_s << 0;
        QTest::newRow("blank after") << u"2025-03-04T06:30:00Z "_s << u""_s << u""_s << 0;
        QTest::newRow("bad month") << u"2025-13-04T06:30:00Z"_s << u""_s << u""_s << 0;
        QTest::newRow("bad offset") << u"2025-03-04T06:30:00+24:00"_s << u""_s << u""_s << 0;
        QTest::newRow("arabic digits") << u"٢٠٢٥-03-04"_s << u""_s << u""_s << 0;
        // The year is in range as written, but 23:30 + 5 h is 04:30 on 1 January 10000 in UTC.
        QTest::newRow("past year 9999") << u"9999-12-31T23:30:00-05:00"_s << u""_s << u""_s << 0;
        QTest::newRow("empty") << u""_s << u""_s << u""_s << 0;
        QTest::newRow("minutes only, blank between")
            << u"2025-03-04 06:30Z"_s << u"2025-03-04T06:30:00.000Z"_s
            << u"2025-03-04T06:30:00.000Z"_s << 0;
        // Leading zeros of the fraction count: 000250 is 250 microseconds, not 250 milliseconds.
        // The comma is written back as a dot.
        QTest::newRow("comma fraction")
            << u"2025-03-04T06:30:00,000250Z"_s << u"2025-03-04T06:30:00.000250Z"_s
            << u"2025-03-04T06:30:00.000250Z"_s << 250;
        QTest::newRow("fraction without seconds")
            << u"2025-03-04T06:30.5Z"_s << u""_s << u""_s << 0;
        QTest::newRow("dot without digits") << u"2025-03-04T06:30:00.Z"_s << u""_s << u""_s << 0;
        QTest::newRow("zone without time") << u"2025-03-04Z"_s << u""_s << u""_s << 0;
        QTest::newRow("offset cut short") << u"2025-03-04T06:30:00+03:"_s << u""_s << u""_s << 0;
        QTest::newRow("one-digit day") << u"2025-03-4"_s << u""_s << u""_s << 0;
    }
    void readAndWrite()
    {
        QFETCH(QString, text);
        QFETCH(QString, asRead);
        QFETCH(QString, utc);
        QFETCH(int, microsecond);
        const std::optional<IsoTimestamp> stamp = IsoTimestamp::parse(text);
        // An empty asRead marks a text that must be refused; the row's other expectations are not
        // looked at, and returning here keeps the empty optional from being dereferenced.
        if (asRead.isEmpty()) {
            QVERIFY(!stamp);
            return;
        }
        QVERIFY(stamp);
        QCOMPARE(stamp->toString(), asRead);
        QCOMPARE(stamp->toUtcString(), utc);
        QCOMPARE(stamp->microsecond(), microsecond);
        // What is written reads back as the same instant.
        QCOMPARE(*IsoTimestamp::parse(stamp->toString()), *stamp);
    }

    // Ordered by instant, then by the microseconds QDateTime cannot hold.
    void ordersByMicroseconds()
    {
        const auto a = *IsoTimestamp::parse(u"2025-03-04T06:30:00.000001Z"_s);
        const auto b = *IsoTimestamp::parse(u"2025-03-04T06:30:00.000002Z"_s);
        // 09:30 at +03:00 is 06:30 UTC, so c equals b although their texts differ.
        const auto c = *IsoTimestamp::parse(u"2025-03-04T09:30:00.000002+03:00"_s);
        QVERIFY(a < b);
        QVERIFY(b == c);
        // QDateTime stops at milliseconds, so the one microsecond between a and b is lost in the
        // conversion.
        QCOMPARE(a.toDateTime(), b.toDateTime());
    }

    // A zoned instant means its local day; 23:30 UTC is the next day east of UTC.
    void localDay()
    {
        // 23:30 UTC is 02:30 on 5 March in Istanbul; the next line has no zone and keeps its
        // written date.
        QCOMPARE(IsoTimestamp::parse(u"2025-03-04T23:30:00Z"_s)->localDate(), QDate(2025, 3, 5));
        QCOMPARE(IsoTimestamp::parse(u"2025-03-04T23:30:00"_s)->localDate(), QDate(2025, 3, 4));
    }

    // The record reader takes what the QDateTime reader of record dates takes, with the
    // microseconds and the zone wherever IsoTimestamp reads the text.
    void recordTimestamps()
    {
        QCOMPARE(parseRecordTimestamp(u"2025-03-04T09:30:00.123456+03:00"_s)->toString(),
            u"2025-03-04T09:30:00.123456+03:00"_s);
        // Whether 24:00 is accepted is left open here; the two readers only have to agree, and to
        // give the same instant if they take it.
        const std::optional<QDateTime> wider = parseIsoDateTime(u"2025-03-04T24:00:00Z"_s);
        QCOMPARE(parseRecordTimestamp(u"2025-03-04T24:00:00Z"_s).has_value(), wider.has_value());
        if (wider)
            QCOMPARE(parseRecordTimestamp(u"2025-03-04T24:00:00Z"_s)->toDateTime(), *wider);
        QVERIFY(!parseRecordTimestamp(u"04.03.2025"_s));
    }

    // Microseconds after 1970 count the UTC instant of a zoned value and the wall clock of a
    // local one, before 1970 downwards too.
    void epochMicroseconds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("micros");
        QTest::newRow("epoch") << u"1970-01-01T00:00:00Z"_s << Q_INT64_C(0);
        QTest::newRow("offset") << u"1970-01-01T03:00:00.000001+03:00"_s << Q_INT64_C(1);
        // The result is one second in any time zone, because the wall clock is counted without the
        // local offset.
        QTest::newRow("local wall clock") << u"1970-01-01T00:00:01"_s << Q_INT64_C(1000000);
        // Split into milliseconds and a rest this is -1 ms and 999 µs: -1 * 1000 + 999 = -1.
        // Dividing toward zero would give 0 ms instead.
        QTest::newRow("before 1970") << u"1969-12-31T23:59:59.999999Z"_s << Q_INT64_C(-1);
    }
    void epochMicroseconds()
    {
        QFETCH(QString, text);
        QFETCH(qint64, micros);
        const IsoTimestamp stamp = *IsoTimestamp::parse(text);
        QCOMPARE(stamp.epochMicroseconds(), micros);
        // The count alone carries neither zone nor offset, so both are handed back in. Comparing
        // texts rather than instants also catches a lost zone: the "offset" row has to come back
        // as 03:00 at +03:00, not as midnight UTC.
        const IsoTimestamp back
            = IsoTimestamp::fromEpochMicroseconds(micros, stamp.zone(), stamp.offsetSeconds());
        QCOMPARE(back.toString(), stamp.toString());
    }

    // The three readers differ in what they forgive: the required one throws on unreadable text,
    // the optional one takes null as absent but throws on a number, and the lenient one gives
    // nothing for either bad value.
    void jsonMembers()
    {
        const QJsonObject json { { u"at"_s, u"2025-03-04T06:30:00.25Z"_s }, { u"bad"_s, u"x"_s },
            { u"number"_s, 5 }, { u"none"_s, QJsonValue::Null } };
        const JsonFields fields(json, u"Deneme"_s);
        QCOMPARE(requiredTimestamp(fields, u"at"_s).toUtcString(), u"2025-03-04T06:30:00.250Z"_s);
        QVERIFY(!optionalTimestamp(fields, u"none"_s));
        QVERIFY_THROWS_EXCEPTION(FormatFailure, requiredTimestamp(fields, u"bad"_s));
        QVERIFY_THROWS_EXCEPTION(FormatFailure, optionalTimestamp(fields, u"number"_s));
        QVERIFY(!lenientTimestamp(fields, u"bad"_s));
        QVERIFY(!lenientTimestamp(fields, u"number"_s));
    }
};

QTEST_GUILESS_MAIN(TestIsoTimestamp)
#include "tst_iso_timestamp.moc"
