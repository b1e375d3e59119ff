/*
 * Classifies a failed write by rethrowing its exception and catching it by type, to tell whether
 * the server may have acted and which text the user sees.
 */
#include "core/utils/write_outcome.h"

using namespace Qt::StringLiterals;

namespace tavrino {

bool mayHaveReachedServer(std::exception_ptr failure)
{
    // `failure` must not be null: rethrowing a null exception_ptr is undefined.
    try {
        std::rethrow_exception(failure);
    } catch (const TimeoutFailure &) {
        return true;
    } catch (const FormatFailure &) {
        return true;
    } catch (const ConnectionFailure &lost) {
        return lost.mayHaveReachedServer();
    } catch (const StateFailure &state) {
        // A guard's Turkish text for a lost connection or a time-out keeps what it stood for.
        return state.mayHaveReachedServer() || state.message() == u"Şirket oturumu değişti.";
    } catch (...) {
        return false;
    }
}

// The cause closes the message in brackets: "X" ends it with "(X)".
WriteOutcomeUnknownFailure::WriteOutcomeUnknownFailure(const QString &cause)
    : Failure(u"İşlemin sonucu bilinmiyor: değişiklik sunucuda uygulanmış olabilir. Liste "
              u"yenilendi; yeniden denemeden önce listeyi kontrol edin. ("_s
        + cause + u')')
{
}

QString writeFailureText(const QString &prefix, std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const WriteOutcomeUnknownFailure &unknown) {
        // No prefix here, and the cause is already inside this text.
        return unknown.text();
    } catch (...) {
        return prefix + failureText(std::current_exception());
    }
}

} // namespace tavrino
