#pragma once

#include "core/utils/paged_list.h"
#include "features/settings/company_profile.h"
#include "features/settings/company_user_account.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

namespace tavrino {

class CompanyProfileGateway;

// State of the settings page: the loaded profile, logo and user accounts, the loading and saving
// flags and the error line. Operations start at once and report through the signals; outcomes of
// the user-account actions come as notices for the message bar.
class CompanyProfileController : public QObject {
    Q_OBJECT

public:
    explicit CompanyProfileController(
        std::shared_ptr<CompanyProfileGateway> gateway, QObject *parent = nullptr);
    ~CompanyProfileController() override;

    bool hasUsers() const;
    bool isLoading() const { return m_loading; }
    bool isSaving() const { return m_saving; }
    // Empty when there is nothing to show.
    const QString &errorText() const { return m_errorText; }
    const CompanyProfile &profile() const { return m_profile; }
    // Empty when there is no logo or it could not be fetched.
    const QByteArray &logoBytes() const { return m_logoBytes; }
    const QList<CompanyUserAccount> &users() const { return m_users; }

    // Reads profile, logo and users again; a newer load supersedes a running one.
    void load();
    // Does nothing while an action runs. The typed values stay; nothing is read again.
    void saveProfile(const CompanyProfile &profile);
    // `path` is trimmed; an empty one does nothing at all.
    void uploadLogo(const QString &path);
    void createUser(const QString &email, const QString &password, const QString &role);
    void resetUserPassword(const QString &userId, const QString &newPassword);
    void setUserActive(const QString &userId, bool isActive);

Q_SIGNALS:
    void changed();
    // A load succeeded: the form takes the server's values.
    void profileLoaded();
    // The logo went up: the path field empties.
    void logoUploaded();
    // A transient message for the user.
    void notice(const QString &text);

private:
    QCoro::Task<void> runLoad();
    QCoro::Task<void> runSave(CompanyProfile profile);
    QCoro::Task<void> runUpload(QString path);
    QCoro::Task<void> runCreateUser(QString email, QString password, QString role);
    QCoro::Task<void> runResetPassword(QString userId, QString newPassword);
    QCoro::Task<void> runSetUserActive(QString userId, bool isActive);
    // Claims the saving flag for one action; false while another one runs.
    bool beginAction(bool clearError);
    void endAction();

    std::shared_ptr<CompanyProfileGateway> m_gateway;
    CompanyProfile m_profile;
    QByteArray m_logoBytes;
    QList<CompanyUserAccount> m_users;
    bool m_loading = true;
    bool m_saving = false;
    QString m_errorText;
    LoadTicket m_loads;
};

} // namespace tavrino
