#pragma once

#include "features/work_orders/domain/models/work_order_status.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace tavrino {

// Confirms one status transition picked on the detail page: titled `Durumu "<label>" yap`, with
// an optional note. Answers the note trimmed (possibly empty) after "Güncelle", nothing after
// "Vazgeç" or a click outside.
//
// Object names: "workOrderStatusDialog", "statusNote", "statusCancelButton", "statusUpdateButton".
QCoro::Task<std::optional<QString>> askStatusNote(QWidget *parent, WorkOrderStatus status);

} // namespace tavrino
