/*
 * Makes calls through HttpsTransport and compares the answer or failure text, together with the
 * log that a scripted TLS server keeps of the requests. call() yields decoded JSON and puts auth/
 * before the path unless told otherwise, while callBytes() yields the raw body of a path taken as
 * it stands. Tests of waits and size limits copy the server's settings, change a few values and
 * build a transport from the copy. Connection numbers in the log show which requests shared a
 * connection. Scripts have to be registered before the call they answer.
 */
#include "core/network/https_transport.h"
#include "core/network/json_body.h"
#include "core/utils/api_path.h"
#include "core/utils/failures.h"
#include "support/coro_test.h"
#include "support/test_server.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTcpServer>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;
using devserver::Chunk;
using devserver::DevResponse;
using devserver::Script;

class TestHttpsTransport : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::TestServer> m_server;
    // The reference is good only between init() and cleanup(); each test and data row gets another
    // server.
    devserver::DevServer &server() { return *m_server->server; }

    // Settings come by value, so a test can alter its own copy and leave those of the server as
    // they were.
    std::unique_ptr<HttpsTransport> transport(TransportSettings settings)
    {
        return std::make_unique<HttpsTransport>(std::move(settings));
    }
    std::unique_ptr<HttpsTransport> transport() { return transport(m_server->settings()); }

    // Registers an answer that can be given repeatedly, since no count is set. The path is
    // relative to the API base, and a segment such as :c stands for whatever the request has
    // there: companies/:c/customers matches companies/c1/customers.
    void answer(const QByteArray &method, const QString &path, DevResponse response)
    {
        server().script(Script { .method = method, .path = path, .response = std::move(response) });
    }

