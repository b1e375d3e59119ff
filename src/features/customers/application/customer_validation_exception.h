#pragma once

#include "core/utils/field_errors.h"

namespace tavrino {

using CustomerFieldErrors = FieldErrors;

// A customer that failed the controller's checks; nothing was sent. Forms read the messages field
// by field; as a text it only names its type.
class CustomerValidationException : public ValidationFailure {
public:
    explicit CustomerValidationException(CustomerFieldErrors errors)
        : ValidationFailure(QStringLiteral("CustomerValidationException"), std::move(errors))
    {
    }
};

} // namespace tavrino
