#pragma once

#include "core/utils/enum_table.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavrino {

// The states of a job, in the order every list offers them. The wire text equals the member name
// except for `newOrder`, which travels as "new".
enum class WorkOrderStatus {
    newOrder,
    planned,
    assigned,
    onTheWay,
    started,
    inProgress,
    waitingForParts,
    waitingForCustomer,
    revisitRequired,
    awaitingApproval,
    completed,
    postponed,
    cancelled
};

enum class WorkOrderPriority { low, normal, high, urgent };

enum class WorkOrderServiceType {
    fault,
    installation,
    maintenance,
    survey,
    technicalSupport,
    warranty,
    other
};

const EnumTable<WorkOrderStatus> &workOrderStatusTable();
const EnumTable<WorkOrderPriority> &workOrderPriorityTable();
const EnumTable<WorkOrderServiceType> &workOrderServiceTypeTable();

// The first status whose wire text equals `text` exactly; `newOrder` for none or anything else.
WorkOrderStatus workOrderStatusFromApi(const std::optional<QString> &text);
QString workOrderStatusApiValue(WorkOrderStatus status);
QString workOrderStatusLabel(WorkOrderStatus status);
// What the client offers after `status`; the server decides whether a change is valid. Empty
// for `completed` and `cancelled`.
const QList<WorkOrderStatus> &allowedNextStatuses(WorkOrderStatus status);

QString workOrderPriorityLabel(WorkOrderPriority priority);
QString workOrderServiceTypeLabel(WorkOrderServiceType type);

} // namespace tavrino
