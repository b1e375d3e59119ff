#include "core/utils/write_outcome.h"

using namespace Qt::StringLiterals;

namespace tavrino {

bool mayHaveReachedServer(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const TimeoutFailure &) {
        return true;
    } catch (const FormatFailure &) {
        return true;
    } catch (const ConnectionFailure &lost) {
        return lost.mayHaveReachedServer();
    } catch (const StateFailure &state) {
        return state.mayHaveReachedServer() || state.message() == u"Şirket oturumu değişti.";
    } catch (...) {
        return false;
    }
}

OutcomeUnknownFailure::OutcomeUnknownFailure(const QString &cause)
    : Failure(u"İşlemin sonucu bilinmiyor: sunucu işlemi yapmış olabilir. Liste yenilendi; "
              u"yeniden denemeden önce listeyi kontrol edin. ("_s
        + cause + u')')
{
}

} // namespace tavrino
