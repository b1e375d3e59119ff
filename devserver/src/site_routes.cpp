/*
 * Serves the sites of a company from memory: a paged list, creation, partial update, and changes
 * of the active and archived state. Every route passes the "sites" permission guard and reaches
 * the records through storeOf, which fills the store on first use. Writes share one body check
 * that runs in a strict mode for creation and a lenient one for updates, and they touch a record
 * only once the check has passed. Successful writes answer with the whole record.
 */
#include "company_routes.h"
#include "cursor_pages.h"
#include "dev_server.h"
#include "routes.h"
#include "site_store.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace devserver {

namespace {

const QString kPermission = u"sites"_s;

// Drives checking, creation and update alike: a key added here is type-checked, trimmed and stored
// by all three.
const QStringList &editableTexts()
{
    static const QStringList keys
        = { u"name"_s, u"contactPerson"_s, u"phone"_s, u"alternativePhone"_s, u"email"_s,
              u"country"_s, u"city"_s, u"district"_s, u"neighborhood"_s, u"address"_s,
              u"postalCode"_s, u"workingHours"_s, u"accessInstructions"_s, u"serviceNotes"_s };
    return keys;
}

// Accepted "siteType" values, compared exactly. Seeded records don't pass through checkBody, so
// the types used by the seed have to be kept in step with this list.
const QStringList &typeNames()
{
    static const QStringList names = { u"headquarters"_s, u"branch"_s, u"residentialSite"_s,
        u"apartment"_s, u"factory"_s, u"warehouse"_s, u"logisticsCenter"_s, u"truckPark"_s,
        u"store"_s, u"shoppingCenter"_s, u"hotel"_s, u"hospital"_s, u"school"_s, u"other"_s };
    return names;
}

// Handlers must come through here instead of calling store<SiteStore>() directly, or the first
// request would see an empty store. seedSites sets the flag itself, so seeding happens once.
SiteStore &storeOf(DevServer &server)
{
    SiteStore &store = server.store<SiteStore>();
    if (!store.seeded)
        seedSites(store, server.options().demoData, server.options().seedSites,
            server.options().seedCustomers);
    return store;
}

// The write body's members, checked like the server does; an error text when one is wrong.
std::optional<QString> checkBody(const QJsonObject &body, bool requireAll)
{
    // With requireAll a missing key counts as present and then fails its type test as undefined: a
    // POST without "siteType" is an error, a PATCH without it is fine.
    const auto present
        = [&body, requireAll](const QString &key) { return requireAll || body.contains(key); };
    if (present(u"customerId"_s)) {
        // Only the form is checked; the id is not looked up among the customers.
        const QJsonValue customer = body.value(u"customerId"_s);
        if (!customer.isString() || customer.toString().isEmpty())
            return u"customerId geçersiz"_s;
    }
    if (present(u"siteType"_s)) {
        const QJsonValue type = body.value(u"siteType"_s);
        if (!type.isString() || !typeNames().contains(type.toString()))
            return u"siteType geçersiz"_s;
    }
    for (const QString &key : editableTexts()) {
        const QJsonValue value = body.value(key);
        // Missing texts are allowed, except for the name on creation. Null is not undefined, so it
        // goes on to the string test and is refused.
        if (value.isUndefined() && (!requireAll || key != u"name"))
            continue;
        if (!value.isString())
            return key + u" metin olmalı"_s;
    }
    // Tested after trimming because the writers trim too: "  " would otherwise be stored as an
    // empty name.
    if (present(u"name"_s) && body.value(u"name"_s).toString().trimmed().isEmpty())
        return u"Tesis adı zorunludur"_s;
    // Coordinates are optional in both modes, and null is accepted as "none". The limits are
    // inclusive: latitude -90 passes, 90.1 fails, and so does the string "41".
    const auto coordinate = [&body](const QString &key, double limit) {
        const QJsonValue value = body.value(key);
        if (value.isUndefined() || value.isNull())
            return true;
        return value.isDouble() && std::abs(value.toDouble()) <= limit;
    };
    if (!coordinate(u"latitude"_s, 90) || !coordinate(u"longitude"_s, 180))
        return u"Koordinat geçersiz"_s;
    const QJsonValue active = body.value(u"isActive"_s);
    if (!active.isUndefined() && !active.isBool())
        return u"isActive doğru/yanlış olmalı"_s;
    // Unknown keys are not an error; the writers simply don't store them.
    return std::nullopt;
}

DevResponse createSite(DevServer &server, const DevRequest &request, const QString &companyId)
{
    const QJsonObject body = request.json();
    if (auto problem = checkBody(body, true))
        return DevResponse::error(400, *problem);
    SiteStore &store = storeOf(server);
    // Taken after the check, so a refused body uses up no number. Number 7 gives "site-new-7" and
    // "TES-Y0007"; the Y keeps these codes apart from the seeded "TES-0007". Numbers beyond four
    // digits are not cut.
    const int number = store.nextNumber++;
    QJsonObject record;
    record.insert(u"id"_s, u"site-new-"_s + QString::number(number));
    record.insert(u"siteCode"_s, u"TES-Y"_s + QString::number(number).rightJustified(4, u'0'));
    record.insert(u"customerId"_s, body.value(u"customerId"_s));
    record.insert(u"siteType"_s, body.value(u"siteType"_s));
    // A missing text becomes "", so a created record carries every text key.
    for (const QString &key : editableTexts())
        record.insert(key, body.value(key).toString().trimmed());
    // An absent or null coordinate is stored as null, so created records have both keys, while
    // seeded ones may lack them.
    record.insert(u"latitude"_s,
        body.value(u"latitude"_s).isDouble() ? body.value(u"latitude"_s) : QJsonValue());
    record.insert(u"longitude"_s,
        body.value(u"longitude"_s).isDouble() ? body.value(u"longitude"_s) : QJsonValue());
    record.insert(u"isActive"_s, body.value(u"isActive"_s).toBool(true));
    const QString stamp = nowStamp();
    record.insert(u"createdAt"_s, stamp);
    record.insert(u"updatedAt"_s, stamp);
    record.insert(u"archivedAt"_s, QJsonValue());
    store.sites[companyId].append(record);
    return DevResponse::json(record, 201);
}

DevResponse updateSite(
    DevServer &server, const DevRequest &request, const QString &companyId, const QString &id)
{
    // The lookup comes first: an unknown id answers 404 even when the body is bad as well.
    QJsonObject *record = storeOf(server).find(companyId, id);
    if (!record)
        return DevResponse::error(404, u"Tesis bulunamadı"_s);
    const QJsonObject body = request.json();
    if (auto problem = checkBody(body, false))
        return DevResponse::error(400, *problem);
    // Texts are trimmed and the five other editable members stored as sent, so a null coordinate
    // clears the old one. Members such as "id", "siteCode" or "archivedAt" are skipped without an
    // error. An empty body changes only "updatedAt".
    for (auto it = body.begin(); it != body.end(); ++it) {
        if (editableTexts().contains(it.key()))
            record->insert(it.key(), it.value().toString().trimmed());
        else if (it.key() == u"customerId" || it.key() == u"siteType" || it.key() == u"isActive"
            || it.key() == u"latitude" || it.key() == u"longitude")
            record->insert(it.key(), it.value());
    }
    record->insert(u"updatedAt"_s, nowStamp());
    return DevResponse::json(*record);
}

// archive, restore and active: change one member and answer the whole record.
DevResponse changeState(DevServer &server, const DevRequest &request, const QString &companyId,
    const QString &id, const QString &action)
{
    QJsonObject *record = storeOf(server).find(companyId, id);
    if (!record)
        return DevResponse::error(404, u"Tesis bulunamadı"_s);
    if (action == u"active") {
        const QJsonObject body = request.json();
        // Exactly one member is allowed, so { "isActive": true, "name": "x" } is refused instead
        // of being half applied.
        if (body.size() != 1 || !body.value(u"isActive"_s).isBool())
            return DevResponse::error(400, u"Yalnızca isActive doğru/yanlış olmalı"_s);
        record->insert(u"isActive"_s, body.value(u"isActive"_s));
    } else if (auto refused = archiveOrRestore(*record, request, action == u"archive")) {
        // The condition has already done the archiving or restoring; a refusal returns here,
        // before "updatedAt" is touched.
        return *refused;
    }
    record->insert(u"updatedAt"_s, nowStamp());
    return DevResponse::json(*record);
}

} // namespace

