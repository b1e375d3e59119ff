#pragma once

#include "features/work_orders/domain/models/work_order.h"
#include "features/work_orders/domain/models/work_order_details.h"

#include <QJsonObject>

#include <optional>

namespace tavrino {

// The JSON bodies of the work-order writes. Texts are trimmed; time stamps go as UTC text with
// milliseconds and "Z". Which keys appear is part of each call's meaning: an absent key leaves
// the server's value alone, a null one empties it.
namespace work_order_bodies {

// Optional values only when present; null is never sent.
QJsonObject create(const CreateWorkOrderInput &input);
// Each optional key by its clear flag: set gives null, else the value when present, else
// nothing. Never the customer or the site.
QJsonObject update(const UpdateWorkOrderInput &input);
// All four keys always; a missing assignee as null, the note as typed (trimmed).
QJsonObject assign(const std::optional<QString> &employeeId, qint64 expectedVersion,
    const QString &note, const std::optional<QString> &teamId);
QJsonObject status(WorkOrderStatus status, qint64 expectedVersion, const QString &note);
// A blank unit travels as "adet".
QJsonObject item(const CreateWorkOrderItemInput &input);
// Reference and note only when not blank.
QJsonObject payment(qint64 amountKurus, const QString &note, const QString &paymentMethod,
    const QString &referenceNo);
QJsonObject voidPayment(const QString &voidReason);

} // namespace work_order_bodies

} // namespace tavrino
