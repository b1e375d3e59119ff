/*
 * Checks that a timestamp packed into one word can be unpacked again without loss. Each row of the
 * round trip parses a text, packs it, unpacks it and packs it once more, comparing the values on
 * the way; an offset that does not fit in the word travels separately as minutes. The other tests
 * cover what has no value, what lies outside the years 1 to 9999, and which values must give
 * different words.
 */
#include "core/utils/compact_timestamp.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;

class TestCompactTimestamp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Set before the first test so that texts without a zone are read against the same local time
    // on any machine.
    void initTestCase() { qputenv("TZ", "Europe/Istanbul"); }

    // A value goes into one word and comes out as it was read: instant, microseconds and zone;
    // an offset that is not a whole hour from −12:00 to +14:00 needs its minutes kept beside.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("beside");
        QTest::newRow("year 1, utc") << u"0001-01-01T00:00:00.000000Z"_s << false;
        QTest::newRow("year 9999, utc") << u"9999-12-31T23:59:59.999999Z"_s << false;
        QTest::newRow("year 1, local") << u"0001-01-01T00:00:00.000001"_s << false;
        QTest::newRow("year 9999, local") << u"9999-12-31T23:59:59.999999"_s << false;
        QTest::newRow("year 9999, offset") << u"9999-12-31T23:59:59.999999+14:00"_s << false;
        QTest::newRow("one microsecond") << u"2025-03-04T06:30:00.000001Z"_s << false;
        QTest::newRow("before 1970") << u"1969-12-31T23:59:59.999999Z"_s << false;
        QTest::newRow("local, zone-less") << u"2025-03-04T09:30:00.123456"_s << false;
        QTest::newRow("local midnight") << u"2025-03-04T00:00:00.000"_s << false;
        QTest::newRow("+03:00") << u"2025-03-04T09:30:00.123456+03:00"_s << false;
        QTest::newRow("+00:00 is not Z") << u"2025-03-04T09:30:00.000+00:00"_s << false;
        QTest::newRow("-12:00") << u"2025-03-04T09:30:00.000-12:00"_s << false;
        QTest::newRow("-05:00") << u"2025-03-04T01:30:00.000001-05:00"_s << false;
        QTest::newRow("-03:30") << u"2025-03-04T01:30:00.000001-03:30"_s << true;
        QTest::newRow("+05:45") << u"2025-03-04T01:30:00.999999+05:45"_s << true;
        // A whole hour, yet below the range that starts at -12:00, so it is kept beside like the
        // offsets with minutes.
        QTest::newRow("-13:00") << u"2025-03-04T01:30:00.000-13:00"_s << true;
        QTest::newRow("+23:59") << u"2025-03-04T23:59:00.000+23:59"_s << true;
    }
    void roundTrip()
    {
        QFETCH(QString, text);
        QFETCH(bool, beside);
        const std::optional<IsoTimestamp> stamp = IsoTimestamp::parse(text);
        QVERIFY(stamp);
        const CompactTimestamp compact = CompactTimestamp::from(stamp);
        QVERIFY(!compact.isAbsent());
        QCOMPARE(compact.hasOffsetBeside(), beside);
        // The word by itself cannot give such an offset back, so the minutes are taken from the
        // parsed stamp and handed in again. For the other rows 0 is passed.
        const int minutes = beside ? CompactTimestamp::offsetMinutes(*stamp) : 0;
        const std::optional<IsoTimestamp> back = compact.timestamp(minutes);
        QVERIFY(back);
        QCOMPARE(back->toString(), stamp->toString());
        QCOMPARE(back->zone(), stamp->zone());
        QCOMPARE(back->microsecond(), stamp->microsecond());
        QCOMPARE(*back, *stamp);
        QCOMPARE(compact.localDate(), std::optional(stamp->localDate()));
        QCOMPARE(CompactTimestamp::from(back), compact);
    }

    void nothingStaysNothing()
    {
        QVERIFY(CompactTimestamp().isAbsent());
        QVERIFY(!CompactTimestamp().timestamp());
        QVERIFY(!CompactTimestamp().localDate());
        QVERIFY(CompactTimestamp::from(std::nullopt).isAbsent());
        QVERIFY(CompactTimestamp::from(IsoTimestamp()).isAbsent());
        QCOMPARE(CompactTimestamp::from(IsoTimestamp()), CompactTimestamp());
        // One microsecond after the last value that fits; packing gives the absent word instead of
        // a clamped or wrapped date.
        const QDateTime pastTheRange(QDate(10000, 1, 1), QTime(0, 0), Qt::UTC);
        QVERIFY(CompactTimestamp::from(IsoTimestamp::fromDateTime(pastTheRange)).isAbsent());
        // QDate has no year 0, so 31 December of year -1 is the day before 0001-01-01, and 23:00
        // is one hour short of the range.
        const QDateTime beforeTheRange(QDate(-1, 12, 31), QTime(23, 0), Qt::UTC);
        QVERIFY(CompactTimestamp::from(IsoTimestamp::fromDateTime(beforeTheRange)).isAbsent());
    }

    // The same instant in another zone, or a microsecond apart, is another word.
    void wordsTellValuesApart()
    {
        const auto word
            = [](const QString &text) { return CompactTimestamp::from(IsoTimestamp::parse(text)); };
        QVERIFY(word(u"2025-03-04T06:30:00Z"_s) != word(u"2025-03-04T09:30:00+03:00"_s));
        QVERIFY(word(u"2025-03-04T06:30:00Z"_s) != word(u"2025-03-04T06:30:00.000001Z"_s));
        QVERIFY(word(u"2025-03-04T06:30:00Z"_s) != word(u"2025-03-04T06:30:00"_s));
        // The digits of the fraction are not kept: a missing fraction and .000 are the same
        // microsecond, hence the same word.
        QCOMPARE(word(u"2025-03-04T06:30:00Z"_s), word(u"2025-03-04T06:30:00.000Z"_s));
    }
};

QTEST_GUILESS_MAIN(TestCompactTimestamp)
#include "tst_compact_timestamp.moc"
