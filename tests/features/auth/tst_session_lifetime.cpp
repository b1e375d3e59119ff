// Answers that arrive after their receiver is gone must be dropped without touching it. These run
// under the sanitizers: a coroutine that resumed into a deleted object would fail them.
#include "core/widgets/message_bar.h"
#include "demo_accounts.h"
#include "features/auth/change_password_dialog.h"
#include "features/auth/login_gate.h"
#include "features/auth/login_gate_state.h"
#include "support/coro_test.h"
#include "support/test_server.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;
using devserver::DevResponse;
using devserver::Script;
namespace demo = devserver::demo;

namespace {

// A stand-in for a shell page: loads once when built and keeps what came back, following the
// pattern every receiver uses (a guard checked after each await).
class ProbeShell : public QWidget {
public:
    ProbeShell(const ShellSession &session, QWidget *parent)
        : QWidget(parent)
    {
        // Dropping the task does not stop the coroutine. It runs on by itself and can therefore
        // resume after this widget has been deleted.
        [[maybe_unused]] QCoro::Task<void> loading = load(
            session.requestFor(u"customers"_s), u"companies/"_s + session.companyId + u"/probe"_s);
    }
    // Empty until the load has ended, then "ok" or the text of the failure.
    QString outcome;

private:
    // Both parameters are taken by value, so the coroutine frame owns copies. References would
    // point to temporaries of the constructor that are gone once the coroutine suspends.
    QCoro::Task<void> load(ApiRequest request, QString path)
    {
        // The guard lives in the coroutine frame, not in the widget, so it can still be read after
        // the widget is gone; it is null by then.
        QPointer<ProbeShell> self(this);
        try {
            auto loading = request(u"GET"_s, path);
            const JsonAnswer answer = co_await std::move(loading);
            if (!self)
                co_return;
            outcome = u"ok"_s;
        } catch (const std::exception &failure) {
            // A failure can also arrive after the widget is gone, so this path needs the same
            // check before it writes outcome.
            if (!self)
                co_return;
            outcome = failureText(failure);
        }
    }
};

} // namespace

// The tests share one order of steps: hold a request on the server, wait until it has arrived,
// take its receiver away, and only then release the answer. Releasing earlier would let the
// operation finish normally and test nothing.
class TestSessionLifetime : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::TestServer> m_server;
    devserver::DevServer &server() { return *m_server->server; }

    // Holds a single matching request. Because of times = 1, a later request to the same route is
    // not caught by this script.
    void hold(const QByteArray &method, const QString &path)
    {
        server().script(Script { .method = method, .path = path, .hold = true, .times = 1 });
    }

