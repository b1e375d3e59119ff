/*
 * Turns an order's times, assignees and warnings into the short texts that the list and the daily
 * plan show, and decides whether assignment is offered. Missing or invalid values become fixed
 * placeholders, so callers need no checks of their own.
 */
#include "features/work_orders/presentation/widgets/work_orders_texts.h"

#include "core/theme/app_theme.h"
#include "core/widgets/message_bar.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// Pads but never cuts: 4 becomes "04", 12 stays "12".
QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}

// A zoned value is its local wall-clock time; a zone-less one stands as it is.
QDateTime localDateTime(const IsoTimestamp &value)
{
    return value.toDateTime().toLocalTime();
}

bool present(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

} // namespace

QString shortLocalDateTime(const std::optional<IsoTimestamp> &value)
{
    if (!value || !value->isValid())
        return u"—"_s;
    // Day and hour come from the one converted value: 22:30 UTC on the 4th reads as 01:30 on the
    // 5th at UTC+3.
    const QDateTime local = localDateTime(*value);
    return twoDigits(local.date().day()) + u'.' + twoDigits(local.date().month()) + u' '
        + twoDigits(local.time().hour()) + u':' + twoDigits(local.time().minute());
}

QString localTimeOfDay(const std::optional<IsoTimestamp> &value)
{
    if (!value || !value->isValid())
        return u"--:--"_s;
    const QTime time = localDateTime(*value).time();
    return twoDigits(time.hour()) + u':' + twoDigits(time.minute());
}

QString planDateLabel(QDate day)
{
    return twoDigits(day.day()) + u'.' + twoDigits(day.month()) + u'.'
        + QString::number(day.year());
}

QString tableAssigneeText(const WorkOrder &order)
{
    // An employee "A" in team "B" gives "A / B"; either one alone stands without the separator.
    QStringList names;
    if (present(order->assignedEmployeeName))
        names << *order->assignedEmployeeName;
    if (present(order->assignedTeamName))
        names << *order->assignedTeamName;
    return names.isEmpty() ? u"Atanmadı"_s : names.join(u" / "_s);
}

QString planAssigneeText(const WorkOrder &order)
{
    if (present(order->assignedEmployeeName))
        return *order->assignedEmployeeName;
    if (present(order->assignedTeamName))
        return *order->assignedTeamName;
    return u"Atanmadı"_s;
}

bool offersAssignment(const WorkOrder &order)
{
    const WorkOrderStatus status = order->status;
    // A postponed order can still be assigned.
    return status != WorkOrderStatus::completed && status != WorkOrderStatus::cancelled
        && !order.isArchived();
}

void showScheduleWarnings(QWidget *page, const WorkOrder &order)
{
    if (order->scheduleWarnings.isEmpty())
        return;
    // Several warnings are joined into one text, so one call shows one bar.
    MessageBar::show(page, order->scheduleWarnings.join(u' '), QColor::fromRgba(palette::warning));
}

} // namespace tavrino
