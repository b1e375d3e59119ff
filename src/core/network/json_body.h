#pragma once

#include "core/network/api_request.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonValue>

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

// The same for a text that must hold a value (an empty text fails).
QJsonValue decodeJsonText(const QString &text);

} // namespace tavrino
