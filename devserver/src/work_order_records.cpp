/*
 * Holds the rules and calculations for work order records: name lookups, permitted status changes,
 * history and assignments, line amounts, payment state and dashboard figures. Orders are JSON
 * objects that the helpers edit in place, while the answers are built as new objects from the
 * lists passed in. Amounts are whole numbers, rounded once per line in itemRecord and only added
 * up after that. Customer and site lookups scan their lists until indexById has been called, and
 * use the index from then on.
 */
#include "work_order_records.h"

#include <QHash>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace devserver {

namespace {

// Returns a pointer into the list, or null when no record matches; it holds only while the list is
// left unchanged.
const QJsonObject *byId(const QList<QJsonObject> &records, const QString &id)
{
    for (const QJsonObject &record : records) {
        if (record.value(u"id"_s).toString() == id)
            return &record;
    }
    return nullptr;
}

// Anything that is not a number, including a missing key, becomes 0, and a fraction is cut off.
// JSON numbers are read as doubles, so values are exact up to 2^53.
qint64 integer(const QJsonValue &value)
{
    return qint64(value.toDouble());
}

// Half away from zero, as money is rounded everywhere.
qint64 divideRounded(qint64 numerator, qint64 denominator)
{
    return qint64(std::llround(double(numerator) / double(denominator)));
}

} // namespace

// Once the index has entries it is the only source: a customer added to the list later is not
// found until indexById runs again.
const QJsonObject *WorkOrderWorld::customer(const QString &id) const
{
    if (!customerById.isEmpty())
        return customerById.value(id, nullptr);
    return byId(customers, id);
}

const QJsonObject *WorkOrderWorld::site(const QString &id) const
{
    if (!siteById.isEmpty())
        return siteById.value(id, nullptr);
    return byId(sites, id);
}

// The index stores pointers to the list's own elements, so it must be rebuilt after `customers` or
// `sites` changes.
void WorkOrderWorld::indexById()
{
    customerById.clear();
    siteById.clear();
    // The first record of an id wins, as in a lookup through the list.
    const auto index = [](const QList<QJsonObject> &records, auto &byIds) {
        // Goes backwards so that an earlier record overwrites a later one with the same id. With
        // that id at positions 2 and 5, position 2 is written last and stays.
        for (qsizetype i = records.size() - 1; i >= 0; --i)
            byIds[records[i].value(u"id"_s).toString()] = &records[i];
    };
    index(customers, customerById);
    index(sites, siteById);
}

// Assets have no index, so each call scans the list.
bool WorkOrderWorld::hasAsset(const QString &id) const
{
    return byId(assets, id) != nullptr;
}

// The lists are function statics, so the returned references stay valid for the rest of the
// program. An unknown company gets a shared empty list, which lets callers loop without a check.
const QList<DevFieldEmployee> &fieldEmployeesOf(const QString &companyId)
{
    static const QList<DevFieldEmployee> anka = {
        { u"emp-anka-0001"_s, u"P-001"_s, u"Ayşe Demir"_s },
        { u"emp-anka-0002"_s, u"P-002"_s, u"Mehmet Kaya"_s },
        { u"emp-anka-0003"_s, u"P-003"_s, u"Şule İnce"_s },
        { u"emp-anka-0004"_s, u"P-004"_s, u"Oğuz Çelik"_s },
    };
    static const QList<DevFieldEmployee> marmara = {
        { u"emp-mar-0001"_s, u"P-101"_s, u"Gökhan Yılmaz"_s },
        { u"emp-mar-0002"_s, u"P-102"_s, u"İrem Aksoy"_s },
    };
    static const QList<DevFieldEmployee> none;
    if (companyId == u"c-anka")
        return anka;
    if (companyId == u"c-marmara")
        return marmara;
    return none;
}

const QList<DevFieldTeam> &fieldTeamsOf(const QString &companyId)
{
    static const QList<DevFieldTeam> anka
        = { { u"team-anka-1"_s, u"Kamera Ekibi"_s }, { u"team-anka-2"_s, u"Alarm Ekibi"_s } };
    static const QList<DevFieldTeam> marmara = { { u"team-mar-1"_s, u"Saha Ekibi"_s } };
    static const QList<DevFieldTeam> none;
    if (companyId == u"c-anka")
        return anka;
    if (companyId == u"c-marmara")
        return marmara;
    return none;
}

