#pragma once

#include "dev_http.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace devserver {

// The cursor-paged list answer every list endpoint gives: `{"items": [...], "nextCursor": "..."}`,
// `pageSize` records from the offset the request's "cursor" names, "nextCursor" left out on the
// last page. A cursor is bound to one list (`listKey`, e.g. "c-anka/sites"), so that a cursor of
// another list or company is refused with 400 like a garbled one.
DevResponse cursorPage(const DevRequest &request, const QList<QJsonObject> &records,
    const QString &listKey, int pageSize);

// Opaque to the client on purpose: Base64 of a text with "+", "/" and "=" in it, so that a client
// that does not encode the cursor breaks.
QString encodeCursor(const QString &listKey, qsizetype offset);
std::optional<qsizetype> decodeCursor(const QString &listKey, const QString &cursor);

} // namespace devserver
