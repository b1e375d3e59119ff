/*
 * Signs in, renews, switches company and signs out through LoginGateState against a scriptable
 * test server, then compares the state's public values with the requests the server logged. A test
 * builds a state, usually signs in, scripts one answer and runs the next task to its end. The
 * server object is shared by the state, the scripts and the log queries, and it is replaced for
 * every test run. Scripts for a later step are added after the sign-in, since the sign-in itself
 * uses the login, "me" and context calls. The failure tests check which token went out and whether
 * the session stays open.
 */
#include "demo_accounts.h"
#include "features/auth/login_gate_state.h"
#include "support/coro_test.h"
#include "support/test_server.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace tavrino;
using devserver::DevRequest;
using devserver::DevResponse;
using devserver::Script;
namespace demo = devserver::demo;

// Lets scripted answers be columns of the test tables; the optional form gives rows without a
// script a value of the same column type.
Q_DECLARE_METATYPE(DevResponse)
Q_DECLARE_METATYPE(std::optional<DevResponse>)

namespace {

// These texts are compared whole with errorMessage(), so a change of wording in the login state
// has to be repeated here.
const QString kLoginFailed = u"Giriş başarısız. Bağlantıyı ve hesap bilgilerini kontrol edin."_s;
const QString kRenewFailed = u"Oturum doğrulanamadı. Tekrar giriş yapın."_s;
const QString kLogoutFailed = u"Sunucuda oturum kapatılamadı. Tekrar deneyin."_s;
// The :companyId part matches any company, so one pattern serves scripts and log queries alike. A
// test that cares which company was asked for looks at the logged path.
const QString kContext = u"auth/companies/:companyId/context"_s;

// Permissions are compared as sets, so neither the order nor a repeated name in the server's list
// matters.
QSet<QString> setOf(const QStringList &names)
{
    return QSet<QString>(names.cbegin(), names.cend());
}

} // namespace

class TestLoginSession : public QObject {
    Q_OBJECT

private:
    // Made anew by init() before every test function and data row, so scripts, logs and changed
    // accounts don't leak between rows. The states are locals of the tests and are gone before
    // cleanup() drops the server.
    std::unique_ptr<testing::TestServer> m_server;
    devserver::DevServer &server() { return *m_server->server; }

    // The default of 300 seconds keeps the renewal timer from firing during a test. Tests about
    // ticks pass 150 or 400 ms instead.
    std::unique_ptr<LoginGateState> makeState(std::chrono::milliseconds interval = 300s)
    {
        return std::make_unique<LoginGateState>(m_server->settings(), interval);
    }

    // Goes through the same login() as the form. The check at its end returns from this helper
    // only, while the failure is recorded against the running test.
    void signIn(LoginGateState &state, const QString &email)
    {
        state.setEmail(email);
        state.setPassword(testing::kDemoPassword);
        testing::runTask(state.login());
        QVERIFY2(state.isOpen(), qPrintable(state.errorMessage()));
    }

    // Sees the requests logged since the server started or since the last clearLog(). Tests that
    // count or take first() depend on where that call stands.
    QList<DevRequest> sent(const QByteArray &method, const QString &pattern)
    {
        return server().requests(method, pattern);
    }

    // The access token the sign-in obtained, as the "me" call carried it.
    QString signInToken()
    {
        // Has to run before any clearLog(), as it looks for the sign-in's request in the log. It
        // gives an empty string when the sign-in ended before auth/me was asked.
        const QList<DevRequest> me = sent("GET", u"auth/me"_s);
        return me.isEmpty() ? QString() : me.first().bearerToken();
    }

private Q_SLOTS:
    void init() { m_server = std::make_unique<testing::TestServer>(); }
    void cleanup() { m_server.reset(); }

