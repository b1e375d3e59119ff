#pragma once

#include "core/network/api_request.h"

#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

namespace tavrino {

// Readers of the session's own answers (sign-in, refresh, "me", a company's context). A wrong
// shape throws FormatFailure, which the session treats like a transport failure. The failure texts
// name the member, never its value, so that no token can end up in a message.

// One entry of the company drop-down, taken from a membership's "company".
struct CompanyChoice {
    QString id;
    QString name;
    bool operator==(const CompanyChoice &) const = default;
};

// The answer as an object; `what` names the answer in the failure ("login", "me", …).
QJsonObject answerObject(const JsonAnswer &answer, const QString &what);
// A member that must be a text (an empty text is one).
QString textMember(const QJsonObject &object, const QString &key);

struct SessionTokens {
    QString accessToken;
    QString refreshToken;
};
// The token pair of a sign-in or refresh answer: the object with both texts.
SessionTokens sessionTokensOf(const JsonAnswer &answer, const QString &what);

// The "memberships" of the "me" answer, each an object, in the server's order.
QList<QJsonObject> membershipsOf(const JsonAnswer &answer);
// The text id of a membership's "company" object.
QString companyIdOf(const QJsonObject &membership);
// The memberships' companies in their order; entries without a text id are left out and an entry
// without a text name shows its id. Never fails.
QList<CompanyChoice> companyChoicesOf(const QList<QJsonObject> &memberships);

// The "permissions" of a context answer: a list of texts.
QSet<QString> contextPermissionsOf(const QJsonObject &context);

} // namespace tavrino
