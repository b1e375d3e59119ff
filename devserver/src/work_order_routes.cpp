/*
 * Registers the HTTP routes for a company's work orders and their lines, payments, photos,
 * signatures and PDF report, and answers them from stores that are seeded on first use. A request
 * passes the permission guard, then a handler finds the order in the store, checks the body, and
 * edits the stored order in place. Checks come before the first change, so a refused request
 * leaves the order as it was. Changes to an existing order end with bumpVersion, and the handlers
 * that update, assign or change status compare the client's expectedVersion first. Routes below a
 * single order share one wrapper that looks the order up and answers 404 when there is none.
 */
#include "asset_seed.h"
#include "asset_store.h"
#include "company_routes.h"
#include "cursor_pages.h"
#include "customer_seed.h"
#include "customer_store.h"
#include "demo_accounts.h"
#include "dev_server.h"
#include "routes.h"
#include "site_store.h"
#include "work_order_media.h"
#include "work_order_records.h"
#include "work_order_seed.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace devserver {

namespace {

// Passed to guardedRoute for each route below; the dashboard route asks for a second permission on
// top.
const QString kPermission = u"service"_s;

// Returns the server's own store by reference, seeded if it was not yet, so callers should come
// through here rather than ask the server for the store directly and risk finding it empty.
SiteStore &siteStoreOf(DevServer &server)
{
    SiteStore &sites = server.store<SiteStore>();
    if (!sites.seeded)
        seedSites(sites, server.options().demoData, server.options().seedSites,
            server.options().seedCustomers);
    return sites;
}

// Takes a snapshot of one company's customers, sites and devices, seeding whichever store has not
// been used yet. The lists are held by value, so later store changes do not show in it. indexById
// is not called here, so the two hashes stay empty and lookups read the lists.
WorkOrderWorld worldOf(DevServer &server, const QString &companyId)
{
    CustomerStore &customers = server.store<CustomerStore>();
    if (!customers.seeded)
        seedCustomers(customers, server.options().demoData, server.options().seedCustomers);
    SiteStore &sites = siteStoreOf(server);
    AssetStore &assets = server.store<AssetStore>();
    if (!assets.seeded) {
        // Devices are seeded against existing sites, so the callback hands over a company's site
        // ids on request. The site store has to be fetched above this point, or there would be no
        // ids to give.
        seedAssets(assets, server.options().demoData, server.options().seedAssets,
            [&sites](const QString &company) {
                QStringList ids;
                for (const QJsonObject &site : sites.sites.value(company))
                    ids.append(site.value(u"id"_s).toString());
                return ids;
            });
    }
    return WorkOrderWorld { customers.customers.value(companyId), sites.sites.value(companyId),
        assets.assets.value(companyId) };
}

// The way to the work-order store for the handlers here: the first call fills it for both demo
// companies, later calls return it as it stands, with the changes made since.
WorkOrderStore &storeOf(DevServer &server)
{
    WorkOrderStore &store = server.store<WorkOrderStore>();
    if (!store.seeded) {
        // Raised before the seeding starts, so a nested call during it would find the store marked
        // as seeded and not start a second run.
        store.seeded = true;
        // One moment is shared by both seeding runs, so the two companies' orders are laid out
        // around the same time.
        const QDateTime now = QDateTime::currentDateTime();
        seedWorkOrders(store, demo::ankaId, worldOf(server, demo::ankaId),
            server.options().demoData, server.options().seedWorkOrders, now);
        // The configured number of extra orders goes to the first company; this one is passed 0 in
        // its place.
        seedWorkOrders(store, demo::marmaraId, worldOf(server, demo::marmaraId),
            server.options().demoData, 0, now);
    }
    return store;
}

// Accepts a string that parses as an ISO date. A JSON null fails here, so callers for whom null is
// a legal value must test for it first.
bool isStamp(const QJsonValue &value)
{
    return value.isString() && QDateTime::fromString(value.toString(), Qt::ISODate).isValid();
}

// expectedVersion must be the order's current version: a stale one is a conflict.
std::optional<DevResponse> versionConflict(const QJsonObject &order, const QJsonObject &body)
{
    // A missing or non-numeric expectedVersion is a malformed request (400), while a number that
    // differs is a conflict (409). With the order at version 4, a body sending 3 gets the 409, and
    // one sending 4 goes through.
    const QJsonValue expected = body.value(u"expectedVersion"_s);
    if (!expected.isDouble())
        return DevResponse::error(400, u"expectedVersion zorunludur"_s);
    if (qint64(expected.toDouble()) != qint64(order.value(u"version"_s).toDouble()))
        return DevResponse::error(409, u"İş emri başka biri tarafından değiştirildi"_s);
    // An empty result means the caller may go on; otherwise it returns the response held inside as
    // its own answer.
    return std::nullopt;
}

// Looks through the company's own field employees, so an id that exists in another company does
// not count as known here.
bool knownEmployee(const QString &companyId, const QString &id)
{
    for (const DevFieldEmployee &employee : fieldEmployeesOf(companyId)) {
        if (employee.id == id)
            return true;
    }
    return false;
}

// The same check for teams, again limited to the given company.
bool knownTeam(const QString &companyId, const QString &id)
{
    for (const DevFieldTeam &team : fieldTeamsOf(companyId)) {
        if (team.id == id)
            return true;
    }
    return false;
}

// The shared checks of create and update bodies; an error text when something is wrong.
std::optional<QString> checkOrderBody(
    const QJsonObject &body, const WorkOrderWorld &world, const QString &companyId, bool creating)
{
    // A new order must have a title; an update may leave it out, but when sent it must hold more
    // than spaces.
    if (creating || body.contains(u"title"_s)) {
        const QJsonValue title = body.value(u"title"_s);
        if (!title.isString() || title.toString().trimmed().isEmpty())
            return u"title zorunludur"_s;
    }
    for (const QString &key : { u"faultDescription"_s, u"internalNotes"_s, u"workPerformed"_s }) {
        if (body.contains(key) && !body.value(key).isString())
            return key + u" metin olmalı"_s;
    }
    // Null passes for the planned times, which lets an update clear them. createOrder refuses null
    // for these keys before it gets here.
    for (const QString &key : { u"plannedStartAt"_s, u"plannedEndAt"_s }) {
        if (body.contains(key) && !body.value(key).isNull() && !isStamp(body.value(key)))
            return key + u" tarih olmalı"_s;
    }
    // Null or an absent key is accepted and so is 0; a negative number or a fee sent as text is
    // refused.
    for (const QString &key : { u"estimatedFeeKurus"_s, u"actualFeeKurus"_s }) {
        const QJsonValue fee = body.value(key);
        if (body.contains(key) && !fee.isNull() && (!fee.isDouble() || fee.toDouble() < 0))
            return key + u" sıfır veya pozitif olmalı"_s;
    }
    // One unknown device id refuses the whole request; no partial list is taken over. An empty
    // array is valid and leaves the order without devices.
    if (body.contains(u"assetIds"_s)) {
        if (!body.value(u"assetIds"_s).isArray())
            return u"assetIds liste olmalı"_s;
        for (const QJsonValue &id : body.value(u"assetIds"_s).toArray()) {
            if (!id.isString() || !world.hasAsset(id.toString()))
                return u"Cihaz bulunamadı"_s;
        }
    }
    // A null or non-string id turns into an empty string through toString, and is then looked up
    // like any other id. Removing an assignment is done by assignOrder, which does accept null.
    if (body.contains(u"assignedEmployeeId"_s)
        && !knownEmployee(companyId, body.value(u"assignedEmployeeId"_s).toString()))
        return u"Personel görevlendirilemez"_s;
    if (body.contains(u"assignedTeamId"_s)
        && !knownTeam(companyId, body.value(u"assignedTeamId"_s).toString()))
        return u"Ekip görevlendirilemez"_s;
    return std::nullopt;
}

// An order counts as archived when archivedAt holds a string; null means it is not. Archived
// orders are left out unless the query says exactly "true".
DevResponse listOrders(DevServer &server, const DevRequest &request, const QString &companyId)
{
    const bool archived = request.queryValue(u"includeArchived"_s) == u"true";
    QList<QJsonObject> listed;
    for (const QJsonObject &order : storeOf(server).orders.value(companyId)) {
        if (archived || !order.value(u"archivedAt"_s).isString())
            listed.append(order);
    }
    // The filtered and the full listing go by different names, so that a page of one is not taken
    // for a page of the other.
    return cursorPage(request, listed,
        companyId + (archived ? u"/work-orders/all"_s : u"/work-orders"_s),
        server.options().pageSize);
}

// Builds the order as a local object and stores it at the very end. All checks run before a number
// is taken, so a refused request uses none up.
DevResponse createOrder(DevServer &server, const DevRequest &request, const QString &companyId)
{
    const QJsonObject body = request.json();
    const WorkOrderWorld world = worldOf(server, companyId);
    // The pointer leads into world's list and holds while world lives. The customer and the site
    // must both exist in this company, and the site must belong to that very customer.
    const QJsonObject *site = world.site(body.value(u"siteId"_s).toString());
    if (!world.customer(body.value(u"customerId"_s).toString()) || !site
        || site->value(u"customerId"_s) != body.value(u"customerId"_s))
        return DevResponse::error(400, u"Müşteri veya tesis geçersiz"_s);
    // On creation an unset value is expressed by leaving the key out. checkOrderBody would let
    // null pass for the fee and the times, so it has to be caught here.
    for (const QString &key : { u"assignedEmployeeId"_s, u"assignedTeamId"_s,
             u"estimatedFeeKurus"_s, u"plannedStartAt"_s, u"plannedEndAt"_s }) {
        if (body.contains(key) && body.value(key).isNull())
            return DevResponse::error(400, key + u" null gönderilemez"_s);
    }
    if (auto problem = checkOrderBody(body, world, companyId, true))
        return DevResponse::error(400, *problem);
    WorkOrderStore &store = storeOf(server);
    // The counter belongs to the store and is shared by the companies, so two new orders never
    // draw the same number while it keeps counting up.
    const int number = store.nextNumber++;
    const QString at = nowStamp();
    // The number gives both the id and the code: 7 becomes "wo-new-7" and "IS-2025-Y0007". Padding
    // adds zeros up to four digits and does not cut longer numbers, so 12345 gives
    // "IS-2025-Y12345". Service type and priority fall back to "other" and "normal" when the body
    // has no string for them.
    QJsonObject order { { u"id"_s, u"wo-new-"_s + QString::number(number) },
        { u"workOrderCode"_s, u"IS-2025-Y"_s + QString::number(number).rightJustified(4, u'0') },
        { u"customerId"_s, body.value(u"customerId"_s) }, { u"siteId"_s, body.value(u"siteId"_s) },
        { u"assetIds"_s, body.value(u"assetIds"_s).toArray() },
        { u"title"_s, body.value(u"title"_s).toString().trimmed() },
        { u"faultDescription"_s, body.value(u"faultDescription"_s).toString() },
        { u"serviceType"_s, body.value(u"serviceType"_s).toString(u"other"_s) },
        { u"priority"_s, body.value(u"priority"_s).toString(u"normal"_s) },
        { u"status"_s, u"new"_s }, { u"plannedStartAt"_s, body.value(u"plannedStartAt"_s) },
        { u"plannedEndAt"_s, body.value(u"plannedEndAt"_s) },
        { u"assignedEmployeeId"_s, QJsonValue() }, { u"assignedTeamId"_s, QJsonValue() },
        { u"startedAt"_s, QJsonValue() }, { u"completedAt"_s, QJsonValue() },
        { u"workPerformed"_s, QString() },
        { u"internalNotes"_s, body.value(u"internalNotes"_s).toString() },
        { u"estimatedFeeKurus"_s, body.value(u"estimatedFeeKurus"_s) },
        { u"actualFeeKurus"_s, QJsonValue() }, { u"createdByUserId"_s, u"u-yonetici"_s },
        { u"version"_s, 1 }, { u"createdAt"_s, at }, { u"updatedAt"_s, at },
        { u"archivedAt"_s, QJsonValue() }, { u"assignments"_s, QJsonArray() },
        { u"history"_s, QJsonArray() }, { u"scheduleWarnings"_s, QJsonArray() } };
    // Reading an absent key gives an undefined value, and QJsonObject drops a key that is set to
    // undefined. Writing null here keeps these three keys present in the answer.
    for (const QString &key : { u"plannedStartAt"_s, u"plannedEndAt"_s, u"estimatedFeeKurus"_s }) {
        if (!body.contains(key))
            order.insert(key, QJsonValue());
    }
    // The creation entry comes first with no earlier status, so an order that is assigned at once
    // still shows "created" and then "new" to "assigned" in its history.
    work_orders::addHistory(store, order, u"created"_s, QJsonValue(), u"new"_s, QString(), at);
    const QJsonValue employee = body.value(u"assignedEmployeeId"_s);
    const QJsonValue team = body.value(u"assignedTeamId"_s);
    // Either an employee or a team is enough. The side that was not sent is undefined at this
    // point and is passed on as null.
    if (employee.isString() || team.isString()) {
        work_orders::addAssignment(store, order, companyId,
            employee.isString() ? employee : QJsonValue(), team.isString() ? team : QJsonValue(),
            QString(), at);
        order.insert(u"status"_s, u"assigned"_s);
        work_orders::addHistory(
            store, order, u"statusChanged"_s, u"new"_s, u"assigned"_s, QString(), at);
    }
    // Names are derived from the ids in the order, so this has to follow the assignment; run
    // earlier, it would miss the employee or team just set.
    work_orders::joinNames(order, world, companyId);
    // New orders go to the front of the company's list. Inserting can move the list's elements, so
    // a pointer obtained from find must not be kept across this.
    store.orders[companyId].prepend(order);
    return DevResponse::json(order, 201);
}

// Changes the descriptive fields of an order. The pointer from find leads to the stored order
// itself, so each insert below takes effect at once and must stay behind the last check.
DevResponse updateOrder(
    DevServer &server, const DevRequest &request, const QString &companyId, const QString &id)
{
    WorkOrderStore &store = storeOf(server);
    QJsonObject *order = store.find(companyId, id);
    if (!order)
        return DevResponse::error(404, u"İş emri bulunamadı"_s);
    const QJsonObject body = request.json();
    // Merely sending either key is refused, even with the value the order already has.
    if (body.contains(u"customerId"_s) || body.contains(u"siteId"_s))
        return DevResponse::error(400, u"Müşteri ve tesis değiştirilemez"_s);
    const WorkOrderWorld world = worldOf(server, companyId);
    if (auto problem = checkOrderBody(body, world, companyId, false))
        return DevResponse::error(400, *problem);
    // Comes after the body checks, so a request that is both malformed and stale is answered with
    // 400, not 409.
    if (auto conflict = versionConflict(*order, body))
        return *conflict;
    // Only the keys named here are copied. Status and assignment are not among them, because they
    // have routes of their own that also write the matching history. A key that is absent keeps
    // its old value; one sent as null is stored as null.
    for (const QString &key : { u"assetIds"_s, u"title"_s, u"faultDescription"_s, u"serviceType"_s,
             u"priority"_s, u"plannedStartAt"_s, u"plannedEndAt"_s, u"workPerformed"_s,
             u"internalNotes"_s, u"estimatedFeeKurus"_s, u"actualFeeKurus"_s }) {
        if (body.contains(key))
            order->insert(key, body.value(key));
    }
    const QString at = nowStamp();
    work_orders::addHistory(store, *order, u"updated"_s, QJsonValue(), QJsonValue(),
        u"İş emri bilgileri güncellendi"_s, at);
    // Done before the order is returned, so that the answer carries the version the client has to
    // send with its next change.
    work_orders::bumpVersion(*order, at);
    return DevResponse::json(*order);
}

// Gives the order a new assignment, to an employee, a team, both, or nobody when both ids are
// null.
DevResponse assignOrder(
    DevServer &server, const DevRequest &request, const QString &companyId, const QString &id)
{
    WorkOrderStore &store = storeOf(server);
    QJsonObject *order = store.find(companyId, id);
    if (!order)
        return DevResponse::error(404, u"İş emri bulunamadı"_s);
    const QJsonObject body = request.json();
    // All four keys must be present, even when their value is null, so leaving an id out by
    // mistake is not read as taking the assignment away. The first missing key is named in the
    // error.
    for (const QString &key : { u"employeeId"_s, u"teamId"_s, u"note"_s, u"expectedVersion"_s }) {
        if (!body.contains(key))
            return DevResponse::error(400, key + u" zorunludur"_s);
    }
    const QJsonValue employee = body.value(u"employeeId"_s);
    const QJsonValue team = body.value(u"teamId"_s);
    // Null skips the lookup and means nobody; anything else has to be an id known in this company.
    if ((!employee.isNull() && !knownEmployee(companyId, employee.toString()))
        || (!team.isNull() && !knownTeam(companyId, team.toString())))
        return DevResponse::error(400, u"Görevlendirme uygun değil"_s);
    if (auto conflict = versionConflict(*order, body))
        return *conflict;
    const QString at = nowStamp();
    work_orders::addAssignment(
        store, *order, companyId, employee, team, body.value(u"note"_s).toString(), at);
    // Assigning someone moves a "new" or "planned" order on to "assigned" with its own history
    // entry. An order further along, such as a started one, keeps its status, and so does one
    // whose assignment was just emptied.
    const QString before = order->value(u"status"_s).toString();
    if ((employee.isString() || team.isString()) && (before == u"new" || before == u"planned")) {
        order->insert(u"status"_s, u"assigned"_s);
        work_orders::addHistory(
            store, *order, u"statusChanged"_s, before, u"assigned"_s, QString(), at);
    }
    // The ids have changed, so the joined names must be worked out again, or the answer would
    // still show the previous employee or team.
    work_orders::joinNames(*order, worldOf(server, companyId), companyId);
    work_orders::bumpVersion(*order, at);
    return DevResponse::json(*order);
}

// Moves an order to another status. A text that is no status at all gives 400; a real status that
// cannot follow the current one gives 409, after the version has been compared.
DevResponse changeStatus(
    DevServer &server, const DevRequest &request, const QString &companyId, const QString &id)
{
    WorkOrderStore &store = storeOf(server);
    QJsonObject *order = store.find(companyId, id);
    if (!order)
        return DevResponse::error(404, u"İş emri bulunamadı"_s);
    const QJsonObject body = request.json();
    const QString target = body.value(u"status"_s).toString();
    if (!work_orders::statusNames().contains(target))
        return DevResponse::error(400, u"status geçersiz"_s);
    if (auto conflict = versionConflict(*order, body))
        return *conflict;
    // Read before the new status is written, since both the transition check and the history entry
    // need the old one.
    const QString before = order->value(u"status"_s).toString();
    // Only the allowed transitions, and none for an archived order.
    if (order->value(u"archivedAt"_s).isString()
        || !work_orders::allowedNext(before).contains(target))
        return DevResponse::error(409, u"Bu durum geçişine izin verilmiyor"_s);
    const QString at = nowStamp();
    order->insert(u"status"_s, target);
    // The first start is kept: an order that comes to "started" again later retains its original
    // startedAt. completedAt, by contrast, is written anew at each completion.
    if (target == u"started" && !order->value(u"startedAt"_s).isString())
        order->insert(u"startedAt"_s, at);
    if (target == u"completed")
        order->insert(u"completedAt"_s, at);
    work_orders::addHistory(
        store, *order, u"statusChanged"_s, before, target, body.value(u"note"_s).toString(), at);
    work_orders::bumpVersion(*order, at);
    return DevResponse::json(*order);
}

// Lines, payments, photos and signatures of one order: the order must exist.
using PartHandler = std::function<DevResponse(WorkOrderStore &, QJsonObject &)>;
// Finds the stored order and runs the handler on it, so the handler's changes to the reference go
// straight into the store. With no such order the handler is not called.
DevResponse withOrder(
    DevServer &server, const QString &companyId, const QString &id, const PartHandler &handler)
{
    WorkOrderStore &store = storeOf(server);
    QJsonObject *order = store.find(companyId, id);
    if (!order)
        return DevResponse::error(404, u"İş emri bulunamadı"_s);
    return handler(store, *order);
}

DevResponse addItem(WorkOrderStore &store, QJsonObject &order, const QJsonObject &body)
{
    static const QStringList types = { u"material"_s, u"labor"_s, u"other"_s };
    if (!types.contains(body.value(u"itemType"_s).toString()))
        return DevResponse::error(400, u"itemType geçersiz"_s);
    if (body.value(u"description"_s).toString().trimmed().isEmpty())
        return DevResponse::error(400, u"description zorunludur"_s);
    // The default of -1 stands in for a missing or non-numeric value and fails the checks below,
    // so absent numbers need no test of their own.
    const double quantity = body.value(u"quantityScaled"_s).toDouble(-1);
    const double price = body.value(u"unitPriceKurus"_s).toDouble(-1);
    const double vat = body.value(u"vatRateBps"_s).toDouble(-1);
    // Quantity must be at least 1, while a price of 0 is allowed. The upper price limit is 2^53 -
    // 1, up to which a double represents every whole number exactly. The VAT rate must equal one
    // of the four listed values.
    if (quantity < 1 || quantity > 100000000 || price < 0 || price > 9007199254740991.0
        || !QList<double> { 0, 100, 1000, 2000 }.contains(vat))
        return DevResponse::error(400, u"Kalem değerleri geçersiz"_s);
    const QString id = order.value(u"id"_s).toString();
    // Lines are kept in the store under the order's id, not inside the order, so the order has to
    // be bumped separately. The answer is the full set of lines with their sums, not just the new
    // one.
    store.items[id].append(work_orders::itemRecord(store.partId(u"woi-"_s), body));
    work_orders::bumpVersion(order, nowStamp());
    return DevResponse::json(work_orders::itemsAnswer(store.items.value(id)), 201);
}

DevResponse deleteItem(WorkOrderStore &store, QJsonObject &order, const QString &itemId)
{
    // A reference into the store, so removal acts on the stored lines. The loop returns right
    // after removeAt and never uses the shifted indexes. When nothing matches, the version stays
    // as it was.
    QList<QJsonObject> &items = store.items[order.value(u"id"_s).toString()];
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i].value(u"id"_s).toString() == itemId) {
            items.removeAt(i);
            work_orders::bumpVersion(order, nowStamp());
            return DevResponse::noContent();
        }
    }
    return DevResponse::error(404, u"Kalem bulunamadı"_s);
}

