/*
 * Exercises the JSON and byte request functions that a LoginGateState hands out, against a
 * development server whose probe route is scripted per test. A test signs in, obtains a function
 * bound to a company and a permission, calls it, and compares the answer or failure text with what
 * the server logged. The cases cover calls refused before sending, sessions that change while an
 * answer is held back, and the token in use at call time. The server is rebuilt for each test, and
 * the state exists once signIn has run.
 */
#include "demo_accounts.h"
#include "features/auth/login_gate_state.h"
#include "support/coro_test.h"
#include "support/test_server.h"

#include <QJsonArray>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;
using devserver::DevRequest;
using devserver::DevResponse;
using devserver::Script;
namespace demo = devserver::demo;

namespace {

// The two texts tell the outcomes apart: kEnded is expected when a call is refused before sending,
// kChanged when a JSON answer comes back to a session that has moved on.
const QString kEnded = u"Bad state: Şirket oturumu sona erdi."_s;
const QString kChanged = u"Bad state: Şirket oturumu değişti."_s;
// kProbe is a route pattern for scripts and log filters, kAnkaProbe a concrete path that matches
// it.
const QString kProbe = u"companies/:companyId/probe"_s;
const QString kAnkaProbe = u"companies/c-anka/probe"_s;

} // namespace

class TestRequestFunctions : public QObject {
    Q_OBJECT

private:
    // Declared before m_state, so plain member destruction would also drop the state first, as
    // cleanup does.
    std::unique_ptr<testing::TestServer> m_server;
    std::unique_ptr<LoginGateState> m_state;
    devserver::DevServer &server() { return *m_server->server; }

    // Runs the whole login before returning, so the server log already holds the sign-in requests.
    // Tests rely on that when they read the first token from auth/me.
    void signIn(const QString &email)
    {
        m_state = std::make_unique<LoginGateState>(m_server->settings());
        m_state->setEmail(email);
        m_state->setPassword(testing::kDemoPassword);
        testing::runTask(m_state->login());
        QVERIFY2(m_state->isOpen(), qPrintable(m_state->errorMessage()));
    }

    // No method is set, so the same script answers GET and POST. With hold set, the answer waits
    // for releaseHeld, which gives a test time to change the session in between.
    void answerProbe(DevResponse response, bool hold = false)
    {
        server().script(Script { .path = kProbe, .response = response, .hold = hold });
    }

    QList<DevRequest> probes() { return server().requests({}, kProbe); }

private Q_SLOTS:
    void init() { m_server = std::make_unique<testing::TestServer>(); }
    void cleanup()
    {
        // The state goes first, while the server it was configured for still exists.
        m_state.reset();
        m_server.reset();
    }

    void passesAnswersAndTransportFailures()
    {
        signIn(demo::managerEmail);
        const ApiRequest request = m_state->requestFor(demo::ankaId, u"customers"_s);

        answerProbe(DevResponse::json(QJsonObject { { u"items"_s, QJsonArray { 1, 2 } } }));
        // The %2B must reach the server still encoded. Decoded on the way, the cursor would read
        // a+b, and form decoding would even turn the plus into a space.
        const JsonAnswer answer = testing::runTask(
            request(u"POST"_s, kAnkaProbe + u"?cursor=a%2Bb"_s, QJsonObject { { u"x"_s, 1 } }));
        QCOMPARE(answer->toObject().value(u"items").toArray().size(), 2);
        // Below the base, never below auth/, with the body, the query and the session's token.
        const DevRequest sent = server().log().last();
        QCOMPARE(sent.path, kAnkaProbe);
        QCOMPARE(sent.query, u"cursor=a%2Bb"_s);
        QCOMPARE(sent.json().value(u"x").toInt(), 1);
        QCOMPARE(sent.bearerToken(), server().requests("GET", u"auth/me"_s).first().bearerToken());

        // The previous script matches the same route, so it is removed before the next answer is
        // set up.
        server().clearScripts();
        answerProbe(DevResponse::noContent());
        // A 204 gives an answer without a value, which callers can tell from an answer that
        // carries JSON.
        QVERIFY(!testing::runTask(request(u"GET"_s, kAnkaProbe)).has_value());

        server().clearScripts();
        answerProbe(DevResponse::error(404, u"yok"_s));
        // The whole text is compared: it names the status and leaves out the server's own message,
        // "yok".
        QCOMPARE(testing::failureOf(request(u"GET"_s, kAnkaProbe)), u"HttpException: HTTP 404"_s);

        server().clearScripts();
        answerProbe(DevResponse::bytes("PNG!", "image/png"));
        // The second argument of the byte function becomes the Accept header.
        const QByteArray bytes = testing::runTask(
            m_state->binaryRequestFor(demo::ankaId, u"customers"_s)(kAnkaProbe, u"image/*"_s));
        QCOMPARE(bytes, QByteArray("PNG!"));
        QCOMPARE(server().log().last().header("Accept"), QByteArray("image/*"));
    }

