#pragma once

#include "dev_http.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace devserver {

struct DevCompany {
    QString id;
    QString name;
};

struct DevMembership {
    QString companyId;
    QString role; // "OWNER", "ADMIN", "MANAGER", "TECHNICIAN", "VIEWER"
    QStringList permissions;
    bool isActive = true;
    QString linkedEmployeeLabel;
};

struct DevUser {
    QString id;
    QString email;
    QString password;
    QList<DevMembership> memberships;

    const DevMembership *membership(const QString &companyId) const;
    DevMembership *membership(const QString &companyId);
};

// Accounts, companies and tokens. Tokens are random; a refresh rotates both and revokes the old
// refresh token; a sign-out revokes the pair.
class DevAuth {
public:
    QList<DevCompany> companies;
    QList<DevUser> users;

    DevUser *userByEmail(const QString &email);
    DevUser *userById(const QString &id);
    const DevCompany *company(const QString &id) const;
    DevUser *userForAccessToken(const QString &token);

    struct TokenPair {
        QString accessToken;
        QString refreshToken;
    };
    TokenPair issue(const QString &userId);
    std::optional<TokenPair> rotate(const QString &refreshToken);
    void revokeAccess(const QString &accessToken);
    void revokeUser(const QString &userId); // ends every session of the user

    // For a company route: 401 without a valid token, 403 when the user is no active member of the
    // company or lacks the permission. Empty when the request may go on.
    std::optional<DevResponse> authorize(
        const DevRequest &request, const QString &companyId, const QString &permission);

    // The six permissions of the business areas plus settings and users.
    static QStringList allPermissions();

private:
    struct Session {
        QString userId;
        QString accessToken;
        QString refreshToken;
    };
    QList<Session> m_sessions;
};

} // namespace devserver
