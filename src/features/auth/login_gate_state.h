#pragma once

#include "core/network/api_request.h"
#include "core/network/https_transport.h"
#include "features/auth/session_answers.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class QTimer;

namespace tavrino {

// The sign-in session: tokens, memberships, the current company with its role and permissions,
// the periodic renewal, the busy flag and the message line, and the program's only transport.
// Nothing outside this class reads the tokens. Screens follow `changed()`.
//
// Session operations (login, renew, switchCompany, logout) never fail outward; they are
// serialised by the busy flag. After dispose() (or destruction) no operation touches the state
// again, and a late answer is dropped.
class LoginGateState : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kRenewInterval { 300000 };

    explicit LoginGateState(TransportSettings settings,
        std::chrono::milliseconds renewInterval = kRenewInterval, QObject *parent = nullptr);
    ~LoginGateState() override;

    // The sign-in form's texts. The e-mail stays for the whole run; the password is emptied after
    // every sign-in attempt.
    const QString &email() const { return m_email; }
    void setEmail(const QString &email) { m_email = email; }
    const QString &password() const { return m_password; }
    void setPassword(const QString &password) { m_password = password; }

    // Open: a token and a company are held; the gate then shows the session view.
    bool isOpen() const { return m_accessToken.has_value() && !m_companyId.isEmpty(); }
    bool isBusy() const { return m_busy; }
    bool isDisposed() const { return m_disposed; }
    // Empty when there is no message.
    const QString &errorMessage() const { return m_errorMessage; }
    const QList<QJsonObject> &memberships() const { return m_memberships; }
    // The memberships' companies in their order; entries without a text id are left out and an
    // entry without a text name shows its id.
    QList<CompanyChoice> companyChoices() const;
    // Empty when no company is current.
    const QString &companyId() const { return m_companyId; }
    const QString &role() const { return m_role; }
    const QSet<QString> &permissions() const { return m_permissions; }
    bool isRenewalScheduled() const;
    std::chrono::milliseconds renewInterval() const { return m_renewInterval; }

    // Signs in with the form's texts (e-mail trimmed, password as typed).
    QCoro::Task<void> login();
    // Reads a company's context and makes it current. Fails outward; its callers notify.
    QCoro::Task<void> selectCompany(QString companyId);
    // One tick of the renewal timer: new tokens, then the context again.
    QCoro::Task<void> renew();
    // From the company drop-down; nothing for none or while busy.
    QCoro::Task<void> switchCompany(std::optional<QString> companyId);
    QCoro::Task<void> logout();
    // Forgets tokens, company, role, permissions and memberships and stops the renewal. The
    // message, the busy flag and the form's texts stay.
    void clearSession();
    // Not a session operation: neither sets nor tests the busy flag. Fails outward.
    QCoro::Task<void> changeOwnPassword(QString currentPassword, QString newPassword);
    // Stops the renewal and closes the transport, aborting every open request.
    void dispose();

    // Request functions bound to this state, a company id and a permission name.
    ApiRequest requestFor(const QString &companyId, const QString &permission);
    BinaryRequest binaryRequestFor(const QString &companyId, const QString &permission);
    // The same for a state that may be gone: such functions refuse every call.
    static ApiRequest boundRequest(
        QPointer<LoginGateState> gate, QString companyId, QString permission);
    static BinaryRequest boundBinaryRequest(
        QPointer<LoginGateState> gate, QString companyId, QString permission);

Q_SIGNALS:
    void changed();

private:
    bool binds(const QString &companyId, const QString &permission) const;
    QCoro::Task<SessionTokens> refreshTokens();
    void forgetSession();
    void startRenewal();
    void stopRenewal();
    void setBusy(bool busy);
    void endSessionOperation(bool failed, const QString &failureMessage);

    static QCoro::Task<JsonAnswer> boundCall(QPointer<LoginGateState> gate, QString companyId,
        QString permission, QString method, QString path, std::optional<QJsonObject> body);
    static QCoro::Task<QByteArray> boundBytes(QPointer<LoginGateState> gate, QString companyId,
        QString permission, QString path, QString accept);

    std::unique_ptr<HttpsTransport> m_transport;
    std::chrono::milliseconds m_renewInterval;
    QString m_email;
    QString m_password;
    std::optional<QString> m_accessToken;
    std::optional<QString> m_refreshToken;
    QString m_errorMessage;
    bool m_busy = false;
    bool m_disposed = false;
    QList<QJsonObject> m_memberships;
    QString m_companyId;
    QSet<QString> m_permissions;
    QTimer *m_renewTimer = nullptr;
    QString m_role;
};

} // namespace tavrino