    void refusedBeforeSending_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<bool>("bytes");
        // Five conditions, each tried with the JSON and the byte function, give ten rows.
        for (const char *condition :
            { "gate gone", "gate disposed", "other company", "signed out", "permission missing" }) {
            QTest::addRow("%s, JSON", condition) << QString::fromLatin1(condition) << false;
            QTest::addRow("%s, bytes", condition) << QString::fromLatin1(condition) << true;
        }
    }
    void refusedBeforeSending()
    {
        QFETCH(QString, condition);
        QFETCH(bool, bytes);
        // The technician lacks "customers"; the manager has everything in Anka.
        signIn(condition == u"permission missing" ? demo::technicianEmail : demo::managerEmail);
        const QString company = condition == u"other company" ? demo::marmaraId : demo::ankaId;
        const QString path = u"companies/"_s + company + u"/probe"_s;
        // Both functions are made before the condition is applied, so the refusal has to happen at
        // the call. In the "gate gone" row they even outlive the state that made them.
        const ApiRequest request = m_state->requestFor(company, u"customers"_s);
        const BinaryRequest binary = m_state->binaryRequestFor(company, u"customers"_s);
        if (condition == u"gate gone")
            m_state.reset();
        else if (condition == u"gate disposed")
            m_state->dispose();
        else if (condition == u"signed out")
            testing::runTask(m_state->logout());
        answerProbe(DevResponse::json(QJsonObject()));
        // Sign-in and sign-out leave requests of their own in the log. Clearing it here lets the
        // emptiness check below speak for the refused call alone.
        server().clearLog();

        const QString failure = bytes ? testing::failureOf(binary(path))
                                      : testing::failureOf(request(u"GET"_s, path));
        QCOMPARE(failure, kEnded);
        QVERIFY(server().log().isEmpty());
    }

    void answerAfterTheSessionChanged_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("expected");
        QTest::newRow("company switched") << u"switch"_s << kChanged;
        QTest::newRow("renewal withdrew the permission") << u"withdraw"_s << kChanged;
        QTest::newRow("signed out") << u"logout"_s << kChanged;
        // An empty expected text means that the call succeeds, since failureOf then has no failure
        // to report.
        QTest::newRow("renewal kept the context") << u"renew"_s << QString();
    }
    void answerAfterTheSessionChanged()
    {
        QFETCH(QString, change);
        QFETCH(QString, expected);
        signIn(demo::managerEmail);
        answerProbe(DevResponse::json(QJsonObject { { u"ok"_s, true } }), true);
        // The call starts without being awaited, and the function object is a temporary that is
        // gone after this statement.
        auto call = m_state->requestFor(demo::ankaId, u"customers"_s)(u"POST"_s, kAnkaProbe);
        // The session may change only once the server holds the request; any earlier, the row
        // could test a refusal before sending instead.
        QTRY_COMPARE(server().heldCount(), 1);

        if (change == u"switch") {
            testing::runTask(m_state->switchCompany(demo::marmaraId));
        } else if (change == u"logout") {
            testing::runTask(m_state->logout());
        } else {
            // This edits the account on the server alone. The client learns of it through the
            // renewal below, which the "renew" row runs with the permission intact.
            if (change == u"withdraw")
                server()
                    .auth()
                    .userByEmail(demo::managerEmail)
                    ->membership(demo::ankaId)
                    ->permissions.removeAll(u"customers"_s);
            testing::runTask(m_state->renew());
            // The session stays open in both renewal rows, so the failure in the "withdraw" row
            // comes from the lost permission and not from an ended session.
            QVERIFY(m_state->isOpen());
        }
        server().releaseHeld();
        QCOMPARE(testing::failureOf(std::move(call)), expected);
    }

    void bytesAfterASwitchStillArrive()
    {
        signIn(demo::managerEmail);
        answerProbe(DevResponse::bytes("%PDF-1.7", "application/pdf"), true);
        auto download = m_state->binaryRequestFor(demo::ankaId, u"service"_s)(kAnkaProbe);
        QTRY_COMPARE(server().heldCount(), 1);
        QCOMPARE(server().log().last().header("Accept"), QByteArray("*/*"));

        testing::runTask(m_state->switchCompany(demo::marmaraId));
        server().releaseHeld();
        QCOMPARE(testing::runTask(std::move(download)), QByteArray("%PDF-1.7"));
    }

    void theTokenIsReadWhenTheCallIsMade()
    {
        signIn(demo::managerEmail);
        const ApiRequest request = m_state->requestFor(demo::ankaId, u"customers"_s);
        const BinaryRequest binary = m_state->binaryRequestFor(demo::ankaId, u"customers"_s);
        const QString first = server().requests("GET", u"auth/me"_s).first().bearerToken();
        testing::runTask(m_state->renew());
        // The renewal reads the company context again, so the last such request carries the new
        // token.
        const QString renewed
            = server().requests("GET", u"auth/companies/:c/context"_s).last().bearerToken();
        // With equal tokens the comparison at the end would prove nothing.
        QVERIFY(renewed != first);

        answerProbe(DevResponse::json(QJsonObject()));
        testing::runTask(request(u"GET"_s, kAnkaProbe));
        testing::runTask(binary(kAnkaProbe));
        // The exact count also keeps the loop below from passing on an empty list.
        QCOMPARE(probes().size(), 2);
        for (const DevRequest &sent : probes())
            QCOMPARE(sent.bearerToken(), renewed);
    }
};

QTEST_GUILESS_MAIN(TestRequestFunctions)
#include "tst_request_functions.moc"
