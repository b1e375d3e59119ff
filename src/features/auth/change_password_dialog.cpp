/*
 * Asks for the current and the new password and sends the change through the login state. run
 * drives it all: it opens the dialog, waits for the answer, copies both texts, deletes the dialog
 * and only then awaits the change. Both host and state can disappear during either wait, so they
 * are tested again before they are used.
 */
#include "features/auth/change_password_dialog.h"

#include "core/utils/failures.h"
#include "core/widgets/dialog_result.h"
#include "core/widgets/form_field.h"
#include "core/widgets/message_bar.h"
#include "features/auth/login_gate_state.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavrino {

ChangePasswordDialog::ChangePasswordDialog(QWidget *parent)
    : OutsideClickDialog(parent, u"Parola Değiştir"_s)
{
    setObjectName(u"changePasswordDialog"_s);
    setAccessibleName(u"Parola Değiştir"_s);
    setContentWidth(360);

    auto *current = new FormField(u"Mevcut Parola"_s, content());
    current->setPasswordMode(true);
    m_current = current->lineEdit();
    m_current->setObjectName(u"currentPasswordField"_s);
    contentLayout()->addWidget(current);

    auto *fresh = new FormField(u"Yeni Parola (en az 8 karakter)"_s, content());
    fresh->setPasswordMode(true);
    m_new = fresh->lineEdit();
    m_new->setObjectName(u"newPasswordField"_s);
    contentLayout()->addWidget(fresh);

    QPushButton *cancel = addRejectButton(u"İptal"_s);
    cancel->setObjectName(u"cancelButton"_s);
    cancel->setAccessibleName(u"İptal"_s);
    QPushButton *update = addAcceptButton(u"Güncelle"_s);
    update->setObjectName(u"updateButton"_s);
    update->setAccessibleName(u"Güncelle"_s);
}

QString ChangePasswordDialog::currentPassword() const
{
    return m_current->text();
}

QString ChangePasswordDialog::newPassword() const
{
    return m_new->text();
}

QCoro::Task<void> ChangePasswordDialog::run(QPointer<QWidget> host, QPointer<LoginGateState> state)
{
    if (!host)
        co_return;
    // The host is the parent and may delete the dialog during the wait, so a QPointer tracks it.
    QPointer<ChangePasswordDialog> dialog = new ChangePasswordDialog(host);
    auto answering = awaitDialog(dialog);
    const int result = co_await std::move(answering);
    if (!host || !dialog)
        co_return;
    const QString currentPassword = dialog->currentPassword();
    const QString newPassword = dialog->newPassword();
    // The texts are copied before this line, as the fields go with the dialog. It stands before
    // the result test so that a cancelled dialog is deleted too.
    delete dialog.data();
    if (result != QDialog::Accepted)
        co_return;

    bool changed = false;
    try {
        // A lost state ends in the catch-all like a refused change, and the test below then
        // returns without a message.
        if (!state)
            throw StateFailure(u"Oturum kapalı."_s);
        auto changing = state->changeOwnPassword(currentPassword, newPassword);
        co_await std::move(changing);
        changed = true;
    } catch (...) {
    }
    // Only while the gate is still there: a disposed session means it is going away.
    if (!host || !state || state->isDisposed())
        co_return;
    MessageBar::show(host,
        changed ? u"Parolanız güncellendi."_s
                : u"Parola güncellenemedi. Mevcut parolayı kontrol edin."_s);
}

} // namespace tavrino
