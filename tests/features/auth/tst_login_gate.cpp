/*
 * Drives the login window as a user would, with typed keys and clicks, against a scripted test
 * server. A sign-in goes from the form through LoginGateState to the server; when the session has
 * the dashboard permission, the gate calls the shell factory, and otherwise it shows a text with
 * the role. The factory used here records the sessions it is given, so tests can tell a shell that
 * was kept from one that was built anew. Scripts hold or fail single requests to make busy and
 * error states visible. Each test gets a new server and a new gate.
 */
#include "app/tavrino_app.h"
#include "core/theme/app_theme.h"
#include "core/widgets/input_blocker.h"
#include "core/widgets/message_bar.h"
#include "demo_accounts.h"
#include "features/auth/change_password_dialog.h"
#include "features/auth/login_gate.h"
#include "features/auth/login_gate_state.h"
#include "support/coro_test.h"
#include "support/test_server.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;
using devserver::DevResponse;
using devserver::Script;
namespace demo = devserver::demo;

class TestLoginGate : public QObject {
    Q_OBJECT

private:
    // Must outlive the gate, whose state works with this server's settings. Declared first, it is
    // also destroyed last.
    std::unique_ptr<testing::TestServer> m_server;
    std::unique_ptr<LoginGate> m_gate;
    QList<ShellSession> m_built; // every session a shell was built for
    devserver::DevServer &server() { return *m_server->server; }

    // Valid only while m_gate is set, that is between init() and cleanup().
    LoginGateState &state() { return *m_gate->state(); }

    // Looks a child up by object name. Callers use the result at once, so the warning tells which
    // name was missing.
    template <typename T> T *find(const QString &name)
    {
        T *found = m_gate->findChild<T *>(name);
        if (!found)
            qWarning("no child named %s", qPrintable(name));
        return found;
    }

    void makeGate()
    {
        m_gate = std::make_unique<LoginGate>(new LoginGateState(m_server->settings()),
            [this](const ShellSession &session, QWidget *parent) {
                // One entry for each shell built, in order; the size of the list is the number of
                // builds.
                m_built.append(session);
                auto *shell = new QWidget(parent);
                shell->setObjectName(u"testShell"_s);
                auto *button = new QPushButton(u"Kabuk"_s, shell);
                button->setObjectName(u"shellButton"_s);
                return shell;
            });
        m_gate->resize(1000, 700);
        m_gate->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_gate.get()));
    }

    // Adds to whatever the fields already contain and returns right after the click, without
    // waiting for an answer. Tests that look at the busy state or at a failure use this one.
    void typeAndSignIn(const QString &email, const QString &password = testing::kDemoPassword)
    {
        QTest::keyClicks(find<QLineEdit>(u"emailField"_s), email);
        QTest::keyClicks(find<QLineEdit>(u"passwordField"_s), password);
        QTest::mouseClick(find<QPushButton>(u"signInButton"_s), Qt::LeftButton);
    }

    // Signs in and waits until the session view shows and the state is idle again, so that the
    // next step does not meet disabled controls.
    void signIn(const QString &email)
    {
        typeAndSignIn(email);
        QTRY_VERIFY(find<QWidget>(u"sessionView"_s)->isVisible());
        QTRY_VERIFY(!state().isBusy());
    }

    // A click where the user would click, so that whatever lies on top receives it.
    void clickOnScreen(QWidget *widget)
    {
        // Sending the click to the window and not to the widget lets Qt find the receiver by
        // position. A click sent straight to the button would bypass a widget lying over it.
        const QPoint at = widget->mapTo(m_gate.get(), widget->rect().center());
        QTest::mouseClick(m_gate->windowHandle(), Qt::LeftButton, {}, at);
    }

