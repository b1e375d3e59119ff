/*
 * Feeds raw HTTP answers to HttpAnswerReader and checks what it reports: state, status, body,
 * headers and whether the connection can be used again. No socket is involved; finishAtClose()
 * plays the part of the peer closing. The tables for whole answers, folds and body limits run each
 * row twice, in one piece and byte by byte, because the result must not depend on how the bytes
 * happen to be split.
 */
#include "core/network/http_answer_reader.h"

#include <QtTest>

using namespace tavrino;
using State = HttpAnswerReader::State;

// Lets State be a column of a QtTest table, which stores its values by meta type.
Q_DECLARE_METATYPE(HttpAnswerReader::State)

namespace {

// Feeds the answer whole, or one byte at a time so that every line and chunk is split.
HttpAnswerReader read(const QByteArray &answer, bool byteByByte, bool closeAfter)
{
    HttpAnswerReader reader;
    if (byteByByte) {
        for (qsizetype i = 0; i < answer.size(); ++i)
            reader.feed(QByteArrayView(answer).sliced(i, 1));
    } else {
        reader.feed(answer);
    }
    // Without this call the reader is left as on a connection that is still open, so a row with
    // closeAfter false must reach its state from the bytes alone.
    if (closeAfter)
        reader.finishAtClose();
    return reader;
}

} // namespace

class TestHttpAnswerReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // For failed rows the status and body columns are not compared; readsAnswers() checks them
    // only when the state is Complete.
    void readsAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("closeAfter"); // the connection closes after these bytes
        QTest::addColumn<State>("state");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("reusable");

        const auto complete = State::Complete;
        const auto failed = State::Failed;
        QTest::newRow("length") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello")
                                << false << complete << 200 << QByteArray("hello") << true;
        QTest::newRow("bare line feeds, no reason")
            << QByteArray("HTTP/1.1 201\nContent-Length: 2\n\n{}") << false << complete << 201
            << QByteArray("{}") << true;
        // Chunk sizes are hexadecimal: 4 bytes "Wiki", then A, that is 10, bytes "pedia in c". The
        // extension after the semicolon is ignored, and the answer ends at the blank line after
        // the trailer, not at the 0 chunk.
        QTest::newRow("chunked with extension and trailer")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                          "4;x=y\r\nWiki\r\nA\r\npedia in c\r\n0\r\nExpires: never\r\n\r\n")
            << false << complete << 200 << QByteArray("Wikipedia in c") << true;
        // The 100 is passed over and its status replaced by 204, which has no body and so is
        // complete at the end of its head without a length.
        QTest::newRow("interim answer first")
            << QByteArray("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 204 No Content\r\n\r\n") << false
            << complete << 204 << QByteArray() << true;
        // Repeating the same length is accepted, while two different ones fail further down.
        QTest::newRow("same length twice")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 1\r\n\r\nx")
            << false << complete << 200 << QByteArray("x") << true;
        QTest::newRow("connection close")
            << QByteArray("HTTP/1.1 200 OK\r\nConnection: Close\r\nContent-Length: 1\r\n\r\nx")
            << false << complete << 200 << QByteArray("x") << false;
        // HTTP/1.0 closes after an answer unless told otherwise, so the connection is not kept
        // though the length is known.
        QTest::newRow("HTTP/1.0") << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 1\r\n\r\nx")
                                  << false << complete << 200 << QByteArray("x") << false;
        // The chunks decide and the length of 99 is ignored, giving the body "x"; the connection
        // is given up all the same.
        QTest::newRow("chunked beside a length")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 99\r\n"
                          "Transfer-Encoding: chunked\r\n\r\n1\r\nx\r\n0\r\n\r\n")
            << false << complete << 200 << QByteArray("x") << false;
        // The first answer is whole and stays usable, but bytes nobody asked for follow it, so the
        // connection must not carry another request.
        QTest::newRow("more than was asked")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nxHTTP/1.1 200 OK") << false
            << complete << 200 << QByteArray("x") << false;
        // With neither length nor chunks only the close marks the end, so here the close completes
        // the answer instead of breaking it.
        QTest::newRow("body until the close")
            << QByteArray("HTTP/1.1 200 OK\r\n\r\nall of it") << true << complete << 200
            << QByteArray("all of it") << false;

        // Three of nine bytes came. "[1]" is valid JSON by itself, so a caller could not tell that
        // it was cut; the reader has to fail.
        QTest::newRow("length cut short")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n[1]") << true << failed
            << 200 << QByteArray() << false;
        // The chunk itself is whole, but the closing 0 chunk never came.
        QTest::newRow("chunks cut short")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\n[1]\r\n")
            << true << failed << 200 << QByteArray() << false;
        QTest::newRow("closed before any answer")
            << QByteArray() << true << failed << 0 << QByteArray() << false;
        QTest::newRow("closed inside the head") << QByteArray("HTTP/1.1 200 OK\r\nContent-Le")
                                                << true << failed << 0 << QByteArray() << false;
        QTest::newRow("two different lengths")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 1, 2\r\n\r\nx") << false << failed
            << 200 << QByteArray() << false;
        QTest::newRow("negative length")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n") << false << failed << 200
            << QByteArray() << false;
        QTest::newRow("chunk size not hex")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n") << false
            << failed << 200 << QByteArray() << false;
        // Too big for a signed 64-bit size, so reading the digits must notice the overflow and not
        // wrap round to some other number.
        QTest::newRow("chunk size beyond reason")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                          "FFFFFFFFFFFFFFFFF\r\n")
            << false << failed << 200 << QByteArray() << false;
        // After the one announced byte a line end must follow, and "y" stands there instead.
        QTest::newRow("chunk longer than its size")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nxy\r\n")
            << false << failed << 200 << QByteArray() << false;
        QTest::newRow("blank before the colon")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length : 1\r\n\r\nx") << false << failed
            << 200 << QByteArray() << false;
        // The value on the continuation line belongs to the field above, so the length is 2 and
        // the body "ab".
        QTest::newRow("folded length")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length:\r\n \t2\r\n\r\nab") << false
            << complete << 200 << QByteArray("ab") << true;
        // Joined with a blank the value is "1 2", which is no number; it must not be read as 1, 2
        // or 12.
        QTest::newRow("fold into two lengths")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 1\r\n 2\r\n\r\nab") << false << failed
            << 200 << QByteArray() << false;
        QTest::newRow("fold with no field above")
            << QByteArray("HTTP/1.1 200 OK\r\n X-A: 1\r\nContent-Length: 0\r\n\r\n") << false
            << failed << 200 << QByteArray() << false;
        QTest::newRow("not HTTP") << QByteArray("SSH-2.0-OpenSSH\r\n\r\n") << false << failed << 0
                                  << QByteArray() << false;
        // Unlike the 100 above, a 101 is not passed over to wait for a further answer.
        QTest::newRow("protocol switch") << QByteArray("HTTP/1.1 101 Switching Protocols\r\n\r\n")
                                         << false << failed << 101 << QByteArray() << false;
    }
    void readsAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, closeAfter);
        QFETCH(State, state);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, reusable);
        for (const bool byteByByte : { false, true }) {
            HttpAnswerReader reader = read(answer, byteByByte, closeAfter);
            QCOMPARE(reader.state(), state);
            // A failure text is present exactly when the reader has failed.
            QCOMPARE(reader.failure().isEmpty(), state != State::Failed);
            if (state == State::Complete) {
                QCOMPARE(reader.status(), status);
                QCOMPARE(reader.body(), body);
            }
            QCOMPARE(reader.keepsConnection(), reusable);
        }
    }

    // Each field is 1012 bytes, so 100 of them make about 101 kB of head with no blank line to end
    // it. The reader has to give up somewhere below that; the exact limit is not checked.
    void headIsBounded()
    {
        HttpAnswerReader reader;
        reader.feed("HTTP/1.1 200 OK\r\n");
        const QByteArray field = "X-Filler: " + QByteArray(1000, 'a') + "\r\n";
        for (int i = 0; i < 100 && !reader.isFailed(); ++i)
            reader.feed(field);
        QVERIFY(reader.isFailed());
    }

    void foldsBecomeOneBlank_data()
    {
        QTest::addColumn<QByteArray>("fields");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("one fold") << QByteArray("X-A: a\r\n b\r\n") << QByteArray("a b");
        QTest::newRow("blanks and tabs around it")
            << QByteArray("X-A: a  \r\n\t \t b\r\n") << QByteArray("a b");
        QTest::newRow("several folds")
            << QByteArray("X-A: a\r\n b\n\tc\r\n") << QByteArray("a b c");
        // A continuation line of blanks alone adds nothing, not even a trailing blank.
        QTest::newRow("empty fold") << QByteArray("X-A: a\r\n \r\n") << QByteArray("a");
        QTest::newRow("fold of an empty value") << QByteArray("X-A:\r\n b\r\n") << QByteArray("b");
        // Two rules meet here: a fold joins with a blank, a repeated field with a comma and a
        // blank.
        QTest::newRow("folds keep fields apart")
            << QByteArray("X-A: a\r\n b\r\nX-A: c\r\n") << QByteArray("a b, c");
    }
    void foldsBecomeOneBlank()
    {
        QFETCH(QByteArray, fields);
        QFETCH(QByteArray, value);
        // The length comes after the folded fields, so the answer completes only if the reader
        // finds its way back to ordinary fields.
        const QByteArray answer = "HTTP/1.1 200 OK\r\n" + fields + "Content-Length: 0\r\n\r\n";
        for (const bool byteByByte : { false, true }) {
            HttpAnswerReader reader = read(answer, byteByByte, false);
            QVERIFY2(reader.isComplete(), qPrintable(reader.failure()));
            QCOMPARE(reader.header("x-a"), value);
        }
    }

    void bodyBeyondTheLimitIsRefused_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("refused");
        const QByteArray ten(10, 'x');
        QTest::newRow("length at the limit")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n" + ten) << false;
        // Only the head is sent: 11 is over the limit of 10, so the refusal must not wait for body
        // bytes.
        QTest::newRow("length beyond, refused before the body")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 11\r\n\r\n") << true;
        QTest::newRow("length of no real size")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 999999999999999999\r\n\r\n") << true;
        // 6 and 4 bytes add up to exactly 10, which is still allowed; the limit applies to the
        // sum, not to a single chunk.
        QTest::newRow("chunks at the limit")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                          "6\r\nxxxxxx\r\n4\r\nxxxx\r\n0\r\n\r\n")
            << false;
        // After 6 bytes a chunk of 16,777,215 is announced and 5 of its bytes follow, 11 in all.
        // The chunk never ends, so the refusal cannot wait for its end.
        QTest::newRow("chunks beyond, refused as they grow") << QByteArray(
            "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
            "6\r\nxxxxxx\r\nFFFFFF\r\nxxxxx") << true;
        QTest::newRow("until the close, beyond")
            << QByteArray("HTTP/1.1 200 OK\r\n\r\n" + ten + "x") << true;
    }
    void bodyBeyondTheLimitIsRefused()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, refused);
        for (const bool byteByByte : { false, true }) {
            HttpAnswerReader reader;
            // Set before the first byte, since a length in the head is already measured against
            // it.
            reader.setBodyLimit(10);
            if (byteByByte) {
                for (qsizetype i = 0; i < answer.size(); ++i)
                    reader.feed(QByteArrayView(answer).sliced(i, 1));
            } else {
                reader.feed(answer);
            }
            QCOMPARE(reader.isTooLarge(), refused);
            if (refused) {
                QVERIFY(reader.isFailed());
                QCOMPARE(reader.failure(),
                    QString::fromUtf8("Sunucunun yanıtı çok büyük (en çok 10 bayt)."));
                // Nothing of the part already received may be handed out.
                QVERIFY(reader.body().isEmpty());
            } else {
                // The rows within the limit are complete by now, so the close must leave their
                // body as it is.
                reader.finishAtClose();
                QCOMPARE(reader.body(), QByteArray(10, 'x'));
            }
        }
    }

    void keepAliveTimeoutIsRead_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<int>("seconds"); // -1 for none stated
        QTest::newRow("none") << QByteArray() << -1;
        QTest::newRow("timeout and max") << QByteArray("Keep-Alive: timeout=5, max=100") << 5;
        QTest::newRow("max first, spaced") << QByteArray("Keep-Alive: max=9, Timeout = 1") << 1;
        // A stated zero differs from no timeout: the optional holds 0 and is not empty.
        QTest::newRow("zero") << QByteArray("Keep-Alive: timeout=0") << 0;
        QTest::newRow("not a number") << QByteArray("Keep-Alive: timeout=soon") << -1;
        QTest::newRow("negative") << QByteArray("Keep-Alive: timeout=-3") << -1;
    }
    void keepAliveTimeoutIsRead()
    {
        QFETCH(QByteArray, field);
        QFETCH(int, seconds);
        HttpAnswerReader reader;
        // The row without a field adds no line at all; an empty line there would end the head
        // early.
        reader.feed(
            "HTTP/1.1 204 No Content\r\n" + (field.isEmpty() ? field : field + "\r\n") + "\r\n");
        QVERIFY(reader.isComplete());
        const std::optional<std::chrono::seconds> timeout = reader.keepAliveTimeout();
        // The -1 of the table stands for an empty optional, as also expected for "soon" and for
        // -3.
        QCOMPARE(timeout.has_value(), seconds >= 0);
        if (timeout)
            QCOMPARE(timeout->count(), seconds);
    }

    void headersJoinAndIgnoreCase()
    {
        HttpAnswerReader reader;
        reader.feed("HTTP/1.1 200 OK\r\nX-Id: a\r\nx-id: b\r\nContent-Length: 0\r\n\r\n");
        QVERIFY(reader.isComplete());
        // Values join in the order they arrived, whatever the case of the names, and a name that
        // never came gives an empty value.
        QCOMPARE(reader.header("X-ID"), QByteArray("a, b"));
        QVERIFY(reader.header("Missing").isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestHttpAnswerReader)
#include "tst_http_answer_reader.moc"
