#pragma once

#include <QList>
#include <QString>
#include <QTimer>

#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include <chrono>
#include <deque>
#include <exception>
#include <utility>

namespace testing {

// What the areas' in-memory repositories share: answers the test decides and a record of what
// was asked. Each load takes the next entry of `loads` (a list or a failure, after a delay), or
// answers `server` when there is none; each write waits `writeDelayMs` and then fails with
// `writeFailure` when one is set (once, or on every write while `failureSticks`).
template <typename Record> class FakeListRepository {
public:
    struct Load {
        QList<Record> records;
        int delayMs = 0;
        std::exception_ptr failure;
    };
    std::deque<Load> loads;
    QList<QString> calls; // "getAll", "create", "update <id>", "archive <id>", …
    QList<Record> sent; // records handed to create and update, as sent
    std::exception_ptr writeFailure;
    int writeDelayMs = 1;
    QList<Record> server;

protected:
    explicit FakeListRepository(bool failureSticks = false, bool alwaysSuspends = true)
        : m_failureSticks(failureSticks)
        , m_alwaysSuspends(alwaysSuspends)
    {
    }

    // Awaited tasks are named (core/utils/coroutines.h).
    QCoro::Task<QList<Record>> nextLoad()
    {
        calls.append(QStringLiteral("getAll"));
        Load load = loads.empty() ? Load { server } : loads.front();
        if (!loads.empty())
            loads.pop_front();
        if (load.delayMs > 0 || m_alwaysSuspends) {
            QCoro::Task<void> wait = pause(load.delayMs);
            co_await std::move(wait);
        }
        if (load.failure)
            std::rethrow_exception(load.failure);
        co_return load.records;
    }
    QCoro::Task<void> writeWait()
    {
        if (writeDelayMs > 0 || m_alwaysSuspends) {
            QCoro::Task<void> wait = pause(writeDelayMs);
            co_await std::move(wait);
        }
        if (writeFailure)
            std::rethrow_exception(
                m_failureSticks ? writeFailure : std::exchange(writeFailure, {}));
    }
    static QCoro::Task<void> pause(int ms)
    {
        QCoro::Task<void> sleeping = QCoro::sleepFor(std::chrono::milliseconds(ms));
        co_await std::move(sleeping);
    }

private:
    bool m_failureSticks;
    bool m_alwaysSuspends;
};

} // namespace testing
