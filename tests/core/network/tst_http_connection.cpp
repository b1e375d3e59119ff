/*
 * Drives single HttpConnection objects against a TLS server on the local machine and checks what
 * an exchange leaves behind: status, body, failure, and whether the connection can carry another
 * request. A test first gives the server scripts that fix its answers, then sends hand-written GET
 * requests through exchangeOver(), which waits for the end and hands back the outcome. The server
 * is built anew for every test and data row, so its log and connection numbers can be compared
 * exactly. Where the peer must stay mute before TLS, a bare QTcpServer takes its place.
 */
#include "core/network/http_connection.h"
#include "support/coro_test.h"
#include "support/test_server.h"

#include "core/utils/failures.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace tavrino;
using devserver::Chunk;
using devserver::DevResponse;
using devserver::Script;

namespace {

// Wide enough that a test which shortens one limit to 150 or 400 ms sees that one run out first.
const HttpConnection::Limits kLimits { 2000ms, 2000ms, 2000ms, 2000ms };

// Path and limits are taken by value, so they live in the coroutine's frame across the wait; the
// connection is only pointed to and has to outlive the task.
QCoro::Task<HttpConnection::Outcome> exchangeOver(
    HttpConnection *connection, QByteArray path, HttpConnection::Limits limits = kLimits)
{
    connection->start("GET /api/v1/" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", limits);
    co_await connection->finished();
    co_return connection->takeOutcome();
}

QString failureText(const HttpConnection::Outcome &outcome)
{
    // The qualifier is needed: inside this function the plain name finds the local overload, which
    // takes an Outcome and not an exception pointer. A success gives an empty text.
    return outcome.failure ? tavrino::failureText(outcome.failure) : QString();
}

} // namespace

class TestHttpConnection : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::TestServer> m_server;

    // Hides QObject::connect() within this class, so a signal connection made here would have to
    // name QObject explicitly.
    std::unique_ptr<HttpConnection> connect()
    {
        return std::make_unique<HttpConnection>(
            u"127.0.0.1"_s, m_server->server->port(), m_server->settings().tlsConfiguration());
    }

private Q_SLOTS:
    void init() { m_server = std::make_unique<testing::TestServer>(); }
    void cleanup() { m_server.reset(); }

    void keptAliveUntilTheServerCloses()
    {
        m_server->server->script(Script {
            .method = "GET", .path = u"auth/me"_s, .response = DevResponse::json(QJsonObject {}) });
        Script closing { .method = "GET",
            .path = u"auth/last"_s,
            .response = DevResponse::bytes({}, "application/json") };
        // The body comes from this one piece, sent without delay, after which the server closes.
        closing.chunks = QList<Chunk> { { QByteArray("{}"), 0, true } };
        m_server->server->script(closing);
        auto connection = connect();
        QSignalSpy lost(connection.get(), &HttpConnection::lost);

        const HttpConnection::Outcome first
            = testing::runTask(exchangeOver(connection.get(), "auth/me"));
        QCOMPARE(first.status, 200);
        QVERIFY(connection->isReusable());
        QVERIFY(connection->isFit());

        // The server answers in full and then closes: the idle connection is given up, so that no
        // later request is written into it.
        const HttpConnection::Outcome last
            = testing::runTask(exchangeOver(connection.get(), "auth/last"));
        QCOMPARE(last.body, QByteArray("{}"));
        // The close can arrive after the body, so the signal is awaited in the event loop instead
        // of being expected at once.
        QTRY_COMPARE_WITH_TIMEOUT(lost.count(), 1, 5000);
        QVERIFY(!connection->isFit());
        const auto &log = m_server->server->log();
        QCOMPARE(log.size(), 2);
        QCOMPARE(log[1].connection, log[0].connection);
    }

