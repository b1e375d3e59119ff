#pragma once

#include "core/utils/field_errors.h"

namespace tavrino {

// A device that failed its checks; nothing was sent. It carries the field messages in the order
// the rules added them, so a form shows each under its field, and its text is the first message
// (a bare type name would tell the user nothing).
class AssetValidationException : public ValidationFailure {
public:
    explicit AssetValidationException(FieldErrors errors)
        : ValidationFailure(QStringLiteral("AssetValidationException"), std::move(errors))
    {
    }
    QString text() const override { return firstMessage(); }
};

} // namespace tavrino
