/*
 * Serves a company's devices from memory: paged list, single and bulk creation, editing, state
 * changes and history. Each request passes the permission guard, then reaches a function that
 * takes the store through storeOf(), which fills it on first use from the company's sites. Writes
 * are validated in full before the store is touched, so a refused request leaves no record, number
 * or history entry behind. Accepted writes change the stored record, add a history entry and
 * answer with the whole record.
 */
#include "asset_seed.h"
#include "asset_store.h"
#include "company_routes.h"
#include "cursor_pages.h"
#include "dev_server.h"
#include "routes.h"
#include "site_store.h"

#include <QDateTime>
#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace devserver {

namespace {

// Handed to guardedRoute() for every route in this file, reads and writes alike.
const QString kPermission = u"assets"_s;

// Shared by checkBody() and applyBody(): a key added here is both type-checked and stored, with no
// other change needed.
const QStringList &editableTexts()
{
    static const QStringList keys = { u"name"_s, u"brand"_s, u"model"_s, u"serialNumber"_s,
        u"description"_s, u"physicalLocation"_s, u"ipAddress"_s, u"macAddress"_s,
        u"firmwareVersion"_s, u"technicalNotes"_s };
    return keys;
}

// Like editableTexts(), drives both the check and the storing, but these members may also be null,
// which is how a date that is not set is kept.
const QStringList &dateKeys()
{
    static const QStringList keys = { u"installationDate"_s, u"warrantyStartDate"_s,
        u"warrantyEndDate"_s, u"lastMaintenanceDate"_s, u"nextMaintenanceDate"_s };
    return keys;
}

// The accepted status values, for whole-record writes and for the separate status action. The
// comparison is exact, including case.
const QStringList &statusNames()
{
    static const QStringList names = { u"operational"_s, u"faulty"_s, u"maintenanceRequired"_s,
        u"underRepair"_s, u"outOfService"_s, u"unknown"_s };
    return names;
}

// The company's sites in the site store's order, every one a device may stand at.
QStringList sitesOf(DevServer &server, const QString &companyId)
{
    SiteStore &sites = server.store<SiteStore>();
    // Sites may be asked for before any other route has filled their store, so it is seeded here
    // on demand; the flag keeps existing sites from being seeded over.
    if (!sites.seeded)
        seedSites(sites, server.options().demoData, server.options().seedSites,
            server.options().seedCustomers);
    QStringList ids;
    for (const QJsonObject &site : sites.sites.value(companyId))
        ids.append(site.value(u"id"_s).toString());
    return ids;
}

// Every handler must reach the devices through this function, or it could see an unseeded store.
// Seeding calls back into sitesOf(), which fills the site store first if needed, so the devices
// get sites that exist whichever route is called first.
AssetStore &storeOf(DevServer &server)
{
    AssetStore &store = server.store<AssetStore>();
    if (!store.seeded)
        seedAssets(store, server.options().demoData, server.options().seedAssets,
            [&server](const QString &companyId) { return sitesOf(server, companyId); });
    return store;
}

// The write body, checked as the server does; an error text when a member is wrong.
std::optional<QString> checkBody(const QJsonObject &body, const QStringList &sites)
{
    // The text is trimmed before the test, so a name of blanks counts as missing.
    for (const QString &key : { u"siteId"_s, u"name"_s, u"categoryId"_s }) {
        const QJsonValue value = body.value(key);
        if (!value.isString() || value.toString().trimmed().isEmpty())
            return key + u" zorunludur"_s;
    }
    // A text may be left out, but an explicit null is refused: it is neither undefined nor a
    // string.
    for (const QString &key : editableTexts()) {
        const QJsonValue value = body.value(key);
        if (!value.isUndefined() && !value.isString())
            return key + u" metin olmalı"_s;
    }
    for (const QString &key : dateKeys()) {
        const QJsonValue value = body.value(key);
        if (value.isUndefined() || value.isNull())
            continue;
        // The format alone is not enough: "2024-13-01" has the right shape but no such month, so
        // it parses as invalid and is refused.
        if (!value.isString() || !QDateTime::fromString(value.toString(), Qt::ISODate).isValid())
            return key + u" tarih olmalı"_s;
    }
    // The list holds this company's sites only, so a site of another company is answered as not
    // found.
    if (!sites.contains(body.value(u"siteId"_s).toString()))
        return u"Tesis bulunamadı"_s;
    const QJsonValue status = body.value(u"status"_s);
    if (!status.isString() || !statusNames().contains(status.toString()))
        return u"status geçersiz"_s;
    // Optional, unlike status: applyBody() reads a missing isActive as true.
    const QJsonValue active = body.value(u"isActive"_s);
    if (!active.isUndefined() && !active.isBool())
        return u"isActive doğru/yanlış olmalı"_s;
    return std::nullopt;
}

// Copies the category's label and network flag into the record, so they must be rewritten whenever
// the id changes. An id that devCategories() does not hold is still accepted: it serves as its own
// label, without network support.
void applyCategory(QJsonObject &record, const QString &categoryId)
{
    record.insert(u"categoryId"_s, categoryId);
    for (const DevCategory &category : devCategories()) {
        if (category.id == categoryId) {
            record.insert(u"categoryLabel"_s, category.label);
            record.insert(u"categoryOrganizationId"_s, QJsonValue());
            record.insert(u"categorySupportsNetwork"_s, category.supportsNetwork);
            return;
        }
    }
    record.insert(u"categoryLabel"_s, categoryId);
    record.insert(u"categoryOrganizationId"_s, QJsonValue());
    record.insert(u"categorySupportsNetwork"_s, false);
}

// Expects a body that checkBody() has passed. It replaces the editable part as a whole and does
// not merge: a body without "brand" empties the stored brand, a missing date becomes null and a
// missing isActive becomes true. Id, codes, creation time and archive state stay as they are.
void applyBody(QJsonObject &record, const QJsonObject &body)
{
    record.insert(u"siteId"_s, body.value(u"siteId"_s).toString());
    applyCategory(record, body.value(u"categoryId"_s).toString());
    for (const QString &key : editableTexts())
        record.insert(key, body.value(key).toString().trimmed());
    for (const QString &key : dateKeys())
        record.insert(key, body.value(key).isString() ? body.value(key) : QJsonValue());
    record.insert(u"status"_s, body.value(u"status"_s));
    record.insert(u"isActive"_s, body.value(u"isActive"_s).toBool(true));
}

// Builds the record and writes its first history entry, but leaves appending it to the company's
// list to the caller. The number is used up at once, so call this only after the body has been
// checked. Number 7 gives the id "as-new-7" and the code "CHZ-Y0007"; 12345 gives "CHZ-Y12345",
// since padding does not shorten longer numbers.
QJsonObject newRecord(AssetStore &store, const QJsonObject &body)
{
    const int number = store.nextNumber++;
    const QString code = u"CHZ-Y"_s + QString::number(number).rightJustified(4, u'0');
    QJsonObject record;
    record.insert(u"id"_s, u"as-new-"_s + QString::number(number));
    record.insert(u"assetCode"_s, code);
    record.insert(u"qrIdentifier"_s, u"QR-"_s + code);
    applyBody(record, body);
    // Taken once, so that creation time, update time and history entry agree exactly.
    const QString stamp = nowStamp();
    record.insert(u"createdAt"_s, stamp);
    record.insert(u"updatedAt"_s, stamp);
    record.insert(u"archivedAt"_s, QJsonValue());
    store.addHistory(
        record.value(u"id"_s).toString(), u"created"_s, u"Cihaz kaydı oluşturuldu."_s, stamp);
    return record;
}

DevResponse listAssets(DevServer &server, const DevRequest &request, const QString &companyId)
{
    // value() gives an empty list for a company without devices and, unlike operator[], adds no
    // entry for it.
    return cursorPage(request, storeOf(server).assets.value(companyId), companyId + u"/assets"_s,
        server.options().pageSize);
}

DevResponse createAsset(DevServer &server, const DevRequest &request, const QString &companyId)
{
    const QJsonObject body = request.json();
    if (auto problem = checkBody(body, sitesOf(server, companyId)))
        return DevResponse::error(400, *problem);
    AssetStore &store = storeOf(server);
    QJsonObject record = newRecord(store, body);
    store.assets[companyId].append(record);
    return DevResponse::json(record, 201);
}

// All of them or none: every item is checked before the first is created.
DevResponse createBulk(DevServer &server, const DevRequest &request, const QString &companyId)
{
    const QJsonValue items = request.json().value(u"items"_s);
    // An empty list is refused as well, and 256 items are the most one request may carry.
    if (!items.isArray() || items.toArray().isEmpty() || items.toArray().size() > 256)
        return DevResponse::error(400, u"items 1 ile 256 arasında cihaz içermeli"_s);
    // Read once for the whole batch, since sitesOf() builds a new list on each call.
    const QStringList sites = sitesOf(server, companyId);
    for (const QJsonValue &item : items.toArray()) {
        // toObject() would turn a text or number into an empty object and lead to a misleading
        // message about a missing siteId.
        if (!item.isObject())
            return DevResponse::error(400, u"items nesne listesi olmalı"_s);
        if (auto problem = checkBody(item.toObject(), sites))
            return DevResponse::error(400, *problem);
    }
    // Nothing can be refused from here on. The answer keeps the order of the request, so a caller
    // can match the created records to its items by position.
    AssetStore &store = storeOf(server);
    QJsonArray created;
    for (const QJsonValue &item : items.toArray()) {
        QJsonObject record = newRecord(store, item.toObject());
        store.assets[companyId].append(record);
        created.append(record);
    }
    return DevResponse::json(created, 201);
}

DevResponse updateAsset(
    DevServer &server, const DevRequest &request, const QString &companyId, const QString &id)
{
    AssetStore &store = storeOf(server);
    // The pointer leads to the stored record, so the changes below need no separate save. An
    // unknown id is answered with 404 before the body is looked at.
    QJsonObject *record = store.find(companyId, id);
    if (!record)
        return DevResponse::error(404, u"Cihaz bulunamadı"_s);
    const QJsonObject body = request.json();
    if (auto problem = checkBody(body, sitesOf(server, companyId)))
        return DevResponse::error(400, *problem);
    applyBody(*record, body);
    record->insert(u"updatedAt"_s, nowStamp());
    store.addHistory(id, u"updated"_s, u"Cihaz bilgileri güncellendi."_s, nowStamp());
    return DevResponse::json(*record);
}

// active, status, archive, restore and transfer: change one member, write the history entry and
// answer the whole record.
DevResponse changeState(DevServer &server, const DevRequest &request, const QString &companyId,
    const QString &id, const QString &action)
{
    // The action comes from the fixed list in installAssetRoutes(), so the last branch handles
    // just archive and restore. Every refusal returns before the record is changed.
    AssetStore &store = storeOf(server);
    QJsonObject *record = store.find(companyId, id);
    if (!record)
        return DevResponse::error(404, u"Cihaz bulunamadı"_s);
    const QJsonObject body = request.json();
    if (action == u"active") {
        const QJsonValue active = body.value(u"isActive"_s);
        if (!active.isBool())
            return DevResponse::error(400, u"isActive doğru/yanlış olmalı"_s);
        record->insert(u"isActive"_s, active);
        store.addHistory(id, active.toBool() ? u"activated"_s : u"deactivated"_s,
            active.toBool() ? u"Cihaz aktifleştirildi."_s : u"Cihaz pasife alındı."_s, nowStamp());
    } else if (action == u"status") {
        const QJsonValue status = body.value(u"status"_s);
        if (!status.isString() || !statusNames().contains(status.toString()))
            return DevResponse::error(400, u"status geçersiz"_s);
        // Must be read before the insert, or the history text would show the new status on both
        // sides. A change from faulty to operational reads "Durum: faulty → operational".
        const QString before = record->value(u"status"_s).toString();
        record->insert(u"status"_s, status);
        store.addHistory(id, u"statusChanged"_s,
            u"Durum: "_s + before + u" → "_s + status.toString(), nowStamp());
    } else if (action == u"transfer") {
        const QJsonValue target = body.value(u"targetSiteId"_s);
        // The same site list as for creation, so a device cannot be moved to another company's
        // site.
        if (!target.isString() || !sitesOf(server, companyId).contains(target.toString()))
            return DevResponse::error(400, u"Hedef tesis bulunamadı"_s);
        const QString before = record->value(u"siteId"_s).toString();
        record->insert(u"siteId"_s, target);
        store.addHistory(id, u"transferred"_s,
            u"Tesis transferi: "_s + before + u" → "_s + target.toString(), nowStamp());
    } else {
        if (!request.body.isEmpty())
            return DevResponse::error(400, u"Bu işlem gövde almaz"_s);
        const bool archiving = action == u"archive";
        // A null archivedAt marks a record that is not archived; there is no separate flag.
        record->insert(u"archivedAt"_s, archiving ? QJsonValue(nowStamp()) : QJsonValue());
        store.addHistory(id, archiving ? u"archived"_s : u"restored"_s,
            archiving ? u"Cihaz arşivlendi."_s : u"Cihaz arşivden geri yüklendi."_s, nowStamp());
    }
    record->insert(u"updatedAt"_s, nowStamp());
    return DevResponse::json(*record);
}

DevResponse history(DevServer &server, const QString &companyId, const QString &id)
{
    AssetStore &store = storeOf(server);
    // History is keyed by device id alone, so this lookup ties the request to the company. It also
    // separates an unknown device (404) from a known one without entries, which gets an empty
    // array.
    if (!store.find(companyId, id))
        return DevResponse::error(404, u"Cihaz bulunamadı"_s);
    QJsonArray entries;
    for (const QJsonObject &entry : store.history.value(id))
        entries.append(entry);
    return DevResponse::json(entries);
}

} // namespace

