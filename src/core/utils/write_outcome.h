#pragma once

#include <exception>

namespace tavrino {

// Whether a write that failed so may still have been applied by the server: a time-out, a
// connection that closed after the request was written, an answer that does not decode, or a
// session that changed while the answer came. Failures known to come before the server acted
// (a refused connection, an error status, a refusal of the client's own) answer false.
bool mayHaveReachedServer(std::exception_ptr failure);

} // namespace tavrino
