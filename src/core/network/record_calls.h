#pragma once

#include "core/network/api_request.h"
#include "core/utils/api_path.h"
#include "core/utils/cursor_paging.h"
#include "core/utils/failures.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace tavrino {

// The calls an area makes for records that live below companies/<companyId>/<collection> and
// answer with the whole record: the cursor-paged list, create, update, activation, archive and
// restore. A repository holds one of these (the company id and its request function) and states
// only what is its own. `T` has a static `fromJson(const QJsonObject &)`.
//
// Every call copies what it needs before its first suspension (tasks start eagerly), so the
// owner may go while a call runs; an empty id fails inside the task like every other failure.
template <typename T> class RecordCalls {
public:
    // `collection` is the path segment ("customers"); `answerName` names the record in the
    // failure of an answer that is no object ("Müşteri yanıtı bir JSON nesnesi değil").
    RecordCalls(QString companyId, ApiRequest request, QString collection, QString answerName)
        : m_companyId(std::move(companyId))
        , m_request(std::move(request))
        , m_collection(std::move(collection))
        , m_answerName(std::move(answerName))
    {
    }

    const QString &companyId() const { return m_companyId; }
    const ApiRequest &request() const { return m_request; }

    // companies/<companyId>/<collection>
    ApiPath basePath() const { return ApiPath::company(m_companyId).add(m_collection); }
    // companies/<companyId>/<collection>/<id>[/<action>]; the id is one encoded segment.
    ApiPath recordPath(const QString &id, const QString &action = QString()) const
    {
        ApiPath path = basePath().id(id);
        return action.isEmpty() ? path : path.add(action);
    }

    QCoro::Task<QList<T>> getAll(QStringList fixedParameters = {}) const
    {
        const ApiRequest request = m_request;
        const QString path = basePath().toString();
        QCoro::Task<QList<T>> pages
            = fetchAllPages<T>(request, path, std::move(fixedParameters), &T::fromJson);
        co_return co_await std::move(pages);
    }

    QCoro::Task<T> create(QJsonObject body) const
    {
        return call(*this, QStringLiteral("POST"), std::nullopt, QString(), std::move(body));
    }
    QCoro::Task<T> update(QString id, QJsonObject body) const
    {
        return call(*this, QStringLiteral("PATCH"), std::move(id), QString(), std::move(body));
    }
    // PATCH …/<id>/active with {"isActive": …}.
    QCoro::Task<T> setActive(QString id, bool isActive) const
    {
        QJsonObject body;
        body.insert(QStringLiteral("isActive"), isActive);
        return call(*this, QStringLiteral("PATCH"), std::move(id), QStringLiteral("active"),
            std::move(body));
    }
    QCoro::Task<T> archive(QString id) const
    {
        return call(
            *this, QStringLiteral("POST"), std::move(id), QStringLiteral("archive"), std::nullopt);
    }
    QCoro::Task<T> restore(QString id) const
    {
        return call(
            *this, QStringLiteral("POST"), std::move(id), QStringLiteral("restore"), std::nullopt);
    }
    // Any other call on a record's path (…/<id>/<action>) whose answer is the whole record.
    QCoro::Task<T> callRecord(
        QString method, QString id, QString action, std::optional<QJsonObject> body) const
    {
        return call(*this, std::move(method), std::move(id), std::move(action), std::move(body));
    }

    // The record of a single-record answer; anything but an object is a format failure.
    T decode(const JsonAnswer &answer) const { return decodeRecord(m_answerName, answer); }

private:
    static T decodeRecord(const QString &answerName, const JsonAnswer &answer)
    {
        if (!answer || !answer->isObject())
            throw FormatFailure(answerName + QStringLiteral(" yanıtı bir JSON nesnesi değil"));
        return T::fromJson(answer->toObject());
    }

    // Paths are built inside the task, so that a bad id fails there like any other failure.
    static QCoro::Task<T> call(RecordCalls calls, QString method, std::optional<QString> id,
        QString action, std::optional<QJsonObject> body)
    {
        const QString path = (id ? calls.recordPath(*id, action) : calls.basePath()).toString();
        QCoro::Task<JsonAnswer> sent = calls.m_request(std::move(method), path, std::move(body));
        const JsonAnswer answer = co_await std::move(sent);
        co_return decodeRecord(calls.m_answerName, answer);
    }

    QString m_companyId;
    ApiRequest m_request;
    QString m_collection;
    QString m_answerName;
};

} // namespace tavrino
