#pragma once

#include <QLoggingCategory>

namespace tavrino {

// "tavrino.http": method, path, status and duration of each exchange; never a header or a body.
// Off below warnings unless switched on (QT_LOGGING_RULES="tavrino.http.debug=true").
Q_DECLARE_LOGGING_CATEGORY(httpLog)

} // namespace tavrino
