/*
 * Runs HttpConnection against the development server over TLS and follows a connection through its
 * life: used twice, lost when the server closes it, and aborted in the middle of an exchange. The
 * tests script the server's answers first, then run exchangeOver(), and afterwards ask the
 * connection whether it can still be used.
 */
#include "core/network/http_connection.h"
#include "support/coro_test.h"
#include "support/test_server.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace tavrino;
using devserver::Chunk;
using devserver::DevResponse;
using devserver::Script;

namespace {

const HttpConnection::Limits kLimits { 2000ms, 2000ms, 2000ms, 2000ms };

// Keeps the order an exchange needs: start, wait for the end, then take the outcome. The
// connection is only pointed to, so it must outlive the task.
QCoro::Task<HttpConnection::Outcome> exchangeOver(HttpConnection *connection, QByteArray path)
{
    connection->start("GET /api/v1/" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", kLimits);
    co_await connection->finished();
    co_return connection->takeOutcome();
}

} // namespace

class TestHttpConnection : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::TestServer> m_server;

    // Inside this class the name hides QObject::connect.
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
        closing.chunks = QList<Chunk> { { QByteArray("{}"), 0, true } };
        m_server->server->script(closing);
        auto connection = connect();
        // Set up before the first exchange, so that a close right behind the answer is counted
        // too.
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
        QTRY_COMPARE_WITH_TIMEOUT(lost.count(), 1, 5000);
        QVERIFY(!connection->isFit());
        const auto &log = m_server->server->log();
        QCOMPARE(log.size(), 2);
        // The same connection in both log entries proves that the second request did not open a
        // new one.
        QCOMPARE(log[1].connection, log[0].connection);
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
        // The pointers are passed as parameters because those are copied into the coroutine.
        // Captures would live in the lambda, which is gone after this statement while the task
        // still waits.
        auto task = [](HttpConnection *c, bool *done) -> QCoro::Task<void> {
            auto running = exchangeOver(c, "auth/me");
            const HttpConnection::Outcome outcome = co_await std::move(running);
            *done = outcome.failure != nullptr;
        }(connection.get(), &done);
        // Aborting only once the server holds the request makes sure that the exchange is really
        // waiting for its answer.
        QTRY_COMPARE_WITH_TIMEOUT(m_server->server->heldCount(), 1, 5000);
        connection->abortExchange();
        // Checked without turning the event loop: abortExchange() must have resumed the waiting
        // task, with a failure in its outcome, before it returns.
        QVERIFY(done);
        QVERIFY(!connection->isFit());
    }
};

QTEST_GUILESS_MAIN(TestHttpConnection)
#include "tst_http_connection.moc"
