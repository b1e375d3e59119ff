#pragma once

#include "core/utils/failures.h"

#include <exception>

namespace tavrino {

// Whether a failed write may still have been carried out by the server: the connection closed
// after the request was written, a wait ran out, the answer did not decode, or the company session
// changed after the answer. Failures known to come before the server acted (a refused connection,
// an error status, a rule of the client) answer false.
bool mayHaveReachedServer(std::exception_ptr failure);

} // namespace tavrino
