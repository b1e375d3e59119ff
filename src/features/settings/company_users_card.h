#pragma once

#include "features/settings/company_user_account.h"

#include <QFrame>
#include <QList>
#include <QString>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavrino {

// The users card of the settings page: "Kullanıcı Hesapları (n)", the "Yeni Kullanıcı" button
// and one row per account with "Parola Sıfırla" and "Pasife Al"/"Aktife Al". Rows are rebuilt
// only when the accounts change, never from inside a button's own click. Object names:
// "usersCard", "usersTitle", "newUserButton", "usersEmptyText"; each row "userRow" (property
// "userId") with "userStatusIcon", "userTitle", "userSubtitle", "resetPasswordButton",
// "toggleStatusButton".
class CompanyUsersCard : public QFrame {
    Q_OBJECT

public:
    explicit CompanyUsersCard(QWidget *parent = nullptr);

    void setUsers(const QList<CompanyUserAccount> &users);
    // While busy every button of the card is disabled.
    void setBusy(bool busy);

Q_SIGNALS:
    void createRequested();
    void resetPasswordRequested(const QString &userId, const QString &email);
    void statusChangeRequested(const QString &userId, bool isActive);

private:
    QWidget *makeRow(const CompanyUserAccount &user);

    QLabel *m_title = nullptr;
    QPushButton *m_newUser = nullptr;
    QLabel *m_empty = nullptr;
    QWidget *m_rows = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    QList<CompanyUserAccount> m_users;
    bool m_busy = false;
    bool m_drawn = false;
};

} // namespace tavrino