private Q_SLOTS:
    void init() { m_server = std::make_unique<testing::TestServer>(); }
    void cleanup() { m_server.reset(); }

    void stateGoneWhileAnOperationIsHeld_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("method"); // of the request that is held
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("destroy"); // destroyed, or only disposed and then inspected
        // Each entry pairs an operation with the request it is to be caught in. A sign-out is
        // caught at auth/refresh, which logout sends as a renewal does.
        const struct {
            const char *operation;
            QByteArray method;
            QString path;
        } operations[] = {
            { "sign-in", "POST", u"auth/login"_s },
            { "renewal", "POST", u"auth/refresh"_s },
            { "switch", "GET", u"auth/companies/:c/context"_s },
            { "sign-out", "POST", u"auth/refresh"_s },
            { "request", "GET", u"companies/:c/probe"_s },
            { "bytes", "GET", u"companies/:c/probe"_s },
            { "password", "POST", u"auth/change-password"_s },
        };
        for (const auto &op : operations) {
            // Seven operations, each destroyed and disposed, give fourteen rows.
            for (bool destroy : { true, false }) {
                QTest::addRow("%s, %s", op.operation, destroy ? "destroyed" : "disposed")
                    << QString::fromLatin1(op.operation) << op.method << op.path << destroy;
            }
        }
    }
    void stateGoneWhileAnOperationIsHeld()
    {
        QFETCH(QString, operation);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(bool, destroy);
        auto state = std::make_unique<LoginGateState>(m_server->settings());
        state->setEmail(demo::managerEmail);
        state->setPassword(testing::kDemoPassword);
        // The other operations need an open session, while the sign-in row must start from a
        // closed one.
        if (operation != u"sign-in") {
            testing::runTask(state->login());
            QVERIFY(state->isOpen());
        }
        // Scripted after the login above, so that none of its requests can use up the single hold.
        server().script(Script { .method = method,
            .path = path,
            .response = DevResponse::json(QJsonObject()),
            .hold = true,
            .times = 1 });

        // Each task is made before it is awaited: no temporaries inside a co_await expression.
        QCoro::Task<void> running = [](QString operation, LoginGateState *s) -> QCoro::Task<void> {
            // The lambda captures nothing: the closure is a temporary that dies with this
            // statement, and captures would die with it. Parameters are copied into the coroutine
            // frame, though the pointer may dangle once the state is destroyed, so nothing here
            // uses it after an await.
            if (operation == u"sign-in") {
                auto task = s->login();
                co_await std::move(task);
            } else if (operation == u"renewal") {
                auto task = s->renew();
                co_await std::move(task);
            } else if (operation == u"switch") {
                auto task = s->switchCompany(demo::marmaraId);
                co_await std::move(task);
            } else if (operation == u"sign-out") {
                auto task = s->logout();
                co_await std::move(task);
            } else if (operation == u"request") {
                const ApiRequest request = s->requestFor(demo::ankaId, u"customers"_s);
                auto task = request(u"GET"_s, u"companies/c-anka/probe"_s);
                co_await std::move(task);
            } else if (operation == u"bytes") {
                const BinaryRequest binary = s->binaryRequestFor(demo::ankaId, u"customers"_s);
                auto task = binary(u"companies/c-anka/probe"_s);
                co_await std::move(task);
            } else {
                auto task = s->changeOwnPassword(testing::kDemoPassword, u"yeni-parola-9"_s);
                co_await std::move(task);
            }
        }(operation, state.get());
        // Proves that the operation is suspended on its request before the state is taken away.
        QTRY_COMPARE(server().heldCount(), 1);

        // The destroyed rows show that nothing touches the freed state on resuming. The disposed
        // rows keep the object, so that its fields can be checked afterwards.
        if (destroy)
            state.reset();
        else
            state->dispose();
        server().releaseHeld();
        // Ended, with the closed connection's failure where the operation fails outward.
        testing::failureOf(std::move(running), 2000);
        if (!destroy) {
            // Nothing was written into the state after it was disposed.
            QVERIFY(state->errorMessage().isEmpty());
            // Disposal freezes the state in the middle of the operation. The four session
            // operations therefore remain busy, while a request, a download or a password change
            // never set the flag. A held "switch", for example, ends busy and open, and "bytes"
            // ends idle and open.
            const bool sessionOperation = operation == u"sign-in" || operation == u"renewal"
                || operation == u"switch" || operation == u"sign-out";
            QCOMPARE(state->isBusy(), sessionOperation);
            // In the sign-in row the session had not opened yet. The other rows signed in first,
            // and even the interrupted sign-out must not close the session after disposal.
            QCOMPARE(state->isOpen(), operation != u"sign-in");
        }
    }

    void gateGoneWhileThePasswordChangeIsHeld()
    {
        // The factory is left empty because no shell page is needed: the button clicked below is
        // found under the gate itself.
        auto gate
            = std::make_unique<LoginGate>(new LoginGateState(m_server->settings()), ShellFactory());
        gate->show();
        gate->state()->setEmail(demo::managerEmail);
        gate->state()->setPassword(testing::kDemoPassword);
        testing::runTask(gate->state()->login());
        hold("POST", u"auth/change-password"_s);

        QTest::mouseClick(
            gate->findChild<QPushButton *>(u"changePasswordButton"_s), Qt::LeftButton);
        ChangePasswordDialog *dialog = nullptr;
        // The lookup is repeated on each try, because the dialog may not exist or be visible right
        // after the click.
        QTRY_VERIFY((dialog = gate->findChild<ChangePasswordDialog *>()) && dialog->isVisible());
        QTest::keyClicks(
            dialog->findChild<QLineEdit *>(u"currentPasswordField"_s), testing::kDemoPassword);
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"updateButton"_s), Qt::LeftButton);
        QTRY_COMPARE(server().heldCount(), 1);

        // Closing the session resumes the change at once; it must find the gate going away.
        gate.reset();
        server().releaseHeld();
        // No message bar may appear, neither for success nor for failure, once the gate it would
        // belong to is gone.
        QVERIFY(!MessageBar::current());
    }

    void oldShellGoneWhileItsRequestIsHeld()
    {
        // Guarded pointers, so the test can see that the gate has deleted a shell without touching
        // it.
        QList<QPointer<ProbeShell>> shells;
        LoginGate gate(new LoginGateState(m_server->settings()),
            [&shells](const ShellSession &session, QWidget *parent) {
                auto *shell = new ProbeShell(session, parent);
                shells.append(shell);
                return shell;
            });
        gate.show();
        // Set up before the login, because a shell sends its probe as soon as it is constructed.
        hold({}, u"companies/:c/probe"_s);
        gate.state()->setEmail(demo::managerEmail);
        gate.state()->setPassword(testing::kDemoPassword);
        testing::runTask(gate.state()->login());
        QTRY_COMPARE(server().heldCount(), 1);

        // The switch replaces the shell; the first shell's answer then arrives for nobody.
        server().script(Script {
            .path = u"companies/:c/probe"_s, .response = DevResponse::json(QJsonObject()) });
        testing::runTask(gate.state()->switchCompany(demo::marmaraId));
        // One shell was built for the sign-in and one for the switch.
        QCOMPARE(shells.size(), 2);
        QVERIFY(shells.first().isNull());
        server().releaseHeld();
        // The second shell gets its own answer, undisturbed by the late one meant for the first.
        QTRY_COMPARE(shells.last()->outcome, u"ok"_s);
        // One probe per shell makes two, so the late answer has not led to another load.
        QTRY_COMPARE(server().requests("GET", u"companies/:c/probe"_s).size(), 2);
    }
};

// Widgets need a full QApplication, so the guiless main would not do here.
QTEST_MAIN(TestSessionLifetime)
#include "tst_session_lifetime.moc"