DevResponse recordPayment(WorkOrderStore &store, QJsonObject &order, const QJsonObject &body)
{
    static const QStringList methods
        = { u"cash"_s, u"bank_transfer"_s, u"credit_card"_s, u"check"_s, u"other"_s };
    // A missing or non-numeric amount becomes -1 and is refused together with 0 and negative
    // amounts.
    const double amount = body.value(u"amountKurus"_s).toDouble(-1);
    if (amount <= 0 || amount > 9007199254740991.0)
        return DevResponse::error(400, u"amountKurus pozitif olmalı"_s);
    if (!methods.contains(body.value(u"paymentMethod"_s).toString()))
        return DevResponse::error(400, u"paymentMethod geçersiz"_s);
    const QString at = nowStamp();
    // A null voidedAt marks the payment as standing; voidPayment later puts a stamp there. The
    // payment and the order's change share one time.
    store.payments[order.value(u"id"_s).toString()].append(
        QJsonObject { { u"id"_s, store.partId(u"wop-"_s) }, { u"amountKurus"_s, qint64(amount) },
            { u"paymentMethod"_s, body.value(u"paymentMethod"_s) }, { u"paidAt"_s, at },
            { u"referenceNo"_s, body.value(u"referenceNo"_s).toString() },
            { u"note"_s, body.value(u"note"_s).toString() },
            { u"recordedByEmail"_s, u"yonetici@tavrino.test"_s }, { u"voidedAt"_s, QJsonValue() },
            { u"voidReason"_s, QString() } });
    work_orders::bumpVersion(order, at);
    return DevResponse::json(QJsonObject { { u"ok"_s, true } }, 201);
}

