#pragma once

#include "core/widgets/outside_click_dialog.h"

#include <QCoro/QCoroTask>
#include <QPointer>

class QLineEdit;

namespace tavrino {

class LoginGateState;

// "Parola Değiştir": the current and the new password, both hidden. It checks nothing itself (the
// server decides); "İptal" and a click outside close it without sending anything.
//
// Object names: "currentPasswordField", "newPasswordField", "cancelButton", "updateButton".
class ChangePasswordDialog : public OutsideClickDialog {
    Q_OBJECT

public:
    explicit ChangePasswordDialog(QWidget *parent);

    QString currentPassword() const;
    QString newPassword() const;

    // Opens the dialog over `host` and, when the user confirms, changes the password through the
    // state, then shows the outcome in a message bar. Ends early, touching nothing, when `host`
    // goes away meanwhile.
    static QCoro::Task<void> run(QPointer<QWidget> host, QPointer<LoginGateState> state);

private:
    QLineEdit *m_current = nullptr;
    QLineEdit *m_new = nullptr;
};

} // namespace tavrino
