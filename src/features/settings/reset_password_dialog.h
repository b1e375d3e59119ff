#pragma once

#include "core/widgets/outside_click_dialog.h"

#include <QString>

namespace tavrino {

class FormField;

// "Parola Sıfırla — <e-mail>": one new password, sent as typed. Object names:
// "resetPasswordField", "resetPasswordCancelButton", "resetPasswordConfirmButton".
class ResetPasswordDialog : public OutsideClickDialog {
    Q_OBJECT

public:
    ResetPasswordDialog(const QString &email, QWidget *parent);

    QString newPassword() const;

private:
    FormField *m_password = nullptr;
};

} // namespace tavrino
