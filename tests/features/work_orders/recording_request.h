/*
 * Takes the place of the network under a repository: the request functions built here append each
 * call to one shared record, then return or throw what the test put there. Both hold the record by
 * shared pointer, so it lives as long as either of them.
 */
#pragma once

#include "core/network/api_request.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <exception>
#include <memory>
#include <optional>

namespace testing {

// Request functions that note every call and answer what the test sets: a fixed answer, or a
// failure thrown as the transport would.
struct RecordingRequest {
    struct Call {
        QString method;
        QString path;
        std::optional<QJsonObject> body;
    };
    QList<Call> calls;
    tavrino::JsonAnswer answer;
    QByteArray bytes;
    std::exception_ptr failure;

    static tavrino::ApiRequest json(std::shared_ptr<RecordingRequest> recorder)
    {
        return tavrino::ApiRequest(
            [recorder](QString method, QString path, std::optional<QJsonObject> body) {
                // The coroutine gets the recorder as a parameter, so its own frame keeps it alive.
                // Captures of a coroutine lambda would die with the lambda.
                return send(recorder, std::move(method), std::move(path), std::move(body));
            });
    }
    static tavrino::BinaryRequest binary(std::shared_ptr<RecordingRequest> recorder)
    {
        return tavrino::BinaryRequest([recorder](QString path, QString accept) {
            return fetch(recorder, std::move(path), std::move(accept));
        });
    }

private:
    static QCoro::Task<tavrino::JsonAnswer> send(std::shared_ptr<RecordingRequest> recorder,
        QString method, QString path, std::optional<QJsonObject> body)
    {
        // Noted before the failure is raised, so failed requests can be checked too.
        recorder->calls.append(Call { method, path, body });
        if (recorder->failure)
            std::rethrow_exception(recorder->failure);
        co_return recorder->answer;
    }
    static QCoro::Task<QByteArray> fetch(
        std::shared_ptr<RecordingRequest> recorder, QString path, QString accept)
    {
        // The accepted type joins the method, as in "BYTES image/png", since a call has no field
        // for it.
        recorder->calls.append(Call { QStringLiteral("BYTES ") + accept, path, std::nullopt });
        if (recorder->failure)
            std::rethrow_exception(recorder->failure);
        co_return recorder->bytes;
    }
};

} // namespace testing
