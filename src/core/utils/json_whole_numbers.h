#pragma once

#include <QString>

#include <optional>

namespace tavrino {

class JsonFields;

// A JSON number made whole by dropping its fraction (toward zero), for members the server may
// send as any number. Nothing for a value that is not finite or that no 64-bit integer holds;
// the conversion never leaves that range.
std::optional<qint64> truncatedWholeNumber(double value);

// The member as such a number; nothing when absent or null. Any other type, or a number beyond
// a 64-bit integer, fails with FormatFailure naming the member.
std::optional<qint64> optionalWholeNumber(const JsonFields &fields, const QString &key);
qint64 wholeNumberOr(const JsonFields &fields, const QString &key, qint64 fallback);

} // namespace tavrino
