/*
 * Sets up the demo accounts and registers the routes for login, token refresh, logout, password
 * change, the caller's own profile and the caller's rights in one company. The handlers share the
 * server's DevAuth state: login and refresh hand out token pairs, and the other routes find the
 * user through the bearer token of the request. Failed checks return an error answer at once,
 * before state is changed.
 */
#include "demo_accounts.h"
#include "dev_server.h"
#include "routes.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace devserver {

namespace {

// Replaces the whole company and user lists. The accounts share one password but cover different
// cases: a member of two companies with different roles, members with narrow permissions, and a
// user without a membership.
void seedAccounts(DevAuth &auth, const QString &password)
{
    auth.companies = { { demo::ankaId, demo::ankaName }, { demo::marmaraId, demo::marmaraName } };
    auth.users = {
        { u"u-yonetici"_s, demo::managerEmail, password,
            { { demo::ankaId, u"OWNER"_s, DevAuth::allPermissions(), true, u"Selin Kaya"_s },
                { demo::marmaraId, u"MANAGER"_s, { u"dashboard"_s, u"customers"_s, u"service"_s },
                    true, {} } } },
        { u"u-teknisyen"_s, demo::technicianEmail, password,
            { { demo::ankaId, u"TECHNICIAN"_s, { u"dashboard"_s, u"service"_s }, true,
                u"Emre Çelik"_s } } },
        { u"u-izleyici"_s, demo::viewerEmail, password,
            { { demo::ankaId, u"VIEWER"_s, { u"customers"_s }, true, {} } } },
        { u"u-uyeliksiz"_s, demo::loneEmail, password, {} },
    };
}

// Login and refresh both answer through this, so clients can read either reply the same way.
QJsonObject tokenAnswer(const DevAuth::TokenPair &pair)
{
    return { { u"accessToken"_s, pair.accessToken }, { u"refreshToken"_s, pair.refreshToken } };
}

} // namespace

// The accounts are seeded before the first route is registered. The handlers keep a reference to
// `server`, so it must outlive them.
void installAuthRoutes(DevServer &server)
{
    seedAccounts(server.auth(), server.options().demoPassword);

    server.route(
        "POST", u"auth/login"_s, [&server](const DevRequest &request, const RouteParams &) {
            const QJsonObject body = request.json();
            DevUser *user = server.auth().userByEmail(body.value(u"email"_s).toString());
            const QString password = body.value(u"password"_s).toString();
            // An unknown email, an empty password and a wrong one get the same answer, so the
            // reply does not tell which it was. The null test has to come first because the last
            // test reads the user. An empty password is refused even if the accounts were seeded
            // with one.
            if (!user || password.isEmpty() || user->password != password)
                return DevResponse::error(401, u"E-posta veya parola hatalı"_s);
            return DevResponse::json(tokenAnswer(server.auth().issue(user->id)));
        });

    server.route("GET", u"auth/me"_s, [&server](const DevRequest &request, const RouteParams &) {
        DevUser *user = server.auth().userForAccessToken(request.bearerToken());
        if (!user)
            return DevResponse::error(401, u"Yetkisiz"_s);
        QJsonArray memberships;
        for (const DevMembership &m : user->memberships) {
            const DevCompany *company = server.auth().company(m.companyId);
            // Inactive memberships and those whose company is not in the list are left out, so a
            // user may get an empty array and still a successful answer.
            if (!company || !m.isActive)
                continue;
            memberships.append(QJsonObject {
                { u"company"_s,
                    QJsonObject { { u"id"_s, company->id }, { u"name"_s, company->name } } },
                { u"role"_s, m.role } });
        }
        return DevResponse::json(QJsonObject { { u"id"_s, user->id }, { u"email"_s, user->email },
            { u"memberships"_s, memberships } });
    });

    server.route(
        "POST", u"auth/refresh"_s, [&server](const DevRequest &request, const RouteParams &) {
            const auto pair
                = server.auth().rotate(request.json().value(u"refreshToken"_s).toString());
            if (!pair)
                return DevResponse::error(401, u"Geçersiz yenileme anahtarı"_s);
            return DevResponse::json(tokenAnswer(*pair));
        });

    server.route(
        "POST", u"auth/logout"_s, [&server](const DevRequest &request, const RouteParams &) {
            // Checked before revoking, so an unknown token gets 401 instead of a 204 that suggests
            // a session was ended.
            if (!server.auth().userForAccessToken(request.bearerToken()))
                return DevResponse::error(401, u"Yetkisiz"_s);
            server.auth().revokeAccess(request.bearerToken());
            return DevResponse::noContent();
        });

    server.route("POST", u"auth/change-password"_s,
        [&server](const DevRequest &request, const RouteParams &) {
            DevUser *user = server.auth().userForAccessToken(request.bearerToken());
            if (!user)
                return DevResponse::error(401, u"Yetkisiz"_s);
            const QJsonObject body = request.json();
            const QString newPassword = body.value(u"newPassword"_s).toString();
            // The token was accepted, so a wrong current password is a 400 and not the 401 that
            // stands for a missing login.
            if (body.value(u"currentPassword"_s).toString() != user->password)
                return DevResponse::error(400, u"Mevcut parola hatalı"_s);
            // size() counts UTF-16 units: seven are refused, eight pass. A missing field reads as
            // an empty string and is refused here too.
            if (newPassword.size() < 8)
                return DevResponse::error(400, u"Yeni parola en az 8 karakter olmalı"_s);
            user->password = newPassword;
            return DevResponse::noContent();
        });

    server.route("GET", u"auth/companies/:companyId/context"_s,
        [&server](const DevRequest &request, const RouteParams &params) {
            const QString companyId = params[u"companyId"_s];
            // Passes an empty permission, since this route asks for no particular one.
            if (auto refused = server.auth().authorize(request, companyId, {}))
                return *refused;
            // Neither pointer is tested, so this relies on authorize() having turned away callers
            // without a valid token or a membership in the company. Keep it after that check.
            const DevMembership *m
                = server.auth().userForAccessToken(request.bearerToken())->membership(companyId);
            return DevResponse::json(
                QJsonObject { { u"companyId"_s, companyId }, { u"role"_s, m->role },
                    { u"permissions"_s, QJsonArray::fromStringList(m->permissions) } });
        });
}

} // namespace devserver
