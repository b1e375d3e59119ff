#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>
#include <optional>

namespace testing {

// Spins a local event loop until `done` says so or `timeoutMs` pass. Unlike QTest::qWaitFor it
// does not sleep between rounds, so a test's request costs what it costs in the program.
template <typename Done>
bool spinUntil(Done done, int timeoutMs, const std::shared_ptr<QPointer<QEventLoop>> &loopSlot)
{
    if (done())
        return true;
    QEventLoop loop;
    *loopSlot = &loop;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &loop, &QEventLoop::quit);
    watchdog.start(timeoutMs);
    loop.exec();
    *loopSlot = nullptr;
    // Objects a finished task released with deleteLater go now, as they would in the program.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return done();
}

// Runs a task on the event loop until it ends, with a watchdog. Rethrows the task's failure.
template <typename T> T runTask(QCoro::Task<T> task, int timeoutMs = 10000)
{
    struct State {
        std::optional<T> value;
        std::exception_ptr failure;
        bool done = false;
        std::shared_ptr<QPointer<QEventLoop>> loop = std::make_shared<QPointer<QEventLoop>>();
    };
    auto state = std::make_shared<State>();
    auto wrapper = [](QCoro::Task<T> inner, std::shared_ptr<State> s) -> QCoro::Task<void> {
        try {
            s->value.emplace(co_await std::move(inner));
        } catch (...) {
            s->failure = std::current_exception();
        }
        s->done = true;
        if (QEventLoop *loop = *s->loop)
            loop->quit();
    };
    auto running = wrapper(std::move(task), state);
    if (!spinUntil([&] { return state->done; }, timeoutMs, state->loop))
        throw std::runtime_error("task did not finish in time");
    if (state->failure)
        std::rethrow_exception(state->failure);
    return std::move(*state->value);
}

inline void runTask(QCoro::Task<void> task, int timeoutMs = 10000)
{
    auto wrapped = [](QCoro::Task<void> inner) -> QCoro::Task<bool> {
        co_await std::move(inner);
        co_return true;
    };
    runTask<bool>(wrapped(std::move(task)), timeoutMs);
}

// The failure a task ends with, as its screen text; empty when it succeeds.
template <typename Task> QString failureOf(Task task, int timeoutMs = 10000);

} // namespace testing

#include "core/utils/failures.h"

namespace testing {

template <typename Task> QString failureOf(Task task, int timeoutMs)
{
    try {
        runTask(std::move(task), timeoutMs);
    } catch (const tavrino::Failure &failure) {
        return failure.text();
    }
    return {};
}

} // namespace testing
