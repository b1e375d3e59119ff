#pragma once

#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>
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

} // namespace tavrino
