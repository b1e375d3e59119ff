#pragma once

#include "core/network/api_request.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonValue>

#include <qcoro/qcorotask.h>

namespace tavrino {

// True when `bytes` is well-formed UTF-8: no overlong forms, no surrogates, nothing above
// U+10FFFF, no sequence cut short.
bool isStrictUtf8(QByteArrayView bytes) noexcept;

// Throws FormatFailure unless the body is well-formed UTF-8.
void requireUtf8(QByteArrayView body);

// Decodes the body of a successful JSON answer straight from its bytes: nothing for an empty body,
// otherwise exactly one JSON value of any kind (object, list, text, number, truth value, null).
// Throws FormatFailure for a body that is not UTF-8, not JSON, blank or more than one value.
JsonAnswer decodeJsonBody(const QByteArray &body);

// decodeJsonBody for an answer on its way to the user-interface thread: a body of a list page's
// size is parsed on the thread pool, so that the event loop runs on meanwhile; a small one, where
// the hand-over would cost more than the parse, right away. Failures are the same.
QCoro::Task<JsonAnswer> decodeJsonBodyOffThread(QByteArray body);

// The same for a text that must hold a value (an empty text fails).
QJsonValue decodeJsonText(const QString &text);

} // namespace tavrino