private Q_SLOTS:
    void init() { m_server = std::make_unique<testing::TestServer>(); }
    void cleanup() { m_server.reset(); }

    void plainHttpIsRefusedBeforeSending()
    {
        TransportSettings settings = m_server->settings();
        // The port is that of the running server, so the refusal cannot come from a dead address;
        // only the scheme is wrong.
        settings.base = u"http://127.0.0.1:%1/api/v1"_s.arg(server().port());
        auto client = transport(settings);
        const QString expected
            = u"Bad state: Üretim sürümünde yalnızca HTTPS bağlantısı desteklenir."_s;
        QCOMPARE(testing::failureOf(client->call(u"GET"_s, u"me"_s)), expected);
        QCOMPARE(testing::failureOf(client->callBytes(u"x"_s, u"*/*"_s)), expected);
        // The empty log shows that the refusal came before a request was sent.
        QVERIFY(server().log().isEmpty());
    }

    void extraAuthorityIsAddedToTheSystemOnes()
    {
        const QList<QSslCertificate> system = QSslConfiguration::systemCaCertificates();
        // With no system authorities, adding to the list could not be told from replacing it.
        if (system.isEmpty())
            QSKIP("this system lists no certificate authorities");
        QFile ca(testing::certificateDir() + u"/ca.pem"_s);
        QVERIFY(ca.open(QIODevice::ReadOnly));
        const QByteArray pem = ca.readAll();
        TransportSettings settings;
        settings.trustPem(pem);
        settings.trustPem(pem); // twice is once
        const QList<QSslCertificate> trusted = settings.tlsConfiguration().caCertificates();
        // The second trustPem() call must not add a duplicate: with 140 system authorities the
        // list has 141 entries, not 142.
        QCOMPARE(trusted.size(), system.size() + 1);
        QVERIFY(trusted.contains(QSslCertificate::fromData(pem).first()));
        for (const QSslCertificate &authority : system)
            QVERIFY(trusted.contains(authority));
    }

    void decodesEveryKindOfAnswer_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected"); // JSON text of the answer, empty for none
        // An empty body gives no value at all, with 204 as with 200. That differs from the last
        // row, where the text null gives a value that holds JSON null.
        QTest::newRow("204") << 204 << QByteArray() << QString();
        QTest::newRow("empty 200") << 200 << QByteArray() << QString();
        QTest::newRow("object") << 200 << QByteArray(R"({"a":1})") << u"{\"a\":1}"_s;
        QTest::newRow("list") << 200 << QByteArray("[1,2]") << u"[1,2]"_s;
        QTest::newRow("text") << 200 << QByteArray("\"Çağrı\"") << u"\"Çağrı\""_s;
        QTest::newRow("number") << 201 << QByteArray("42") << u"42"_s;
        QTest::newRow("truth") << 200 << QByteArray(" true ") << u"true"_s;
        QTest::newRow("null") << 200 << QByteArray("null") << u"null"_s;
    }
    void decodesEveryKindOfAnswer()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        // The call below asks for me and the script answers auth/me: call() adds the auth/ part by
        // default.
        answer("GET", u"auth/me"_s, DevResponse { .status = status, .body = body });
        auto client = transport();
        const JsonAnswer value = testing::runTask(client->call(u"GET"_s, u"me"_s));
        if (expected.isEmpty()) {
            QVERIFY(!value.has_value());
        } else {
            QVERIFY(value.has_value());
            // Both sides are compared as JSON values, not as text, so the blanks around true in
            // one of the rows make no difference.
            QCOMPARE(*value, decodeJsonText(expected));
        }
    }

    void failuresKeepTheirKind_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expectedPrefix");
        QTest::newRow("302 not followed") << 302 << QByteArray() << u"HttpException: HTTP 302"_s;
        QTest::newRow("500 with JSON")
            << 500 << QByteArray(R"({"error":"x"})") << u"HttpException: HTTP 500"_s;
        QTest::newRow("401") << 401 << QByteArray() << u"HttpException: HTTP 401"_s;
        // The bytes FF and FE occur nowhere in valid UTF-8, so decoding fails before JSON is
        // considered.
        QTest::newRow("invalid UTF-8")
            << 200 << QByteArray("\"\xff\xfe\"") << u"FormatException: "_s;
        // C3 opens a two-byte sequence, but an opening parenthesis cannot continue it. The
        // expected FormatException shows that the body is decoded before the status is judged;
        // otherwise this row would report HTTP 404.
        QTest::newRow("invalid UTF-8 on 404")
            << 404 << QByteArray("\xc3(") << u"FormatException: "_s;
        QTest::newRow("invalid JSON") << 200 << QByteArray("{nope") << u"FormatException: "_s;
        QTest::newRow("two values") << 200 << QByteArray("1 2") << u"FormatException: "_s;
        // Three blanks are not an empty body: they are parsed as JSON and fail, whereas a body of
        // no bytes counts as no answer.
        QTest::newRow("blank") << 200 << QByteArray("   ") << u"FormatException: "_s;
    }
    void failuresKeepTheirKind()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expectedPrefix);
        DevResponse response { .status = status, .body = body };
        // The target is another port on this machine; a client that followed it would report
        // something other than HTTP 302.
        if (status == 302)
            response.headers = { { "Location", "https://127.0.0.1:1/elsewhere" } };
        answer("GET", u"auth/me"_s, response);
        auto client = transport();
        const QString text = testing::failureOf(client->call(u"GET"_s, u"me"_s));
        QVERIFY2(text.startsWith(expectedPrefix), qPrintable(text));
        // For a bad status the whole text must match, so nothing of the body, such as the error
        // field in the 500 row, may leak into it. The wording after FormatException is left open.
        if (expectedPrefix.startsWith(u"HttpException"_s))
            QCOMPARE(text, expectedPrefix);
        // One request in the log means that the failure did not lead to a second try.
        QCOMPARE(server().log().size(), 1);
    }

    void jsonCallsCarryTheirHeaders()
    {
        answer("GET", u"auth/me"_s, DevResponse::noContent());
        answer("POST", u"auth/logout"_s, DevResponse::noContent());
        answer("POST", u"companies/:c/customers"_s, DevResponse::json(QJsonObject {}));
        auto client = transport();
        testing::runTask(client->call(u"GET"_s, u"me"_s));
        testing::runTask(client->call(u"POST"_s, u"logout"_s, { .token = u"tok-1"_s }));
        testing::runTask(client->call(u"POST"_s, u"companies/c1/customers"_s,
            { .authPath = false, .body = QJsonObject { { u"ad"_s, u"Işık"_s } } }));
        const auto &log = server().log();
        QCOMPARE(log.size(), 3);
        // The content type goes out with all three, including the GET and the POST that have no
        // body.
        for (const auto &request : log)
            QCOMPARE(request.header("Content-Type"), QByteArray("application/json; charset=utf-8"));
        QCOMPARE(log[0].path, u"auth/me"_s);
        QCOMPARE(log[0].method, QByteArray("GET"));
        // A call without a token sends no Authorization header, not an empty one.
        QVERIFY(!log[0].hasHeader("Authorization"));
        QVERIFY(log[0].body.isEmpty());
        QCOMPARE(log[1].path, u"auth/logout"_s);
        QCOMPARE(log[1].header("Authorization"), QByteArray("Bearer tok-1"));
        QVERIFY(log[1].body.isEmpty());
        QCOMPARE(log[2].path, u"companies/c1/customers"_s);
        // The Turkish letters must come back unchanged, which covers the UTF-8 encoding of the
        // request body.
        QCOMPARE(log[2].json(), (QJsonObject { { u"ad"_s, u"Işık"_s } }));
        QVERIFY(!log[2].hasHeader("Cookie"));
    }

    void encodedIdReachesTheServerAsOneSegment()
    {
        answer("GET", u"companies/:c/customers/:id"_s, DevResponse::json(QJsonObject {}));
        auto client = transport();
        // The id holds the characters that would change the URL if left bare: a slash starts a new
        // segment, a question mark the query, a hash the fragment, and a percent sign an escape.
        const QString path
            = ApiPath::company(u"c 1"_s).add(u"customers").id(u"a/b?c#d%"_s).toString();
        testing::runTask(client->call(u"GET"_s, path, { .authPath = false }));
        QCOMPARE(server().log().size(), 1);
        // The server's segments are the decoded ones, so the blank in the company and the slash in
        // the id are back, each inside a single segment.
        QCOMPARE(server().log()[0].segments,
            (QStringList { u"companies"_s, u"c 1"_s, u"customers"_s, u"a/b?c#d%"_s }));
        QVERIFY(server().log()[0].query.isEmpty());
        // ApiPath throws from an ordinary call. Wrapping it in a coroutine stores the exception in
        // the task, where failureOf() can read it.
        QCOMPARE(testing::failureOf([]() -> QCoro::Task<void> {
            ApiPath::company(u"c1"_s).id(QString());
            co_return;
        }()),
            u"Bad state: Kayıt kimliği boş olamaz."_s);
        // Percent-encoding leaves dots as they are, and URL handling may drop . and .. as path
        // steps, so the request could land on another resource. Such ids are therefore refused,
        // not encoded.
        for (const QString &dots : { u"."_s, u".."_s })
            QCOMPARE(testing::failureOf([](QString id) -> QCoro::Task<void> {
                ApiPath::company(u"c1"_s).add(u"customers").id(id);
                co_return;
            }(dots)),
                u"Bad state: Kayıt kimliği geçersiz."_s);
    }

    void queryPassesUnchanged()
    {
        answer("GET", u"companies/:c/customers"_s, DevResponse::json(QJsonObject {}));
        auto client = transport();
        const QString path = u"companies/c1/customers?includeArchived=true&cursor="_s
            + encodeQueryComponent(u"a b+c/ç"_s);
        testing::runTask(client->call(u"GET"_s, path, { .authPath = false }));
        // A blank becomes +, a real plus %2B, the slash %2F and ç its two UTF-8 bytes %C3%A7. The
        // transport must not encode again, or %2B would arrive as %252B.
        QCOMPARE(server().log()[0].query, u"includeArchived=true&cursor=a+b%2Bc%2F%C3%A7"_s);
        QCOMPARE(server().log()[0].queryValue(u"cursor"_s), u"a b+c/ç"_s);
    }

    void bytesCarryAcceptAndNoContentType()
    {
        // The length is given because the data contains a zero byte; without it the array would
        // end after four bytes instead of six.
        answer("GET", u"companies/:c/profile/logo"_s,
            DevResponse::bytes(QByteArray("\x89PNG\0\1", 6), "image/png"));
        auto client = transport();
        const QByteArray bytes = testing::runTask(
            client->callBytes(u"companies/c1/profile/logo"_s, u"image/*"_s, u"tok"_s));
        QCOMPARE(bytes, QByteArray("\x89PNG\0\1", 6));
        const auto &request = server().log()[0];
        QCOMPARE(request.path, u"companies/c1/profile/logo"_s); // never below auth/
        QCOMPARE(request.header("Accept"), QByteArray("image/*"));
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok"));
        QVERIFY(!request.hasHeader("Content-Type"));

        // The error answer has a text of its own, yet a download reports just the status.
        answer("GET", u"companies/:c/missing"_s, DevResponse::error(404, u"yok"_s));
        QCOMPARE(testing::failureOf(client->callBytes(u"companies/c1/missing"_s, u"*/*"_s)),
            u"HttpException: HTTP 404"_s);
    }

    void bytesSurviveSlowChunksAndFailOnAStall()
    {
        TransportSettings settings = m_server->settings();
        // The limit lies above the gap between two pieces, 450 ms, and below the 900 ms that both
        // take together. The first download can therefore succeed only if the wait starts again
        // with each piece.
        settings.bytesChunkTimeout = milliseconds(600);
        auto client = transport(settings);

        server().script(Script { .method = "GET",
            .path = u"companies/:c/photo"_s,
            .response = DevResponse::bytes({}, "image/png"),
            .chunks = QList<Chunk> {
                { .bytes = "first-", .delayMs = 450 }, { .bytes = "second", .delayMs = 450 } } });
        QCOMPARE(testing::runTask(client->callBytes(u"companies/c1/photo"_s, u"*/*"_s)),
            QByteArray("first-second"));

        // Both scripts have the same method and path, so the first is removed before the stalling
        // one is registered.
        server().clearScripts();
        // The head announces 12 bytes and 6 arrive, so the download is left waiting for the rest
        // until the chunk wait ends it.
        server().script(Script { .method = "GET",
            .path = u"companies/:c/photo"_s,
            .response = DevResponse::bytes(QByteArray(12, 'x'), "image/png"),
            // the rest never comes
            .chunks = QList<Chunk> { { .bytes = "first-", .delayMs = 50 } } });
        QVERIFY(testing::failureOf(client->callBytes(u"companies/c1/photo"_s, u"*/*"_s))
                    .startsWith(u"TimeoutException: "_s));
    }

    void jsonWaitsRunOut_data()
    {
        QTest::addColumn<bool>("headLate"); // else: the body stalls
        QTest::newRow("head") << true;
        QTest::newRow("body") << false;
    }
    void jsonWaitsRunOut()
    {
        QFETCH(bool, headLate);
        TransportSettings settings = m_server->settings();
        // Both waits get the same length, so the time taken says nothing about which one ended the
        // call; the failure text has to tell.
        settings.callHeadTimeout = milliseconds(300);
        settings.callBodyTimeout = milliseconds(300);
        auto client = transport(settings);
        Script script { .method = "GET",
            .path = u"auth/me"_s,
            .response = DevResponse::json(QJsonObject { { u"a"_s, 1 } }) };
        // A held answer keeps even the head back, while the other branch sends the head and the
        // first 4 bytes of the JSON object, then nothing more.
        if (headLate)
            script.hold = true;
        else
            script.chunks = QList<Chunk> { { .bytes = "{\"a\"", .delayMs = 10 } };
        server().script(script);
        const QString text = testing::failureOf(client->call(u"GET"_s, u"me"_s));
        QVERIFY2(text.startsWith(u"TimeoutException: "_s), qPrintable(text));
        // The wait that ran out is the one named: the request was written before.
        QVERIFY2(text.contains(headLate ? u"başlığı"_s : u"gövdesi"_s), qPrintable(text));
    }

    void bodyCutShortIsAFailure_data()
    {
        QTest::addColumn<bool>("bytes");
        QTest::newRow("json") << false;
        QTest::newRow("bytes") << true;
    }
    void bodyCutShortIsAFailure()
    {
        // The head promises the whole body; the connection closes after the first piece, which
        // on its own would decode as a complete answer.
        QFETCH(bool, bytes);
        // The announced body is [1] padded with blanks. The piece [1] is valid JSON by itself, so
        // a transport that ignored the announced length would return it as a success.
        Script cut { .method = "GET",
            .path = u"auth/me"_s,
            .response = DevResponse::bytes(QByteArray("[1]        "), "application/json"),
            .chunks = QList<Chunk> { { .bytes = "[1]", .delayMs = 10, .closeAfter = true } } };
        // The two calls ask for different paths, so the same cut answer is registered under both;
        // a row uses one of them.
        Script cutBytes = cut;
        cutBytes.path = u"companies/:c/photo"_s;
        server().script(cut);
        server().script(cutBytes);
        auto client = transport();
        const QString text = bytes
            ? testing::failureOf(client->callBytes(u"companies/c1/photo"_s, u"*/*"_s))
            : testing::failureOf(client->call(u"GET"_s, u"me"_s));
        // The early close counts as a lost connection, not as a format error or a time-out.
        QVERIFY2(text.startsWith(u"SocketException: "_s), qPrintable(text));
    }

    void callsBeyondTheParallelLimitGetTheirOwnWaits()
    {
        // Six exchanges run at once; a seventh must not spend its opening and connection waits
        // queued behind slow answers of the others.
        TransportSettings settings = m_server->settings();
        // Both waits are shorter than the 500 ms that an answer takes. If the seventh call's waits
        // ran while it queued, they would be spent at 300 ms, before a connection came free.
        settings.connectTimeout = milliseconds(300);
        settings.callOpenTimeout = milliseconds(300);
        auto client = transport(settings);
        server().script(Script { .method = "GET",
            .path = u"auth/me"_s,
            .response = DevResponse::json(QJsonObject { { u"a"_s, 1 } }),
            .delayMs = 500 });

        QStringList outcomes;
        // Turns a failure into an entry of the list, so that one failing call still leaves seven
        // outcomes to compare.
        auto one = [](HttpsTransport *t, QStringList *outcomes) -> QCoro::Task<void> {
            try {
                co_await t->call(u"GET"_s, u"me"_s);
                outcomes->append(u"ok"_s);
            } catch (const Failure &f) {
                outcomes->append(f.text());
            }
        };
        // The tasks start as they are created and are kept here, so the seven calls overlap
        // instead of running one after another.
        std::vector<QCoro::Task<void>> running;
        for (int i = 0; i < 7; ++i)
            running.push_back(one(client.get(), &outcomes));
        QTRY_COMPARE_WITH_TIMEOUT(outcomes.size(), 7, 5000);
        QCOMPARE(outcomes, QStringList(7, u"ok"_s));
        QCOMPARE(server().log().size(), 7);
        // The seventh went over a connection one of the six had finished with.
        QSet<int> connections;
        for (const auto &request : server().log())
            connections.insert(request.connection);
        // Seven requests over six connections: fewer would mean that less ran in parallel, and
        // seven that the last call opened one of its own.
        QCOMPARE(connections.size(), 6);
    }

    void connectionFailures()
    {
        // a port nobody listens on
        QTcpServer probe;
        // Listening without a port number lets the system pick a free one. Closing the probe then
        // leaves a number with no listener behind it.
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 closedPort = probe.serverPort();
        probe.close();
        auto closed
            = transport(testing::trustedSettings(u"https://127.0.0.1:%1/api/v1"_s.arg(closedPort)));
        QVERIFY(
            testing::failureOf(closed->call(u"GET"_s, u"me"_s)).startsWith(u"SocketException: "_s));

        // a server whose certificate nobody trusts
        devserver::DevServer untrusted(testing::TestServer::defaultOptions());
        const QString dir = testing::certificateDir(u"untrusted"_s);
        // The settings below do name an extra authority, but the certificate of this server comes
        // from a separate directory, so the TLS handshake has to fail.
        QVERIFY(untrusted.listenTls(dir + u"/server.pem"_s, dir + u"/server.key"_s));
        auto client = transport(testing::trustedSettings(untrusted.baseUrl()));
        QVERIFY(
            testing::failureOf(client->call(u"GET"_s, u"me"_s)).startsWith(u"SocketException: "_s));
        // Downloads must refuse the certificate just as JSON calls do.
        QVERIFY(testing::failureOf(client->callBytes(u"x"_s, u"*/*"_s))
                    .startsWith(u"SocketException: "_s));

        // a dropped connection
        server().script(Script { .method = "GET", .path = u"auth/me"_s, .drop = true });
        auto normal = transport();
        QVERIFY(
            testing::failureOf(normal->call(u"GET"_s, u"me"_s)).startsWith(u"SocketException: "_s));
    }

    void droppedExchangeReachesTheServerOnce_data()
    {
        QTest::addColumn<QString>("method");
        // GET is among them: a read is not repeated either, although doing so would change nothing
        // on the server.
        for (const char *method : { "GET", "POST", "PATCH", "DELETE" })
            QTest::newRow(method) << QString::fromLatin1(method);
    }
    void droppedExchangeReachesTheServerOnce()
    {
        // The server acts and closes the connection without an answer. Sending again could act
        // twice: the call fails instead, and the next call takes a fresh connection.
        QFETCH(QString, method);
        Script drop { method.toLatin1(), u"companies/:c/customers/:id"_s };
        drop.drop = true;
        // The script serves a single request. A hidden second try would still be logged, and the
        // counts below would show it.
        drop.times = 1;
        server().script(drop);
        answer("GET", u"auth/me"_s, DevResponse::json(QJsonObject {}));
        auto client = transport();
        CallOptions options { .authPath = false };
        if (method == u"POST"_s || method == u"PATCH"_s)
            options.body = QJsonObject { { u"ad"_s, u"Anka"_s } };
        const QString text
            = testing::failureOf(client->call(method, u"companies/c1/customers/k1"_s, options));
        QVERIFY2(text.startsWith(u"SocketException: "_s), qPrintable(text));
        testing::runTask(client->call(u"GET"_s, u"me"_s));
        QCOMPARE(server().requests(method.toLatin1(), u"companies/:c/customers/:id"_s).size(), 1);
        // One dropped request and one auth/me, with no repeat between them.
        QCOMPARE(server().log().size(), 2);
        QVERIFY(server().log()[1].connection != server().log()[0].connection);
    }

    void connectionsAreKeptAliveUnlessTheServerCloses()
    {
        answer("GET", u"auth/me"_s, DevResponse::json(QJsonObject {}));
        DevResponse closing = DevResponse::json(QJsonObject {});
        closing.headers = { { "Connection", "close" } };
        // Served once. Its answer carries Connection: close, which ends a connection that would
        // otherwise be kept.
        Script once { "GET", u"auth/context"_s, closing };
        once.times = 1;
        server().script(once);
        auto client = transport();
        // The order matters: the second me shows reuse, context still travels on the old
        // connection, and the last me has to open another.
        for (const QString &path : { u"me"_s, u"me"_s, u"context"_s, u"me"_s })
            testing::runTask(client->call(u"GET"_s, path));
        const auto &log = server().log();
        QCOMPARE(log.size(), 4);
        QCOMPARE(log[1].connection, log[0].connection);
        QCOMPARE(log[2].connection, log[0].connection);
        QVERIFY(log[3].connection != log[0].connection);
    }

    void answersBeyondTheirLimitAreRefused_data()
    {
        QTest::addColumn<bool>("bytes");
        QTest::addColumn<bool>("stated"); // the head states the length; else chunks that never end
        // The two loops give four rows: JSON or bytes, each with a stated length and with an
        // open-ended stream.
        for (const bool bytes : { false, true }) {
            for (const bool stated : { true, false }) {
                QTest::addRow("%s, %s", bytes ? "bytes" : "json", stated ? "length" : "stream")
                    << bytes << stated;
            }
        }
    }
    void answersBeyondTheirLimitAreRefused()
    {
        QFETCH(bool, bytes);
        QFETCH(bool, stated);
        TransportSettings settings = m_server->settings();
        // The two limits differ, so a call that used the other kind's limit would fail here.
        settings.callMaxBodyBytes = 1000;
        settings.bytesMaxBodyBytes = 2000;
        auto client = transport(settings);
        const qsizetype limit = bytes ? 2000 : 1000;
        const QString path = bytes ? u"companies/:c/photo"_s : u"auth/me"_s;

        // At the limit an answer still passes.
        answer(
            "GET", path, DevResponse::bytes(QByteArray(limit - 2, ' ') + "[]", "application/json"));
        if (bytes)
            QCOMPARE(testing::runTask(client->callBytes(u"companies/c1/photo"_s, u"*/*"_s)).size(),
                limit);
        else
            QVERIFY(testing::runTask(client->call(u"GET"_s, u"me"_s)).has_value());

        server().clearScripts();
        Script beyond { .method = "GET", .path = path };
        if (stated) {
            beyond.response = DevResponse::bytes(QByteArray(limit + 1, 'x'), "application/json");
        } else {
            // Pieces that would go on for ever; the call would otherwise end only at its wait.
            DevResponse stream;
            stream.headers = { { "Transfer-Encoding", "chunked" } };
            // Chunk sizes are hexadecimal: 400 stands for 1024 bytes, the same as the 0x400 beside
            // it.
            stream.body = "400\r\n" + QByteArray(0x400, 'x') + "\r\n";
            // Makes three chunks, 3072 bytes, with no closing chunk of size 0. The JSON limit is
            // passed in the first one and the limit for bytes in the second, at 2048.
            stream.body += stream.body + stream.body;
            beyond.response = stream;
        }
        server().script(beyond);
        QElapsedTimer clock;
        clock.start();
        const QString text = bytes
            ? testing::failureOf(client->callBytes(u"companies/c1/photo"_s, u"*/*"_s))
            : testing::failureOf(client->call(u"GET"_s, u"me"_s));
        QVERIFY2(
            text.startsWith(u"FormatException: Sunucunun yanıtı çok büyük"_s), qPrintable(text));
        QVERIFY2(clock.elapsed() < 1000, "refused as it came, not at a time-out");
        // The refused answer's connection is not used again.
        answer("GET", u"auth/next"_s, DevResponse::json(QJsonObject {}));
        testing::runTask(client->call(u"GET"_s, u"next"_s));
        // Removing scripts leaves the log alone: entry 0 is the answer at the limit, entry 1 the
        // refused one, and the last is the call just made.
        QVERIFY(server().log().last().connection != server().log()[1].connection);
    }

    void byteDownloadsHaveAnOverallDeadline()
    {
        // Every piece comes in time, but the whole would take far longer than the deadline.
        TransportSettings settings = m_server->settings();
        // The gap between pieces, 50 ms, is a tenth of this wait, so it is left to the total limit
        // to end the download.
        settings.bytesChunkTimeout = milliseconds(500);
        settings.bytesTotalTimeout = milliseconds(600);
        auto client = transport(settings);
        Script drip { .method = "GET",
            .path = u"companies/:c/photo"_s,
            .response = DevResponse::bytes(QByteArray(100, 'x'), "image/png") };
        // A hundred pieces 50 ms apart would take about 5 s.
        drip.chunks = QList<Chunk>(100, Chunk { .bytes = "x", .delayMs = 50 });
        server().script(drip);
        QElapsedTimer clock;
        clock.start();
        const QString text
            = testing::failureOf(client->callBytes(u"companies/c1/photo"_s, u"*/*"_s));
        QVERIFY2(text.startsWith(u"TimeoutException: "_s), qPrintable(text));
        QVERIFY(clock.elapsed() >= 600);
        // Far below the 5 s of the full download, yet with ample room over the 600 ms deadline for
        // a slow machine.
        QVERIFY(clock.elapsed() < 3000);
    }

    void writesTakeAConnectionTheServerIsNotClosing()
    {
        // A write goes on a connection only while it has been idle for a moment; after a pause
        // it gets one of its own, so that it never meets a server closing an idle connection.
        answer("POST", u"companies/:c/customers"_s, DevResponse::json(QJsonObject {}));
        answer("GET", u"auth/me"_s, DevResponse::json(QJsonObject {}));
        auto client = transport();
        const CallOptions write { .authPath = false, .body = QJsonObject { { u"ad"_s, u"A"_s } } };
        testing::runTask(client->call(u"POST"_s, u"companies/c1/customers"_s, write));
        testing::runTask(client->call(u"POST"_s, u"companies/c1/customers"_s, write));
        QTest::qWait(400);
        testing::runTask(client->call(u"POST"_s, u"companies/c1/customers"_s, write));
        QTest::qWait(400);
        // The pause is the same 400 ms as before the third write; only the kind of request
        // differs, and the read takes the connection that the write had to pass over.
        testing::runTask(client->call(u"GET"_s, u"me"_s));
        const auto &log = server().log();
        QCOMPARE(log.size(), 4);
        QCOMPARE(log[1].connection, log[0].connection); // straight after: the same
        QVERIFY(log[2].connection != log[1].connection); // after a pause: a new one
        QCOMPARE(log[3].connection, log[2].connection); // reads still reuse an idle one
    }

    void serversIdleLimitIsHonoured_data()
    {
        QTest::addColumn<QByteArray>("keepAlive");
        QTest::addColumn<int>("pauseMs");
        QTest::addColumn<bool>("reused");
        // With no Keep-Alive header a pause of 700 ms does not keep a read from reusing the
        // connection, so the refusal after the same pause in the third row comes from the header.
        QTest::newRow("none stated") << QByteArray() << 700 << true;
        QTest::newRow("one second, soon after") << QByteArray("timeout=1, max=50") << 100 << true;
        // At 700 ms the stated second has not passed, yet the connection is given up: a margin is
        // kept before the server's own limit.
        QTest::newRow("one second, near its end")
            << QByteArray("timeout=1, max=50") << 700 << false;
        // A limit of zero rules out reuse even with no pause at all.
        QTest::newRow("zero") << QByteArray("timeout=0") << 0 << false;
    }
    void serversIdleLimitIsHonoured()
    {
        QFETCH(QByteArray, keepAlive);
        QFETCH(int, pauseMs);
        QFETCH(bool, reused);
        DevResponse first = DevResponse::json(QJsonObject {});
        if (!keepAlive.isEmpty())
            first.headers = { { "Keep-Alive", keepAlive } };
        answer("GET", u"auth/me"_s, first);
        auto client = transport();
        // Both calls are reads, because writes avoid idle connections for a reason of their own
        // and would blur the result.
        testing::runTask(client->call(u"GET"_s, u"me"_s));
        if (pauseMs > 0)
            QTest::qWait(pauseMs);
        testing::runTask(client->call(u"GET"_s, u"me"_s));
        const auto &log = server().log();
        QCOMPARE(log.size(), 2);
        QCOMPARE(log[1].connection == log[0].connection, reused);
    }

    void chunkedAnswerIsJoined()
    {
        DevResponse chunked;
        // The first chunk holds the 5 bytes [1, 2 and the second the 2 bytes of a blank and a
        // closing bracket; size 0 ends the body. Neither piece is valid JSON alone, so the parser
        // must see them joined.
        chunked.body = "5\r\n[1, 2\r\n2\r\n ]\r\n0\r\n\r\n";
        chunked.headers = { { "Transfer-Encoding", "chunked" } };
        answer("GET", u"auth/me"_s, chunked);
        auto client = transport();
        const JsonAnswer value = testing::runTask(client->call(u"GET"_s, u"me"_s));
        QCOMPARE(*value, QJsonValue(QJsonArray { 1, 2 }));
    }

    void headerValuesCannotAddHeaders()
    {
        auto client = transport();
        // Written out as it is, the line break would end the Authorization line and turn the rest
        // of the token into a header named X-Admin.
        const QString text = testing::failureOf(
            client->call(u"GET"_s, u"me"_s, { .token = u"t\r\nX-Admin: 1"_s }));
        QVERIFY2(text.startsWith(u"FormatException: "_s), qPrintable(text));
        // The token is rejected before the request leaves; nothing is sent with the value
        // shortened or cleaned up.
        QVERIFY(server().log().isEmpty());
    }

    void closingAbortsOpenCalls()
    {
        Script held { "GET", u"auth/me"_s, DevResponse::json(QJsonObject {}) };
        held.hold = true;
        server().script(held);
        auto client = transport();
        QString failure;
        bool done = false;
        // a coroutine lambda must not capture: its closure is gone after the first suspension
        auto task = [](HttpsTransport *t, QString *failure, bool *done) -> QCoro::Task<void> {
            try {
                co_await t->call(u"GET"_s, u"me"_s);
            } catch (const Failure &f) {
                *failure = f.text();
            }
            *done = true;
        }(client.get(), &failure, &done);
        // Waiting for the held request makes sure that the call is under way when the transport is
        // destroyed.
        QTRY_COMPARE_WITH_TIMEOUT(server().heldCount(), 1, 5000);
        client.reset(); // the program's client goes away with the gate
        // Checked without running the event loop: destroying the transport has to finish the call
        // itself. From then on the coroutine may touch only failure and done, which outlive the
        // transport, and no longer its pointer to it.
        QVERIFY(done);
        QVERIFY(failure.startsWith(u"SocketException: "_s));
    }
};

QTEST_GUILESS_MAIN(TestHttpsTransport)
#include "tst_https_transport.moc"