// Voiding marks the payment and leaves it in the list, so the record of it and the reason remain.
DevResponse voidPayment(
    WorkOrderStore &store, QJsonObject &order, const QString &paymentId, const QJsonObject &body)
{
    // Spaces at the ends do not count towards the length: "  ab " is two characters and is
    // refused.
    const QString reason = body.value(u"voidReason"_s).toString().trimmed();
    if (reason.size() < 3)
        return DevResponse::error(400, u"voidReason en az 3 karakter olmalı"_s);
    // Iterates by non-const reference, so the inserts below change the stored payment and not a
    // copy.
    for (QJsonObject &payment : store.payments[order.value(u"id"_s).toString()]) {
        if (payment.value(u"id"_s).toString() != paymentId)
            continue;
        // A second void is refused, which preserves the time and reason of the first.
        if (payment.value(u"voidedAt"_s).isString())
            return DevResponse::error(409, u"Ödeme zaten iptal edilmiş"_s);
        const QString at = nowStamp();
        payment.insert(u"voidedAt"_s, at);
        payment.insert(u"voidReason"_s, reason);
        work_orders::bumpVersion(order, at);
        return DevResponse::json(payment);
    }
    return DevResponse::error(404, u"Ödeme bulunamadı"_s);
}

// Wraps records in an object with an "items" array; an order without any gets an empty array, not
// an error.
DevResponse entries(const QList<QJsonObject> &list)
{
    QJsonArray items;
    for (const QJsonObject &entry : list)
        items.append(entry);
    return DevResponse::json(QJsonObject { { u"items"_s, items } });
}

} // namespace

