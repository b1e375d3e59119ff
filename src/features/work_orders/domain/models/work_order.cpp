/*
 * Decodes the server's JSON into work orders with their assignment and history records.
 * WorkOrder::fromJson fills a mutable WorkOrderFields, reading the nested lists through the
 * fromJson of their own types, and hands it to the constructor, which removes repeated device ids
 * and freezes the members behind a shared const pointer. Nothing here catches a decoding failure,
 * so one bad nested record stops the whole order. Some keys are read and their result dropped:
 * those reads only check the type of a value the client does not keep.
 */
#include "features/work_orders/domain/models/work_order.h"

#include "core/utils/json_fields.h"
#include "core/utils/json_whole_numbers.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// Keeps "no status" apart from a status: an absent or null key gives nullopt without reaching
// workOrderStatusFromApi, while any text goes through it.
std::optional<WorkOrderStatus> optionalStatus(const JsonFields &fields, const QString &key)
{
    const std::optional<QString> text = fields.nullableText(key);
    if (!text)
        return std::nullopt;
    return workOrderStatusFromApi(text);
}

// Unknown names and values that are no text read as the fallback member.
template <typename E>
E lenientMember(const QJsonObject &json, const QString &key, const EnumTable<E> &table)
{
    // Read from the raw object and not through JsonFields, whose checks would fail on a value that
    // is not text.
    const QJsonValue value = json.value(key);
    return value.isString() ? table.fromWireName(value.toString()) : table.fallback();
}

// An absent key gives an empty list, but an element that is not text fails the read instead of
// being skipped.
QStringList texts(const JsonFields &fields, const QString &key)
{
    QStringList list;
    const QJsonArray array = fields.optionalArray(key);
    list.reserve(array.size());
    for (const QJsonValue &element : array) {
        if (!element.isString())
            fields.fail(key, u"metin listesi"_s);
        list.append(element.toString());
    }
    return list;
}

// R needs a static fromJson taking a QJsonObject. Server order is kept, and a failure in one
// element leaves no partial list.
template <typename R> QList<R> records(const JsonFields &fields, const QString &key)
{
    QList<R> list;
    for (const QJsonObject &element : objectsOf(fields, fields.optionalArray(key), key))
        list.append(R::fromJson(element));
    return list;
}

} // namespace

WorkOrderHistoryRecord WorkOrderHistoryRecord::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json, u"İş emri geçmişi"_s);
    WorkOrderHistoryRecord entry;
    entry.id = fields.requiredText(u"id"_s);
    // Checked for its type only; the record has no member for it.
    fields.nullableText(u"actorUserId"_s);
    entry.actorEmail = fields.optionalText(u"actorEmail"_s);
    entry.action = fields.nullableText(u"action"_s).value_or(u"updated"_s);
    // A history entry need not concern a status, so both ends may stay empty.
    entry.fromStatus = optionalStatus(fields, u"fromStatus"_s);
    entry.toStatus = optionalStatus(fields, u"toStatus"_s);
    entry.note = fields.optionalText(u"note"_s);
    entry.occurredAt = requiredTimestamp(fields, u"occurredAt"_s);
    return entry;
}

WorkOrderAssignmentRecord WorkOrderAssignmentRecord::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json, u"İş emri görevlendirmesi"_s);
    WorkOrderAssignmentRecord entry;
    entry.id = fields.requiredText(u"id"_s);
    // The ids of employee, team and assigning user are only type-checked; the record keeps the
    // names.
    fields.nullableText(u"employeeId"_s);
    entry.employeeName = fields.nullableText(u"employeeName"_s);
    fields.nullableText(u"teamId"_s);
    entry.teamName = fields.nullableText(u"teamName"_s);
    fields.nullableText(u"assignedByUserId"_s);
    entry.assignedAt = requiredTimestamp(fields, u"assignedAt"_s);
    // Dropped after the check; whether the assignment still holds is taken from "isActive" below.
    optionalTimestamp(fields, u"unassignedAt"_s);
    entry.isActive = fields.optionalTruth(u"isActive"_s, false);
    entry.note = fields.optionalText(u"note"_s);
    return entry;
}

