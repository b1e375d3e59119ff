#include "core/utils/write_outcome.h"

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
        return state.message() == u"Şirket oturumu değişti.";
    } catch (...) {
        return false;
    }
}

} // namespace tavrino