// Called to set up the routes; the lambdas keep a reference to the server, so it must outlive
// them.
void installWorkOrderRoutes(DevServer &server)
{
    const QString base = u"companies/:companyId/work-orders"_s;
    const QString one = base + u"/:id"_s;
    const auto guarded = [&server](Handler handler) {
        return guardedRoute(server, kPermission, std::move(handler));
    };
    // Builds a route from a handler that wants the order already found: permission guard first,
    // then withOrder, then the handler with the request and path parameters.
    const auto part = [&server, guarded](std::function<DevResponse(WorkOrderStore &, QJsonObject &,
                              const DevRequest &, const RouteParams &)>
                              handler) {
        // The handler is captured by copy because the route runs long after this function has
        // returned. The inner lambda may capture by reference, since withOrder calls it before
        // returning.
        return guarded([&server, handler](const DevRequest &r, const RouteParams &p) {
            return withOrder(server, p[u"companyId"_s], p[u"id"_s],
                [&](WorkOrderStore &store, QJsonObject &order) {
                    return handler(store, order, r, p);
                });
        });
    };

    server.route("GET", base, guarded([&server](const DevRequest &r, const RouteParams &p) {
        return listOrders(server, r, p[u"companyId"_s]);
    }));
    server.route("POST", base, guarded([&server](const DevRequest &r, const RouteParams &p) {
        return createOrder(server, r, p[u"companyId"_s]);
    }));
    // The figures need the operations centre's permission as well.
    server.route("GET", base + u"/dashboard"_s,
        guardedRoute(
            server, u"dashboard"_s, guarded([&server](const DevRequest &, const RouteParams &p) {
                const QString companyId = p[u"companyId"_s];
                // The company's orders are passed unfiltered, archived ones included, along with
                // the current time, so the figures are computed afresh for each request.
                return DevResponse::json(
                    work_orders::dashboardFigures(storeOf(server).orders.value(companyId),
                        companyId, QDateTime::currentDateTime()));
            })));
    // A path ending in "/dashboard" has this shape too; its own route is registered ahead of this
    // one.
    server.route("GET", one, guarded([&server](const DevRequest &, const RouteParams &p) {
        const QJsonObject *order = storeOf(server).find(p[u"companyId"_s], p[u"id"_s]);
        return order ? DevResponse::json(*order) : DevResponse::error(404, u"İş emri bulunamadı"_s);
    }));
    server.route("PATCH", one, guarded([&server](const DevRequest &r, const RouteParams &p) {
        return updateOrder(server, r, p[u"companyId"_s], p[u"id"_s]);
    }));
    server.route(
        "POST", one + u"/assign"_s, guarded([&server](const DevRequest &r, const RouteParams &p) {
            return assignOrder(server, r, p[u"companyId"_s], p[u"id"_s]);
        }));
    server.route(
        "PATCH", one + u"/status"_s, guarded([&server](const DevRequest &r, const RouteParams &p) {
            return changeStatus(server, r, p[u"companyId"_s], p[u"id"_s]);
        }));
    server.route("GET", one + u"/items"_s,
        part([](WorkOrderStore &s, QJsonObject &o, const DevRequest &, const RouteParams &) {
            // value() returns an empty list for an order without lines and, unlike operator[],
            // adds no entry to the store on a read.
            return DevResponse::json(
                work_orders::itemsAnswer(s.items.value(o.value(u"id"_s).toString())));
        }));
    server.route("POST", one + u"/items"_s,
        part([](WorkOrderStore &s, QJsonObject &o, const DevRequest &r, const RouteParams &) {
            return addItem(s, o, r.json());
        }));
    server.route("DELETE", one + u"/items/:itemId"_s,
        part([](WorkOrderStore &s, QJsonObject &o, const DevRequest &, const RouteParams &p) {
            return deleteItem(s, o, p[u"itemId"_s]);
        }));
    server.route("GET", one + u"/payments"_s,
        part([](WorkOrderStore &s, QJsonObject &o, const DevRequest &, const RouteParams &) {
            const QString id = o.value(u"id"_s).toString();
            // The lines are needed as well as the payments, because the fee due is taken from
            // their total when there are lines.
            return DevResponse::json(
                work_orders::paymentsAnswer(o, s.items.value(id), s.payments.value(id)));
        }));
    server.route("POST", one + u"/payments"_s,
        part([](WorkOrderStore &s, QJsonObject &o, const DevRequest &r, const RouteParams &) {
            return recordPayment(s, o, r.json());
        }));
    server.route("POST", one + u"/payments/:paymentId/void"_s,
        part([](WorkOrderStore &s, QJsonObject &o, const DevRequest &r, const RouteParams &p) {
            return voidPayment(s, o, p[u"paymentId"_s], r.json());
        }));
    server.route("GET", one + u"/photos"_s,
        part([](WorkOrderStore &s, QJsonObject &o, const DevRequest &, const RouteParams &) {
            return entries(s.photos.value(o.value(u"id"_s).toString()));
        }));
    server.route("GET", one + u"/photos/:photoId/content"_s,
        part([](WorkOrderStore &s, QJsonObject &o, const DevRequest &, const RouteParams &p) {
            // Photo bytes are stored by photo id alone, so the photo is first looked up among this
            // order's records. Without that step, a photo could be fetched through the path of a
            // different order.
            for (const QJsonObject &photo : s.photos.value(o.value(u"id"_s).toString())) {
                if (photo.value(u"id"_s).toString() == p[u"photoId"_s])
                    return DevResponse::bytes(s.photoBytes.value(p[u"photoId"_s]),
                        photo.value(u"mimeType"_s).toString().toLatin1());
            }
            return DevResponse::error(404, u"Fotoğraf bulunamadı"_s);
        }));
    server.route("DELETE", one + u"/photos/:photoId"_s,
        part([](WorkOrderStore &s, QJsonObject &o, const DevRequest &, const RouteParams &p) {
            QList<QJsonObject> &photos = s.photos[o.value(u"id"_s).toString()];
            for (qsizetype i = 0; i < photos.size(); ++i) {
                if (photos[i].value(u"id"_s).toString() == p[u"photoId"_s]) {
                    // The record and its bytes live in separate containers and have to go
                    // together, or the bytes would stay behind with nothing referring to them.
                    photos.removeAt(i);
                    s.photoBytes.remove(p[u"photoId"_s]);
                    work_orders::bumpVersion(o, nowStamp());
                    return DevResponse::noContent();
                }
            }
            return DevResponse::error(404, u"Fotoğraf bulunamadı"_s);
        }));
    server.route("GET", one + u"/signatures"_s,
        part([](WorkOrderStore &s, QJsonObject &o, const DevRequest &, const RouteParams &) {
            return entries(s.signatures.value(o.value(u"id"_s).toString()));
        }));
    server.route("GET", one + u"/signatures/:signatureId/image"_s,
        part([](WorkOrderStore &s, QJsonObject &o, const DevRequest &, const RouteParams &p) {
            // The signature must belong to this order before its bytes are read, as with photos.
            // The content type is fixed here, whereas a photo's comes from its record.
            for (const QJsonObject &signature : s.signatures.value(o.value(u"id"_s).toString())) {
                if (signature.value(u"id"_s).toString() == p[u"signatureId"_s])
                    return DevResponse::bytes(
                        s.signatureBytes.value(p[u"signatureId"_s]), "image/png");
            }
            return DevResponse::error(404, u"İmza bulunamadı"_s);
        }));
    server.route("GET", one + u"/service-report.pdf"_s,
        part([](WorkOrderStore &s, QJsonObject &o, const DevRequest &, const RouteParams &) {
            // The report is produced on each request from the order, lines and payments as they
            // stand, so it reflects the latest changes.
            const QString id = o.value(u"id"_s).toString();
            return DevResponse::bytes(
                work_orders::serviceReportPdf(o, s.items.value(id), s.payments.value(id)),
                "application/pdf");
        }));
}

} // namespace devserver
