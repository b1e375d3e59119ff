/*
 * Words the confirmation of a new work order; the code leads the text when warnings follow and
 * ends it otherwise.
 */
#include "features/shell/presentation/work_order_shortcut.h"

using namespace Qt::StringLiterals;

namespace tavrino {

QString workOrderCreatedMessage(const QString &workOrderCode, const QStringList &scheduleWarnings)
{
    if (scheduleWarnings.isEmpty())
        return u"İş emri oluşturuldu: "_s + workOrderCode;
    return workOrderCode + u" oluşturuldu. "_s + scheduleWarnings.join(u' ');
}

} // namespace tavrino