    void signInTrimsTheEmailOnlyAndOpensTheFirstCompany()
    {
        // The stored password itself begins and ends with blanks, so a trimmed one would no longer
        // be equal to it.
        server().auth().userByEmail(demo::managerEmail)->password = u"  boşluklu parola "_s;
        auto state = makeState();
        state->setEmail(u"  "_s + demo::managerEmail + u"\t"_s);
        state->setPassword(u"  boşluklu parola "_s);
        testing::runTask(state->login());

        const QJsonObject body = sent("POST", u"auth/login"_s).first().json();
        QCOMPARE(body.value(u"email").toString(), demo::managerEmail);
        QCOMPARE(body.value(u"password").toString(), u"  boşluklu parola "_s);

        QVERIFY(state->isOpen());
        QVERIFY(!state->isBusy());
        // The account belongs to two companies; the first in the list is the one opened, without a
        // choice by the user.
        QCOMPARE(state->companyId(), demo::ankaId);
        QCOMPARE(state->role(), u"OWNER"_s);
        QCOMPARE(state->permissions(), setOf(devserver::DevAuth::allPermissions()));
        QCOMPARE(state->companyChoices(),
            (QList<CompanyChoice> {
                { demo::ankaId, demo::ankaName }, { demo::marmaraId, demo::marmaraName } }));
        QVERIFY(state->isRenewalScheduled());
        QVERIFY(state->errorMessage().isEmpty());
        // The form keeps the e-mail as typed and forgets the password.
        QCOMPARE(state->email(), u"  "_s + demo::managerEmail + u"\t"_s);
        QVERIFY(state->password().isEmpty());

        // One context request for two memberships: the other company's context is not read in
        // advance.
        const QList<DevRequest> context = sent("GET", kContext);
        QCOMPARE(context.size(), 1);
        QCOMPARE(context.first().path, u"auth/companies/c-anka/context"_s);
        QCOMPARE(context.first().bearerToken(), signInToken());
    }

    void failedSignIn_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("scriptMethod");
        QTest::addColumn<QString>("scriptPath");
        QTest::addColumn<std::optional<DevResponse>>("scriptAnswer");
        // True in the rows where the sign-in had obtained an access token before it failed. That
        // token has to be handed back with a logout, or the server would keep a session nobody
        // uses.
        QTest::addColumn<bool>("logoutSent");

