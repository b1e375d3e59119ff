#pragma once

#include "core/utils/coroutines.h"

#include <QLoggingCategory>

#include <qcoro/qcorotask.h>

#include <exception>

namespace tavrino {

// "tavrino.tasks": failures that escaped work nobody awaits, at debug level: off unless the
// logging rules switch "tavrino.tasks.debug" on.
Q_DECLARE_LOGGING_CATEGORY(taskLog)

// Logs a failure that escaped detached work: its type and its text form (failureText, which never
// holds a token or a password), nothing else of it.
void reportEscapedFailure(std::exception_ptr failure);

// Starts work that nobody awaits (a button's operation, a fire-and-forget load). Such work shows
// its own failures; anything that still escapes is logged here instead of vanishing inside the
// task. Every fire-and-forget start goes through this. The rules of coroutines.h apply.
template <typename T> void runDetached(QCoro::Task<T> task)
{
    [](QCoro::Task<T> running) -> QCoro::Task<void> {
        try {
            co_await std::move(running);
        } catch (...) {
            reportEscapedFailure(std::current_exception());
        }
    }(std::move(task));
}

} // namespace tavrino
