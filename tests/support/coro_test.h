#pragma once

#include <QTest>

#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>
#include <optional>

namespace testing {

// Runs a task on the event loop until it ends, with a watchdog. Rethrows the task's failure.
template <typename T>
T runTask(QCoro::Task<T> task, int timeoutMs = 10000)
{
    struct State
    {
        std::optional<T> value;
        std::exception_ptr failure;
        bool done = false;
    };
    auto state = std::make_shared<State>();
    auto wrapper = [](QCoro::Task<T> inner, std::shared_ptr<State> s) -> QCoro::Task<void> {
        try {
            s->value.emplace(co_await std::move(inner));
        } catch (...) {
            s->failure = std::current_exception();
        }
        s->done = true;
    };
    auto running = wrapper(std::move(task), state);
    if (!QTest::qWaitFor([&] { return state->done; }, timeoutMs))
        throw std::runtime_error("task did not finish in time");
    if (state->failure)
        std::rethrow_exception(state->failure);
    return std::move(*state->value);
}

inline void runTask(QCoro::Task<void> task, int timeoutMs = 10000)
{
    auto state = std::make_shared<std::pair<bool, std::exception_ptr>>(false, nullptr);
    auto wrapper = [](QCoro::Task<void> inner,
                      std::shared_ptr<std::pair<bool, std::exception_ptr>> s) -> QCoro::Task<void> {
        try {
            co_await std::move(inner);
        } catch (...) {
            s->second = std::current_exception();
        }
        s->first = true;
    };
    auto running = wrapper(std::move(task), state);
    if (!QTest::qWaitFor([&] { return state->first; }, timeoutMs))
        throw std::runtime_error("task did not finish in time");
    if (state->second)
        std::rethrow_exception(state->second);
}

// The failure a task ends with, as its screen text; empty when it succeeds.
template <typename Task>
QString failureOf(Task task, int timeoutMs = 10000);

} // namespace testing

#include "core/utils/failures.h"

namespace testing {

template <typename Task>
QString failureOf(Task task, int timeoutMs)
{
    try {
        runTask(std::move(task), timeoutMs);
    } catch (const tavrino::Failure &failure) {
        return failure.text();
    }
    return {};
}

} // namespace testing
