/*
 * Checks a table of folded search texts, held by row and field, against the plain functions it has
 * to agree with: normalizeSearchText for folding and compareTurkish for order. Rows are appended
 * or replaced with one text per field, then read back, searched with a prepared query or compared
 * field by field. Many expected values are computed by those functions, so a change in folding has
 * to reach both sides together.
 */
#include "core/utils/folded_keys.h"
#include "core/utils/turkish_text.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;

class TestFoldedKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The quick Latin-1 folding must give exactly what normalizeSearchText gives, for every
    // character it may meet, beside capitals and a combining dot.
    void foldsEveryCharacterAsTheGeneralFolding()
    {
        FoldedKeys keys(1);
        QStringList texts;
        for (char32_t c = 1; c <= 0xFFFF; ++c) {
            // A surrogate alone is not a character, so the walk through the basic plane leaves
            // them out.
            if (QChar::isSurrogate(c))
                continue;
            // The tested character sits at index 2, where the failure message looks for it. The
            // combining dot right behind it tests how the two fold together, and the closing Z
            // shows that folding goes on afterwards.
            texts << u"Aİ"_s + QChar(char16_t(c)) + u"\u0307Z"_s;
        }
        // U+212A is the Kelvin sign, a character beyond Latin-1 whose lower case is the plain
        // letter k.
        texts << u"Işık Çağrı Özgür Şahin Ünlü"_s << u"Âdem ÎÛ É"_s << u"K\u212A"_s << QString();
        // Rows are appended in list order, so a row number is also an index into texts.
        for (const QString &text : std::as_const(texts))
            keys.append({ text });
        for (qsizetype row = 0; row < keys.size(); ++row) {
            if (keys.field(row, 0) != normalizeSearchText(texts[row]))
                QFAIL(qPrintable(
                    u"folded differently: U+"_s + QString::number(texts[row].at(2).unicode(), 16)));
        }
    }

    void matchesInsideOneFieldOnly_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("matches");
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("first field folded") << u"isik"_s << true;
        QTest::newRow("last field") << u"0532"_s << true;
        // Would be found only by a search that runs over the boundary between the two fields.
        QTest::newRow("across two fields") << u"ltd0532"_s << false;
        QTest::newRow("separator itself") << u"\u0001"_s << false;
        // A row whose characters all fit Latin-1 cannot contain σ, so the answer has to be no
        // rather than a match on a shortened code.
        QTest::newRow("non-Latin-1 in a Latin-1 row") << u"\u03C3"_s << false;
        QTest::newRow("not there") << u"xyz"_s << false;
    }
    void matchesInsideOneFieldOnly()
    {
        QFETCH(QString, query);
        QFETCH(bool, matches);
        FoldedKeys keys(2);
        keys.append({ u"Işık Ltd"_s, u"0532"_s });
        QCOMPARE(keys.matches(0, FoldedKeys::Query(query)), matches);
    }

    // A row that folds beyond Latin-1 is kept in two bytes a character and still searched, and a
    // text holding the separator is found field by field.
    void searchesWideRowsAndSeparatorsInText()
    {
        FoldedKeys keys(2);
        keys.append({ u"ΣΟΦΊΑ Ağ"_s, u"x"_s });
        keys.append({ u"a\u0001b"_s, u"c"_s });
        QCOMPARE(keys.field(0, 0), u"σοφία ag"_s);
        QVERIFY(keys.matches(0, FoldedKeys::Query(u"σοφ"_s)));
        QVERIFY(keys.matches(0, FoldedKeys::Query(u"ag"_s)));
        QVERIFY(!keys.matches(0, FoldedKeys::Query(u"agx"_s)));
        QVERIFY(keys.matches(1, FoldedKeys::Query(u"a\u0001b"_s)));
        // The query spells the end of one field, the separator and the start of the next, and must
        // still not match.
        QVERIFY(!keys.matches(1, FoldedKeys::Query(u"b\u0001c"_s)));
    }

    // The pairs mix rows within Latin-1 and beyond it on either side, as a comparison may meet two
    // different character widths.
    void comparesFieldsAsCompareTurkish_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::newRow("folded equal") << u"Çorum"_s << u"corum"_s;
        QTest::newRow("prefix first") << u"Öz"_s << u"Özgür"_s;
        QTest::newRow("latin-1 above ascii") << u"Âdem"_s << u"Zeki"_s;
        QTest::newRow("wide and narrow") << u"Ωmega"_s << u"ÿ"_s;
        QTest::newRow("narrow and wide") << u"ÿ"_s << u"Ωmega"_s;
        QTest::newRow("both wide") << u"Ωb"_s << u"Ωa"_s;
        QTest::newRow("empty") << QString() << u"a"_s;
    }
    void comparesFieldsAsCompareTurkish()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        FoldedKeys keys(2);
        // The compared texts sit in field 1 behind differing first fields, so reading the wrong
        // field could change the sign.
        keys.append({ u"x"_s, a });
        keys.append({ u"y"_s, b });
        // Only the sign counts: the two functions may return different magnitudes for the same
        // order.
        const auto sign = [](int v) { return (v > 0) - (v < 0); };
        QCOMPARE(sign(keys.compareField(0, 1, 1)), sign(compareTurkish(a, b)));
        QCOMPARE(sign(keys.compareField(1, 0, 1)), sign(compareTurkish(b, a)));
    }

    // Replacing rows many times over (the buffers are compacted on the way) leaves every row
    // reading what it was last given.
    void replacedRowsReadBackAfterCompaction()
    {
        FoldedKeys keys(2);
        QList<QStringList> expected;
        for (int i = 0; i < 300; ++i) {
            keys.append({ u"Müşteri %1"_s.arg(i), u"K%1"_s.arg(i) });
            expected.append({ u"musteri %1"_s.arg(i), u"k%1"_s.arg(i) });
        }
        for (int round = 0; round < 40; ++round) {
            // A round rewrites every third row, starting at 0, 1 or 2 in turn, so over 40 rounds
            // each row is replaced 13 or 14 times.
            for (int i = round % 3; i < 300; i += 3) {
                // Makes rows change width on the way: row 3 gets the narrow name Ş3 in round 0 and
                // the wide name Ω12003 in round 12.
                const bool wide = (i + round) % 5 == 0;
                const QString name = (wide ? u"Ω"_s : u"Ş"_s) + QString::number(round * 1000 + i);
                keys.replace(i, { name, u"K%1"_s.arg(round) });
                expected[i] = QStringList { normalizeSearchText(name), u"k%1"_s.arg(round) };
            }
        }
        for (int i = 0; i < 300; ++i) {
            QCOMPARE(keys.field(i, 0), expected[i][0]);
            QCOMPARE(keys.field(i, 1), expected[i][1]);
            // A replaced row must also be found by its new text, not just read back correctly.
            QVERIFY(keys.matches(i, FoldedKeys::Query(expected[i][0])));
        }
    }
};

QTEST_GUILESS_MAIN(TestFoldedKeys)
#include "tst_folded_keys.moc"
