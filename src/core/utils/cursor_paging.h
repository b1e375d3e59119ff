#pragma once

#include "core/network/api_request.h"
#include "core/utils/list_growth.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>

namespace tavrino {

// The paths of one cursor-paged list call: `fixedParameters` (already encoded, "includeArchived=
// true") come first and "cursor=<encoded cursor>" last, joined with "&"; the first request of a
// list carries no cursor. Without any parameter the bare path is requested.
QString cursorPagePath(
    const QString &path, const QStringList &fixedParameters, const std::optional<QString> &cursor);

// Reads every page of a list: GET, hand the page's `items` (each checked to be an object) to
// `consumeItems`, follow `nextCursor` until it is absent or null. A cursor that comes back at any
// later point of the call fails it with the state failure "Geçersiz sayfalama" before a further
// request; an answer that is not an object, `items` that is not a list, an element that is not an
// object or a `nextCursor` that is no valid text fail with FormatFailure. Nothing is caught or
// retried.
QCoro::Task<void> forEachCursorPage(ApiRequest request, QString path, QStringList fixedParameters,
    std::function<void(const QJsonArray &items)> consumeItems);

// Every record of a cursor-paged list, decoded page after page. A failure anywhere fails the
// whole call: what was gathered is dropped.
template <typename T>
QCoro::Task<QList<T>> fetchAllPages(ApiRequest request, QString path, QStringList fixedParameters,
    std::function<T(const QJsonObject &)> decode)
{
    QList<T> records;
    std::function<void(const QJsonArray &)> consume = [&records, &decode](const QJsonArray &items) {
        reserveForAppend(records, items.size());
        for (const QJsonValue &item : items)
            records.append(decode(item.toObject()));
    };
    // Named first (core/utils/coroutines.h).
    QCoro::Task<void> pages = forEachCursorPage(
        std::move(request), std::move(path), std::move(fixedParameters), std::move(consume));
    co_await std::move(pages);
    co_return records;
}

} // namespace tavrino
