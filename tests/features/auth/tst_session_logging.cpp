/*
 * Runs a failed sign-in and then a complete session with debug logging switched on, and checks
 * that the log shows the steps but none of the secrets. A message handler collects the lines of
 * two logging categories into a list that the test owns. The strings to look for come from the
 * passwords used, from header and field names, and from the tokens that the server saw in its
 * requests.
 */
#include "demo_accounts.h"
#include "features/auth/login_gate_state.h"
#include "support/coro_test.h"
#include "support/test_server.h"

#include <QLoggingCategory>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;
namespace demo = devserver::demo;

namespace {

// A Qt message handler is a plain function without user data, so the list is reached through this
// global. While it is null, capture stores nothing.
QStringList *g_messages = nullptr;

// Stores the category in front of the text, as in "tavrino.session: signed in". Messages of other
// categories are dropped, not passed on to the previous handler.
void capture(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    const QByteArrayView category(context.category);
    if (g_messages && (category == "tavrino.http" || category == "tavrino.session"))
        g_messages->append(QString::fromUtf8(context.category) + u": "_s + message);
}

} // namespace

class TestSessionLogging : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void exchangesAndSessionStepsAreLoggedWithoutSecrets()
    {
        testing::TestServer server;
        const QString wrongPassword = u"yanlis-parola-4711"_s;
        const QString newPassword = u"yeni-parola-8822"_s;
        QStringList messages;
        g_messages = &messages;
        const QtMessageHandler previous = qInstallMessageHandler(capture);
        // Also runs when a failed check returns early. Being declared after messages, the guard is
        // destroyed before it, so the handler never sees a dangling list.
        auto restore = qScopeGuard([previous] {
            qInstallMessageHandler(previous);
            QLoggingCategory::setFilterRules(QString());
            g_messages = nullptr;
        });

        LoginGateState state(server.settings());
        state.setEmail(demo::managerEmail);
        state.setPassword(wrongPassword);
        testing::runTask(state.login());
        QVERIFY(!state.isOpen());
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n'))); // off by default

        QLoggingCategory::setFilterRules(u"tavrino.http.debug=true\ntavrino.session.debug=true"_s);
        // The same failed sign-in, now logged, and then a whole session.
        testing::runTask(state.login());
        state.setPassword(testing::kDemoPassword);
        testing::runTask(state.login());
        QVERIFY(state.isOpen());
        testing::runTask(state.changeOwnPassword(testing::kDemoPassword, newPassword));
        testing::runTask(state.renew());
        // Signing out comes last, since the password change and the renewal need an open session.
        testing::runTask(state.logout());
        QVERIFY(!state.isOpen());

        const QString all = messages.join(u'\n');
        QVERIFY2(all.contains(u"tavrino.http: POST /api/v1/auth/login 401"_s), qPrintable(all));
        QVERIFY2(all.contains(u"tavrino.http: POST /api/v1/auth/login 200"_s), qPrintable(all));
        QVERIFY2(all.contains(u"tavrino.session: signed in"_s), qPrintable(all));
        QVERIFY2(all.contains(u"tavrino.session: signed out"_s), qPrintable(all));

        // The names catch a logged header or body even if its values were masked. The path
        // auth/change-password may appear, as its hyphen keeps it from matching either password
        // field.
        QStringList secrets { wrongPassword, testing::kDemoPassword, newPassword, u"Bearer"_s,
            u"Authorization"_s, u"accessToken"_s, u"refreshToken"_s, u"currentPassword"_s,
            u"newPassword"_s };
        for (const devserver::DevRequest &request : server.server->log()) {
            if (!request.bearerToken().isEmpty())
                secrets.append(request.bearerToken());
            const QString refresh = request.json().value(u"refreshToken"_s).toString();
            if (!refresh.isEmpty())
                secrets.append(refresh);
        }
        // Nine entries are fixed, so at least two must have come from the server log. Otherwise
        // the search could pass without having looked for a token.
        QVERIFY(secrets.size() > 10);
        // Case is ignored, so a header logged as "authorization" is found too.
        for (const QString &secret : std::as_const(secrets))
            QVERIFY2(!all.contains(secret, Qt::CaseInsensitive), qPrintable(secret));
    }
};

QTEST_GUILESS_MAIN(TestSessionLogging)
#include "tst_session_logging.moc"
