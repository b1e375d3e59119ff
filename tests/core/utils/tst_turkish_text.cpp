/*
 * Checks that search text folds to plain lower-case letters and that names compare and sort by
 * that folded form. Folding strips the marks of the Turkish letters but keeps other accents, white
 * space and punctuation. Comparison rows run in both directions, and a final sort applies the same
 * order to a whole list.
 */
#include "core/utils/turkish_text.h"

#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using tavrino::compareTurkish;
using tavrino::normalizeSearchText;

class TurkishTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void folds_data();
    void folds();
    void compares_data();
    void compares();
    void sortsAsComparator();
};

void TurkishTextTest::folds_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    QTest::newRow("dotted capital I") << u"İSTANBUL"_s << u"istanbul"_s;
    QTest::newRow("plain capital I") << u"Istanbul"_s << u"istanbul"_s;
    QTest::newRow("dotless small i") << u"ıstanbul"_s << u"istanbul"_s;
    QTest::newRow("all Turkish letters")
        << u"Işık Çağrı Özgür Şahin Ünlü"_s << u"isik cagri ozgur sahin unlu"_s;
    QTest::newRow("capitals of the Turkish letters") << u"ŞĞÜÖÇ"_s << u"sguoc"_s;
    // Unicode's full lower-casing turns U+0130 into i followed by U+0307; the extra dot must go,
    // or the word would not match a plain izmir.
    QTest::newRow("combining dot above after i") << u"i\u0307zmir"_s << u"izmir"_s;
    QTest::newRow("lone combining dots") << u"\u0307a\u0307\u0307"_s << u"a"_s;
    QTest::newRow("white space kept") << u"  Ali   Veli \t"_s << u"  ali   veli \t"_s;
    QTest::newRow("other accents kept") << u"Âdem Îmam Ûmit Élise"_s << u"âdem îmam ûmit élise"_s;
    QTest::newRow("digits and punctuation") << u"CAM-01 / Ön Kapı"_s << u"cam-01 / on kapi"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TurkishTextTest::folds()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(normalizeSearchText(input), expected);
}

void TurkishTextTest::compares_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("sign");

    // Zero means equal after folding, not identical text.
    QTest::newRow("Çorum equals Corum") << u"Çorum"_s << u"Corum"_s << 0;
    QTest::newRow("case folded away") << u"İZMİR"_s << u"izmir"_s << 0;
    QTest::newRow("Öz before Pa") << u"Öz"_s << u"Pa"_s << -1;
    QTest::newRow("Öz after Oy") << u"Öz"_s << u"Oy"_s << 1;
    // Folded, this is sahin against sb, so the second letters decide.
    QTest::newRow("Şahin between Sa and Sb") << u"Şahin"_s << u"Sb"_s << -1;
    QTest::newRow("prefix first") << u"Ali"_s << u"Alim"_s << -1;
    QTest::newRow("longer after prefix") << u"Alim"_s << u"Ali"_s << 1;
    QTest::newRow("leading blank first") << u" Zeynep"_s << u"Ahmet"_s << -1;
    // The circumflex survives folding, and U+00E2 is greater than z, U+007A.
    QTest::newRow("Âdem after ASCII z") << u"Âdem"_s << u"zeki"_s << 1;
    QTest::newRow("empty before text") << QString() << u"a"_s << -1;
    QTest::newRow("both empty") << QString() << QString() << 0;
}

void TurkishTextTest::compares()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, sign);
    const int result = compareTurkish(a, b);
    // Only the sign counts, not the size: a result of 7 gives 1 - 0 = 1, and -3 gives 0 - 1 = -1.
    QCOMPARE((result > 0) - (result < 0), sign);
    // Swapping the arguments must flip the sign, or a sort would have no consistent order.
    const int reverse = compareTurkish(b, a);
    QCOMPARE((reverse > 0) - (reverse < 0), -sign);
}

void TurkishTextTest::sortsAsComparator()
{
    QStringList names { u"Ünal"_s, u"çiçek"_s, u"Ayşe"_s, u"Ilgaz"_s, u"Ömer"_s, u"Âli"_s,
        u" Can"_s };
    // std::sort does not keep the order of equal elements, so no two names in the list may fold to
    // the same text.
    std::sort(names.begin(), names.end(), tavrino::turkishLess);
    const QStringList expected { u" Can"_s, u"Ayşe"_s, u"çiçek"_s, u"Ilgaz"_s, u"Ömer"_s, u"Ünal"_s,
        u"Âli"_s };
    QCOMPARE(names, expected);
}

QTEST_APPLESS_MAIN(TurkishTextTest)
#include "tst_turkish_text.moc"
