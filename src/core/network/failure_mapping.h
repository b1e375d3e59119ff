#pragma once

#include "core/network/api_request.h"

#include <QHash>
#include <QString>

#include <qcoro/qcorotask.h>

#include <exception>

namespace tavrino {

// How an area tells its users what went wrong on the way to the server: a connection failure, a
// time-out and some HTTP statuses become state failures with the area's Turkish texts; every
// other failure passes unchanged. A guarded repository starts from `common()` and adds the
// statuses of its own calls.
struct FailureMapping {
    QString connectionText;
    QString timeoutText;
    QHash<int, QString> statusTexts;

    // The texts every guarded area shares: connection, time-out, 401 and 403.
    static FailureMapping common();
    // `common()` plus the statuses of `more` (which win over a shared one).
    static FailureMapping commonWith(const QHash<int, QString> &more);

    // Rethrows `failure`, mapped or as it was.
    [[noreturn]] void rethrow(std::exception_ptr failure) const;
};

// Runs `call` and maps what it throws; the answer passes through.
template <typename T> QCoro::Task<T> guarded(FailureMapping mapping, QCoro::Task<T> call)
{
    std::exception_ptr failure;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(call);
            co_return;
        } else {
            co_return co_await std::move(call);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    mapping.rethrow(failure);
}

// A request function whose every call is mapped (for areas that map nothing per call).
ApiRequest guardedRequest(ApiRequest request, FailureMapping mapping);

} // namespace tavrino