    void limitsNeverFireEarly_data()
    {
        QTest::addColumn<QString>("wait"); // which limit runs out
        QTest::addColumn<QString>("expected"); // the start of the failure text
        // A connect wait that runs out is reported as a failed connection, unlike the other three,
        // which are time-outs.
        QTest::newRow("connect") << u"connect"_s << u"SocketException: "_s;
        QTest::newRow("head") << u"head"_s << u"TimeoutException: Yanıt başlığı"_s;
        QTest::newRow("body") << u"body"_s << u"TimeoutException: Yanıt gövdesi"_s;
        QTest::newRow("whole download") << u"total"_s << u"TimeoutException: Yanıt tamamlanmadı"_s;
    }
    void limitsNeverFireEarly()
    {
        // Each limit is measured against the wall clock a few times over: a timer that may fire a
        // few per cent early shows itself in one round or another.
        QFETCH(QString, wait);
        QFETCH(QString, expected);
        constexpr std::chrono::milliseconds limit { 400 };
        HttpConnection::Limits limits = kLimits;
        QTcpServer silent; // takes the connection and never speaks TLS
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        quint16 port = m_server->server->port();
        if (wait == u"connect"_s) {
            limits.connect = limit;
            port = silent.serverPort();
        } else if (wait == u"head"_s) {
            limits.head = limit;
            m_server->server->script(Script { .method = "GET",
                .path = u"auth/me"_s,
                .response = DevResponse::json(QJsonObject {}),
                .hold = true });
        } else {
            Script slow { .method = "GET",
                .path = u"auth/me"_s,
                .response = DevResponse::bytes(QByteArray(64, 'x'), "image/png") };
            slow.chunks = QList<Chunk> {};
            // For the body wait one piece of 4 bytes arrives and the other 60 stay out. For the
            // whole download 16 pieces, 40 ms apart, are needed to fill 64 bytes: about 640 ms,
            // well beyond the 400 ms limit.
            for (int i = 0; i < (wait == u"body"_s ? 1 : 24); ++i)
                slow.chunks->append({ QByteArray(4, 'x'), 40 });
            m_server->server->script(slow);
            if (wait == u"body"_s) {
                limits.body = limit;
            } else {
                limits.bodyPerPiece = true;
                limits.total = limit;
            }
        }
        m_server->server->script(Script { .method = "GET",
            .path = u"auth/warm"_s,
            .response = DevResponse::json(QJsonObject {}) });
        for (int round = 0; round < 3; ++round) {
            HttpConnection connection(
                u"127.0.0.1"_s, port, m_server->settings().tlsConfiguration());
            // An open connection first, so that the measured wait starts when the exchange does.
            if (wait != u"connect"_s)
                QCOMPARE(testing::runTask(exchangeOver(&connection, "auth/warm")).status, 200);
            QElapsedTimer clock;
            clock.start();
            const HttpConnection::Outcome outcome
                = testing::runTask(exchangeOver(&connection, "auth/me", limits));
            const qint64 elapsed = clock.elapsed();
            const QString text = failureText(outcome);
            QVERIFY2(text.startsWith(expected), qPrintable(text));
            // Only a lower bound is checked, so a slow machine cannot fail this line.
            QVERIFY2(elapsed >= limit.count(),
                qPrintable(u"ran out after %1 ms of %2"_s.arg(elapsed).arg(limit.count())));
            m_server->server->releaseHeld();
        }
    }

    void sendingStateOfATimeout()
    {
        // A wait that runs out before anything was written is known not to have reached the
        // server; one that runs out after may have.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        HttpConnection::Limits limits = kLimits;
        // The TLS handshake gets no reply, so the opening wait ends before the request can be
        // written.
        limits.open = std::chrono::milliseconds(150);
        HttpConnection unopened(
            u"127.0.0.1"_s, silent.serverPort(), m_server->settings().tlsConfiguration());
        const HttpConnection::Outcome early
            = testing::runTask(exchangeOver(&unopened, "auth/me", limits));
        // Rethrowing a null exception pointer is undefined, so the failure is checked first.
        QVERIFY(early.failure);
        try {
            std::rethrow_exception(early.failure);
        } catch (const TimeoutFailure &timeout) {
            QVERIFY(!timeout.mayHaveReachedServer());
        }

        m_server->server->script(Script { .method = "GET",
            .path = u"auth/me"_s,
            .response = DevResponse::json(QJsonObject {}),
            .hold = true });
        // Without the reset the 150 ms opening limit would also apply to the second connection and
        // could end it before the request is sent.
        limits = kLimits;
        limits.head = std::chrono::milliseconds(150);
        HttpConnection sent(
            u"127.0.0.1"_s, m_server->server->port(), m_server->settings().tlsConfiguration());
        const HttpConnection::Outcome late
            = testing::runTask(exchangeOver(&sent, "auth/me", limits));
        QVERIFY(late.failure);
        try {
            std::rethrow_exception(late.failure);
        } catch (const TimeoutFailure &timeout) {
            QVERIFY(timeout.mayHaveReachedServer());
        }
    }

    void abortingEndsTheExchangeAtOnce()
    {
        Script held { .method = "GET",
            .path = u"auth/me"_s,
            .response = DevResponse::json(QJsonObject {}),
            .hold = true };
        m_server->server->script(held);
        auto connection = connect();
        bool done = false;
        auto task = [](HttpConnection *c, bool *done) -> QCoro::Task<void> {
            auto running = exchangeOver(c, "auth/me");
            const HttpConnection::Outcome outcome = co_await std::move(running);
            *done = outcome.failure != nullptr;
        }(connection.get(), &done);
        // Once the server holds the request, the exchange is known to be waiting for its answer.
        QTRY_COMPARE_WITH_TIMEOUT(m_server->server->heldCount(), 1, 5000);
        connection->abortExchange();
        // No event loop runs between the abort and this line: abortExchange() itself has to resume
        // the waiting coroutine.
        QVERIFY(done);
        QVERIFY(!connection->isFit());
    }
};

// A QCoreApplication is enough for sockets and timers. The moc output is included because the
// Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestHttpConnection)
#include "tst_http_connection.moc"
