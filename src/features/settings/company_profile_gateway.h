#pragma once

#include "core/network/api_request.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace tavrino {

// Server access of the settings page: the company profile that heads the PDF service form, the
// company logo and the company's user accounts. Objects pass through as JSON maps; every failure
// of the request functions and the transport passes through unchanged. A call may outlive the
// gateway: each one copies what it needs before it sends.
class CompanyProfileGateway {
public:
    // `usersRequest` is empty when the context did not grant "users".
    CompanyProfileGateway(QString companyId, ApiRequest request, BinaryRequest binaryRequest,
        std::optional<ApiRequest> usersRequest);

    const QString &companyId() const { return m_companyId; }
    bool hasUsers() const { return m_usersRequest.has_value(); }

    QCoro::Task<QJsonObject> getProfile() const;
    QCoro::Task<QJsonObject> updateProfile(QJsonObject profile) const;
    QCoro::Task<QByteArray> getLogoBytes() const;
    QCoro::Task<QJsonObject> uploadLogo(QString dataBase64) const;

    // Without a users function nothing is sent and the list is empty.
    QCoro::Task<QList<QJsonObject>> listUsers() const;
    // The e-mail is sent trimmed; password and role as given.
    QCoro::Task<QJsonObject> createUser(QString email, QString password, QString role) const;
    QCoro::Task<void> resetUserPassword(QString userId, QString newPassword) const;
    QCoro::Task<void> setUserActive(QString userId, bool isActive) const;

private:
    ApiRequest usersRequest() const;

    QString m_companyId;
    ApiRequest m_request;
    BinaryRequest m_binaryRequest;
    std::optional<ApiRequest> m_usersRequest;
};

} // namespace tavrino
