#pragma once

#include "core/network/api_request.h"
#include "core/utils/background.h"
#include "core/utils/list_growth.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <optional>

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

namespace cursor_paging_detail {

// The page's items, each checked to be an object (FormatFailure otherwise).
QJsonArray pageItems(const JsonAnswer &answer);
// The page's next cursor; FormatFailure for one that is no valid text, the state failure
// "Geçersiz sayfalama" for one already seen in this call (remembered in `seen`).
std::optional<QString> followCursor(const JsonAnswer &answer, QSet<QString> &seen);

// Pages this short are decoded on the spot: handing them to another thread costs more.
constexpr qsizetype kInlineDecodeItems = 32;

template <typename T>
QCoro::Task<QList<T>> decodePage(QJsonArray items, std::function<T(const QJsonObject &)> decode)
{
    const bool inline_ = items.size() < kInlineDecodeItems;
    auto work = [items = std::move(items), decode = std::move(decode)] {
        QList<T> records;
        records.reserve(items.size());
        for (const QJsonValue &item : items)
            records.append(decode(item.toObject()));
        return records;
    };
    if (inline_)
        co_return work();
    QCoro::Task<QList<T>> running = runInBackground(std::move(work));
    co_return co_await std::move(running);
}

template <typename T> void appendPage(QList<T> &records, QList<T> page)
{
    reserveForAppend(records, page.size());
    records.append(std::move(page));
}

// Awaits a call whose answer no longer matters, so that it ends before its caller does.
QCoro::Task<void> dropAnswer(QCoro::Task<JsonAnswer> call);

} // namespace cursor_paging_detail

// Every record of a cursor-paged list, requested page after page as forEachCursorPage does. The
// next page is requested as soon as a page's cursor is read, before anything else is done with
// that page; each page's records (but a short page's) are then decoded by `decode` on the thread
// pool while the next answer is on its way, so `decode` must touch nothing shared that is not safe
// across threads (pooling goes through a RecordPool, which is). The records come back in list
// order. A failure anywhere fails the whole call with the failure the pages meet first in order:
// what was gathered is dropped, and an answer already requested is awaited and dropped.
template <typename T>
QCoro::Task<QList<T>> fetchAllPages(ApiRequest request, QString path, QStringList fixedParameters,
    std::function<T(const QJsonObject &)> decode)
{
    using namespace cursor_paging_detail;
    const QString get = QStringLiteral("GET");
    QList<T> records;
    QSet<QString> seen;
    // Named first (core/utils/coroutines.h).
    std::optional<QCoro::Task<JsonAnswer>> call
        = request(get, cursorPagePath(path, fixedParameters, std::nullopt));
    // The previous page's records, being decoded while this page is requested.
    std::optional<QCoro::Task<QList<T>>> decoding;
    while (call) {
        QCoro::Task<JsonAnswer> answering = std::move(*call);
        call.reset();
        // A failure of this answer itself (the request or its items), and one of its cursor,
        // which comes only after this page's records.
        std::exception_ptr failure;
        std::exception_ptr cursorFailure;
        QJsonArray items;
        try {
            const JsonAnswer answer = co_await std::move(answering);
            items = pageItems(answer);
            try {
                const std::optional<QString> cursor = followCursor(answer, seen);
                if (cursor)
                    call.emplace(request(get, cursorPagePath(path, fixedParameters, cursor)));
            } catch (...) {
                cursorFailure = std::current_exception();
            }
        } catch (...) {
            failure = std::current_exception();
        }
        std::optional<QCoro::Task<QList<T>>> current;
        if (!failure)
            current.emplace(decodePage<T>(std::move(items), decode));

        std::exception_ptr earlier;
        if (decoding) {
            QCoro::Task<QList<T>> previous = std::move(*decoding);
            decoding.reset();
            try {
                QList<T> page = co_await std::move(previous);
                appendPage(records, std::move(page));
            } catch (...) {
                earlier = std::current_exception();
            }
        }
        if (!earlier && !failure && !call) {
            // The last page, or a cursor that ends the call: this page's records come first.
            QCoro::Task<QList<T>> last = std::move(*current);
            current.reset();
            QList<T> page = co_await std::move(last);
            if (cursorFailure)
                std::rethrow_exception(cursorFailure);
            appendPage(records, std::move(page));
            co_return records;
        }
        if (earlier || failure) {
            if (current) {
                QCoro::Task<QList<T>> dropped = std::move(*current);
                current.reset();
                try {
                    co_await std::move(dropped);
                } catch (...) {
                }
            }
            if (call) {
                QCoro::Task<void> dropping = dropAnswer(std::move(*call));
                call.reset();
                co_await std::move(dropping);
            }
            std::rethrow_exception(earlier ? earlier : failure);
        }
        decoding = std::move(current);
    }
    co_return records; // not reached: every page either ends the call or asks for the next one
}

} // namespace tavrino
