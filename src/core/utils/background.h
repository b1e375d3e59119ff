#pragma once

#include <QFuture>
#include <QPromise>
#include <QSemaphore>
#include <QThreadPool>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <type_traits>

namespace tavrino {

// Runs `work` on the global thread pool and resumes the awaiting coroutine on its own thread with
// the result, so that heavy work on a large list (folding, sorting) never holds up the event loop.
// `work` must touch nothing but what it owns. A failure inside it is rethrown at the co_await.
template <typename Work> QCoro::Task<std::invoke_result_t<Work &>> runInBackground(Work work)
{
    using Result = std::invoke_result_t<Work &>;
    // Held by pointer so that taking the result out of the future copies nothing big.
    auto promise = std::make_shared<QPromise<std::shared_ptr<Result>>>();
    QFuture<std::shared_ptr<Result>> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, work = std::move(work)]() mutable {
        try {
            promise->addResult(std::make_shared<Result>(work()));
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    const std::shared_ptr<Result> result = co_await future;
    Result value = std::move(*result);
    co_return value;
}

// Runs `work(i)` for every i in [0, count) on the global thread pool and the calling thread
// together, on at most `threads` threads, and returns once every one has run; the first failure
// is rethrown then. The calling thread takes any part that no pool thread has started, so this
// never waits on a part that is still queued behind busy pool threads (it may itself run on the
// pool). `work` must be safe to call from several threads at once for different i.
template <typename Work> void runInParallel(int count, Work work, int threads = 64)
{
    if (count <= 0)
        return;
    struct Shared {
        std::atomic<int> next { 0 };
        QSemaphore done;
        std::mutex failureMutex;
        std::exception_ptr failure;
    };
    // Held by the helpers too: one that starts after every part was taken only looks at `next`.
    const auto shared = std::make_shared<Shared>();
    auto runParts = [&work, count](Shared &state) {
        for (int i = state.next.fetch_add(1); i < count; i = state.next.fetch_add(1)) {
            try {
                work(i);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(state.failureMutex);
                if (!state.failure)
                    state.failure = std::current_exception();
            }
            state.done.release();
        }
    };
    const int helpers
        = std::min({ count, threads, QThreadPool::globalInstance()->maxThreadCount() + 1 }) - 1;
    for (int h = 0; h < helpers; ++h)
        QThreadPool::globalInstance()->start([shared, runParts] { runParts(*shared); });
    runParts(*shared);
    shared->done.acquire(count);
    if (shared->failure)
        std::rethrow_exception(shared->failure);
}

} // namespace tavrino
