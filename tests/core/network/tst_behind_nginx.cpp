/*
 * Sends numbered POSTs one after another through a locally started nginx to the test server, then
 * checks both ends: the failures the client met and the requests the server received. The number
 * in each body ties the two together. The test server comes first, because its port goes into the
 * nginx configuration, and nginx must take connections before the first write. The writes run as a
 * coroutine on the test's event loop and report through an Outcomes that the test polls.
 */
#include "core/network/https_transport.h"
#include "core/utils/failures.h"
#include "support/coro_test.h"
#include "support/test_server.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <coroutine>

using namespace Qt::StringLiterals;
using namespace tavrino;
using devserver::DevResponse;
using devserver::Script;

namespace {

// nginx drops a connection idle this long; the client is made to pause for about as long, so
// that its writes meet nginx closing the connection they would otherwise reuse.
constexpr int kKeepAliveMs = 1000;
// At about a second of pause each, the writes take some 40 s, well inside the 120 s the test
// waits.
constexpr int kWrites = 40;

// Pauses spread evenly over kKeepAliveMs ± 50 ms.
int pauseBefore(int write)
{
    // Write 0 waits 950 ms, write 1 waits 987, write 2 waits 1024 and write 3, wrapped by the
    // modulus, 960. As 37 and 101 share no factor, the 40 pauses all differ.
    return kKeepAliveMs - 50 + (write * 37) % 101;
}

quint16 freePort()
{
    // Listening without a port number lets the system choose one. The probe closes on return,
    // which leaves the port for nginx to bind; 0 means that listening failed.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        return 0;
    return probe.serverPort();
}

// Logs, pid and temporary files all go below dir. With daemon and master process off, nginx is the
// one process that QProcess started, so terminate() reaches it. proxy_next_upstream off keeps
// nginx from passing a failed request on again.
QString nginxConfig(const QString &dir, quint16 port, quint16 upstream)
{
    const QString certificates = testing::certificateDir();
    QString text = uR"(daemon off;
master_process off;
worker_processes 1;
pid @DIR@/nginx.pid;
error_log @DIR@/error.log warn;
events { worker_connections 64; }
http {
    access_log @DIR@/access.log;
    client_body_temp_path @DIR@/body;
    proxy_temp_path @DIR@/proxy;
    fastcgi_temp_path @DIR@/fastcgi;
    uwsgi_temp_path @DIR@/uwsgi;
    scgi_temp_path @DIR@/scgi;
    keepalive_timeout @KEEP@ms;
    server {
        listen 127.0.0.1:@PORT@ ssl;
        ssl_certificate @CERTS@/server.pem;
        ssl_certificate_key @CERTS@/server.key;
        location / {
            proxy_pass https://127.0.0.1:@UPSTREAM@;
            proxy_ssl_trusted_certificate @CERTS@/ca.pem;
            proxy_ssl_verify on;
            proxy_ssl_name localhost;
            proxy_next_upstream off;
        }
    }
}
)"_s;
    text.replace(u"@DIR@"_s, dir);
    text.replace(u"@CERTS@"_s, certificates);
    // The same constant feeds pauseBefore(), so the timeout and the pauses move together.
    text.replace(u"@KEEP@"_s, QString::number(kKeepAliveMs));
    text.replace(u"@PORT@"_s, QString::number(port));
    text.replace(u"@UPSTREAM@"_s, QString::number(upstream));
    return text;
}

// A pause of exactly this many milliseconds, not one a coarse timer rounds.
struct PreciseSleep {
    int ms;
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> waiting) const
    {
        QTimer::singleShot(ms, Qt::PreciseTimer, [waiting] { waiting.resume(); });
    }
    void await_resume() const { }
};

// done counts writes that ended in a Failure too, so the test's wait ends whether or not they
// succeeded.
struct Outcomes {
    QStringList failures;
    int done = 0;
};

