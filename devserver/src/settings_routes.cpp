/*
 * Answers the company profile, logo and user-account requests of the settings area from memory. At
 * installation the demo companies' profiles may be seeded into SettingsStore, then the handlers
 * are registered on the server. A handler first asks DevAuth for the "settings" or "users"
 * permission, then checks the body, and changes stored data last, so a refused request leaves it
 * as it was. Profiles and logos live in SettingsStore, while accounts live in DevAuth and are
 * shared by all companies, with a membership tying an account to a company.
 */
#include "demo_accounts.h"
#include "dev_server.h"
#include "routes.h"
#include "settings_store.h"

#include <QJsonArray>

#include <cmath>

using namespace Qt::StringLiterals;

namespace devserver {

namespace {

// Limit on the decoded image, not on the Base64 text, which is about a third longer: an image of
// exactly 1048576 bytes passes and arrives as 1398104 characters.
constexpr qsizetype kMaxLogoBytes = 1024 * 1024;

// The text members a profile PATCH may set. checkPatch refuses a whole patch for a key that is
// neither here nor "defaultVatRateBps", so a new text member only has to be added to this list to
// be accepted and stored.
const QStringList &profileTextKeys()
{
    static const QStringList keys
        = { u"name"_s, u"tradeName"_s, u"phone"_s, u"email"_s, u"website"_s, u"address"_s,
              u"city"_s, u"taxOffice"_s, u"taxNumber"_s, u"serviceFormFooterNote"_s };
    return keys;
}

// A 24×24 teal PNG, so that the demo company shows a logo from the start.
const char kDemoLogoBase64[]
    = "iVBORw0KGgoAAAANSUhEUgAAABgAAAAYCAIAAABvFaqvAAAAPElEQVR42mMQa6igCmIYNWhADfoPA3hESDAIv7nE"
      "GkTQdaSFEUl+ZKCKKTgNIiO8R2NtmMTaaHk06A0CAAk96tc2En7ZAAAAAElFTkSuQmCC";

// Inserts replace whatever is stored under the demo ids. "hasLogo" is left out because
// profileAnswer works it out. Only the first company gets a logo, so the second one shows the logo
// route's 404 until something is uploaded.
void seedProfiles(SettingsStore &store)
{
    store.profiles.insert(demo::ankaId,
        QJsonObject { { u"name"_s, u"Anka Güvenlik"_s },
            { u"tradeName"_s, demo::ankaName + u" Ltd. Şti."_s },
            { u"phone"_s, u"0216 555 10 20"_s }, { u"email"_s, u"servis@anka.test"_s },
            { u"website"_s, u"https://anka.test"_s },
            { u"address"_s, u"Atatürk Cad. No: 12 Kadıköy"_s }, { u"city"_s, u"İstanbul"_s },
            { u"taxOffice"_s, u"Kadıköy"_s }, { u"taxNumber"_s, u"1234567890"_s },
            { u"defaultVatRateBps"_s, 2000 },
            { u"serviceFormFooterNote"_s, u"7/24 Destek Hattı: 0850 555 00 00"_s } });
    store.logos.insert(demo::ankaId, QByteArray::fromBase64(QByteArray(kDemoLogoBase64)));

    store.profiles.insert(demo::marmaraId,
        QJsonObject { { u"name"_s, u"Marmara Ağ"_s },
            { u"tradeName"_s, demo::marmaraName + u" A.Ş."_s }, { u"phone"_s, u"0224 444 30 40"_s },
            { u"city"_s, u"Bursa"_s }, { u"defaultVatRateBps"_s, 1000 } });
}

// Works on a copy of the profile and adds "hasLogo" from the logo table, so the flag can't drift
// from the stored images. A company without a profile gets an object holding just that flag.
QJsonObject profileAnswer(SettingsStore &store, const QString &companyId)
{
    QJsonObject profile = store.profiles.value(companyId);
    profile.insert(u"hasLogo"_s, store.logos.contains(companyId));
    return profile;
}

// Tells the image type from the leading signature bytes, whatever the client claimed. An empty
// result means neither PNG nor JPEG; the upload refuses such data, so an uploaded logo has a
// content type when it is read back.
QByteArray imageType(const QByteArray &bytes)
{
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return "image/png";
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return "image/jpeg";
    return {};
}

// What a role may do in its company, for accounts made through the users endpoint.
QStringList permissionsForRole(const QString &role)
{
    QStringList all = DevAuth::allPermissions();
    if (role == u"OWNER" || role == u"ADMIN")
        return all;
    // A manager gets the full list less "users", and is therefore turned away by every
    // user-account route below.
    if (role == u"MANAGER") {
        all.removeAll(u"users"_s);
        return all;
    }
    if (role == u"TECHNICIAN")
        return { u"dashboard"_s, u"service"_s };
    // Reached by VIEWER and by any string not handled above, so callers must run knownRole first
    // if a misspelt role is to be refused.
    return { u"dashboard"_s, u"customers"_s, u"sites"_s, u"assets"_s, u"service"_s };
}

// Exact, case-sensitive match: "OWNER" is known, "owner" and the empty string of a missing member
// are not.
bool knownRole(const QString &role)
{
    static const QStringList roles
        = { u"OWNER"_s, u"ADMIN"_s, u"MANAGER"_s, u"TECHNICIAN"_s, u"VIEWER"_s };
    return roles.contains(role);
}

// Role and active flag come from the membership, so one account can look different in two
// companies. The password is not copied into the answer, and an empty employee label is left out
// instead of being sent as "".
QJsonObject userAnswer(const DevUser &user, const DevMembership &membership)
{
    QJsonObject item { { u"userId"_s, user.id }, { u"email"_s, user.email },
        { u"role"_s, membership.role }, { u"isActive"_s, membership.isActive } };
    if (!membership.linkedEmployeeLabel.isEmpty())
        item.insert(u"linkedEmployeeLabel"_s, membership.linkedEmployeeLabel);
    return item;
}

// A member of the company (active or not) by id; null when the id names no member.
DevUser *memberOf(DevAuth &auth, const QString &companyId, const QString &userId)
{
    DevUser *user = auth.userById(userId);
    // An unknown id and an account that belongs only to other companies both give null, and so the
    // same 404 in userRoute.
    return user && user->membership(companyId) ? user : nullptr;
}

// A route on one user account of a company: "users" permission, then the account, else 404.
using UserAction
    = std::function<DevResponse(const DevRequest &, DevAuth &, DevUser *, const QString &)>;
// Wraps an action so that it runs only with a permitted caller and a member of the company.
// Actions may therefore use `user` and its membership for `companyId` without a null check. The
// permission is tested before the lookup, so a caller without it gets the refusal whether or not
// the user exists. The server is captured by reference and must outlive the handler.
Handler userRoute(DevServer &server, UserAction action)
{
    return [&server, action](const DevRequest &request, const RouteParams &p) {
        const QString companyId = p[u"companyId"_s];
        DevAuth &auth = server.auth();
        if (auto refused = auth.authorize(request, companyId, u"users"_s))
            return *refused;
        DevUser *user = memberOf(auth, companyId, p[u"userId"_s]);
        if (!user)
            return DevResponse::error(404, u"Kullanıcı bulunamadı"_s);
        return action(request, auth, user, companyId);
    };
}

// Checks every member before the PATCH handler writes any, so a patch with one bad value changes
// nothing. Null is not a string and is refused for the text keys; they are cleared with "". An
// empty patch passes.
std::optional<DevResponse> checkPatch(const QJsonObject &patch)
{
    for (auto it = patch.begin(); it != patch.end(); ++it) {
        if (profileTextKeys().contains(it.key())) {
            if (!it.value().isString())
                return DevResponse::error(400, it.key() + u" metin olmalı"_s);
        } else if (it.key() == u"defaultVatRateBps") {
            // JSON numbers are doubles, so wholeness has to be tested by hand: 2000 passes, 18.5
            // fails the floor comparison and 10001 the range. The default of -1 makes a non-number
            // fail too.
            const double value = it.value().toDouble(-1);
            if (!it.value().isDouble() || value != std::floor(value) || value < 0 || value > 10000)
                return DevResponse::error(
                    400, u"KDV oranı 0 ile 10000 arasında bir tam sayı olmalı"_s);
        } else {
            // This also catches "hasLogo", which keeps the computed flag out of the stored
            // profile.
            return DevResponse::error(400, u"Bilinmeyen alan: "_s + it.key());
        }
    }
    return std::nullopt;
}

void installProfileRoutes(DevServer &server)
{
    const QString profilePath = u"companies/:companyId/profile"_s;

    server.route("GET", profilePath, [&server](const DevRequest &request, const RouteParams &p) {
        if (auto refused = server.auth().authorize(request, p[u"companyId"_s], u"settings"_s))
            return *refused;
        return DevResponse::json(profileAnswer(server.store<SettingsStore>(), p[u"companyId"_s]));
    });

    server.route("PATCH", profilePath, [&server](const DevRequest &request, const RouteParams &p) {
        const QString companyId = p[u"companyId"_s];
        if (auto refused = server.auth().authorize(request, companyId, u"settings"_s))
            return *refused;
        const QJsonObject patch = request.json();
        if (auto refused = checkPatch(patch))
            return *refused;
        SettingsStore &store = server.store<SettingsStore>();
        // operator[] creates an empty profile for a company that has none, so a first PATCH works
        // without seeding. Members not named in the patch keep their values.
        QJsonObject &profile = store.profiles[companyId];
        for (auto it = patch.begin(); it != patch.end(); ++it)
            profile.insert(it.key(), it.value());
        return DevResponse::json(profileAnswer(store, companyId));
    });

    server.route("GET", profilePath + u"/logo"_s,
        [&server](const DevRequest &request, const RouteParams &p) {
            const QString companyId = p[u"companyId"_s];
            if (auto refused = server.auth().authorize(request, companyId, u"settings"_s))
                return *refused;
            const SettingsStore &store = server.store<SettingsStore>();
            if (!store.logos.contains(companyId))
                return DevResponse::error(404, u"Logo yok"_s);
            const QByteArray bytes = store.logos.value(companyId);
            // The type is read from the bytes on each request, so replacing a PNG with a JPEG
            // needs no second stored value.
            return DevResponse::bytes(bytes, imageType(bytes));
        });

    server.route("POST", profilePath + u"/logo"_s,
        [&server](const DevRequest &request, const RouteParams &p) {
            const QString companyId = p[u"companyId"_s];
            if (auto refused = server.auth().authorize(request, companyId, u"settings"_s))
                return *refused;
            const QJsonValue data = request.json().value(u"dataBase64"_s);
            if (!data.isString())
                return DevResponse::error(400, u"dataBase64 gerekli"_s);
            // The abort option makes stray characters an error; by default Qt skips them and would
            // decode a damaged upload into other bytes. An empty string decodes without error,
            // hence the separate emptiness test.
            const auto decoded = QByteArray::fromBase64Encoding(
                data.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded || decoded.decoded.isEmpty())
                return DevResponse::error(400, u"Geçersiz Base64"_s);
            if (decoded.decoded.size() > kMaxLogoBytes)
                return DevResponse::error(400, u"Logo en fazla 1 MB olabilir"_s);
            if (imageType(decoded.decoded).isEmpty())
                return DevResponse::error(400, u"Logo PNG veya JPEG olmalı"_s);
            SettingsStore &store = server.store<SettingsStore>();
            // Replaces an earlier logo, and must come before profileAnswer for the answer to say
            // "hasLogo": true.
            store.logos.insert(companyId, decoded.decoded);
            return DevResponse::json(profileAnswer(store, companyId));
        });
}

void installUserRoutes(DevServer &server)
{
    const QString usersPath = u"companies/:companyId/users"_s;

    server.route("GET", usersPath, [&server](const DevRequest &request, const RouteParams &p) {
        const QString companyId = p[u"companyId"_s];
        if (auto refused = server.auth().authorize(request, companyId, u"users"_s))
            return *refused;
        QJsonArray items;
        // Walks the accounts of all companies and keeps those with a membership here. Deactivated
        // members stay in the list, with isActive false, so that they can be found and
        // reactivated.
        for (const DevUser &user : server.auth().users) {
            if (const DevMembership *membership = user.membership(companyId))
                items.append(userAnswer(user, *membership));
        }
        return DevResponse::json(QJsonObject { { u"items"_s, items } });
    });

    server.route("POST", usersPath, [&server](const DevRequest &request, const RouteParams &p) {
        const QString companyId = p[u"companyId"_s];
        DevAuth &auth = server.auth();
        if (auto refused = auth.authorize(request, companyId, u"users"_s))
            return *refused;
        const QJsonObject body = request.json();
        const QString email = body.value(u"email"_s).toString();
        const QString password = body.value(u"password"_s).toString();
        const QString role = body.value(u"role"_s).toString();
        // Surrounding spaces are refused, not trimmed: " a@b" gives a 400.
        if (email.isEmpty() || email != email.trimmed() || !email.contains(u'@'))
            return DevResponse::error(400, u"Geçerli bir e-posta gerekli"_s);
        // Exactly 8 is enough. This comes before the account lookup, so a request that only adds a
        // membership to an existing account needs a valid password as well, although it is not
        // stored.
        if (password.size() < 8)
            return DevResponse::error(400, u"Parola en az 8 karakter olmalı"_s);
        // Must precede permissionsForRole, which would quietly give an unknown role the viewer's
        // permissions.
        if (!knownRole(role))
            return DevResponse::error(400, u"Bilinmeyen rol"_s);

        // The permissions are worked out once and stored with the membership; a later change to
        // permissionsForRole does not reach memberships already made.
        const DevMembership membership { companyId, role, permissionsForRole(role), true, {} };
        DevUser *user = auth.userByEmail(email);
        // A deactivated membership counts as well: such a user is brought back through the status
        // route, not by a second POST.
        if (user && user->membership(companyId))
            return DevResponse::error(409, u"Bu e-posta zaten kayıtlı"_s);
        if (user) {
            // An account of another company joins this one; its password stays its own.
            user->memberships.append(membership);
        } else {
            // Incremented before use, so the first id is "u-yeni-1". The counter never goes down,
            // which keeps the ids it forms distinct.
            const int number = ++server.store<SettingsStore>().createdUsers;
            auth.users.append(
                DevUser { u"u-yeni-%1"_s.arg(number), email, password, { membership } });
            // Taken after the append, since growing the list can move its elements, and used at
            // once for the answer.
            user = &auth.users.last();
        }
        return DevResponse::json(userAnswer(*user, *user->membership(companyId)), 201);
    });

    server.route("POST", usersPath + u"/:userId/reset-password"_s,
        userRoute(
            server, [](const DevRequest &request, DevAuth &auth, DevUser *user, const QString &) {
                const QJsonValue password = request.json().value(u"newPassword"_s);
                if (!password.isString() || password.toString().size() < 8)
                    return DevResponse::error(400, u"Parola en az 8 karakter olmalı"_s);
                // The password belongs to the account, not to the membership, so a reset in one
                // company changes it for every company the account is in.
                user->password = password.toString();
                auth.revokeUser(user->id);
                return DevResponse::noContent();
            }));

    server.route("PATCH", usersPath + u"/:userId/status"_s,
        userRoute(server,
            [](const DevRequest &request, DevAuth &auth, DevUser *user, const QString &companyId) {
                const QJsonValue active = request.json().value(u"isActive"_s);
                if (!active.isBool())
                    return DevResponse::error(400, u"isActive gerekli"_s);
                // Callers may not deactivate themselves; activating oneself passes. The test runs
                // before the write, so the 409 leaves the membership active.
                const DevUser *caller = auth.userForAccessToken(request.bearerToken());
                if (!active.toBool() && caller && caller->id == user->id)
                    return DevResponse::error(409, u"Kendi hesabınızı pasife alamazsınız"_s);
                user->membership(companyId)->isActive = active.toBool();
                // Only deactivation revokes. The flag is set for this company alone, but
                // revokeUser gets just the account id.
                if (!active.toBool())
                    auth.revokeUser(user->id);
                return DevResponse::noContent();
            }));
}

} // namespace

// Profiles are seeded here, at installation, and not on first request. Without demo data the store
// starts empty and fills through PATCH and logo uploads.
void installSettingsRoutes(DevServer &server)
{
    if (server.options().demoData)
        seedProfiles(server.store<SettingsStore>());
    installProfileRoutes(server);
    installUserRoutes(server);
}

} // namespace devserver
