#pragma once

#include "core/utils/iso_timestamp.h"
#include "features/work_orders/domain/models/work_order.h"

#include <QDate>
#include <QString>

#include <optional>

class QWidget;

namespace tavrino {

// The texts the work-order list and the daily plan show for an order.

// Day, month, hour and minute in local time ("04.03 09:30", no year); "—" for none.
QString shortLocalDateTime(const std::optional<IsoTimestamp> &value);
// Hour and minute in local time ("09:30"); "--:--" for none.
QString localTimeOfDay(const std::optional<IsoTimestamp> &value);
// The plan's day as its button reads it: "04.03.2025", the year unpadded.
QString planDateLabel(QDate day);

// The list's assignee: employee and team, those present, joined by " / "; "Atanmadı" for none.
QString tableAssigneeText(const WorkOrder &order);
// The plan tile's assignee: the employee, else the team, else "Atanmadı".
QString planAssigneeText(const WorkOrder &order);
// Whether the list offers "Görevlendir": neither completed nor cancelled, and not archived.
bool offersAssignment(const WorkOrder &order);

// An order's schedule warnings as one orange message bar over `page`; nothing without any.
void showScheduleWarnings(QWidget *page, const WorkOrder &order);

} // namespace tavrino
