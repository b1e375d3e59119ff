#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace tavrino {

// A decoded JSON answer; empty for an answer without a body.
using JsonAnswer = std::optional<QJsonValue>;

// The session's JSON request function, bound to one company and one permission name. Repositories
// state only method, path (relative to the API base, "companies/<id>/…", query allowed) and body.
// Coroutine parameters are taken by value: a call may outlive the caller's temporaries.
class ApiRequest {
public:
    using Function = std::function<QCoro::Task<JsonAnswer>(
        QString method, QString path, std::optional<QJsonObject> body)>;
    ApiRequest() = default;
    explicit ApiRequest(Function function)
        : m_function(std::move(function))
    {
    }

    QCoro::Task<JsonAnswer> operator()(
        QString method, QString path, std::optional<QJsonObject> body = std::nullopt) const
    {
        return m_function(std::move(method), std::move(path), std::move(body));
    }
    explicit operator bool() const { return bool(m_function); }

private:
    Function m_function;
};

// The session's GET for raw bytes (images, the PDF service form).
class BinaryRequest {
public:
    using Function = std::function<QCoro::Task<QByteArray>(QString path, QString accept)>;
    BinaryRequest() = default;
    explicit BinaryRequest(Function function)
        : m_function(std::move(function))
    {
    }

    QCoro::Task<QByteArray> operator()(QString path, QString accept = QStringLiteral("*/*")) const
    {
        return m_function(std::move(path), std::move(accept));
    }
    explicit operator bool() const { return bool(m_function); }

private:
    Function m_function;
};

} // namespace tavrino
