#pragma once

#include "core/session/shell_session.h"
#include "features/auth/login_gate_state.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QStackedWidget;

namespace tavrino {

class InputBlocker;
class PageNavigator;
class SessionBar;
class SignInForm;

// Builds the main shell of an open session below the session bar.
using ShellFactory = std::function<QWidget *(const ShellSession &session, QWidget *parent)>;

// The root screen: the sign-in form while no session is open, otherwise the session bar, the
// message line and the main shell (or the role text where "dashboard" is not granted). It redraws
// in place from the state's `changed()`.
//
// The shell is built by `shellFactory` inside a navigator of its own and kept while the session's
// key (company, role, sorted permission names) stays; a new key deletes the old shell and builds a
// new one. While a session operation runs the shell takes no pointer input but stays as it is.
//
// A state without a parent is taken over by the gate and disposed with it; a state with a parent
// stays its owner's.
//
// Object names: "signInForm", "sessionView", "sessionBar", "sessionMessage", "roleText",
// "shellArea" (and "inputBlocker" over it).
class LoginGate : public QWidget {
    Q_OBJECT

public:
    LoginGate(LoginGateState *state, ShellFactory shellFactory, QWidget *parent = nullptr);
    ~LoginGate() override;

    LoginGateState *state() const { return m_state; }
    // The shell on screen, if any.
    QWidget *shell() const;

    // From the session bar's password button; ends when the dialog and its message are done.
    QCoro::Task<void> openChangePasswordDialog();

private:
    void refresh();
    void buildSessionView();
    void showShell();
    void dropShell();

    QPointer<LoginGateState> m_state;
    ShellFactory m_shellFactory;
    QStackedWidget *m_views = nullptr;
    SignInForm *m_signIn = nullptr;
    QWidget *m_sessionView = nullptr;
    SessionBar *m_bar = nullptr;
    QLabel *m_message = nullptr;
    QStackedWidget *m_content = nullptr;
    QLabel *m_roleText = nullptr;
    QWidget *m_shellArea = nullptr;
    InputBlocker *m_blocker = nullptr;
    QPointer<PageNavigator> m_navigator;
    QPointer<QWidget> m_shell;
    QString m_shellKey;
};

} // namespace tavrino
