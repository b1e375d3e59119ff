/*
 * Turns a failure that nobody awaits into one debug line naming its type and text.
 */
#include "core/utils/detached.h"

#include "core/utils/failures.h"

#include <typeinfo>

#if defined(__GNUC__)
#include <cxxabi.h>

#include <cstdlib>
#endif

namespace tavrino {

Q_LOGGING_CATEGORY(taskLog, "tavrino.tasks", QtWarningMsg)

namespace {

// The type of the exception being handled, readable where the compiler lets us demangle it.
QString currentFailureType()
{
#if defined(__GNUC__)
    if (const std::type_info *type = abi::__cxa_current_exception_type()) {
        int status = 0;
        char *name = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
        // `name` is null when demangling fails, and the raw name serves instead. The text is
        // copied here, so the buffer can be freed next.
        const QString readable = QString::fromUtf8(status == 0 && name ? name : type->name());
        std::free(name);
        return readable;
    }
#endif
    return QStringLiteral("unknown");
}

} // namespace

void reportEscapedFailure(std::exception_ptr failure)
{
    QString type;
    try {
        // The runtime knows the current type only inside a handler, hence the rethrow. `failure`
        // must not be null.
        std::rethrow_exception(failure);
    } catch (...) {
        type = currentFailureType();
    }
    qCDebug(taskLog).noquote() << "Detached work ended by" << type << "-" << failureText(failure);
}

} // namespace tavrino