        const QString manager = demo::managerEmail;
        const QString password = testing::kDemoPassword;
        // A typed empty value: a bare std::nullopt would not have the type the scriptAnswer column
        // was declared with.
        const std::optional<DevResponse> none;
        QTest::newRow("wrong password")
            << manager << u"yanlış"_s << QByteArray() << QString() << none << false;
        QTest::newRow("server error on login")
            << manager << password << QByteArray("POST") << u"auth/login"_s
            << std::optional(DevResponse::error(500, u"x"_s)) << false;
        // Needs no script, because the account itself makes the sign-in fail after a successful
        // login.
        QTest::newRow("no membership")
            << QString(demo::loneEmail) << password << QByteArray() << QString() << none << true;
        // Half a token pair is no session, yet the access token in it is still used for the
        // logout.
        QTest::newRow("login answer without refresh token")
            << manager << password << QByteArray("POST") << u"auth/login"_s
            << std::optional(DevResponse::json(QJsonObject { { u"accessToken"_s, u"at_yarim"_s } }))
            << true;
        QTest::newRow("memberships not a list")
            << manager << password << QByteArray("GET") << u"auth/me"_s
            << std::optional(DevResponse::json(QJsonObject { { u"memberships"_s, QJsonObject() } }))
            << true;
        QTest::newRow("membership without company id")
            << manager << password << QByteArray("GET") << u"auth/me"_s
            << std::optional(DevResponse::json(QJsonObject { { u"memberships"_s,
                   QJsonArray { QJsonObject {
                       { u"company"_s, QJsonObject { { u"name"_s, u"A"_s } } } } } } }))
            << true;
        QTest::newRow("context refused") << manager << password << QByteArray("GET") << kContext
                                         << std::optional(DevResponse::error(403, u"x"_s)) << true;
        // One entry that is not a text fails the whole sign-in; it is not skipped in favour of the
        // valid "dashboard".
        QTest::newRow("permission not a text")
            << manager << password << QByteArray("GET") << kContext
            << std::optional(DevResponse::json(
                   QJsonObject { { u"permissions"_s, QJsonArray { u"dashboard"_s, 3 } },
                       { u"role"_s, u"OWNER"_s } }))
            << true;
        QTest::newRow("role missing") << manager << password << QByteArray("GET") << kContext
                                      << std::optional(DevResponse::json(QJsonObject {
                                             { u"permissions"_s, QJsonArray { u"dashboard"_s } } }))
                                      << true;
    }
    void failedSignIn()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QByteArray, scriptMethod);
        QFETCH(QString, scriptPath);
        QFETCH(std::optional<DevResponse>, scriptAnswer);
        QFETCH(bool, logoutSent);
        // Rows without a scripted answer run against the server's own behaviour.
        if (scriptAnswer)
            server().script(
                Script { .method = scriptMethod, .path = scriptPath, .response = scriptAnswer });

        auto state = makeState();
        state->setEmail(email);
        state->setPassword(password);
        testing::runTask(state->login());

        QVERIFY(!state->isOpen());
        QVERIFY(!state->isBusy());
        QCOMPARE(state->errorMessage(), kLoginFailed);
        // A failure clears the password but keeps the e-mail, so the user retypes one field only.
        QVERIFY(state->password().isEmpty());
        QCOMPARE(state->email(), email);
        QVERIFY(state->companyId().isEmpty());
        // Rows that fail at the context call have read the memberships already, so this shows that
        // partial results are dropped again.
        QVERIFY(state->memberships().isEmpty());
        QVERIFY(state->permissions().isEmpty());
        QVERIFY(!state->isRenewalScheduled());

        const QList<DevRequest> logout = sent("POST", u"auth/logout"_s);
        QCOMPARE(logout.size(), logoutSent ? 1 : 0);
        if (logoutSent) {
            // When the login answer lacks the refresh token, no auth/me request is logged,
            // signInToken() is empty and the half answer's at_yarim is expected. In the other
            // logout rows the logout must carry the same token as the "me" call.
            const QString expected = signInToken().isEmpty() ? u"at_yarim"_s : signInToken();
            QCOMPARE(logout.first().bearerToken(), expected);
            QVERIFY(logout.first().body.isEmpty());
        }
    }

    void renewalRefreshesWithoutAuthorizationAndReadsTheContextAgain()
    {
        auto state = makeState(150ms);
        signIn(*state, demo::managerEmail);
        // Taken before the log is cleared below, because signInToken() reads the log.
        const QString firstToken = signInToken();
        // The next context withdraws a permission.
        server().auth().userByEmail(demo::managerEmail)->membership(demo::ankaId)->permissions
            = QStringList { u"dashboard"_s, u"service"_s };
        // From here on the first refresh and the first context request in the log are those of the
        // renewal.
        server().clearLog();

        // The request is logged before its answer has been taken over, so the test waits for the
        // context call first and then for the state to stop being busy. Checking the permissions
        // after the first wait alone could still see the old ones.
        QTRY_VERIFY_WITH_TIMEOUT(!sent("GET", kContext).isEmpty(), 5000);
        QTRY_VERIFY(!state->isBusy());
        const DevRequest refresh = sent("POST", u"auth/refresh"_s).first();
        // The refresh token in the body is what identifies the session here; the access token is
        // left out.
        QVERIFY(!refresh.hasHeader("Authorization"));
        QVERIFY(!refresh.json().value(u"refreshToken").toString().isEmpty());

        const QString renewed = sent("GET", kContext).first().bearerToken();
        QVERIFY(renewed != firstToken);
        QVERIFY(server().auth().userForAccessToken(renewed));
        // Refreshing replaces the access token on the server too, so a request still using the
        // first one would be refused.
        QVERIFY(!server().auth().userForAccessToken(firstToken));
        QVERIFY(state->isOpen());
        QCOMPARE(state->permissions(), (QSet<QString> { u"dashboard"_s, u"service"_s }));
        // One renewal must leave the next one planned.
        QVERIFY(state->isRenewalScheduled());
    }

    void tickDuringAHeldSwitchIsSkipped()
    {
        constexpr auto interval = 400ms;
        auto state = makeState(interval);
        signIn(*state, demo::managerEmail);
        // Found by its object name, so renaming the timer in the state makes this lookup return
        // null.
        auto *timer = state->findChild<QTimer *>(u"renewTimer"_s);
        QVERIFY(timer);
        QElapsedTimer clock;
        clock.start();
        QList<qint64> ticks;
        // Listens to the same timer as the state and notes when it fired, which tells a skipped
        // tick from one that did not come.
        connect(timer, &QTimer::timeout, this, [&] { ticks.append(clock.elapsed()); });

        // The context answer is held back, which keeps the switch unfinished for as long as the
        // test wants. With times = 1 the context call of the later renewal is answered normally.
        server().script(Script { .method = "GET", .path = kContext, .hold = true, .times = 1 });
        // The task starts running at the call and is kept, so that it can be completed after
        // releaseHeld().
        auto switching = state->switchCompany(demo::marmaraId);
        QTRY_COMPARE(server().heldCount(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(ticks.size(), 1, 3000);
        // The tick did fire while the switch was waiting, and it sent no refresh.
        QVERIFY(sent("POST", u"auth/refresh"_s).isEmpty());

        server().releaseHeld();
        testing::runTask(std::move(switching));
        QCOMPARE(state->companyId(), demo::marmaraId);

        // Not made up after the switch: the renewal comes with the next tick.
        QTRY_VERIFY_WITH_TIMEOUT(!sent("POST", u"auth/refresh"_s).isEmpty(), 3000);
        // The refresh belongs to the second tick, not to the moment the switch ended.
        QCOMPARE(ticks.size(), 2);
        // For 400 ms this asks for at least 320 ms between the ticks: slack for timer jitter, but
        // too long for an extra tick fired right after the switch.
        QVERIFY(ticks[1] - ticks[0] >= interval.count() * 8 / 10);
        QTRY_VERIFY(!state->isBusy());
        QCOMPARE(state->companyId(), demo::marmaraId);
    }

    void failedRenewalSignsOut_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<DevResponse>("answer");
        // The rows cover both calls of a renewal: a refused refresh, a refresh answer that can't
        // be used, and a good refresh followed by a refused context.
        QTest::newRow("refresh refused")
            << QByteArray("POST") << u"auth/refresh"_s << DevResponse::error(401, u"x"_s);
        QTest::newRow("refresh answer without tokens")
            << QByteArray("POST") << u"auth/refresh"_s << DevResponse::json(QJsonObject());
        QTest::newRow("context refused")
            << QByteArray("GET") << kContext << DevResponse::error(403, u"x"_s);
    }
    void failedRenewalSignsOut()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(DevResponse, answer);
        // With the long default interval, renew() is called by hand and the failure doesn't depend
        // on timing.
        auto state = makeState();
        signIn(*state, demo::managerEmail);
        // Scripted after the sign-in, otherwise the context row would use up its single answer on
        // the sign-in's own context call.
        server().script(Script { .method = method, .path = path, .response = answer, .times = 1 });

        testing::runTask(state->renew());

        QVERIFY(!state->isOpen());
        QVERIFY(!state->isBusy());
        QCOMPARE(state->errorMessage(), kRenewFailed);
        QVERIFY(state->permissions().isEmpty());
        QVERIFY(state->role().isEmpty());
        // No timer is left, so no further refresh goes out; a renewal now does nothing.
        QVERIFY(!state->isRenewalScheduled());
        // Emptied so that a single request of any kind from the second renew() would show.
        server().clearLog();
        testing::runTask(state->renew());
        QVERIFY(server().log().isEmpty());
    }

    void switchCompanyReadsTheChosenContext()
    {
        auto state = makeState();
        signIn(*state, demo::managerEmail);
        server().clearLog();

        testing::runTask(state->switchCompany(demo::marmaraId));
        QCOMPARE(state->companyId(), demo::marmaraId);
        // The role belongs to the company and not to the account: the same user is OWNER in Anka.
        QCOMPARE(state->role(), u"MANAGER"_s);
        QCOMPARE(
            state->permissions(), (QSet<QString> { u"dashboard"_s, u"customers"_s, u"service"_s }));
        QVERIFY(state->isRenewalScheduled());
        QCOMPARE(sent("GET", kContext).first().path, u"auth/companies/c-marmara/context"_s);

        // The same company is read again; nothing at all happens for none.
        testing::runTask(state->switchCompany(demo::marmaraId));
        testing::runTask(state->switchCompany(std::nullopt));
        // One read for the first switch, one for repeating the same company, none for
        // std::nullopt.
        QCOMPARE(sent("GET", kContext).size(), 2);
    }

    void failedSwitchSignsOut()
    {
        auto state = makeState();
        signIn(*state, demo::technicianEmail);
        // The technician is no member of Marmara: the server refuses that context.
        testing::runTask(state->switchCompany(demo::marmaraId));
        // A refused switch doesn't fall back to the company open before; the session closes with a
        // message of its own.
        QVERIFY(!state->isOpen());
        QCOMPARE(state->errorMessage(), u"Şirket erişimi doğrulanamadı."_s);
        QVERIFY(!state->isRenewalScheduled());
    }

    void signOutRenewsThenLogsOut()
    {
        auto state = makeState();
        signIn(*state, demo::managerEmail);
        const QString firstToken = signInToken();

        testing::runTask(state->logout());

        QVERIFY(!state->isOpen());
        QVERIFY(!state->isBusy());
        QVERIFY(state->errorMessage().isEmpty());
        QVERIFY(!state->isRenewalScheduled());
        QCOMPARE(state->email(), demo::managerEmail);
        const QList<DevRequest> logout = sent("POST", u"auth/logout"_s);
        QCOMPARE(logout.size(), 1);
        // A token other than the sign-in's shows that a refresh came before the logout.
        QVERIFY(logout.first().bearerToken() != firstToken);
        // The server has ended the session of exactly the token that the logout carried.
        QVERIFY(!server().auth().userForAccessToken(logout.first().bearerToken()));
    }

    void failedSignOutKeepsTheRenewedPairAndItsMessage()
    {
        auto state = makeState();
        signIn(*state, demo::managerEmail);
        const QString firstToken = signInToken();
        // Fails one logout only, so the second attempt below reaches the server's normal handling.
        server().script(Script { .method = "POST",
            .path = u"auth/logout"_s,
            .response = DevResponse::error(500, u"x"_s),
            .times = 1 });

        testing::runTask(state->logout());

        QVERIFY(state->isOpen());
        QCOMPARE(state->errorMessage(), kLogoutFailed);
        QVERIFY(state->isRenewalScheduled());
        // Read from the failed logout, whose refresh had already replaced the first pair.
        const QString renewed = sent("POST", u"auth/logout"_s).first().bearerToken();
        QVERIFY(renewed != firstToken);

        server().script(Script { .method = "GET",
            .path = u"companies/:c/probe"_s,
            .response = DevResponse::json(QJsonObject()) });
        // requestFor() gives a function, which is called at once. The probe shows which token the
        // state holds after the failed sign-out: going back to the first pair would leave it with
        // a token the refresh had made invalid.
        testing::runTask(
            state->requestFor(demo::ankaId, u"customers"_s)(u"GET"_s, u"companies/c-anka/probe"_s));
        QCOMPARE(sent("GET", u"companies/:c/probe"_s).first().bearerToken(), renewed);

        // The message stays through a switch, until the next sign-out attempt.
        testing::runTask(state->switchCompany(demo::marmaraId));
        QCOMPARE(state->errorMessage(), kLogoutFailed);
        testing::runTask(state->logout());
        QVERIFY(!state->isOpen());
        QVERIFY(state->errorMessage().isEmpty());
    }

    void droppedSignInIsSentOnce()
    {
        server().script(Script { .method = "POST", .path = u"auth/login"_s, .drop = true });
        auto state = makeState();
        state->setEmail(demo::managerEmail);
        state->setPassword(testing::kDemoPassword);
        testing::runTask(state->login());
        QVERIFY(!state->isOpen());
        QCOMPARE(state->errorMessage(), kLoginFailed);
        // A lost answer doesn't tell whether the server acted, so the login is not repeated on its
        // own.
        QCOMPARE(sent("POST", u"auth/login"_s).size(), 1);
        QVERIFY(sent("POST", u"auth/logout"_s).isEmpty()); // no token was obtained
    }

    void signOutWhenTheServerNoLongerHoldsTheSession_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("fault"); // "drop": the server acts, then the answer is lost
        QTest::addColumn<int>("status"); // the status of an "answer"
        QTest::addColumn<bool>("openAfterFirst");
        // What decides is whether the server may still hold the session. A 401 says it is gone,
        // and a logout whose answer is lost, late or unreadable is taken as done. After a 403 or
        // 500, or a lost refresh answer, the user stays signed in and can try again.
        QTest::newRow("logout answered 401") << u"auth/logout"_s << u"answer"_s << 401 << false;
        QTest::newRow("refresh answered 401") << u"auth/refresh"_s << u"answer"_s << 401 << false;
        QTest::newRow("logout answer lost") << u"auth/logout"_s << u"drop"_s << 0 << false;
        QTest::newRow("logout answer late") << u"auth/logout"_s << u"hold"_s << 0 << false;
        QTest::newRow("logout answer garbled") << u"auth/logout"_s << u"garble"_s << 200 << false;
        QTest::newRow("refresh answer lost") << u"auth/refresh"_s << u"drop"_s << 0 << true;
        QTest::newRow("logout answered 403") << u"auth/logout"_s << u"answer"_s << 403 << true;
        QTest::newRow("logout answered 500") << u"auth/logout"_s << u"answer"_s << 500 << true;
    }
    void signOutWhenTheServerNoLongerHoldsTheSession()
    {
        QFETCH(QString, path);
        QFETCH(QString, fault);
        QFETCH(int, status);
        QFETCH(bool, openAfterFirst);
        TransportSettings settings = m_server->settings();
        // Shortens the wait for the "hold" row, where the answer is not released and the time-out
        // has to end the call.
        settings.callHeadTimeout = 300ms;
        LoginGateState state(settings, 300s);
        signIn(state, demo::managerEmail);
        // With times = 1 the second logout further down meets the server's real state instead of
        // the fault.
        Script script { .method = "POST", .path = path, .times = 1 };
        script.drop = fault == u"drop"_s;
        script.hold = fault == u"hold"_s;
        if (fault == u"answer"_s)
            script.response = DevResponse::error(status, u"x"_s);
        // A success status with a body that is not JSON.
        if (fault == u"garble"_s)
            script.response = DevResponse { .status = status, .body = "{nope" };
        server().script(script);

        testing::runTask(state.logout());
        QCOMPARE(state.isOpen(), openAfterFirst);
        // A sign-out that counts as done shows no message, even though its call failed.
        QCOMPARE(state.errorMessage(), openAfterFirst ? kLogoutFailed : QString());
        QCOMPARE(state.isRenewalScheduled(), openAfterFirst);
        QCOMPARE(sent("POST", path).size(), 1); // a lost answer is never asked for again
        if (!openAfterFirst) {
            // The token is never sent again: no renewal, no request function.
            const qsizetype before = server().log().size();
            testing::runTask(state.renew());
            // The function handed out after the sign-out fails by itself, and the unchanged log
            // size below proves that nothing was sent.
            QVERIFY(!testing::failureOf(state.requestFor(demo::ankaId, u"customers"_s)(
                                            u"GET"_s, u"companies/c-anka/customers"_s))
                         .isEmpty());
            QCOMPARE(server().log().size(), before);
            QVERIFY(!state.isOpen());
            return;
        }

        // The next "Çıkış" finds the session gone on the server (or ends it) and signs out.
        testing::runTask(state.logout());
        QVERIFY(!state.isOpen());
        QVERIFY(state.errorMessage().isEmpty());
        QVERIFY(!state.isRenewalScheduled());
        QVERIFY(!state.isBusy());
    }

    void changeOwnPassword()
    {
        auto state = makeState();
        // Without a session the call fails before a request is made.
        QCOMPARE(testing::failureOf(state->changeOwnPassword(u"a"_s, u"b"_s)),
            u"Bad state: Oturum kapalı."_s);
        QVERIFY(server().log().isEmpty());

        signIn(*state, demo::managerEmail);
        // A wrong current password is an ordinary error for the caller; the session goes on, as
        // the next call shows.
        QCOMPARE(testing::failureOf(state->changeOwnPassword(u"yanlış"_s, u"yeni-parola-1"_s)),
            u"HttpException: HTTP 400"_s);
        QCOMPARE(testing::failureOf(
                     state->changeOwnPassword(testing::kDemoPassword, u" yeni parola "_s)),
            QString());
        // The refused attempt is in the log as well, hence last().
        const QJsonObject body = sent("POST", u"auth/change-password"_s).last().json();
        QCOMPARE(body.value(u"currentPassword").toString(), testing::kDemoPassword);
        QCOMPARE(body.value(u"newPassword").toString(), u" yeni parola "_s);
        // The new password keeps its blanks all the way to the account, just as the sign-in sends
        // them.
        QCOMPARE(server().auth().userByEmail(demo::managerEmail)->password, u" yeni parola "_s);
        QVERIFY(state->isOpen());
    }
};

QTEST_GUILESS_MAIN(TestLoginSession)
#include "tst_login_session.moc"
