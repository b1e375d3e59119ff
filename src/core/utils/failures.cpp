/*
 * Gives each failure kind its display prefix and turns exceptions into displayable text. The
 * exception_ptr overload rethrows to recover the object and passes it to the reference overload,
 * which prefers a Failure's own text() over what().
 */
#include "core/utils/failures.h"

using namespace Qt::StringLiterals;

namespace tavrino {

// m_what reads m_message, so it must stay declared after it. Holding the UTF-8 bytes as a member
// keeps the pointer from what() valid while the object lives.
Failure::Failure(QString message)
    : m_message(std::move(message))
    , m_what(m_message.toUtf8())
{
}

const char *Failure::what() const noexcept
{
    return m_what.constData();
}

QString StateFailure::text() const
{
    return u"Bad state: "_s + message();
}

// For 404, message() is "HTTP 404" and text() is "HttpException: HTTP 404".
HttpFailure::HttpFailure(int statusCode)
    : Failure(u"HTTP "_s + QString::number(statusCode))
    , m_statusCode(statusCode)
{
}

QString HttpFailure::text() const
{
    return u"HttpException: "_s + message();
}

QString TimeoutFailure::text() const
{
    return u"TimeoutException: "_s + message();
}

QString ConnectionFailure::text() const
{
    return u"SocketException: "_s + message();
}

QString FormatFailure::text() const
{
    return u"FormatException: "_s + message();
}

QString failureText(const std::exception &failure)
{
    if (const auto *own = dynamic_cast<const Failure *>(&failure))
        return own->text();
    return u"Exception: "_s + QString::fromUtf8(failure.what());
}

QString failureText(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        return failureText(e);
    } catch (...) {
        return u"Exception: bilinmeyen hata"_s;
    }
}

} // namespace tavrino
