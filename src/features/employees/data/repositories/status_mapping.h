#pragma once

#include "core/network/failure_mapping.h"
#include "core/utils/failures.h"

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <optional>

namespace tavrino {

// A call's own reading of HTTP statuses: throws the area's failure for a status it maps and
// returns for any other, which then passes on as it came.
using StatusMapper = std::function<void(int status)>;

// Runs `call`, lets `mapStatus` turn its HTTP failure into the call's own failure, and then puts
// the whole through the shared guard (connection, time-out, 401, 403). A status the call maps
// never reaches the guard.
template <typename T>
QCoro::Task<T> mappedCall(QCoro::Task<T> call, StatusMapper mapStatus = StatusMapper())
{
    const auto withStatuses = [](QCoro::Task<T> inner, StatusMapper map) -> QCoro::Task<T> {
        std::exception_ptr failure;
        std::optional<int> status;
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(inner);
                co_return;
            } else {
                co_return co_await std::move(inner);
            }
        } catch (const HttpFailure &http) {
            status = http.statusCode();
            failure = std::current_exception();
        }
        if (map)
            map(*status);
        std::rethrow_exception(failure);
    };
    QCoro::Task<T> mapped = withStatuses(std::move(call), std::move(mapStatus));
    return guarded(FailureMapping::common(), std::move(mapped));
}

} // namespace tavrino
