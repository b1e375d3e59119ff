#pragma once

#include <QPointer>
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavrino {

class FormField;
class LoginGateState;

// The sign-in card, centred and scrollable. It writes what the user types into the state and
// signs in only from its button (Enter in a field does nothing). `refresh()` redraws it from the
// state in place.
//
// Object names: "emailField", "passwordField" (the line edits), "signInError", "signInButton".
class SignInForm : public QWidget {
    Q_OBJECT

public:
    SignInForm(LoginGateState *state, QWidget *parent = nullptr);

    void refresh();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<LoginGateState> m_state;
    QFrame *m_card = nullptr;
    FormField *m_emailField = nullptr;
    FormField *m_passwordField = nullptr;
    QLineEdit *m_email = nullptr;
    QLineEdit *m_password = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_button = nullptr;
};

} // namespace tavrino
