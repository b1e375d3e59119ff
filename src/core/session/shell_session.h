#pragma once

#include "core/network/api_request.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <functional>

namespace tavrino {

// What the sign-in gate hands the main shell: the session's company, role and permission names at
// the moment the shell is built, and the makers of request functions bound to that company.
struct ShellSession {
    QString companyId;
    QString role;
    QSet<QString> permissions;
    std::function<ApiRequest(const QString &permission)> requestFor;
    std::function<BinaryRequest(const QString &permission)> binaryRequestFor;

    bool grants(const QString &permission) const { return permissions.contains(permission); }
};

// The shell's key: company id, "/", role, "/", the permission names sorted by code units as one
// list. An equal key keeps the shell and all it holds; any change builds a new one. Each part is
// percent-encoded, so that an id or role holding "/" or ", " cannot pass for another context
// (ordinary ids and names are unchanged by it).
inline QString shellKey(
    const QString &companyId, const QString &role, const QSet<QString> &permissions)
{
    QStringList sorted(permissions.cbegin(), permissions.cend());
    std::sort(sorted.begin(), sorted.end(),
        [](const QString &a, const QString &b) { return QStringView(a) < QStringView(b); });
    const auto part
        = [](const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
    QStringList names;
    for (const QString &name : std::as_const(sorted))
        names.append(part(name));
    return part(companyId) + u'/' + part(role) + QStringLiteral("/[")
        + names.join(QStringLiteral(", ")) + u']';
}

} // namespace tavrino
