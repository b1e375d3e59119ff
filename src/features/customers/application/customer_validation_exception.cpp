/*
 * Looks up stored messages by walking the (field, message) pairs in list order; a field without an
 * entry gives a null QString.
 */
#include "features/customers/application/customer_validation_exception.h"

using namespace Qt::StringLiterals;

namespace tavrino {

CustomerValidationException::CustomerValidationException(CustomerFieldErrors errors)
    : Failure(u"CustomerValidationException"_s)
    , m_errors(std::move(errors))
{
}

QString CustomerValidationException::error(const QString &field) const
{
    // The first pair wins if a field appears twice.
    for (const auto &[key, message] : m_errors) {
        if (key == field)
            return message;
    }
    return {};
}

QString CustomerValidationException::firstMessage() const
{
    // first() needs a non-empty list, hence the check.
    return m_errors.isEmpty() ? QString() : m_errors.first().second;
}

QString CustomerValidationException::text() const
{
    return u"Instance of 'CustomerValidationException'"_s;
}

} // namespace tavrino
