// The real program against the development server over TLS: the window the entry point opens, the
// real sign-in gate and the real shell, driven as a user would.
#include "app/shell_areas.h"
#include "app/tavrino_app.h"
#include "core/widgets/outside_click_dialog.h"
#include "demo_accounts.h"
#include "features/auth/login_gate.h"
#include "features/shell/presentation/app_shell.h"
#include "support/test_server.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;

// Every test starts with its own server and window from init(), so the requests counted in one
// test cannot come from another.
class TestEndToEnd : public QObject {
    Q_OBJECT

private:
    // Declared before m_window because members are destroyed in reverse order: the window goes
    // first, while the server it talks to still exists.
    std::unique_ptr<testing::TestServer> m_server;
    std::unique_ptr<LoginGate> m_window;

    // Looks through all descendants of the window by object name and skips the hidden ones, since
    // a page that is not on show may still hold a widget of that name. Null means none is visible
    // yet, which lets callers poll with it.
    template <typename T> T *visible(const QString &name) const
    {
        const QList<T *> found = m_window->findChildren<T *>(name);
        for (T *widget : found) {
            if (widget->isVisible())
                return widget;
        }
        return nullptr;
    }

    // A dialog is a top-level widget, so it is searched for in the application's list and not
    // through visible().
    static OutsideClickDialog *shownDialog()
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<OutsideClickDialog *>(top);
                dialog && dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }

    // A failed QVERIFY returns from this helper only: the test is marked as failed, but the caller
    // runs on.
    void click(QWidget *widget)
    {
        QVERIFY(widget);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    // Returns right after the click, without waiting for the answer; callers poll for the widget
    // they expect next.
    void signIn(const QString &email)
    {
        QLineEdit *emailField = visible<QLineEdit>(u"emailField"_s);
        QLineEdit *passwordField = visible<QLineEdit>(u"passwordField"_s);
        QVERIFY(emailField && passwordField);
        emailField->clear();
        // The blanks around the address are typed on purpose: signing in has to work in spite of
        // them.
        QTest::keyClicks(emailField, u"  "_s + email + u" "_s);
        QTest::keyClicks(passwordField, testing::kDemoPassword);
        click(visible<QPushButton>(u"signInButton"_s));
    }

private Q_SLOTS:
    void init()
    {
        m_server = std::make_unique<testing::TestServer>();
        // The settings come from the server just started, so the server must exist before the
        // window.
        m_window.reset(createMainWindow(m_server->settings(), &buildAppShell));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup()
    {
        m_window.reset();
        m_server.reset();
    }

    void aManagerWorksThroughTheAreasAndSignsOut()
    {
        QCOMPARE(m_window->windowTitle(), u"Tavrino Manager"_s);
        signIn(devserver::demo::managerEmail);
        // Answers arrive through the event loop, which QTRY keeps turning for up to ten seconds; a
        // plain QVERIFY would look too early.
        QTRY_VERIFY_WITH_TIMEOUT(visible<AppShell>(u"appShell"_s), 10000);

        // customers: the list arrives and fills the table
        click(visible<QWidget>(u"sidebarEntry1"_s));
        // The condition is evaluated again on every poll, so the null check must come first: the
        // table may not be visible yet.
        QTRY_VERIFY_WITH_TIMEOUT(visible<QTableView>(u"customerTableView"_s)
                && visible<QTableView>(u"customerTableView"_s)->model()->rowCount() > 0,
            10000);

        // sites: its own load reads sites and then customers, and the table shows their names
        click(visible<QWidget>(u"sidebarEntry2"_s));
        QTRY_VERIFY_WITH_TIMEOUT(visible<QTableView>(u"siteTableView"_s)
                && visible<QTableView>(u"siteTableView"_s)->model()->rowCount() > 0,
            10000);
        // Polled and not compared once, because rows can be there before the customer name in the
        // third column is.
        QTRY_COMPARE_WITH_TIMEOUT(
            visible<QTableView>(u"siteTableView"_s)->model()->index(0, 2).data().toString(),
            u"Işık Elektronik A.Ş."_s, 10000);

        // settings: the company profile is read from the server
        click(visible<QWidget>(u"sidebarEntry6"_s));
        // A missing field counts as empty, so polling goes on until the field is both visible and
        // filled.
        QTRY_COMPARE_WITH_TIMEOUT(visible<QLineEdit>(u"nameField"_s)
                ? visible<QLineEdit>(u"nameField"_s)->text().isEmpty()
                : true,
            false, 10000);

        // sign out: back on the sign-in form, the e-mail kept and the session ended on the server
        click(visible<QPushButton>(u"logoutButton"_s));
        QTRY_VERIFY_WITH_TIMEOUT(visible<QPushButton>(u"signInButton"_s), 10000);
        QVERIFY(!visible<AppShell>(u"appShell"_s));
        // Trimmed because signIn() typed blanks around the address.
        QCOMPARE(
            visible<QLineEdit>(u"emailField"_s)->text().trimmed(), devserver::demo::managerEmail);
        QCOMPARE(m_server->server->requests("POST", u"auth/logout"_s).size(), 1);
    }

    // Every dialog dims the whole window, the session bar included: the customer form, both
    // settings dialogs and the password dialog of the session bar.
    void everyDialogDimsTheWholeWindow_data()
    {
        // The number completes the object name of the sidebar entry: 6 leads to sidebarEntry6. The
        // opener is the object name of the button that brings up the dialog.
        QTest::addColumn<int>("destination");
        QTest::addColumn<QString>("opener");
        QTest::newRow("customer form") << 1 << u"newCustomerButton"_s;
        QTest::newRow("new user") << 6 << u"newUserButton"_s;
        QTest::newRow("reset password") << 6 << u"resetPasswordButton"_s;
        QTest::newRow("change own password") << 6 << u"changePasswordButton"_s;
    }
    void everyDialogDimsTheWholeWindow()
    {
        QFETCH(int, destination);
        QFETCH(QString, opener);
        signIn(devserver::demo::managerEmail);
        QTRY_VERIFY_WITH_TIMEOUT(visible<AppShell>(u"appShell"_s), 10000);
        click(visible<QWidget>(u"sidebarEntry%1"_s.arg(destination)));
        QTRY_VERIFY_WITH_TIMEOUT(visible<QPushButton>(opener), 10000);
        // A click on a disabled button would open nothing, so being visible is not enough.
        QTRY_VERIFY_WITH_TIMEOUT(visible<QPushButton>(opener)->isEnabled(), 10000);

        QWidget *bar = visible<QWidget>(u"sessionBar"_s);
        // Both points are in window coordinates, to match the picture grabbed from the window: one
        // 4 pixels below the top of the bar, the other 4 pixels above the bottom of the window.
        const QPoint inBar = bar->mapTo(m_window.get(), QPoint(bar->width() / 3, 4));
        const QPoint inPage(m_window->width() / 2, m_window->height() - 4);
        const QImage before = m_window->grab().toImage();
        click(visible<QPushButton>(opener));
        OutsideClickDialog *dialog = nullptr;
        // The assignment inside the condition keeps the dialog that the successful poll found.
        QTRY_VERIFY_WITH_TIMEOUT((dialog = shownDialog()), 5000);
        const QImage after = dialog->grab().toImage();
        // Where the window's top left corner lies within the dialog. Adding it turns a window
        // point into the same spot of the dialog's picture; it is (0, 0) when both start at the
        // same place.
        const QPoint origin = dialog->mapFromGlobal(m_window->mapToGlobal(QPoint(0, 0)));
        for (const QPoint &at : { inBar, inPage }) {
            const int plain = qGray(before.pixel(at));
            const int dimmed = qGray(after.pixel(at + origin));
            // At least a fifth of the brightness must go: a plain 200 needs less than 160. A black
            // point could never pass, so both points must lie on a light surface.
            QVERIFY2(dimmed < plain * 0.8, qPrintable(u"%1 → %2"_s.arg(plain).arg(dimmed)));
        }
        dialog->reject();
    }

    void aViewerWithoutDashboardSeesTheRoleText()
    {
        signIn(devserver::demo::viewerEmail);
        QTRY_VERIFY_WITH_TIMEOUT(visible<QWidget>(u"roleText"_s), 10000);
        QVERIFY(!visible<AppShell>(u"appShell"_s));
        // Checked only after the role text is up, when a shell opened by mistake would have had
        // time to ask for customers.
        QVERIFY(m_server->server->requests("GET", u"companies/:c/customers"_s).isEmpty());
    }
};

QTEST_MAIN(TestEndToEnd)
#include "tst_end_to_end.moc"
