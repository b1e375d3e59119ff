#pragma once

#include "features/auth/login_gate_state.h"

#include <QFrame>
#include <QList>

class QComboBox;
class QLabel;
class QPushButton;

namespace tavrino {

// The navy band above an open session: caption, company drop-down, "Parola Değiştir", "Çıkış".
// The drop-down reports only a user's choice; setting it from code does nothing, and a wheel
// turned over it does not switch company.
//
// Object names: "sessionBar", "sessionCaption", "companyPicker", "changePasswordButton",
// "logoutButton".
class SessionBar : public QFrame {
    Q_OBJECT

public:
    explicit SessionBar(QWidget *parent = nullptr);

    // Redraws in place: the entries are replaced only when they changed.
    void setSession(
        const QList<CompanyChoice> &companies, const QString &currentCompanyId, bool busy);

Q_SIGNALS:
    void companyChosen(const QString &companyId);
    void changePasswordRequested();
    void logoutRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QComboBox *m_companies = nullptr;
    QPushButton *m_changePassword = nullptr;
    QPushButton *m_logout = nullptr;
    QList<CompanyChoice> m_shown;
};

} // namespace tavrino
