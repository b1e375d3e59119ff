#include "features/settings/reset_password_dialog.h"

#include "core/widgets/form_field.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavrino {

ResetPasswordDialog::ResetPasswordDialog(const QString &email, QWidget *parent)
    : OutsideClickDialog(parent, u"Parola Sıfırla — "_s + email)
{
    setObjectName(u"resetPasswordDialog"_s);
    // As wide as the create dialog, so that the title with a long e-mail does not wrap early.
    setContentWidth(380);

    m_password = new FormField(u"Yeni Parola (en az 8 karakter)"_s, content());
    m_password->lineEdit()->setObjectName(u"resetPasswordField"_s);
    m_password->setPasswordMode(true);
    contentLayout()->addWidget(m_password);

    QPushButton *cancel = addRejectButton(u"İptal"_s);
    cancel->setObjectName(u"resetPasswordCancelButton"_s);
    QPushButton *confirm = addAcceptButton(u"Sıfırla"_s);
    confirm->setObjectName(u"resetPasswordConfirmButton"_s);
}

QString ResetPasswordDialog::newPassword() const
{
    return m_password->text();
}

} // namespace tavrino
