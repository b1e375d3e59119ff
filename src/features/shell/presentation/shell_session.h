#pragma once

#include "features/auth/api_request.h"

#include <QSet>
#include <QString>
#include <QStringList>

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
// list. An equal key keeps the shell and all it holds; any change builds a new one.
inline QString shellKey(
    const QString &companyId, const QString &role, const QSet<QString> &permissions)
{
    QStringList sorted(permissions.cbegin(), permissions.cend());
    std::sort(sorted.begin(), sorted.end(),
        [](const QString &a, const QString &b) { return QStringView(a) < QStringView(b); });
    return companyId + u'/' + role + QStringLiteral("/[") + sorted.join(QStringLiteral(", "))
        + u']';
}

} // namespace tavrino
