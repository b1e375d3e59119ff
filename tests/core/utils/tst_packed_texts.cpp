/*
 * Checks that a packed list of strings gives back exactly what was put in, and that comparing in
 * packed form agrees with QString. Lists are built from a few texts, read by index, compared at
 * one index, or turned into a new list by replaced. Many inputs are chosen for where UTF-8 and
 * UTF-16 part ways, such as surrogates without a partner and characters outside the basic plane.
 */
#include "core/utils/packed_texts.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;

class TestPackedTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyTextReadsBackExactly_data()
    {
        QTest::addColumn<QStringList>("texts");
        const QString lone = u"ad"_s + QChar(0xD800) + u"x"_s;
        // A reader that stops at NUL would give back only the a.
        const QString nul = u"a"_s + QChar(0) + u"b"_s;
        QTest::newRow("empty and plain") << QStringList { QString(), u"MUS-0001"_s, QString() };
        QTest::newRow("Turkish letters") << QStringList { u"Şule Çağrı İŞ ığüöç"_s, u"Ümit"_s };
        QTest::newRow("outside the basic plane") << QStringList { u"kamera 📷 hazır"_s };
        // A lone surrogate is not UTF-8; it must not turn into U+FFFD, which would be another id.
        QTest::newRow("lone surrogate") << QStringList { lone, u"son"_s, lone };
        // A low half opens the first text and a high half closes the second, so a decoder looking
        // for the partner meets the end of the text.
        QTest::newRow("surrogates out of order")
            << QStringList { QChar(0xDC00) + u"a"_s, u"b"_s + QChar(0xD83D) };
        QTest::newRow("embedded NUL") << QStringList { nul, nul };
        // Lengths across the one-, two- and three-byte length words.
        QTest::newRow("long texts") << QStringList { QString(127, u'a'), QString(128, u'ş'),
            QString(9000, u'b'), QString(70000, u'c'), u"sonra"_s };
    }

    void everyTextReadsBackExactly()
    {
        QFETCH(QStringList, texts);
        PackedTexts packed;
        // A braced list has its length fixed in the source, so each row length needs its own case.
        // A new row of four texts would fail in the default branch until a case is added.
        switch (texts.size()) {
        case 1:
            packed = PackedTexts { texts[0] };
            break;
        case 2:
            packed = PackedTexts { texts[0], texts[1] };
            break;
        case 3:
            packed = PackedTexts { texts[0], texts[1], texts[2] };
            break;
        case 5:
            packed = PackedTexts { texts[0], texts[1], texts[2], texts[3], texts[4] };
            break;
        default:
            QFAIL("no row of this length");
        }
        for (int i = 0; i < texts.size(); ++i) {
            QCOMPARE(packed.text(i), texts[i]);
            QCOMPARE(packed.text(i).size(), texts[i].size());
        }
        // An index just past the end or below zero gives a null string and no failure.
        QVERIFY(packed.text(int(texts.size())).isNull());
        QVERIFY(packed.text(-1).isNull());
    }

    // Sorting compares packed texts directly; the order must be QString's, surrogates included.
    void compareAgreesWithQString_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::newRow("equal") << u"SEN-000123"_s << u"SEN-000123"_s;
        QTest::newRow("ascii") << u"SEN-000123"_s << u"SEN-000124"_s;
        QTest::newRow("prefix") << u"SEN-0001"_s << u"SEN-00012"_s;
        QTest::newRow("empty") << QString() << u"a"_s;
        // The first letters decide: Ş is U+015E and S is U+0053, so Şa comes after Sz although a
        // is before z.
        QTest::newRow("ascii against a letter") << u"Şa"_s << u"Sz"_s;
        // By code unit ğ (U+011F) comes after y (U+0079), the reverse of the alphabet.
        QTest::newRow("two letters") << u"Çağ"_s << u"Çay"_s;
        QTest::newRow("letter against ascii inside") << u"aış"_s << u"aıs"_s;
        // U+FFFD is one code unit above every surrogate: UTF-16 and code-point order differ.
        QTest::newRow("beyond the basic plane") << u"x�"_s << u"x📷"_s;
        QTest::newRow("lone surrogate") << (u"a"_s + QChar(0xDC00)) << u"a�"_s;
    }

    void compareAgreesWithQString()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        // The compared texts sit at index 1, behind first texts of different packed size: önce
        // takes 5 bytes in UTF-8 and başka 6. Each list therefore has to find its own start.
        const PackedTexts x { u"önce"_s, a };
        const PackedTexts y { u"başka"_s, b };
        const auto sign = [](int value) { return (value > 0) - (value < 0); };
        QCOMPARE(sign(PackedTexts::compare(x, y, 1)), sign(a.compare(b)));
        QCOMPARE(sign(PackedTexts::compare(y, x, 1)), sign(b.compare(a)));
        QCOMPARE(x.equals(1, b), a == b);
        QCOMPARE(y.equals(1, a), a == b);
        // Each list must also recognise its own text, so an equals that refused everything would
        // fail here.
        QVERIFY(x.equals(1, a));
        QVERIFY(y.equals(1, b));
    }

    // An edit re-encodes only the texts it names and copies the others byte for byte.
    void replacedKeepsTheOtherTextsExactly()
    {
        const QString lone = u"ad"_s + QChar(0xD800);
        const PackedTexts original { u"id-1"_s, lone, u"Şule"_s, QString() };
        // The pairs hold views, so lone has to outlive them; the literals last for the whole run.
        const std::pair<int, QStringView> edits[] = { { 1, u"Çağrı 📷" }, { 3, lone } };
        const PackedTexts edited = original.replaced(edits);
        QCOMPARE(edited, (PackedTexts { u"id-1"_s, u"Çağrı 📷"_s, u"Şule"_s, lone }));
        // The edit gave a new list, and the original still holds its old text.
        QCOMPARE(original.text(1), lone);
        QCOMPARE(original.replaced({}), original);
        // Index 5 lies past the four texts, so the result grows to reach it, and the skipped index
        // 4 reads back as null.
        const std::pair<int, QStringView> beyond[] = { { 5, u"son" } };
        QCOMPARE(original.replaced(beyond).text(5), u"son"_s);
        QVERIFY(original.replaced(beyond).text(4).isNull());
    }

    void equalTextsPackEqually()
    {
        // In UTF-8 Ada takes 3 bytes and Yılmaz 7, as ı needs two.
        const PackedTexts a { u"Ada"_s, QString(), u"Yılmaz"_s };
        // A null and an empty string pack alike, so the two lists are equal although one was given
        // QString().
        QCOMPARE(a, (PackedTexts { u"Ada"_s, u""_s, u"Yılmaz"_s }));
        // Both lists below join to the same letters, AdaYılmaz, and differ only in where the texts
        // are split, so the lengths have to count in equality.
        QVERIFY(!(a == PackedTexts { u"Ada"_s, u"Yılmaz"_s, QString() }));
        QVERIFY(!(a == PackedTexts { u"Ad"_s, u"a"_s, u"Yılmaz"_s }));
        // A short list stays small: three length bytes and the UTF-8 text.
        QCOMPARE(a.bytes(), 3 + 3 + 7);
    }
};

QTEST_GUILESS_MAIN(TestPackedTexts)
#include "tst_packed_texts.moc"
