/*
 * Keeps the accounts and the sign-in sessions of the development server in plain lists and decides
 * whether a request may use a company route. A session ties one access token and one refresh token
 * to a user id: issue adds it, rotate replaces its tokens, and the revoke methods remove it.
 * authorize goes from the bearer token to the session, then to the user and the membership, and
 * reads them afresh on each call, so a changed permission counts from the next request.
 */
#include "dev_auth.h"

#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace devserver {

// The pointer leads into the memberships list and must not be kept across a change to that list.
const DevMembership *DevUser::membership(const QString &companyId) const
{
    for (const DevMembership &m : memberships) {
        if (m.companyId == companyId)
            return &m;
    }
    return nullptr;
}

DevMembership *DevUser::membership(const QString &companyId)
{
    for (DevMembership &m : memberships) {
        if (m.companyId == companyId)
            return &m;
    }
    return nullptr;
}

// Ignores case, unlike the id and token lookups. With duplicate addresses the first user in the
// list is found.
DevUser *DevAuth::userByEmail(const QString &email)
{
    for (DevUser &user : users) {
        if (user.email.compare(email, Qt::CaseInsensitive) == 0)
            return &user;
    }
    return nullptr;
}

DevUser *DevAuth::userById(const QString &id)
{
    for (DevUser &user : users) {
        if (user.id == id)
            return &user;
    }
    return nullptr;
}

const DevCompany *DevAuth::company(const QString &id) const
{
    for (const DevCompany &company : companies) {
        if (company.id == id)
            return &company;
    }
    return nullptr;
}

// Also null when the session is still there but its user is no longer in the list.
DevUser *DevAuth::userForAccessToken(const QString &token)
{
    // An absent or malformed Authorization header arrives here as an empty text, which must not
    // match a session.
    if (token.isEmpty())
        return nullptr;
    for (const Session &session : m_sessions) {
        if (session.accessToken == token)
            return userById(session.userId);
    }
    return nullptr;
}

static QString randomToken(const char *prefix)
{
    // 24 bytes are six 32-bit words, so the count below has to change along with the size or part
    // of the buffer stays unset. Encoded, they give 32 characters after the prefix, from an
    // alphabet that needs no escaping in a URL.
    QByteArray bytes(24, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), 6);
    return QString::fromLatin1(prefix)
        + QString::fromLatin1(
            bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Appends without touching earlier sessions, so a user can be signed in several times at once.
DevAuth::TokenPair DevAuth::issue(const QString &userId)
{
    Session session { userId, randomToken("at_"), randomToken("rt_") };
    m_sessions.append(session);
    return { session.accessToken, session.refreshToken };
}

// Overwrites the session in place, which ends the old access token together with the old refresh
// token. A second call with the same refresh token finds nothing and returns empty.
std::optional<DevAuth::TokenPair> DevAuth::rotate(const QString &refreshToken)
{
    for (Session &session : m_sessions) {
        if (!refreshToken.isEmpty() && session.refreshToken == refreshToken) {
            session.accessToken = randomToken("at_");
            session.refreshToken = randomToken("rt_");
            return TokenPair { session.accessToken, session.refreshToken };
        }
    }
    return std::nullopt;
}

// Removes the whole session, so the refresh token that belongs to it stops working as well.
void DevAuth::revokeAccess(const QString &accessToken)
{
    m_sessions.removeIf([&](const Session &s) { return s.accessToken == accessToken; });
}

void DevAuth::revokeUser(const QString &userId)
{
    m_sessions.removeIf([&](const Session &s) { return s.userId == userId; });
}

std::optional<DevResponse> DevAuth::authorize(
    const DevRequest &request, const QString &companyId, const QString &permission)
{
    const DevUser *user = userForAccessToken(request.bearerToken());
    if (!user)
        return DevResponse::error(401, u"Yetkisiz"_s);
    const DevMembership *membership = user->membership(companyId);
    // An empty permission asks for active membership only. The null test has to come first, as the
    // other two read the membership.
    if (!membership || !membership->isActive
        || (!permission.isEmpty() && !membership->permissions.contains(permission)))
        return DevResponse::error(403, u"Yasak"_s);
    return std::nullopt;
}

QStringList DevAuth::allPermissions()
{
    return { u"dashboard"_s, u"customers"_s, u"sites"_s, u"assets"_s, u"service"_s, u"employees"_s,
        u"settings"_s, u"users"_s };
}

} // namespace devserver