// Sequential writes with a pause before each; every failure is kept with its number.
QCoro::Task<void> writeInTurn(HttpsTransport *transport, Outcomes *outcomes)
{
    for (int i = 0; i < kWrites; ++i) {
        // The pause begins after the former answer, so the connection has been idle for about this
        // long when the next write goes out.
        co_await PreciseSleep { pauseBefore(i) };
        const QString path = u"companies/c1/notes"_s;
        CallOptions options { .authPath = false, .body = QJsonObject { { u"n"_s, i } } };
        try {
            auto writing = transport->call(u"POST"_s, path, std::move(options));
            co_await std::move(writing);
        } catch (const Failure &failure) {
            outcomes->failures.append(u"%1: %2"_s.arg(i).arg(failure.text()));
        }
        ++outcomes->done;
    }
}

} // namespace

// Writes through a real nginx that closes idle connections quickly: none may fail because the
// connection it went on was being closed, and none may reach the server twice.
class TestBehindNginx : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writesMeetTheProxysIdleCloseUnharmed()
    {
        const QString nginx = QStandardPaths::findExecutable(
            u"nginx"_s, { u"/usr/sbin"_s, u"/usr/bin"_s, u"/usr/local/sbin"_s });
        if (nginx.isEmpty())
            QSKIP("nginx is not installed (scripts/setup installs it)");

        testing::TestServer upstream;
        upstream.server->script(Script { .method = "POST",
            .path = u"companies/:c/notes"_s,
            .response = DevResponse::json(QJsonObject { { u"ok"_s, true } }) });

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const quint16 port = freePort();
        QVERIFY(port != 0);
        QFile config(dir.filePath(u"nginx.conf"_s));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(nginxConfig(dir.path(), port, upstream.server->port()).toUtf8());
        // Closed so that the whole text is written out before nginx reads it.
        config.close();

        QProcess proxy;
        proxy.setProcessChannelMode(QProcess::MergedChannels);
        proxy.start(nginx,
            { u"-p"_s, dir.path(), u"-e"_s, dir.filePath(u"error.log"_s), u"-c"_s,
                config.fileName() });
        QVERIFY2(proxy.waitForStarted(5000), qPrintable(proxy.errorString()));
        // Declared after proxy, so it runs before the destructor of proxy, also when a failed
        // check returns early.
        auto stop = qScopeGuard([&proxy] {
            proxy.terminate();
            if (!proxy.waitForFinished(5000))
                proxy.kill();
            proxy.waitForFinished(5000);
        });
        // Ready once it takes connections.
        QTRY_VERIFY_WITH_TIMEOUT(
            [port] {
                // A started process need not be listening yet, so each try connects with a new
                // socket.
                QTcpSocket probe;
                probe.connectToHost(QHostAddress::LocalHost, port);
                return probe.waitForConnected(200);
            }(),
            10000);

        TransportSettings settings
            = testing::trustedSettings(u"https://127.0.0.1:%1/api/v1"_s.arg(port));
        HttpsTransport transport(settings);
        Outcomes outcomes;
        auto running = writeInTurn(&transport, &outcomes);
        QTRY_COMPARE_WITH_TIMEOUT(outcomes.done, kWrites, 120000);

        QFile errors(dir.filePath(u"error.log"_s));
        const QByteArray errorLog
            = errors.open(QIODevice::ReadOnly) ? errors.readAll() : QByteArray();
        QVERIFY2(outcomes.failures.isEmpty(),
            qPrintable(QString::fromUtf8(errorLog.right(1500)) + u"\n"_s
                + outcomes.failures.join(u"\n"_s)));
        // Counted where the writes end up: each exactly once.
        QList<int> seen(kWrites, 0);
        for (const auto &request : upstream.server->requests("POST", u"companies/:c/notes"_s)) {
            // A missing number becomes -1 and fails the range check, which must come before the
            // index is used.
            const int n = request.json().value(u"n"_s).toInt(-1);
            QVERIFY(n >= 0 && n < kWrites);
            ++seen[n];
        }
        // A lost write shows as 0 and a doubled one as 2.
        QCOMPARE(seen, QList<int>(kWrites, 1));
    }
};

QTEST_GUILESS_MAIN(TestBehindNginx)
#include "tst_behind_nginx.moc"
