/*
 * Helpers for routes that work on one company's records: a time stamp, a permission check wrapped
 * around a handler, and the archive flag.
 */
#include "company_routes.h"

#include "dev_server.h"

#include <QDateTime>
#include <QJsonValue>

using namespace Qt::StringLiterals;

namespace devserver {

QString nowStamp()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

Handler guardedRoute(DevServer &server, const QString &permission, Handler handler)
{
    // Permission and handler are stored in the closure, but the server only by reference, so it
    // must outlive the route.
    return [&server, permission, handler = std::move(handler)](
               const DevRequest &request, const RouteParams &p) {
        if (auto refused = server.auth().authorize(request, p[u"companyId"_s], permission))
            return *refused;
        return handler(request, p);
    };
}

std::optional<DevResponse> archiveOrRestore(
    QJsonObject &record, const DevRequest &request, bool archiving)
{
    // Tested before the insert, so a refused request leaves the record untouched.
    if (!request.body.isEmpty())
        return DevResponse::error(
            400, archiving ? u"Arşivleme gövde almaz"_s : u"Geri yükleme gövde almaz"_s);
    record.insert(u"archivedAt"_s, archiving ? QJsonValue(nowStamp()) : QJsonValue());
    return std::nullopt;
}

} // namespace devserver