namespace work_orders {

// UTC with milliseconds gives every stamp the same layout, so comparing two as text also orders
// them by time; dashboardFigures sorts on that.
QString stampOf(const QDateTime &at)
{
    return at.toUTC().toString(Qt::ISODateWithMs);
}

const QStringList &statusNames()
{
    static const QStringList names
        = { u"new"_s, u"planned"_s, u"assigned"_s, u"onTheWay"_s, u"started"_s, u"inProgress"_s,
              u"waitingForParts"_s, u"waitingForCustomer"_s, u"revisitRequired"_s,
              u"awaitingApproval"_s, u"completed"_s, u"postponed"_s, u"cancelled"_s };
    return names;
}

// "completed" and "cancelled" have no entry and so are final, and an unknown status gets the same
// empty list. Every status that has an entry can be cancelled, but "completed" follows only
// "started", "inProgress" and "awaitingApproval".
const QStringList &allowedNext(const QString &status)
{
    static const QHash<QString, QStringList> next = {
        { u"new"_s, { u"planned"_s, u"assigned"_s, u"postponed"_s, u"cancelled"_s } },
        { u"planned"_s, { u"assigned"_s, u"postponed"_s, u"cancelled"_s } },
        { u"assigned"_s,
            { u"onTheWay"_s, u"started"_s, u"planned"_s, u"postponed"_s, u"cancelled"_s } },
        { u"onTheWay"_s,
            { u"started"_s, u"waitingForCustomer"_s, u"postponed"_s, u"cancelled"_s } },
        { u"started"_s,
            { u"inProgress"_s, u"waitingForParts"_s, u"waitingForCustomer"_s, u"revisitRequired"_s,
                u"awaitingApproval"_s, u"completed"_s, u"postponed"_s, u"cancelled"_s } },
        { u"inProgress"_s,
            { u"waitingForParts"_s, u"waitingForCustomer"_s, u"revisitRequired"_s,
                u"awaitingApproval"_s, u"completed"_s, u"postponed"_s, u"cancelled"_s } },
        { u"waitingForParts"_s,
            { u"assigned"_s, u"inProgress"_s, u"revisitRequired"_s, u"postponed"_s,
                u"cancelled"_s } },
        { u"waitingForCustomer"_s,
            { u"assigned"_s, u"inProgress"_s, u"revisitRequired"_s, u"postponed"_s,
                u"cancelled"_s } },
        { u"revisitRequired"_s,
            { u"planned"_s, u"assigned"_s, u"onTheWay"_s, u"started"_s, u"postponed"_s,
                u"cancelled"_s } },
        { u"awaitingApproval"_s,
            { u"completed"_s, u"inProgress"_s, u"revisitRequired"_s, u"cancelled"_s } },
        { u"postponed"_s, { u"planned"_s, u"assigned"_s, u"cancelled"_s } },
    };
    static const QStringList none;
    const auto found = next.constFind(status);
    return found == next.cend() ? none : *found;
}

// Anything but the two final statuses is open, so a postponed order still counts, as does an
// unknown status.
bool isOpen(const QString &status)
{
    return status != u"completed" && status != u"cancelled";
}

// Rewrites the display names from the ids the order holds now. It has to run again after an id
// changes, since addAssignment updates the ids but not these names.
void joinNames(QJsonObject &order, const WorkOrderWorld &world, const QString &companyId)
{
    const QJsonObject *customer = world.customer(order.value(u"customerId"_s).toString());
    // An id without a record gives null, so the key stays in the answer and no name from an
    // earlier id is left behind.
    order.insert(u"customerName"_s, customer ? customer->value(u"name"_s) : QJsonValue());
    order.insert(u"customerCode"_s, customer ? customer->value(u"customerCode"_s) : QJsonValue());
    const QJsonObject *site = world.site(order.value(u"siteId"_s).toString());
    order.insert(u"siteName"_s, site ? site->value(u"name"_s) : QJsonValue());
    order.insert(u"siteCode"_s, site ? site->value(u"siteCode"_s) : QJsonValue());
    order.insert(u"siteAddress"_s, site ? site->value(u"address"_s) : QJsonValue());
    // Starts as null and stays so when nobody is assigned: a null id reads as an empty string,
    // which matches no employee.
    QJsonValue employeeName;
    for (const DevFieldEmployee &employee : fieldEmployeesOf(companyId)) {
        if (employee.id == order.value(u"assignedEmployeeId"_s).toString())
            employeeName = employee.fullName;
    }
    order.insert(u"assignedEmployeeName"_s, employeeName);
    QJsonValue teamName;
    for (const DevFieldTeam &team : fieldTeamsOf(companyId)) {
        if (team.id == order.value(u"assignedTeamId"_s).toString())
            teamName = team.name;
    }
    order.insert(u"assignedTeamName"_s, teamName);
}

// The actor is the same demo user for every entry. The statuses are taken as JSON values, so null
// can stand for "no status".
void addHistory(WorkOrderStore &store, QJsonObject &order, const QString &action,
    const QJsonValue &fromStatus, const QJsonValue &toStatus, const QString &note,
    const QString &at)
{
    QJsonArray history = order.value(u"history"_s).toArray();
    history.append(QJsonObject { { u"id"_s, store.partId(u"woh-"_s) },
        { u"actorUserId"_s, u"u-yonetici"_s }, { u"actorEmail"_s, u"yonetici@tavrino.test"_s },
        { u"action"_s, action }, { u"fromStatus"_s, fromStatus }, { u"toStatus"_s, toStatus },
        { u"note"_s, note }, { u"occurredAt"_s, at } });
    // `history` is a copy, so the longer array must be put back into the order.
    order.insert(u"history"_s, history);
}

// Keeps at most one assignment active, by closing earlier ones before adding the new one. The
// closing and starting times are the same `at`, so there is no gap between them.
void addAssignment(WorkOrderStore &store, QJsonObject &order, const QString &companyId,
    const QJsonValue &employeeId, const QJsonValue &teamId, const QString &note, const QString &at)
{
    QJsonArray assignments;
    for (const QJsonValue &value : order.value(u"assignments"_s).toArray()) {
        QJsonObject earlier = value.toObject();
        // Assignments that have already ended keep their own "unassignedAt".
        if (earlier.value(u"isActive"_s).toBool()) {
            earlier.insert(u"isActive"_s, false);
            earlier.insert(u"unassignedAt"_s, at);
        }
        assignments.append(earlier);
    }
    QJsonValue employeeName;
    for (const DevFieldEmployee &employee : fieldEmployeesOf(companyId)) {
        if (employee.id == employeeId.toString())
            employeeName = employee.fullName;
    }
    QJsonValue teamName;
    for (const DevFieldTeam &team : fieldTeamsOf(companyId)) {
        if (team.id == teamId.toString())
            teamName = team.name;
    }
    assignments.append(QJsonObject { { u"id"_s, store.partId(u"woa-"_s) },
        { u"employeeId"_s, employeeId }, { u"employeeName"_s, employeeName },
        { u"teamId"_s, teamId }, { u"teamName"_s, teamName },
        { u"assignedByUserId"_s, u"u-yonetici"_s }, { u"assignedAt"_s, at },
        { u"unassignedAt"_s, QJsonValue() }, { u"isActive"_s, true }, { u"note"_s, note } });
    order.insert(u"assignments"_s, assignments);
    // The order repeats the ids of the active assignment, and joinNames and the workload count
    // read them from here, so both places must change together.
    order.insert(u"assignedEmployeeId"_s, employeeId);
    order.insert(u"assignedTeamId"_s, teamId);
}

// An order without a version counts as 0 and becomes 1.
void bumpVersion(QJsonObject &order, const QString &at)
{
    order.insert(u"version"_s, integer(order.value(u"version"_s)) + 1);
    order.insert(u"updatedAt"_s, at);
}

// Computes the amounts itself and ignores any sent in the body; a missing number counts as 0.
// Nothing is validated here, so the caller has to check the body first.
QJsonObject itemRecord(const QString &id, const QJsonObject &body)
{
    const qint64 quantity = integer(body.value(u"quantityScaled"_s));
    const qint64 price = integer(body.value(u"unitPriceKurus"_s));
    const qint64 vatRate = integer(body.value(u"vatRateBps"_s));
    // Quantities are in thousandths and rates in hundredths of a percent. A quantity of 1500 at
    // price 2500 gives 3750; at a rate of 2000 the VAT is 750 and the total 4500. VAT is taken
    // from the rounded subtotal, so the stored parts always add up to the stored total.
    const qint64 subtotal = divideRounded(quantity * price, 1000);
    const qint64 vat = divideRounded(subtotal * vatRate, 10000);
    return QJsonObject { { u"id"_s, id }, { u"itemType"_s, body.value(u"itemType"_s) },
        { u"description"_s, body.value(u"description"_s) }, { u"unit"_s, body.value(u"unit"_s) },
        { u"quantityScaled"_s, quantity }, { u"unitPriceKurus"_s, price },
        { u"vatRateBps"_s, vatRate }, { u"lineSubtotalKurus"_s, subtotal },
        { u"lineVatKurus"_s, vat }, { u"lineTotalKurus"_s, subtotal + vat } };
}

// Adds the stored line amounts instead of recalculating, so the totals equal the sum of the lines
// shown. No items give an empty list and zeros.
QJsonObject itemsAnswer(const QList<QJsonObject> &items)
{
    QJsonArray lines;
    qint64 subtotal = 0;
    qint64 vat = 0;
    for (const QJsonObject &item : items) {
        lines.append(item);
        subtotal += integer(item.value(u"lineSubtotalKurus"_s));
        vat += integer(item.value(u"lineVatKurus"_s));
    }
    return QJsonObject { { u"items"_s, lines }, { u"subtotalKurus"_s, subtotal },
        { u"vatKurus"_s, vat }, { u"totalKurus"_s, subtotal + vat } };
}

// The lines decide the total when there are any; the order's own fee is used only without them.
QJsonObject paymentsAnswer(
    const QJsonObject &order, const QList<QJsonObject> &items, const QList<QJsonObject> &payments)
{
    qint64 total = integer(itemsAnswer(items).value(u"totalKurus"_s));
    if (items.isEmpty()) {
        // Tests the type, not the value, so an actual fee of 0 still takes precedence over the
        // estimate.
        const QJsonValue fee = order.value(u"actualFeeKurus"_s).isDouble()
            ? order.value(u"actualFeeKurus"_s)
            : order.value(u"estimatedFeeKurus"_s);
        total = fee.isDouble() ? integer(fee) : 0;
    }
    qint64 collected = 0;
    QJsonArray entries;
    for (const QJsonObject &payment : payments) {
        entries.append(payment);
        // A voided payment is listed in the answer but adds nothing to the collected sum.
        if (!payment.value(u"voidedAt"_s).isString())
            collected += integer(payment.value(u"amountKurus"_s));
    }
    // With a total of 10000, 4000 collected is "partially_paid" and 10000 is "paid". A warranty
    // order with nothing to pay and nothing collected is "waived".
    QString status = u"unpaid"_s;
    if (total > 0 && collected >= total)
        status = u"paid"_s;
    else if (collected > 0)
        status = u"partially_paid"_s;
    else if (total == 0 && order.value(u"serviceType"_s).toString() == u"warranty")
        status = u"waived"_s;
    // The remainder stops at 0, so 12000 collected on 10000 does not show a negative debt.
    return QJsonObject { { u"paymentStatus"_s, status }, { u"totalFeeKurus"_s, total },
        { u"collectedKurus"_s, collected },
        { u"remainingKurus"_s, std::max<qint64>(0, total - collected) }, { u"items"_s, entries } };
}

// Takes `now` as a parameter, so "today" and "overdue" are judged against one moment. Archived
// orders are left out of every figure.
QJsonObject dashboardFigures(
    const QList<QJsonObject> &orders, const QString &companyId, const QDateTime &now)
{
    // The two groups do not cover every open status: orders waiting for parts, for the customer or
    // for a revisit appear only in the active total.
    static const QStringList pending
        = { u"new"_s, u"planned"_s, u"assigned"_s, u"postponed"_s, u"awaitingApproval"_s };
    static const QStringList moving = { u"onTheWay"_s, u"started"_s, u"inProgress"_s };
    const QDate today = now.toLocalTime().date();
    qint64 todayCount = 0, pendingCount = 0, inProgressCount = 0, completedCount = 0,
           overdueCount = 0, urgentCount = 0, activeCount = 0;
    QList<QJsonObject> live;
    for (const QJsonObject &order : orders) {
        if (order.value(u"archivedAt"_s).isString())
            continue;
        live.append(order);
        const QString status = order.value(u"status"_s).toString();
        const QDateTime planned
            = QDateTime::fromString(order.value(u"plannedStartAt"_s).toString(), Qt::ISODate);
        const QDateTime plannedEnd
            = QDateTime::fromString(order.value(u"plannedEndAt"_s).toString(), Qt::ISODate);
        const QDateTime created
            = QDateTime::fromString(order.value(u"createdAt"_s).toString(), Qt::ISODate);
        // Days are compared in local time, since a UTC stamp late in the evening can belong to the
        // next local day. An order both created and planned today counts once.
        if ((planned.isValid() && planned.toLocalTime().date() == today)
            || created.toLocalTime().date() == today)
            ++todayCount;
        if (pending.contains(status))
            ++pendingCount;
        if (moving.contains(status))
            ++inProgressCount;
        if (status == u"completed")
            ++completedCount;
        // Completed orders had to be counted before this point, because the figures below are for
        // open ones only.
        if (!isOpen(status))
            continue;
        ++activeCount;
        // The planned end decides, with the planned start in its place when no end is set. An
        // order with neither is never overdue.
        const QDateTime due = plannedEnd.isValid() ? plannedEnd : planned;
        if (due.isValid() && due < now)
            ++overdueCount;
        if (order.value(u"priority"_s).toString() == u"urgent")
            ++urgentCount;
    }
    // Each field employee gets a row, even with no orders. Orders assigned only to a team appear
    // in no row.
    QJsonArray workload;
    for (const DevFieldEmployee &employee : fieldEmployeesOf(companyId)) {
        qint64 active = 0, inProgress = 0, completed = 0;
        for (const QJsonObject &order : std::as_const(live)) {
            if (order.value(u"assignedEmployeeId"_s).toString() != employee.id)
                continue;
            const QString status = order.value(u"status"_s).toString();
            active += isOpen(status) ? 1 : 0;
            inProgress += moving.contains(status) ? 1 : 0;
            completed += status == u"completed" ? 1 : 0;
        }
        workload.append(QJsonObject { { u"employeeId"_s, employee.id },
            { u"employeeCode"_s, employee.code }, { u"fullName"_s, employee.fullName },
            { u"availability"_s, u"available"_s }, { u"activeCount"_s, active },
            { u"inProgressCount"_s, inProgress }, { u"completedCount"_s, completed } });
    }
    // Newest first by comparing the stamps as text; the stable sort keeps orders with equal stamps
    // in their given order. `live` is a separate list, so the caller's order is not disturbed.
    std::stable_sort(live.begin(), live.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(u"createdAt"_s).toString() > b.value(u"createdAt"_s).toString();
    });
    QJsonArray recent;
    // At most five, or fewer when there are not that many live orders.
    for (qsizetype i = 0; i < std::min<qsizetype>(5, live.size()); ++i)
        recent.append(live[i]);
    return QJsonObject { { u"todayCount"_s, todayCount }, { u"pendingCount"_s, pendingCount },
        { u"inProgressCount"_s, inProgressCount }, { u"completedCount"_s, completedCount },
        { u"overdueCount"_s, overdueCount }, { u"urgentCount"_s, urgentCount },
        { u"totalActiveCount"_s, activeCount }, { u"employeeWorkload"_s, workload },
        { u"recent"_s, recent } };
}

} // namespace work_orders

} // namespace devserver
