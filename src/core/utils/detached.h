#pragma once

#include <qcoro/qcorotask.h>

namespace tavrino {

// Starts work that nobody awaits (a button's operation, a fire-and-forget load). Such work shows
// its own failures; anything that still escapes ends here instead of vanishing inside the task.
template <typename T> void runDetached(QCoro::Task<T> task)
{
    [](QCoro::Task<T> running) -> QCoro::Task<void> {
        try {
            co_await std::move(running);
        } catch (...) {
        }
    }(std::move(task));
}

} // namespace tavrino
