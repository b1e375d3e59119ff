/*
 * Failure for a customer code already in use; the base message is built before the code is moved
 * into the member.
 */
#include "features/customers/application/customer_code_conflict_exception.h"

using namespace Qt::StringLiterals;

namespace tavrino {

CustomerCodeConflictException::CustomerCodeConflictException(QString code)
    : Failure(u"Müşteri kodu zaten kullanılıyor: "_s + code)
    , m_code(std::move(code))
{
}

QString CustomerCodeConflictException::text() const
{
    return message();
}

} // namespace tavrino
