#pragma once

#include "core/utils/failures.h"

#include <exception>

namespace tavrino {

// Whether a failed write may still have been carried out by the server: a time-out after
// sending, a connection that closed after the request was written, an answer that does not
// decode, or a session that changed after the answer (also behind a guard's Turkish text).
bool mayHaveReachedServer(std::exception_ptr failure);

// A write whose outcome is unknown. The controller that raises it has reloaded the affected list
// first, so the user sees what the server now holds before trying again.
class OutcomeUnknownFailure : public Failure {
public:
    explicit OutcomeUnknownFailure(const QString &cause);
    QString text() const override { return message(); }
};

} // namespace tavrino
