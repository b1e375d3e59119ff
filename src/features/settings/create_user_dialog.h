#pragma once

#include "core/widgets/outside_click_dialog.h"

#include <QString>

class QComboBox;

namespace tavrino {

class FormField;

// "Yeni Kullanıcı Oluştur": e-mail, temporary password and role of a new account. It checks
// nothing; the server decides. Object names: "createUserEmailField", "createUserPasswordField",
// "createUserRoleCombo", "createUserCancelButton", "createUserConfirmButton".
class CreateUserDialog : public OutsideClickDialog {
    Q_OBJECT

public:
    explicit CreateUserDialog(QWidget *parent);

    QString email() const;
    QString password() const;
    // The chosen role's value ("TECHNICIAN" unless another was picked).
    QString role() const;

private:
    FormField *m_email = nullptr;
    FormField *m_password = nullptr;
    QComboBox *m_role = nullptr;
};

} // namespace tavrino
