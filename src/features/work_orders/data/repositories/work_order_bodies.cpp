/*
 * Builds the JSON object for each work-order write from the domain input. Every public function is
 * pure: it starts with an empty object, fills it from its arguments and returns it, so calls share
 * no state and can come in any order. The helpers in the unnamed namespace decide whether an
 * optional value becomes a key, a null or nothing at all, and the builders differ mainly in which
 * of them they use. Enum values go through the shared wire-name tables, so the text sent matches
 * what those tables define.
 */
#include "features/work_orders/data/repositories/work_order_bodies.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace tavrino::work_order_bodies {

namespace {

// An empty list still gives an array, so "assetIds" is sent as [] and not left out.
QJsonArray idList(const QStringList &ids)
{
    QJsonArray array;
    for (const QString &id : ids)
        array.append(id);
    return array;
}

// The three overloads differ only in how the held value is turned into JSON; insertByFlag relies
// on overload resolution to pick the right one for its type.
void insertPresent(QJsonObject &body, const QString &key, const std::optional<IsoTimestamp> &at)
{
    if (at)
        body.insert(key, at->toUtcString());
}

void insertPresent(QJsonObject &body, const QString &key, const std::optional<QString> &text)
{
    if (text)
        body.insert(key, *text);
}

// Presence is what counts, not the value: an optional holding 0 is sent as 0, while an empty
// optional adds no key. The qint64 cast selects the integer constructor of QJsonValue, so the
// amount does not pass through a double.
void insertPresent(QJsonObject &body, const QString &key, const std::optional<qint64> &number)
{
    if (number)
        body.insert(key, QJsonValue(qint64(*number)));
}

// The clear flag is tested first and wins over a value. With clear set and 5000 present the body
// holds null; with clear unset it holds 5000; with clear unset and no value the key is missing.
template <typename V>
void insertByFlag(QJsonObject &body, const QString &key, const std::optional<V> &value, bool clear)
{
    if (clear)
        body.insert(key, QJsonValue::Null);
    else
        insertPresent(body, key, value);
}

// Unlike insertPresent, this keeps the key in the body, because in assign a null is how an
// employee or team is taken off the order.
QJsonValue idOrNull(const std::optional<QString> &id)
{
    return id ? QJsonValue(*id) : QJsonValue(QJsonValue::Null);
}

} // namespace

QJsonObject create(const CreateWorkOrderInput &input)
{
    QJsonObject body;
    body.insert(u"customerId"_s, input.customerId);
    body.insert(u"siteId"_s, input.siteId);
    body.insert(u"assetIds"_s, idList(input.assetIds));
    body.insert(u"title"_s, input.title.trimmed());
    body.insert(u"faultDescription"_s, input.faultDescription.trimmed());
    body.insert(u"serviceType"_s, workOrderServiceTypeTable().wireName(input.serviceType));
    body.insert(u"priority"_s, workOrderPriorityTable().wireName(input.priority));
    insertPresent(body, u"plannedStartAt"_s, input.plannedStartAt);
    insertPresent(body, u"plannedEndAt"_s, input.plannedEndAt);
    insertPresent(body, u"assignedEmployeeId"_s, input.assignedEmployeeId);
    insertPresent(body, u"assignedTeamId"_s, input.assignedTeamId);
    body.insert(u"internalNotes"_s, input.internalNotes.trimmed());
    insertPresent(body, u"estimatedFeeKurus"_s, input.estimatedFeeKurus);
    return body;
}

QJsonObject update(const UpdateWorkOrderInput &input)
{
    QJsonObject body;
    // Carries the version the edit was based on; create has no such key because no record exists
    // yet.
    body.insert(u"expectedVersion"_s, QJsonValue(qint64(input.expectedVersion)));
    body.insert(u"assetIds"_s, idList(input.assetIds));
    body.insert(u"title"_s, input.title.trimmed());
    body.insert(u"faultDescription"_s, input.faultDescription.trimmed());
    body.insert(u"serviceType"_s, workOrderServiceTypeTable().wireName(input.serviceType));
    body.insert(u"priority"_s, workOrderPriorityTable().wireName(input.priority));
    insertByFlag(body, u"plannedStartAt"_s, input.plannedStartAt, input.clearPlannedStartAt);
    insertByFlag(body, u"plannedEndAt"_s, input.plannedEndAt, input.clearPlannedEndAt);
    body.insert(u"workPerformed"_s, input.workPerformed.trimmed());
    body.insert(u"internalNotes"_s, input.internalNotes.trimmed());
    insertByFlag(body, u"estimatedFeeKurus"_s, input.estimatedFeeKurus, input.clearEstimatedFee);
    insertByFlag(body, u"actualFeeKurus"_s, input.actualFeeKurus, input.clearActualFee);
    return body;
}

QJsonObject assign(const std::optional<QString> &employeeId, qint64 expectedVersion,
    const QString &note, const std::optional<QString> &teamId)
{
    QJsonObject body;
    body.insert(u"employeeId"_s, idOrNull(employeeId));
    body.insert(u"teamId"_s, idOrNull(teamId));
    body.insert(u"note"_s, note.trimmed());
    body.insert(u"expectedVersion"_s, QJsonValue(qint64(expectedVersion)));
    return body;
}

// The note key is sent even when the trimmed text is empty, whereas payment leaves an empty note
// out.
QJsonObject status(WorkOrderStatus status, qint64 expectedVersion, const QString &note)
{
    QJsonObject body;
    body.insert(u"status"_s, workOrderStatusApiValue(status));
    body.insert(u"note"_s, note.trimmed());
    body.insert(u"expectedVersion"_s, QJsonValue(qint64(expectedVersion)));
    return body;
}

QJsonObject item(const CreateWorkOrderItemInput &input)
{
    // Trimmed before the test below, so a unit of spaces only counts as blank too.
    const QString unit = input.unit.trimmed();
    QJsonObject body;
    body.insert(u"itemType"_s, input.itemType);
    body.insert(u"description"_s, input.description.trimmed());
    body.insert(u"unit"_s, unit.isEmpty() ? u"adet"_s : unit);
    body.insert(u"quantityScaled"_s, QJsonValue(qint64(input.quantityScaled)));
    body.insert(u"unitPriceKurus"_s, QJsonValue(qint64(input.unitPriceKurus)));
    body.insert(u"vatRateBps"_s, QJsonValue(qint64(input.vatRateBps)));
    return body;
}

QJsonObject payment(qint64 amountKurus, const QString &note, const QString &paymentMethod,
    const QString &referenceNo)
{
    QJsonObject body;
    body.insert(u"amountKurus"_s, QJsonValue(qint64(amountKurus)));
    body.insert(u"paymentMethod"_s, paymentMethod);
    // The trimmed text is both tested and sent, so " 42 " goes as "42" and "   " adds no key.
    if (const QString reference = referenceNo.trimmed(); !reference.isEmpty())
        body.insert(u"referenceNo"_s, reference);
    if (const QString trimmed = note.trimmed(); !trimmed.isEmpty())
        body.insert(u"note"_s, trimmed);
    return body;
}

QJsonObject voidPayment(const QString &voidReason)
{
    QJsonObject body;
    body.insert(u"voidReason"_s, voidReason.trimmed());
    return body;
}

} // namespace tavrino::work_order_bodies
