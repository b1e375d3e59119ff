/*
 * Builds the form for a new account and hands back what was entered. The constructor puts the
 * three fields into the content area inherited from OutsideClickDialog and adds the reject and
 * accept buttons below. The getters read the widgets directly, so each returns what the field
 * holds at the moment of the call.
 */
#include "features/settings/create_user_dialog.h"

#include "core/widgets/form_field.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

struct RoleChoice {
    QString value;
    QString label;
};

const QList<RoleChoice> &roleChoices()
{
    // Built on the first call and shared afterwards. The order here is the order in the combo box,
    // so the first entry is also the preselected one.
    static const QList<RoleChoice> roles = {
        { u"TECHNICIAN"_s, u"Teknisyen (TECHNICIAN)"_s },
        { u"MANAGER"_s, u"Yönetici (MANAGER)"_s },
        { u"ADMIN"_s, u"Sistem Yöneticisi (ADMIN)"_s },
        { u"VIEWER"_s, u"İzleyici (VIEWER)"_s },
        { u"OWNER"_s, u"Firma Sahibi (OWNER)"_s },
    };
    return roles;
}

} // namespace

CreateUserDialog::CreateUserDialog(QWidget *parent)
    : OutsideClickDialog(parent, u"Yeni Kullanıcı Oluştur"_s)
{
    setObjectName(u"createUserDialog"_s);
    setContentWidth(380);

    m_email = new FormField(u"E-posta"_s, content());
    m_email->lineEdit()->setObjectName(u"createUserEmailField"_s);

    m_password = new FormField(u"Geçici Parola (en az 8 karakter)"_s, content());
    m_password->lineEdit()->setObjectName(u"createUserPasswordField"_s);
    m_password->setPasswordMode(true);

    m_role = new QComboBox;
    m_role->setObjectName(u"createUserRoleCombo"_s);
    // The label is what the user sees; the value travels as item data, which is what role() reads
    // back.
    for (const RoleChoice &role : roleChoices())
        m_role->addItem(role.label, role.value);
    m_role->setCurrentIndex(0);
    auto *roleField = new FormField(m_role, u"Rol"_s, content());

    contentLayout()->addWidget(m_email);
    contentLayout()->addWidget(m_password);
    contentLayout()->addWidget(roleField);

    QPushButton *cancel = addRejectButton(u"İptal"_s);
    cancel->setObjectName(u"createUserCancelButton"_s);
    QPushButton *confirm = addAcceptButton(u"Oluştur"_s);
    confirm->setObjectName(u"createUserConfirmButton"_s);
}

QString CreateUserDialog::email() const
{
    return m_email->text();
}

QString CreateUserDialog::password() const
{
    return m_password->text();
}

QString CreateUserDialog::role() const
{
    const QString value = m_role->currentData().toString();
    // With no current item, currentData() is an invalid QVariant and becomes an empty string,
    // hence the fallback.
    return value.isEmpty() ? u"TECHNICIAN"_s : value;
}

} // namespace tavrino
