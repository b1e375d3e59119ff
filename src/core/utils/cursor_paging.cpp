/*
 * Walks a list that arrives in pages, one request per page, each request built from the cursor
 * that the previous answer gave. pageItems has to see an answer first: it proves that there is a
 * JSON object, and the cursor step then reads the answer without checking again. The set of
 * cursors already followed belongs to one call and stops a list that leads back to itself, since
 * the number of pages has no limit.
 */
#include "core/utils/cursor_paging.h"

#include "core/utils/api_path.h"
#include "core/utils/failures.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace cursor_paging_detail {

QJsonArray pageItems(const JsonAnswer &answer)
{
    if (!answer || !answer->isObject())
        throw FormatFailure(u"Liste yanıtı bir JSON nesnesi değil"_s);
    const QJsonValue items = answer->toObject().value(u"items"_s);
    if (!items.isArray())
        throw FormatFailure(u"Liste yanıtında \"items\" bir liste değil"_s);
    const QJsonArray array = items.toArray();
    for (const QJsonValue &item : array) {
        // Checked for the whole page before it is handed on: toObject() on another type would
        // quietly give an empty object.
        if (!item.isObject())
            throw FormatFailure(u"Liste yanıtında bir öğe JSON nesnesi değil"_s);
    }
    return array;
}

namespace {

std::optional<QString> nextCursor(const JsonAnswer &answer)
{
    const QJsonValue next = answer->toObject().value(u"nextCursor"_s);
    // An empty string does not end the list; it counts as a cursor and is sent back.
    if (next.isUndefined() || next.isNull())
        return std::nullopt;
    if (!next.isString())
        throw FormatFailure(u"Liste yanıtında \"nextCursor\" bir metin değil"_s);
    // A lone surrogate has no UTF-8 form: the cursor sent back would not be the one received.
    const QString cursor = next.toString();
    if (!cursor.isValidUtf16())
        throw FormatFailure(u"Liste yanıtında \"nextCursor\" geçerli bir metin değil"_s);
    return cursor;
}

} // namespace

std::optional<QString> followCursor(const JsonAnswer &answer, QSet<QString> &seen)
{
    std::optional<QString> cursor = nextCursor(answer);
    if (cursor) {
        // With the cursors "A", "B", "A", the third answer throws and no fourth request is made.
        if (seen.contains(*cursor))
            throw StateFailure(u"Geçersiz sayfalama"_s);
        seen.insert(*cursor);
    }
    return cursor;
}

QCoro::Task<void> dropAnswer(QCoro::Task<JsonAnswer> call)
{
    try {
        co_await std::move(call);
    } catch (...) {
        // The call already failed for an earlier reason; this answer plays no part.
    }
}

} // namespace cursor_paging_detail

QString cursorPagePath(
    const QString &path, const QStringList &fixedParameters, const std::optional<QString> &cursor)
{
    QStringList parameters = fixedParameters;
    // "/x" with "a=1" and the cursor "k" gives "/x?a=1&cursor=k", so `path` must not bring a "?"
    // of its own.
    if (cursor)
        parameters.append(u"cursor="_s + encodeQueryComponent(*cursor));
    return parameters.isEmpty() ? path : path + u'?' + parameters.join(u'&');
}

// The parameters are taken by value, so that the coroutine owns them across its suspensions.
QCoro::Task<void> forEachCursorPage(ApiRequest request, QString path, QStringList fixedParameters,
    std::function<void(const QJsonArray &items)> consumeItems)
{
    using namespace cursor_paging_detail;
    const QString get = u"GET"_s;
    QSet<QString> seen;
    std::optional<QString> cursor;
    while (true) {
        // Named first (core/utils/coroutines.h).
        QCoro::Task<JsonAnswer> call = request(get, cursorPagePath(path, fixedParameters, cursor));
        const JsonAnswer answer = co_await std::move(call);
        // The items go out before the cursor is judged: when followCursor throws, the consumer
        // already has this page.
        consumeItems(pageItems(answer));
        cursor = followCursor(answer, seen);
        if (!cursor)
            co_return;
    }
}

} // namespace tavrino