private Q_SLOTS:
    // Once for the whole run, since the theme belongs to the application and not to a single gate.
    void initTestCase() { AppTheme::light().apply(*qApp); }
    void init()
    {
        m_server = std::make_unique<testing::TestServer>();
        m_built.clear();
        makeGate();
    }
    void cleanup()
    {
        // The gate goes first, while the server it talks to still exists.
        m_gate.reset();
        m_server.reset();
    }

    void signInReachesTheSessionView()
    {
        QVERIFY(find<QWidget>(u"signInForm"_s)->isVisible());
        signIn(demo::managerEmail);

        QVERIFY(!find<QWidget>(u"signInForm"_s)->isVisible());
        // The picker lists the companies in the order of the memberships, and the first of them is
        // the one opened.
        auto *companies = find<QComboBox>(u"companyPicker"_s);
        QCOMPARE(companies->count(), 2);
        QCOMPARE(companies->currentText(), demo::ankaName);
        QCOMPARE(companies->itemText(1), demo::marmaraName);
        QVERIFY(!find<QLabel>(u"sessionMessage"_s)->isVisible());
        QCOMPARE(m_built.size(), 1);
        QCOMPARE(m_built.first().companyId, demo::ankaId);
        QCOMPARE(m_built.first().role, u"OWNER"_s);
        QVERIFY(m_gate->shell() && m_gate->shell()->isVisible());
        // The password must not stay in the hidden form once it has been used.
        QVERIFY(find<QLineEdit>(u"passwordField"_s)->text().isEmpty());

        // The shell's request functions are the session's.
        server().script(Script {
            .path = u"companies/:c/probe"_s, .response = DevResponse::json(QJsonObject()) });
        // The first call picks the permission the request runs under, the second sends it. Success
        // here shows that the function handed to the shell is tied to the open session.
        testing::runTask(
            m_built.first().requestFor(u"customers"_s)(u"GET"_s, u"companies/c-anka/probe"_s));
        // Asking under the name "nothing" fails with the text for an ended session, although this
        // session is still open.
        QCOMPARE(testing::failureOf(
                     m_built.first().binaryRequestFor(u"nothing"_s)(u"companies/c-anka/probe"_s)),
            u"Bad state: Şirket oturumu sona erdi."_s);
    }

    void sessionPartsWaitForTheFirstSession()
    {
        // The first window is the sign-in card alone; the bar and the content come with a session.
        QVERIFY(find<QWidget>(u"sessionView"_s));
        // Plain findChild is used because the child is expected to be missing; find() would log a
        // warning.
        QVERIFY(!m_gate->findChild<QWidget *>(u"sessionBar"_s));
        QVERIFY(!m_gate->findChild<QWidget *>(u"sessionContent"_s));
        signIn(demo::managerEmail);
        QVERIFY(find<QWidget>(u"sessionBar"_s)->isVisible());
        QVERIFY(find<QWidget>(u"sessionContent"_s)->isVisible());
    }

    void busySignInDisablesTheForm()
    {
        // Holding the answer keeps the sign-in running for as long as the test needs to look at
        // the form.
        server().script(Script { .method = "POST", .path = u"auth/login"_s, .hold = true });
        typeAndSignIn(demo::managerEmail);

        auto *button = find<QPushButton>(u"signInButton"_s);
        // Checked without waiting: the form has to be locked by the time the click returns, or a
        // second click could start another sign-in.
        QCOMPARE(button->text(), u"Bağlanıyor…"_s);
        QVERIFY(!button->isEnabled());
        QVERIFY(!find<QLineEdit>(u"emailField"_s)->isEnabled());
        QVERIFY(!find<QLineEdit>(u"passwordField"_s)->isEnabled());

        // Release only after the request has arrived, so that there is something to release.
        QTRY_COMPARE(server().heldCount(), 1);
        server().releaseHeld();
        QTRY_VERIFY(find<QWidget>(u"sessionView"_s)->isVisible());
    }

    void enterInAFieldDoesNotSignIn()
    {
        QTest::keyClicks(find<QLineEdit>(u"emailField"_s), demo::managerEmail);
        QTest::keyClick(find<QLineEdit>(u"emailField"_s), Qt::Key_Return);
        QTest::keyClicks(find<QLineEdit>(u"passwordField"_s), testing::kDemoPassword);
        QTest::keyClick(find<QLineEdit>(u"passwordField"_s), Qt::Key_Enter);
        // No wait is needed, because a started sign-in makes the state busy at once, as the busy
        // test above shows for the button.
        QVERIFY(!state().isBusy());
        QCOMPARE(state().email(), demo::managerEmail);
    }

    void failedSignInShowsItsMessageOnTheCard()
    {
        auto *email = find<QLineEdit>(u"emailField"_s);
        auto *password = find<QLineEdit>(u"passwordField"_s);
        // Let the layout settle first; a height measured too early would make the later
        // comparisons meaningless.
        QTRY_COMPARE(email->height(), email->sizeHint().height());
        const int fieldHeight = email->height();

        typeAndSignIn(demo::managerEmail, u"yanlis"_s);
        auto *error = find<QLabel>(u"signInError"_s);
        QTRY_VERIFY(error->isVisible());
        QCOMPARE(
            error->text(), u"Giriş başarısız. Bağlantıyı ve hesap bilgilerini kontrol edin."_s);
        // The message takes the room it needs; the fields keep their height.
        QTRY_VERIFY(error->height() >= error->heightForWidth(error->width()));
        // Makes sure the text really wraps. A single line needs about one line spacing, so
        // anything above 1.5 means at least two lines, and only then does the room for the message
        // put the field heights to the test.
        QVERIFY(error->heightForWidth(error->width()) > 1.5 * error->fontMetrics().lineSpacing());
        QCOMPARE(email->height(), fieldHeight);
        QCOMPARE(password->height(), fieldHeight);
        QCOMPARE(find<QLineEdit>(u"emailField"_s)->text(), demo::managerEmail);
        // After a failure the e-mail stays for the next attempt, while the password has to be
        // typed again.
        QVERIFY(find<QLineEdit>(u"passwordField"_s)->text().isEmpty());
        QVERIFY(find<QPushButton>(u"signInButton"_s)->isEnabled());
    }

    // Signing in succeeds here, but without the dashboard permission the factory is not called.
    // The bar must remain usable, or the user could neither change the password nor sign out.
    void withoutDashboardTheRoleTextShows()
    {
        signIn(demo::viewerEmail);
        auto *role = find<QLabel>(u"roleText"_s);
        QVERIFY(role->isVisible());
        QCOMPARE(
            role->text(), u"Rol: VIEWER — Yetkili modüller henüz API entegrasyonu bekliyor."_s);
        QVERIFY(m_built.isEmpty());
        QCOMPARE(find<QComboBox>(u"companyPicker"_s)->count(), 1);
        QVERIFY(find<QPushButton>(u"changePasswordButton"_s)->isEnabled());
        QVERIFY(find<QPushButton>(u"logoutButton"_s)->isEnabled());
    }

    void onlyTheUsersChoiceSwitchesCompany()
    {
        signIn(demo::managerEmail);
        // A QPointer turns null when its widget is deleted, which shows later that the old shell
        // is really gone and not just hidden.
        QPointer<QWidget> firstShell = m_gate->shell();
        auto *companies = find<QComboBox>(u"companyPicker"_s);
        // From here on the log holds only what the picker causes.
        server().clearLog();

        // Index changes made by code must not count as a choice, or filling the picker would
        // itself start a switch. Going to 1 and back to 0 also leaves the picker as it was.
        companies->setCurrentIndex(1);
        companies->setCurrentIndex(0);
        // A wheel turned over the closed drop-down is no choice either.
        const QPointF centre = QRectF(companies->rect()).center();
        // An angle of -120 is one notch downwards, which would move a plain QComboBox from the
        // first entry to the second.
        QWheelEvent wheel(centre, companies->mapToGlobal(centre), {}, QPoint(0, -120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(companies, &wheel);
        QCOMPARE(companies->currentIndex(), 0);
        QVERIFY(!state().isBusy());
        QVERIFY(server().log().isEmpty());

        companies->setFocus();
        // With the focus on the closed picker, Key_Down selects the next entry as a user would,
        // from Anka to Marmara. The switch starts at once, hence the checks for busy and disabled
        // without a wait.
        QTest::keyClick(companies, Qt::Key_Down);
        QVERIFY(state().isBusy());
        QVERIFY(!companies->isEnabled());
        QTRY_VERIFY(!state().isBusy());
        QCOMPARE(state().companyId(), demo::marmaraId);
        QCOMPARE(companies->currentText(), demo::marmaraName);
        QCOMPARE(m_built.size(), 2);
        QCOMPARE(m_built.last().companyId, demo::marmaraId);
        // The shell of the old company must not live on beside the new one.
        QVERIFY(firstShell.isNull());
    }

    void aRunningRenewalBlocksTheShellWithoutGreyingIt()
    {
        signIn(demo::managerEmail);
        auto *shellButton = m_gate->shell()->findChild<QPushButton *>(u"shellButton"_s);
        QSignalSpy clicks(shellButton, &QPushButton::clicked);
        // The held refresh leaves the renewal half done, so the blocked state can be examined at
        // leisure.
        server().script(Script { .method = "POST", .path = u"auth/refresh"_s, .hold = true });
        // The renewal starts with the call itself; the task is kept so that it can be run to its
        // end after the release.
        auto renewal = state().renew();
        QTRY_COMPARE(server().heldCount(), 1);

        QVERIFY(shellButton->isVisible());
        // The shell button must stay enabled, since disabling it would grey the shell at each
        // renewal. The blocker on top swallows the input instead, while the controls of the bar
        // are really disabled.
        QVERIFY(shellButton->isEnabled());
        QVERIFY(find<InputBlocker>(u"inputBlocker"_s)->isBlocking());
        clickOnScreen(shellButton);
        QCOMPARE(clicks.size(), 0);
        QVERIFY(!find<QComboBox>(u"companyPicker"_s)->isEnabled());
        QVERIFY(!find<QPushButton>(u"changePasswordButton"_s)->isEnabled());
        QVERIFY(!find<QPushButton>(u"logoutButton"_s)->isEnabled());

        server().releaseHeld();
        testing::runTask(std::move(renewal));
        // The same click at the same place now arrives, which proves that the blocker, and not a
        // wrong position, stopped the first one.
        clickOnScreen(shellButton);
        QCOMPARE(clicks.size(), 1);
        QVERIFY(find<QPushButton>(u"logoutButton"_s)->isEnabled());
    }

    // The builds column counts from the sign-in, so 1 means that the renewal built nothing.
    void renewalKeepsOrReplacesTheShell_data()
    {
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<int>("builds");
        QTest::addColumn<bool>("roleText");
        const QStringList all = devserver::DevAuth::allPermissions();
        // With unchanged permissions the shell must survive, or each renewal would throw away what
        // the user has open.
        QTest::newRow("same context") << all << 1 << false;
        // Leaves out the last permission of the list. The dashboard remains, so the shell is
        // replaced by one built for the smaller set.
        QTest::newRow("permission withdrawn")
            << QStringList(all.cbegin(), all.cend() - 1) << 2 << false;
        // The old shell goes, but no new one is built, so the count stays at 1 while the role text
        // appears.
        QTest::newRow("dashboard withdrawn") << QStringList { u"customers"_s } << 1 << true;
    }
    void renewalKeepsOrReplacesTheShell()
    {
        QFETCH(QStringList, permissions);
        QFETCH(int, builds);
        QFETCH(bool, roleText);
        signIn(demo::managerEmail);
        QPointer<QWidget> firstShell = m_gate->shell();
        // Changes the account on the server only; the gate learns of it when the renewal reads the
        // context again.
        server().auth().userByEmail(demo::managerEmail)->membership(demo::ankaId)->permissions
            = permissions;

        testing::runTask(state().renew());

        QCOMPARE(m_built.size(), builds);
        // The first shell is gone if a second one was built or if the role text took its place.
        QCOMPARE(firstShell.isNull(), builds > 1 || roleText);
        QCOMPARE(find<QLabel>(u"roleText"_s)->isVisible(), roleText);
        if (!roleText)
            QVERIFY(m_gate->shell()->isVisible());
    }

    void failedSignOutShowsItsMessageBetweenBarAndShell()
    {
        signIn(demo::managerEmail);
        // Fails one logout only; the second click then gets the server's normal answer.
        server().script(Script { .method = "POST",
            .path = u"auth/logout"_s,
            .response = DevResponse::error(500, u"x"_s),
            .times = 1 });
        QTest::mouseClick(find<QPushButton>(u"logoutButton"_s), Qt::LeftButton);

        auto *message = find<QLabel>(u"sessionMessage"_s);
        QTRY_VERIFY(message->isVisible());
        // The message may show before the state is idle, and the logout button is disabled until
        // then, so the second click has to wait.
        QTRY_VERIFY(!state().isBusy());
        QCOMPARE(message->text(), u"Sunucuda oturum kapatılamadı. Tekrar deneyin."_s);
        const int barBottom = find<QWidget>(u"sessionBar"_s)->geometry().bottom();
        // The vertical order is bar, message, content, so the message pushes the shell down and
        // does not cover it.
        QVERIFY(message->geometry().top() > barBottom);
        QVERIFY(find<QWidget>(u"sessionContent"_s)->geometry().top() > message->geometry().top());

        QTest::mouseClick(find<QPushButton>(u"logoutButton"_s), Qt::LeftButton);
        QTRY_VERIFY(find<QWidget>(u"signInForm"_s)->isVisible());
        // The form is visible at this point, so isHidden() tells that the label itself is hidden:
        // the failed attempt's message is not carried over to the sign-in card.
        QVERIFY(find<QLabel>(u"signInError"_s)->isHidden());
        QCOMPARE(find<QLineEdit>(u"emailField"_s)->text(), demo::managerEmail);
    }

    // The message column decides which way the test goes: empty for the two ways of leaving the
    // dialog, otherwise the text the message bar must show.
    void passwordDialog_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("message"); // empty: nothing is sent
        QTest::newRow("cancel") << u"cancel"_s << testing::kDemoPassword << QString();
        QTest::newRow("outside click") << u"outside"_s << testing::kDemoPassword << QString();
        QTest::newRow("updated") << u"update"_s << testing::kDemoPassword
                                 << u"Parolanız güncellendi."_s;
        QTest::newRow("refused") << u"update"_s << u"yanlis"_s
                                 << u"Parola güncellenemedi. Mevcut parolayı kontrol edin."_s;
    }
    void passwordDialog()
    {
        QFETCH(QString, action);
        QFETCH(QString, current);
        QFETCH(QString, message);
        signIn(demo::managerEmail);
        QTest::mouseClick(find<QPushButton>(u"changePasswordButton"_s), Qt::LeftButton);
        QPointer<ChangePasswordDialog> dialog;
        // The dialog is looked up again on each try, because it need not exist right after the
        // click.
        QTRY_VERIFY((dialog = m_gate->findChild<ChangePasswordDialog *>()) && dialog->isVisible());
        QCOMPARE(dialog->title(), u"Parola Değiştir"_s);

        QTest::keyClicks(dialog->findChild<QLineEdit *>(u"currentPasswordField"_s), current);
        QTest::keyClicks(dialog->findChild<QLineEdit *>(u"newPasswordField"_s), u"yeni-parola-9"_s);
        // The outside case clicks the dialog widget itself near its corner, at (3, 3), away from
        // the fields and buttons; that has to close it just like the cancel button.
        if (action == u"cancel")
            QTest::mouseClick(dialog->findChild<QPushButton *>(u"cancelButton"_s), Qt::LeftButton);
        else if (action == u"outside")
            QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
        else
            QTest::mouseClick(dialog->findChild<QPushButton *>(u"updateButton"_s), Qt::LeftButton);
        // The dialog closes and is deleted in each case, even when the server refuses the new
        // password; the outcome is reported by the message bar.
        QTRY_VERIFY(dialog.isNull());

        if (message.isEmpty()) {
            // A request of our own after the dialog closed: anything the dialog sent is in by then.
            server().script(Script {
                .path = u"companies/:c/probe"_s, .response = DevResponse::json(QJsonObject()) });
            testing::runTask(state().requestFor(demo::ankaId, u"customers"_s)(
                u"GET"_s, u"companies/c-anka/probe"_s));
            QVERIFY(server().requests("POST", u"auth/change-password"_s).isEmpty());
            QVERIFY(!MessageBar::current());
            return;
        }
        QTRY_VERIFY(MessageBar::current());
        QCOMPARE(MessageBar::current()->text(), message);
        const auto sent = server().requests("POST", u"auth/change-password"_s);
        // Exactly one request, so the single click did not send the change twice.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().json().value(u"currentPassword").toString(), current);
        QCOMPARE(sent.first().json().value(u"newPassword").toString(), u"yeni-parola-9"_s);
        // Never a session operation: the message line stays as it was.
        QVERIFY(!find<QLabel>(u"sessionMessage"_s)->isVisible());
    }

    // Uses the program's own window factory in place of makeGate(). The gate from init() exists
    // too and shares the server, so the empty log shows that neither of them sends a request
    // before the user signs in.
    void theProgramStartsSignedOut()
    {
        const std::unique_ptr<LoginGate> window(createMainWindow(m_server->settings(),
            [](const ShellSession &, QWidget *parent) { return new QWidget(parent); }));
        QCOMPARE(window->windowTitle(), u"Tavrino Manager"_s);
        QCOMPARE(window->size(), QSize(1280, 720));
        window->show();
        QVERIFY(window->findChild<QWidget *>(u"signInForm"_s)->isVisible());
        QVERIFY(!window->state()->isOpen());
        QVERIFY(server().log().isEmpty());
    }
};

// Widgets need a QApplication, so this test cannot use the variant without a user interface.
QTEST_MAIN(TestLoginGate)
#include "tst_login_gate.moc"
