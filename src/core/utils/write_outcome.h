#pragma once

#include "core/utils/failures.h"

#include <exception>

namespace tavrino {

// Whether a failed write may still have been carried out by the server: the connection closed
// after the request was written, a wait ran out, the answer did not decode, or the company session
// changed after the answer (also behind a guard's Turkish text for a lost connection or a
// time-out). Failures known to come before the server acted (a refused connection, an error
// status, a rule of the client) answer false.
bool mayHaveReachedServer(std::exception_ptr failure);

// A write whose outcome is unknown. The controller that raises it has reloaded the affected list
// first, so the user sees what the server now holds before trying again.
class OutcomeUnknownFailure : public Failure {
public:
    explicit OutcomeUnknownFailure(const QString &cause);
    QString text() const override { return message(); }
};

} // namespace tavrino