void installSiteRoutes(DevServer &server)
{
    const QString base = u"companies/:companyId/sites"_s;
    const QString one = base + u"/:id"_s;

    const auto guarded = [&server](Handler handler) {
        return guardedRoute(server, kPermission, std::move(handler));
    };

    server.route("GET", base, guarded([&server](const DevRequest &r, const RouteParams &p) {
        const QString companyId = p[u"companyId"_s];
        // value() gives an empty list for a company without sites and, unlike operator[] in
        // createSite, adds no entry for it.
        return cursorPage(r, storeOf(server).sites.value(companyId), companyId + u"/sites"_s,
            server.options().pageSize);
    }));
    server.route("POST", base, guarded([&server](const DevRequest &r, const RouteParams &p) {
        return createSite(server, r, p[u"companyId"_s]);
    }));
    server.route("PATCH", one, guarded([&server](const DevRequest &r, const RouteParams &p) {
        return updateSite(server, r, p[u"companyId"_s], p[u"id"_s]);
    }));
    // Registers "companies/:companyId/sites/:id/active" as PATCH and the other two as POST. The
    // action is captured by value because the loop variable is gone when a request arrives.
    for (const QString &action : { u"active"_s, u"archive"_s, u"restore"_s }) {
        const QByteArray method = action == u"active" ? "PATCH" : "POST";
        server.route(method, one + u'/' + action,
            guarded([&server, action](const DevRequest &r, const RouteParams &p) {
                return changeState(server, r, p[u"companyId"_s], p[u"id"_s], action);
            }));
    }
}

} // namespace devserver
