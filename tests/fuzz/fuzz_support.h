#pragma once

#include "core/network/api_request.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>

// Helpers shared by the decoder harnesses. Each harness defines LLVMFuzzerTestOneInput; the
// process set-up (LLVMFuzzerInitialize) lives in fuzz_support.cpp.

namespace tavrino::fuzz {

// Stops the run with a message: the harness found a broken promise of the code under test.
[[noreturn]] void fail(const char *what);

inline void require(bool condition, const char *what)
{
    if (!condition)
        fail(what);
}

QByteArray bytesOf(const uint8_t *data, size_t size);

// Several answers in one input, one after another, separated by a line of three dashes ("\n---\n",
// which no JSON text contains). An input without a separator is one answer.
QList<QByteArray> splitAnswers(const QByteArray &input);

// A request function answering the calls with the scripted bodies in order, each decoded as the
// transport decodes it; once they are used up a call fails with a connection failure. Every call
// completes at once, so the code under test runs to its end without an event loop.
class ScriptedServer {
public:
    explicit ScriptedServer(QList<QByteArray> bodies);

    ApiRequest request() const;
    BinaryRequest binaryRequest() const;
    // The paths of the calls made so far.
    const QStringList &paths() const { return m_state->paths; }

    struct State {
        QList<QByteArray> bodies;
        qsizetype next = 0;
        QStringList paths;
    };

private:
    std::shared_ptr<State> m_state;
};

namespace detail {

template <typename T> struct Outcome {
    std::optional<T> value;
    std::exception_ptr failure;
    bool finished = false;
};

template <typename T> QCoro::Task<void> settle(QCoro::Task<T> task, Outcome<T> *outcome)
{
    try {
        outcome->value.emplace(co_await std::move(task));
    } catch (...) {
        outcome->failure = std::current_exception();
    }
    outcome->finished = true;
}

inline QCoro::Task<void> settleVoid(QCoro::Task<void> task, Outcome<bool> *outcome)
{
    try {
        co_await std::move(task);
        outcome->value = true;
    } catch (...) {
        outcome->failure = std::current_exception();
    }
    outcome->finished = true;
}

} // namespace detail

// The result of a task whose every await completes at once (a ScriptedServer behind it); its
// failure is rethrown. A task that is still waiting is a fault of the harness.
template <typename T> T finishNow(QCoro::Task<T> task)
{
    detail::Outcome<T> outcome;
    const QCoro::Task<void> settling = detail::settle(std::move(task), &outcome);
    require(outcome.finished, "task did not complete synchronously");
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
    return std::move(*outcome.value);
}

inline void finishNow(QCoro::Task<void> task)
{
    detail::Outcome<bool> outcome;
    const QCoro::Task<void> settling = detail::settleVoid(std::move(task), &outcome);
    require(outcome.finished, "task did not complete synchronously");
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
}

// The same for a task that also waits for work on the thread pool (a long page's records are
// decoded there): the event loop runs until the task is done.
template <typename T> T finishWithEventLoop(QCoro::Task<T> task)
{
    detail::Outcome<T> outcome;
    const QCoro::Task<void> settling = detail::settle(std::move(task), &outcome);
    const QDeadlineTimer deadline(60000);
    while (!outcome.finished && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    require(outcome.finished, "task did not complete");
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
    return std::move(*outcome.value);
}

} // namespace tavrino::fuzz
