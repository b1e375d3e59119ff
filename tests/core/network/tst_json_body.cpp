/*
 * Checks how the bytes of an answer become a JSON value: first the strict UTF-8 test on its own,
 * then the decoder that gives a JsonAnswer. An empty body is an answer without a value, one
 * complete value is returned, and everything else must throw FormatFailure.
 */
#include "core/network/json_body.h"
#include "core/utils/failures.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;

class TestJsonBody : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void utf8IsCheckedStrictly_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::newRow("ascii, longer than a word")
            << QByteArray("{\"ad\":\"Anka Servis\"}") << true;
        QTest::newRow("two, three and four bytes")
            << QByteArray("\xc3\xa7\xe2\x82\xac\xf0\x9f\x98\x80") << true;
        // The last code point there is, U+10FFFF. The row "beyond U+10FFFF" holds the next one, so
        // the two pin the upper limit from both sides.
        QTest::newRow("highest scalar") << QByteArray("\xf4\x8f\xbf\xbf") << true;
        QTest::newRow("lone continuation") << QByteArray("abc\x80") << false;
        // An overlong form spells a character with more bytes than it needs. This row and the next
        // two all carry the value 2f, a slash, which has to be the single byte 2f.
        QTest::newRow("overlong two bytes") << QByteArray("\xc0\xaf") << false;
        QTest::newRow("overlong three bytes") << QByteArray("\xe0\x80\xaf") << false;
        QTest::newRow("overlong four bytes") << QByteArray("\xf0\x80\x80\xaf") << false;
        // These bytes would be U+D800, half of a UTF-16 pair, which UTF-8 does not allow.
        QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << false;
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << false;
        QTest::newRow("F5 lead") << QByteArray("\xf5\x80\x80\x80") << false;
        // Eight ASCII bytes fill one 64-bit word, then a three-byte sequence ends after two. The
        // check must notice the end of the data instead of reading on for the third byte.
        QTest::newRow("cut short at the end") << QByteArray("12345678\xe2\x82") << false;
        QTest::newRow("bad third byte") << QByteArray("\xe2\x82(") << false;
        QTest::newRow("NUL is a character") << QByteArray("a\0b", 3) << true;
    }
    void utf8IsCheckedStrictly()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        // An ASCII prefix cannot change the verdict. Its length of 21 is no multiple of 8, so the
        // sequence starts in the middle of a word.
        QCOMPARE(isStrictUtf8(bytes), valid);
        // The same sequence behind a long ASCII run, so the word-wise skip is passed through.
        QCOMPARE(isStrictUtf8(QByteArray(21, 'x') + bytes), valid);
    }

    void decodesOneValueFromTheBytes_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QJsonValue>("expected");
        QTest::newRow("object") << QByteArray(" {\"a\":[1,\"ş\"]}\n")
                                << QJsonValue(QJsonObject { { u"a"_s, QJsonArray { 1, u"ş"_s } } });
        // The empty braces make a default QJsonValue, which is null.
        QTest::newRow("list") << QByteArray("[true,null]") << QJsonValue(QJsonArray { true, {} });
        QTest::newRow("text") << QByteArray("\"Çağrı\"") << QJsonValue(u"Çağrı"_s);
        QTest::newRow("number") << QByteArray("\t-1.5e2 ") << QJsonValue(-150.0);
        QTest::newRow("null") << QByteArray("null") << QJsonValue(QJsonValue::Null);
        QTest::newRow("byte order mark")
            << QByteArray("\xef\xbb\xbf[1]") << QJsonValue(QJsonArray { 1 });
    }
    void decodesOneValueFromTheBytes()
    {
        QFETCH(QByteArray, body);
        QFETCH(QJsonValue, expected);
        const JsonAnswer value = decodeJsonBody(body);
        QVERIFY(value.has_value());
        QCOMPARE(*value, expected);
    }

    void emptyBodyIsNoValue()
    {
        QVERIFY(!decodeJsonBody(QByteArray()).has_value());
        // The byte order mark is taken off first, so a body of nothing else counts as empty.
        QVERIFY(!decodeJsonBody(QByteArray("\xef\xbb\xbf")).has_value());
    }

    void refusesAnythingButOneValue_data()
    {
        QTest::addColumn<QByteArray>("body");
        // Blanks are not the same as nothing: an empty body is no value, but this one must be
        // refused.
        QTest::newRow("blank") << QByteArray(" \r\n");
        QTest::newRow("two scalars") << QByteArray("1 2");
        QTest::newRow("two lists") << QByteArray("[1] [2]");
        // A parser that put brackets around a scalar would see [1],[2] here, and [1,2] in the next
        // row. Neither may pass as one value.
        QTest::newRow("scalar closing the wrapper") << QByteArray("1],[2");
        QTest::newRow("scalar with a comma") << QByteArray("1,2");
        QTest::newRow("trailing comma") << QByteArray("1,");
        QTest::newRow("object then garbage") << QByteArray("{}x");
        QTest::newRow("cut short") << QByteArray("{\"a\":");
        QTest::newRow("invalid UTF-8 in a text") << QByteArray("[\"\xff\"]");
        QTest::newRow("invalid UTF-8 scalar") << QByteArray("\"\xc3(\"");
    }
    void refusesAnythingButOneValue()
    {
        QFETCH(QByteArray, body);
        QVERIFY_THROWS_EXCEPTION(FormatFailure, decodeJsonBody(body));
    }
};

QTEST_GUILESS_MAIN(TestJsonBody)
#include "tst_json_body.moc"
