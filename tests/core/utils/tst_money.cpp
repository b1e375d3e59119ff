/*
 * Pins down the conversions between stored integers and the text people read or type: kurus as
 * lira with two decimals, quantities as thousandths, and JSON numbers cut to 64-bit integers. The
 * tests come as pairs of slots: Qt Test runs the one ending in _data first to fill a table, then
 * calls the other once per row, which fetches the columns by name. Out-of-range input has three
 * outcomes: a typed amount gives no value, a typed quantity is pulled into range, a JSON number
 * throws.
 */
#include "core/utils/failures.h"
#include "core/utils/json_fields.h"
#include "core/utils/json_whole_numbers.h"
#include "core/utils/money.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <limits>

using namespace Qt::StringLiterals;
using namespace tavrino;

using OptionalKurus = std::optional<qint64>;
// QTest keeps its cells through the meta-type system, so the optional is declared before addColumn
// and QFETCH use it. An empty optional is a real cell value here: no fee to format, or typed text
// that is not accepted.
Q_DECLARE_METATYPE(OptionalKurus)

class TestMoney : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void formatFee_data()
    {
        QTest::addColumn<OptionalKurus>("kurus");
        QTest::addColumn<QString>("text");
        // No fee and a fee of zero read differently: an empty optional is a dash, 0 is a full
        // ₺0,00.
        QTest::newRow("none") << OptionalKurus() << u"—"_s;
        QTest::newRow("zero") << OptionalKurus(0) << u"₺0,00"_s;
        QTest::newRow("five") << OptionalKurus(5) << u"₺0,05"_s;
        QTest::newRow("one lira") << OptionalKurus(100) << u"₺1,00"_s;
        QTest::newRow("no grouping") << OptionalKurus(123456) << u"₺1234,56"_s;
        QTest::newRow("negative") << OptionalKurus(-250) << u"-₺2,50"_s;
        QTest::newRow("negative small") << OptionalKurus(-5) << u"-₺0,05"_s;
        // The nearest double is 9223372036854775808, so the closing ,07 would turn into ,08 if the
        // value passed through one.
        QTest::newRow("beyond double precision")
            << OptionalKurus(9223372036854775807) << u"₺92233720368547758,07"_s;
        // The magnitude 9223372036854775808 does not fit a qint64, so plainly negating this value
        // would overflow.
        QTest::newRow("most negative")
            << OptionalKurus(std::numeric_limits<qint64>::min()) << u"-₺92233720368547758,08"_s;
    }
    void formatFee()
    {
        QFETCH(OptionalKurus, kurus);
        QFETCH(QString, text);
        QCOMPARE(formatFeeKurus(kurus), text);
    }

    void formatQuantity_data()
    {
        QTest::addColumn<qint64>("thousandths");
        QTest::addColumn<QString>("text");
        // Trailing zeros of the three decimals are dropped, and the comma with them when none is
        // left: 1250 gives 1,25 and 12000 gives 12, while the inner zeros of 1005 stay.
        QTest::newRow("one") << qint64(1000) << u"1"_s;
        QTest::newRow("half") << qint64(1500) << u"1,5"_s;
        QTest::newRow("quarter") << qint64(1250) << u"1,25"_s;
        QTest::newRow("thousandth") << qint64(1005) << u"1,005"_s;
        QTest::newRow("below one") << qint64(250) << u"0,25"_s;
        QTest::newRow("twelve") << qint64(12000) << u"12"_s;
        QTest::newRow("smallest") << qint64(1) << u"0,001"_s;
        QTest::newRow("tenth") << qint64(100) << u"0,1"_s;
        // Integer division of -500 by 1000 gives 0, which carries no sign, so the minus has to
        // come from the whole value.
        QTest::newRow("negative keeps its sign") << qint64(-500) << u"-0,5"_s;
        QTest::newRow("negative whole") << qint64(-2000) << u"-2"_s;
    }
    void formatQuantity()
    {
        QFETCH(qint64, thousandths);
        QFETCH(QString, text);
        QCOMPARE(formatQuantityScaled(thousandths), text);
    }

    void parseAmount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<OptionalKurus>("kurus");
        QTest::newRow("comma") << u"12,5"_s << OptionalKurus(1250);
        QTest::newRow("point") << u" 12.5 "_s << OptionalKurus(1250);
        // 0,125 lira is 12.5 kurus, and halves go away from zero: 13 here, -13 in the next row.
        QTest::newRow("half up") << u"0,125"_s << OptionalKurus(13);
        QTest::newRow("half away from zero") << u"-0,125"_s << OptionalKurus(-13);
        // The double nearest to 1.005 lies just below it, so this is a little under 100.5 kurus
        // and rounds to 100, not 101.
        QTest::newRow("double below the half") << u"1,005"_s << OptionalKurus(100);
        QTest::newRow("leading point") << u".5"_s << OptionalKurus(50);
        QTest::newRow("trailing point") << u"5."_s << OptionalKurus(500);
        QTest::newRow("exponent") << u"1e3"_s << OptionalKurus(100000);
        QTest::newRow("plus sign") << u"+2"_s << OptionalKurus(200);
        // Comma and point both serve as decimal mark, so grouped digits are refused instead of
        // being read as some other amount.
        QTest::newRow("thousands separator") << u"1.234,50"_s << OptionalKurus();
        QTest::newRow("empty") << u""_s << OptionalKurus();
        QTest::newRow("letters") << u"12a"_s << OptionalKurus();
        QTest::newRow("nan") << u"NaN"_s << OptionalKurus();
        QTest::newRow("infinity") << u"-Infinity"_s << OptionalKurus();
        QTest::newRow("overflowing exponent") << u"1e400"_s << OptionalKurus();
        QTest::newRow("arabic-indic digits") << u"١٢"_s << OptionalKurus();
        QTest::newRow("fullwidth digits") << u"１２"_s << OptionalKurus();
        QTest::newRow("inner blank") << u"1 2"_s << OptionalKurus();
        // This is 2^53 - 1 kurus, up to which a double holds every integer; the next row would be
        // 9007199254741000 and gives none.
        QTest::newRow("largest exact") << u"90071992547409.91"_s << OptionalKurus(9007199254740991);
        QTest::newRow("beyond 2^53-1 kurus") << u"90071992547410"_s << OptionalKurus();
        QTest::newRow("far beyond") << u"1e30"_s << OptionalKurus();
        QTest::newRow("far below") << u"-1e30"_s << OptionalKurus();
    }
    void parseAmount()
    {
        QFETCH(QString, typed);
        QFETCH(OptionalKurus, kurus);
        QCOMPARE(parseAmountKurus(typed), kurus);
    }

    void parseQuantity_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<OptionalKurus>("thousandths");
        QTest::newRow("two") << u"2"_s << OptionalKurus(2000);
        // Numbers end up between 1 and 100000000: a tenth of a thousandth rounds to 0 and is
        // raised to 1, as is -3, while 150000 would be 150000000 and is cut to the upper bound.
        QTest::newRow("rounds to zero") << u"0,0001"_s << OptionalKurus(1);
        QTest::newRow("half") << u"0,0005"_s << OptionalKurus(1);
        // Shows the rounding itself, 1.5 to 2; in the row before, rounding up and the lower bound
        // both lead to 1.
        QTest::newRow("one and a half thousandths") << u"0,0015"_s << OptionalKurus(2);
        QTest::newRow("above the most") << u"150000"_s << OptionalKurus(100000000);
        QTest::newRow("far above") << u"1e300"_s << OptionalKurus(100000000);
        QTest::newRow("negative") << u"-3"_s << OptionalKurus(1);
        QTest::newRow("not a number") << u"abc"_s << OptionalKurus();
    }
    void parseQuantity()
    {
        QFETCH(QString, typed);
        QFETCH(OptionalKurus, thousandths);
        QCOMPARE(parseQuantityScaled(typed), thousandths);
    }

    // Any JSON number, made whole toward zero; one that no 64-bit integer holds is a format
    // failure, never a conversion out of range.
    void wholeNumbers_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected"); // the value, "-" for none, "!" for a failure
        QTest::newRow("fraction") << u"{\"k\":1500.9}"_s << u"1500"_s;
        QTest::newRow("negative fraction") << u"{\"k\":-3.7}"_s << u"-3"_s;
        QTest::newRow("null") << u"{\"k\":null}"_s << u"-"_s;
        QTest::newRow("absent") << u"{}"_s << u"-"_s;
        QTest::newRow("text") << u"{\"k\":\"5\"}"_s << u"!"_s;
        QTest::newRow("beyond 2^63") << u"{\"k\":9.3e18}"_s << u"!"_s;
        // 2^63 is exact as a double but one more than the largest qint64, so the upper bound must
        // exclude equality.
        QTest::newRow("exactly 2^63") << u"{\"k\":9223372036854775808}"_s << u"!"_s;
        QTest::newRow("below -2^63") << u"{\"k\":-1e19}"_s << u"!"_s;
        QTest::newRow("huge") << u"{\"k\":1e300}"_s << u"!"_s;
        QTest::newRow("2^62") << u"{\"k\":4611686018427387904}"_s << u"4611686018427387904"_s;
    }
    void wholeNumbers()
    {
        QFETCH(QString, json);
        QFETCH(QString, expected);
        const QJsonObject object = QJsonDocument::fromJson(json.toUtf8()).object();
        const JsonFields fields(object, u"Deneme"_s);
        QString read;
        try {
            // Only a FormatFailure becomes "!"; an exception of another type leaves the slot and
            // cannot pass for an expected failure.
            const std::optional<qint64> value = optionalWholeNumber(fields, u"k"_s);
            read = value ? QString::number(*value) : u"-"_s;
        } catch (const FormatFailure &) {
            read = u"!"_s;
        }
        QCOMPARE(read, expected);
    }
};

QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
