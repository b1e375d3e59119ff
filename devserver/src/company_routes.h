#pragma once

#include "dev_http.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace devserver {

class DevServer;

// Pieces the company-scoped record areas share.

// The time stamp the records carry: UTC, ISO 8601 with milliseconds.
QString nowStamp();

// Wraps a handler of a "companies/:companyId/…" route: 401 or 403 unless the caller may use
// `permission` in that company.
Handler guardedRoute(DevServer &server, const QString &permission, Handler handler);

// archive (stamps archivedAt) or restore (clears it); both refuse a body. An error answer when
// the request is refused, empty when the record was changed.
std::optional<DevResponse> archiveOrRestore(
    QJsonObject &record, const DevRequest &request, bool archiving);

} // namespace devserver