// The handlers keep a reference to the server, so it must outlive its routes.
void installAssetRoutes(DevServer &server)
{
    const QString base = u"companies/:companyId/assets"_s;
    const QString one = base + u"/:id"_s;

    // Wraps a handler in the permission check; a route added here without it would skip that
    // check.
    const auto guarded = [&server](Handler handler) {
        return guardedRoute(server, kPermission, std::move(handler));
    };

    server.route("GET", base, guarded([&server](const DevRequest &r, const RouteParams &p) {
        return listAssets(server, r, p[u"companyId"_s]);
    }));
    server.route("POST", base, guarded([&server](const DevRequest &r, const RouteParams &p) {
        return createAsset(server, r, p[u"companyId"_s]);
    }));
    server.route(
        "POST", base + u"/bulk"_s, guarded([&server](const DevRequest &r, const RouteParams &p) {
            return createBulk(server, r, p[u"companyId"_s]);
        }));
    server.route("PATCH", one, guarded([&server](const DevRequest &r, const RouteParams &p) {
        return updateAsset(server, r, p[u"companyId"_s], p[u"id"_s]);
    }));
    server.route(
        "GET", one + u"/history"_s, guarded([&server](const DevRequest &, const RouteParams &p) {
            return history(server, p[u"companyId"_s], p[u"id"_s]);
        }));
    for (const QString &action :
        { u"active"_s, u"status"_s, u"archive"_s, u"restore"_s, u"transfer"_s }) {
        // Active and status set a value given in the body and use PATCH; archive, restore and
        // transfer use POST.
        const QByteArray method = (action == u"active" || action == u"status") ? "PATCH" : "POST";
        server.route(method, one + u'/' + action,
            guarded([&server, action](const DevRequest &r, const RouteParams &p) {
                return changeState(server, r, p[u"companyId"_s], p[u"id"_s], action);
            }));
    }
}

} // namespace devserver
