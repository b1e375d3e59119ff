/*
 * Answers the customer endpoints of a company (list, create, patch, active, archive and restore)
 * from JSON records held in memory. Handlers run through the guard set up in installCustomerRoutes
 * and reach the records through storeOf, which fills the store on first use. Create and patch
 * check the body and the customer code before they write, so a refused request leaves the stored
 * records as they were. Changes are made in place through pointers or references into the store,
 * and the answer is the whole record, not just the changed members.
 */
#include "company_routes.h"
#include "cursor_pages.h"
#include "customer_seed.h"
#include "customer_store.h"
#include "dev_server.h"
#include "routes.h"

using namespace Qt::StringLiterals;

namespace devserver {

namespace {

// DevAuth::authorize compares permission names as exact text, so this must stay spelt as in
// DevAuth::allPermissions.
const QString kPermission = u"customers"_s;

// A key added here takes effect in three places: checkBody demands text for it, createCustomer
// writes it into new records and updateCustomer accepts it in a patch.
const QStringList &editableTexts()
{
    static const QStringList keys
        = { u"name"_s, u"contactPerson"_s, u"phone"_s, u"alternativePhone"_s, u"email"_s,
              u"taxOffice"_s, u"taxNumber"_s, u"billingAddress"_s, u"notes"_s };
    return keys;
}

const QStringList &typeNames()
{
    static const QStringList names = { u"individual"_s, u"corporate"_s, u"residentialSite"_s,
        u"industrial"_s, u"government"_s, u"other"_s };
    return names;
}

// Handlers must come through here rather than call server.store directly, or the first request
// could see an unseeded store. seedCustomers sets the flag itself, so the records are added once.
CustomerStore &storeOf(DevServer &server)
{
    CustomerStore &store = server.store<CustomerStore>();
    if (!store.seeded)
        seedCustomers(store, server.options().demoData, server.options().seedCustomers);
    return store;
}

// The write body's members, checked like the server does; an error text when one is wrong.
std::optional<QString> checkBody(const QJsonObject &body, bool requireAll)
{
    // An absent type is fine in a patch but not in a create, where requireAll is true. A JSON null
    // counts as present and fails the string test.
    const QJsonValue type = body.value(u"customerType"_s);
    if (!type.isUndefined() || requireAll) {
        if (!type.isString() || !typeNames().contains(type.toString()))
            return u"customerType geçersiz"_s;
    }
    for (const QString &key : editableTexts()) {
        const QJsonValue value = body.value(key);
        if (value.isUndefined() && !requireAll)
            continue;
        // In a create, only "name" has to be there: a body without "phone" passes and
        // createCustomer stores an empty text. A present member of another kind, such as a number
        // or null, is refused in both modes.
        if (!value.isString() && !(value.isUndefined() && key != u"name"))
            return key + u" metin olmalı"_s;
    }
    const QJsonValue name = body.value(u"name"_s);
    // Catches a name made of blanks only, which the text check above lets through and which
    // trimming would later turn into an empty name.
    if ((!name.isUndefined() || requireAll) && name.toString().trimmed().isEmpty())
        return u"Müşteri adı zorunludur"_s;
    const QJsonValue active = body.value(u"isActive"_s);
    if (!active.isUndefined() && !active.isBool())
        return u"isActive doğru/yanlış olmalı"_s;
    const QJsonValue code = body.value(u"customerCode"_s);
    if (!code.isUndefined() && (!code.isString() || code.toString().isEmpty()))
        return u"customerCode geçersiz"_s;
    return std::nullopt;
}

// Compares codes exactly, case included. exceptId lets a record keep its own code in a patch;
// createCustomer passes an empty id, so that no existing record is left out.
bool codeTaken(const QList<QJsonObject> &list, const QString &code, const QString &exceptId)
{
    for (const QJsonObject &record : list) {
        if (record.value(u"customerCode"_s).toString() == code
            && record.value(u"id"_s).toString() != exceptId)
            return true;
    }
    return false;
}

DevResponse listCustomers(DevServer &server, const DevRequest &request, const QString &companyId)
{
    return cursorPage(request, storeOf(server).customers.value(companyId),
        companyId + u"/customers"_s, server.options().pageSize);
}

// Checks first, then builds the record member by member, so unknown members of the body are
// dropped. The operator[] on the hash creates the list of a company that has none yet; the
// reference to it holds only while nothing else is inserted into the hash.
DevResponse createCustomer(DevServer &server, const DevRequest &request, const QString &companyId)
{
    const QJsonObject body = request.json();
    if (auto problem = checkBody(body, true))
        return DevResponse::error(400, *problem);
    CustomerStore &store = storeOf(server);
    QList<QJsonObject> &list = store.customers[companyId];
    // Taken before the code is checked, so a create refused with 409 also uses up a number. The
    // same number goes into the id and the default code.
    const int number = store.nextNumber++;
    // Number 7 gives "MUS-Y0007" and 12345 gives "MUS-Y12345", since padding never cuts. The "Y"
    // keeps these codes apart from the seeded "MUS-0007" kind.
    QString code = u"MUS-Y"_s + QString::number(number).rightJustified(4, u'0');
    if (body.value(u"customerCode"_s).isString()) {
        code = body.value(u"customerCode"_s).toString();
        if (codeTaken(list, code, {}))
            return DevResponse::error(409, u"Müşteri kodu zaten kullanılıyor"_s);
    }
    QJsonObject record;
    record.insert(u"id"_s, u"cu-new-"_s + QString::number(number));
    record.insert(u"customerCode"_s, code);
    record.insert(u"customerType"_s, body.value(u"customerType"_s));
    for (const QString &key : editableTexts())
        record.insert(key, body.value(key).toString().trimmed());
    record.insert(u"isActive"_s, body.value(u"isActive"_s).toBool(true));
    const QString stamp = nowStamp();
    record.insert(u"createdAt"_s, stamp);
    record.insert(u"updatedAt"_s, stamp);
    // Stored as an explicit null, so the member is present in the answer for a customer that is
    // not archived.
    record.insert(u"archivedAt"_s, QJsonValue());
    list.append(record);
    return DevResponse::json(record, 201);
}

// Works on the stored record itself. Both refusals that follow the lookup, 400 and 409, come
// before the first insert, so a patch is applied as a whole or not at all.
DevResponse updateCustomer(
    DevServer &server, const DevRequest &request, const QString &companyId, const QString &id)
{
    CustomerStore &store = storeOf(server);
    QJsonObject *record = store.find(companyId, id);
    if (!record)
        return DevResponse::error(404, u"Müşteri bulunamadı"_s);
    const QJsonObject body = request.json();
    if (auto problem = checkBody(body, false))
        return DevResponse::error(400, *problem);
    if (body.value(u"customerCode"_s).isString()) {
        const QString code = body.value(u"customerCode"_s).toString();
        if (codeTaken(store.customers.value(companyId), code, id))
            return DevResponse::error(409, u"Müşteri kodu zaten kullanılıyor"_s);
        record->insert(u"customerCode"_s, code);
    }
    // Copies known members only: "id", "createdAt" or "archivedAt" in a body are ignored without
    // an error. The code was already handled above because it needs the duplicate check.
    for (auto it = body.begin(); it != body.end(); ++it) {
        if (it.key() == u"customerType" || it.key() == u"isActive")
            record->insert(it.key(), it.value());
        else if (editableTexts().contains(it.key()))
            record->insert(it.key(), it.value().toString().trimmed());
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
        return DevResponse::error(404, u"Müşteri bulunamadı"_s);
    if (action == u"active") {
        const QJsonValue active = request.json().value(u"isActive"_s);
        if (!active.isBool())
            return DevResponse::error(400, u"isActive doğru/yanlış olmalı"_s);
        // An answer from archiveOrRestore in the next branch ends the request before updatedAt is
        // renewed.
        record->insert(u"isActive"_s, active);
    } else if (auto refused = archiveOrRestore(*record, request, action == u"archive")) {
        return *refused;
    }
    record->insert(u"updatedAt"_s, nowStamp());
    return DevResponse::json(*record);
}

} // namespace

void installCustomerRoutes(DevServer &server)
{
    const QString base = u"companies/:companyId/customers"_s;
    const QString one = base + u"/:id"_s;

    // The handlers hold the server by reference, and the server keeps them in its route list, so
    // they live no longer than it does.
    const auto guarded = [&server](Handler handler) {
        return guardedRoute(server, kPermission, std::move(handler));
    };

    server.route("GET", base, guarded([&server](const DevRequest &r, const RouteParams &p) {
        return listCustomers(server, r, p[u"companyId"_s]);
    }));
    server.route("POST", base, guarded([&server](const DevRequest &r, const RouteParams &p) {
        return createCustomer(server, r, p[u"companyId"_s]);
    }));
    server.route("PATCH", one, guarded([&server](const DevRequest &r, const RouteParams &p) {
        return updateCustomer(server, r, p[u"companyId"_s], p[u"id"_s]);
    }));
    // Gives PATCH for "active" and POST for the other two. The lambda copies the action, because
    // the loop variable is gone by the time a request arrives.
    for (const QString &action : { u"active"_s, u"archive"_s, u"restore"_s }) {
        const QByteArray method = action == u"active" ? "PATCH" : "POST";
        server.route(method, one + u'/' + action,
            guarded([&server, action](const DevRequest &r, const RouteParams &p) {
                return changeState(server, r, p[u"companyId"_s], p[u"id"_s], action);
            }));
    }
}

} // namespace devserver
