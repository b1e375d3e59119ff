#pragma once

#include "core/navigation/work_order_preselection.h"

#include <QString>
#include <QStringList>

namespace tavrino {

// The message after the form created an order: the code, " oluşturuldu. " and the schedule
// warnings joined by a blank, or "İş emri oluşturuldu: " and the code when there are none.
QString workOrderCreatedMessage(const QString &workOrderCode, const QStringList &scheduleWarnings);

} // namespace tavrino