// Works on its own by-value copy, so the caller's list is untouched. The set answers whether an id
// was met and the separate list keeps the order: [a, b, a, c] becomes [a, b, c].
WorkOrder::WorkOrder(WorkOrderFields fields)
{
    QSet<QString> seen;
    QStringList distinct;
    distinct.reserve(fields.assetIds.size());
    // as_const stops the loop from detaching, and so deep-copying, the shared list.
    for (const QString &id : std::as_const(fields.assetIds)) {
        if (!seen.contains(id)) {
            seen.insert(id);
            distinct.append(id);
        }
    }
    fields.assetIds = std::move(distinct);
    // Must come last, since the members are const from here on. Copies of the order then cost one
    // pointer copy and can't change each other.
    m_fields = std::make_shared<const WorkOrderFields>(std::move(fields));
}

WorkOrder WorkOrder::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json, u"İş emri"_s);
    WorkOrderFields f;
    f.id = fields.requiredText(u"id"_s);
    f.workOrderCode = fields.requiredText(u"workOrderCode"_s);
    f.customerId = fields.requiredText(u"customerId"_s);
    f.siteId = fields.requiredText(u"siteId"_s);
    f.assetIds = texts(fields, u"assetIds"_s);
    f.title = fields.requiredText(u"title"_s);
    f.faultDescription = fields.optionalText(u"faultDescription"_s);
    f.serviceType = lenientMember(json, u"serviceType"_s, workOrderServiceTypeTable());
    f.priority = lenientMember(json, u"priority"_s, workOrderPriorityTable());
    // The optional is passed on as it is, so a missing status is settled by
    // workOrderStatusFromApi, unlike in the history records.
    f.status = workOrderStatusFromApi(fields.nullableText(u"status"_s));
    f.plannedStartAt = optionalTimestamp(fields, u"plannedStartAt"_s);
    f.plannedEndAt = optionalTimestamp(fields, u"plannedEndAt"_s);
    f.assignedEmployeeId = fields.nullableText(u"assignedEmployeeId"_s);
    f.assignedTeamId = fields.nullableText(u"assignedTeamId"_s);
    f.startedAt = optionalTimestamp(fields, u"startedAt"_s);
    f.completedAt = optionalTimestamp(fields, u"completedAt"_s);
    f.workPerformed = fields.optionalText(u"workPerformed"_s);
    f.internalNotes = fields.optionalText(u"internalNotes"_s);
    f.estimatedFeeKurus = optionalWholeNumber(fields, u"estimatedFeeKurus"_s);
    f.actualFeeKurus = optionalWholeNumber(fields, u"actualFeeKurus"_s);
    fields.nullableText(u"createdByUserId"_s);
    // A missing version reads as 1, the same start value as in WorkOrderFields. Edits send a
    // version back as "expectedVersion".
    f.version = wholeNumberOr(fields, u"version"_s, 1);
    f.createdAt = requiredTimestamp(fields, u"createdAt"_s);
    // Not stored, yet still required: an order without a valid "updatedAt" fails to decode.
    requiredTimestamp(fields, u"updatedAt"_s);
    f.archivedAt = optionalTimestamp(fields, u"archivedAt"_s);
    f.customerName = fields.nullableText(u"customerName"_s);
    fields.nullableText(u"customerCode"_s);
    f.siteName = fields.nullableText(u"siteName"_s);
    f.siteCode = fields.nullableText(u"siteCode"_s);
    f.siteAddress = fields.nullableText(u"siteAddress"_s);
    f.assignedEmployeeName = fields.nullableText(u"assignedEmployeeName"_s);
    f.assignedTeamName = fields.nullableText(u"assignedTeamName"_s);
    f.assignments = records<WorkOrderAssignmentRecord>(fields, u"assignments"_s);
    f.history = records<WorkOrderHistoryRecord>(fields, u"history"_s);
    f.scheduleWarnings = texts(fields, u"scheduleWarnings"_s);
    // Goes through the constructor, so decoded orders get the same removal of repeated ids as
    // those built by hand.
    return WorkOrder(std::move(f));
}

} // namespace tavrino
