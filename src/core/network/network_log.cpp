/*
 * Defines the log category of HttpsTransport, silent below warnings by default.
 */
#include "core/network/network_log.h"

namespace tavrino {

Q_LOGGING_CATEGORY(httpLog, "tavrino.http", QtWarningMsg)

} // namespace tavrino
