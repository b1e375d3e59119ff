/*
 * Serves the employee and employee-skill endpoints of a company out of the in-memory
 * EmployeeStore. installEmployeeRoutes binds each pattern to a handler wrapped by guardedRoute,
 * and the handlers reach the data through storeOf, which seeds it on first use. An update finds
 * its record, checks the JSON body, edits the record in place, stamps updatedAt and answers with
 * the result. Refusals made here return before anything is changed: 400 for a bad body, 404 for an
 * unknown id, 409 for a taken skill name or an archived employee.
 */
#include "company_routes.h"
#include "cursor_pages.h"
#include "dev_server.h"
#include "employee_store.h"
#include "routes.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace devserver {

namespace {

const QString kPermission = u"employees"_s;

// Used twice: checkEmployeeBody requires each of these to be a string, and applyEmployeeBody trims
// them. A key added here therefore becomes mandatory on create as well.
const QStringList &textKeys()
{
    static const QStringList keys
        = { u"firstName"_s, u"lastName"_s, u"phone"_s, u"alternativePhone"_s, u"email"_s,
              u"jobTitle"_s, u"department"_s, u"workingHours"_s, u"notes"_s };
    return keys;
}

// Matched exactly, letter case included.
const QStringList &roleNames()
{
    static const QStringList names = { u"companyOwner"_s, u"administrator"_s, u"dispatcher"_s,
        u"teamLeader"_s, u"technician"_s, u"accountant"_s, u"warehouseOfficer"_s, u"viewer"_s };
    return names;
}

const QStringList &availabilityNames()
{
    static const QStringList names
        = { u"available"_s, u"busy"_s, u"onLeave"_s, u"offDuty"_s, u"unavailable"_s };
    return names;
}

// Handlers must come through here: server.store() alone could hand out a store that is still
// empty. seedEmployees sets the seeded flag, so the work is done once per server.
EmployeeStore &storeOf(DevServer &server)
{
    EmployeeStore &store = server.store<EmployeeStore>();
    if (!store.seeded)
        seedEmployees(store, server.options().demoData, server.options().seedEmployees,
            server.options().seedTeams);
    return store;
}

// A missing member counts as null, so both employment dates may be left out, even on create.
bool isDateOrNull(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return true;
    return value.isString() && QDateTime::fromString(value.toString(), Qt::ISODateWithMs).isValid();
}

// The write body checked as the server does; an error text when a member is wrong.
std::optional<QString> checkEmployeeBody(const QJsonObject &body, bool requireAll)
{
    for (const QString &key : textKeys()) {
        const QJsonValue value = body.value(key);
        // Only a missing key is skipped on PATCH. An explicit null is not undefined, so { "phone":
        // null } goes on to the string test and is refused.
        if (value.isUndefined() && !requireAll)
            continue;
        if (!value.isString())
            return key + u" metin olmalı"_s;
    }
    // A blank name passes the string test above, so it is caught here after trimming. The
    // contains() test lets a PATCH leave the names out.
    for (const QString &key : { u"firstName"_s, u"lastName"_s }) {
        if (body.contains(key) && body.value(key).toString().trimmed().isEmpty())
            return key + u" zorunludur"_s;
    }
    // toString() gives an empty string for null, numbers and other non-strings. That is in neither
    // list, so a wrong type is refused together with an unknown name.
    const auto member = [&body, requireAll](const QString &key, const QStringList &names) {
        const QJsonValue value = body.value(key);
        return (value.isUndefined() && !requireAll) || names.contains(value.toString());
    };
    if (!member(u"role"_s, roleNames()) || !member(u"availability"_s, availabilityNames()))
        return u"role veya availability geçersiz"_s;
    // Optional on create too. Only the shape is checked; the ids are not looked up in the skill
    // catalog.
    if (body.contains(u"skillIds"_s)) {
        if (!body.value(u"skillIds"_s).isArray())
            return u"skillIds liste olmalı"_s;
        for (const QJsonValue &id : body.value(u"skillIds"_s).toArray()) {
            if (!id.isString())
                return u"skillIds metin listesi olmalı"_s;
        }
    }
    if (body.contains(u"workingDays"_s)) {
        if (!body.value(u"workingDays"_s).isArray())
            return u"workingDays liste olmalı"_s;
        for (const QJsonValue &day : body.value(u"workingDays"_s).toArray()) {
            // toInt() falls back to 0 for a number that is not whole, so 2.5 fails the lower bound
            // just as 0 does, and 8 fails the upper one.
            if (!day.isDouble() || day.toInt() < 1 || day.toInt() > 7)
                return u"workingDays 1-7 olmalı"_s;
        }
    }
    if (!isDateOrNull(body.value(u"employmentStartDate"_s))
        || !isDateOrNull(body.value(u"employmentEndDate"_s)))
        return u"Tarih geçersiz"_s;
    if (body.contains(u"isActive"_s) && !body.value(u"isActive"_s).isBool())
        return u"isActive doğru/yanlış olmalı"_s;
    // applyEmployeeBody copies every member it is given, so these must be stopped here or a client
    // could overwrite them. Presence alone is refused, even with an unchanged value.
    for (const QString &key : { u"id"_s, u"employeeCode"_s, u"createdAt"_s, u"updatedAt"_s }) {
        if (body.contains(key))
            return key + u" gönderilemez"_s;
    }
    return std::nullopt;
}

// Merges the body into the record: members not sent keep their value, and a null replaces the old
// one, which is how an end date is cleared. It checks nothing itself, so checkEmployeeBody must
// have passed first.
void applyEmployeeBody(QJsonObject &record, const QJsonObject &body)
{
    for (auto it = body.begin(); it != body.end(); ++it) {
        if (textKeys().contains(it.key()))
            record.insert(it.key(), it.value().toString().trimmed());
        else
            record.insert(it.key(), it.value());
    }
}

DevResponse createEmployee(DevServer &server, const DevRequest &request, const QString &companyId)
{
    const QJsonObject body = request.json();
    if (auto problem = checkEmployeeBody(body, true))
        return DevResponse::error(400, *problem);
    EmployeeStore &store = storeOf(server);
    // Taken after the body check, so a refused request uses up no number. Skills draw from the
    // same counter: with nextNumber at 7, an employee becomes emp-new-7 with code PER-Y0007, and a
    // skill created next is sk-new-8.
    const int number = store.nextNumber++;
    QJsonObject record;
    record.insert(u"id"_s, u"emp-new-"_s + QString::number(number));
    record.insert(u"employeeCode"_s, u"PER-Y"_s + QString::number(number).rightJustified(4, u'0'));
    record.insert(u"userId"_s, QJsonValue());
    applyEmployeeBody(record, body);
    // One stamp for both members, so a new record has equal createdAt and updatedAt. These and
    // archivedAt go in after the body, so a new employee starts unarchived whatever was sent.
    const QString stamp = nowStamp();
    record.insert(u"createdAt"_s, stamp);
    record.insert(u"updatedAt"_s, stamp);
    record.insert(u"archivedAt"_s, QJsonValue());
    store.employees.of(companyId).append(record);
    return DevResponse::json(record, 201);
}

DevResponse updateEmployee(
    DevServer &server, const DevRequest &request, const QString &companyId, const QString &id)
{
    // Looked up before the body is read, so an unknown id answers 404 even when the body is wrong
    // too. The edits below go through this pointer, with no separate write-back.
    QJsonObject *record = storeOf(server).employees.find(companyId, id);
    if (!record)
        return DevResponse::error(404, u"Personel bulunamadı"_s);
    const QJsonObject body = request.json();
    if (auto problem = checkEmployeeBody(body, false))
        return DevResponse::error(400, *problem);
    applyEmployeeBody(*record, body);
    record->insert(u"updatedAt"_s, nowStamp());
    return DevResponse::json(*record);
}

DevResponse changeEmployeeState(DevServer &server, const DevRequest &request,
    const QString &companyId, const QString &id, const QString &action)
{
    QJsonObject *record = storeOf(server).employees.find(companyId, id);
    if (!record)
        return DevResponse::error(404, u"Personel bulunamadı"_s);
    if (action == u"active") {
        const QJsonObject body = request.json();
        // The size test refuses a body that carries anything besides isActive, so other members
        // cannot slip in by this route.
        if (body.size() != 1 || !body.value(u"isActive"_s).isBool())
            return DevResponse::error(400, u"Yalnızca isActive doğru/yanlış olmalı"_s);
        // isNull() is false for a missing member, so a record must carry archivedAt as an explicit
        // null to count as unarchived.
        if (!record->value(u"archivedAt"_s).isNull())
            return DevResponse::error(409, u"Arşivlenmiş personel"_s);
        record->insert(u"isActive"_s, body.value(u"isActive"_s));
    } else if (auto refused = archiveOrRestore(*record, request, action == u"archive")) {
        return *refused;
    }
    record->insert(u"updatedAt"_s, nowStamp());
    return DevResponse::json(*record);
}

// A name taken by another entry of the catalog, compared trimmed and without letter case.
bool skillNameTaken(
    EmployeeStore &store, const QString &companyId, const QString &name, const QString &exceptId)
{
    // Archived skills count as well, so their names stay reserved. The caller passes the name
    // already trimmed, and exceptId lets a skill be saved again under its own name.
    for (const QJsonObject &skill : store.skills.of(companyId)) {
        if (skill.value(u"id"_s).toString() != exceptId
            && skill.value(u"name"_s).toString().trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Creates when id is empty, otherwise updates. Unlike the employee PATCH this writes the whole
// skill: name is required each time, and a description or isActive left out becomes empty or true.
DevResponse saveSkill(DevServer &server, const DevRequest &request, const QString &companyId,
    const std::optional<QString> &id)
{
    EmployeeStore &store = storeOf(server);
    QJsonObject *record = id ? store.skills.find(companyId, *id) : nullptr;
    if (id && !record)
        return DevResponse::error(404, u"Uzmanlık bulunamadı"_s);
    const QJsonObject body = request.json();
    const QString name = body.value(u"name"_s).toString().trimmed();
    if (!body.value(u"name"_s).isString() || name.isEmpty())
        return DevResponse::error(400, u"Uzmanlık adı zorunludur"_s);
    if (body.contains(u"description"_s) && !body.value(u"description"_s).isString())
        return DevResponse::error(400, u"description metin olmalı"_s);
    if (body.contains(u"isActive"_s) && !body.value(u"isActive"_s).isBool())
        return DevResponse::error(400, u"isActive doğru/yanlış olmalı"_s);
    if (skillNameTaken(store, companyId, name, id.value_or(QString())))
        return DevResponse::error(409, u"Bu uzmanlık zaten var"_s);
    const QString stamp = nowStamp();
    if (!record) {
        QJsonObject created { { u"id"_s, u"sk-new-"_s + QString::number(store.nextNumber++) },
            { u"createdAt"_s, stamp }, { u"archivedAt"_s, QJsonValue() } };
        store.skills.of(companyId).append(created);
        // append() stored a copy, so the pointer must move to that copy; writing to the local
        // object would lose the name and the rest of the members set below.
        record = &store.skills.of(companyId).last();
    }
    record->insert(u"name"_s, name);
    record->insert(u"description"_s, body.value(u"description"_s).toString().trimmed());
    record->insert(u"isActive"_s, body.value(u"isActive"_s).toBool(true));
    record->insert(u"updatedAt"_s, stamp);
    return DevResponse::json(*record, id ? 200 : 201);
}

DevResponse changeSkillState(DevServer &server, const DevRequest &request, const QString &companyId,
    const QString &id, bool archiving)
{
    QJsonObject *record = storeOf(server).skills.find(companyId, id);
    if (!record)
        return DevResponse::error(404, u"Uzmanlık bulunamadı"_s);
    if (auto refused = archiveOrRestore(*record, request, archiving))
        return *refused;
    record->insert(u"updatedAt"_s, nowStamp());
    return DevResponse::json(*record);
}

DevResponse skillList(DevServer &server, const DevRequest &request, const QString &companyId)
{
    // Only the exact text "true" brings in archived skills; "1" or "True" leaves them out.
    const bool withArchived = request.queryValue(u"includeArchived"_s) == u"true";
    QList<QJsonObject> skills;
    for (const QJsonObject &skill : storeOf(server).skills.of(companyId)) {
        if (withArchived || skill.value(u"archivedAt"_s).isNull())
            skills.append(skill);
    }
    // Filtering comes before paging, so archived entries take no room on a page. The two views
    // differ in content and so page under different keys.
    const QString key = companyId + (withArchived ? u"/skills-all"_s : u"/skills"_s);
    return cursorPage(request, skills, key, server.options().pageSize);
}

} // namespace

// The handlers keep a reference to the server, which itself holds the routes. The pattern strings
// are locals that are only needed while installing.
void installEmployeeRoutes(DevServer &server)
{
    const QString base = u"companies/:companyId/employees"_s;
    const QString one = base + u"/:id"_s;
    const QString skills = u"companies/:companyId/employee-skills"_s;
    const QString skill = skills + u"/:id"_s;

    const auto guarded = [&server](Handler handler) {
        return guardedRoute(server, kPermission, std::move(handler));
    };

    // No filter here, unlike skillList: archived employees are listed too.
    server.route("GET", base, guarded([&server](const DevRequest &r, const RouteParams &p) {
        const QString companyId = p[u"companyId"_s];
        return cursorPage(r, storeOf(server).employees.of(companyId), companyId + u"/employees"_s,
            server.options().pageSize);
    }));
    server.route("POST", base, guarded([&server](const DevRequest &r, const RouteParams &p) {
        return createEmployee(server, r, p[u"companyId"_s]);
    }));
    server.route("PATCH", one, guarded([&server](const DevRequest &r, const RouteParams &p) {
        return updateEmployee(server, r, p[u"companyId"_s], p[u"id"_s]);
    }));
    // active changes a member and is a PATCH, while archive and restore are POST. The action is
    // captured by value because the loop variable is gone when a request arrives.
    for (const QString &action : { u"active"_s, u"archive"_s, u"restore"_s }) {
        const QByteArray method = action == u"active" ? "PATCH" : "POST";
        server.route(method, one + u'/' + action,
            guarded([&server, action](const DevRequest &r, const RouteParams &p) {
                return changeEmployeeState(server, r, p[u"companyId"_s], p[u"id"_s], action);
            }));
    }

    server.route("GET", skills, guarded([&server](const DevRequest &r, const RouteParams &p) {
        return skillList(server, r, p[u"companyId"_s]);
    }));
    server.route("POST", skills, guarded([&server](const DevRequest &r, const RouteParams &p) {
        return saveSkill(server, r, p[u"companyId"_s], std::nullopt);
    }));
    server.route("PATCH", skill, guarded([&server](const DevRequest &r, const RouteParams &p) {
        return saveSkill(server, r, p[u"companyId"_s], p[u"id"_s]);
    }));
    // One handler serves both directions; the flag is captured by value for the same reason as the
    // action above.
    for (const bool archiving : { true, false }) {
        server.route("POST", skill + (archiving ? u"/archive"_s : u"/restore"_s),
            guarded([&server, archiving](const DevRequest &r, const RouteParams &p) {
                return changeSkillState(server, r, p[u"companyId"_s], p[u"id"_s], archiving);
            }));
    }
}

} // namespace devserver
