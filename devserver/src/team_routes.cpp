/*
 * Answers the requests for a company's teams and their memberships from JSON records that are
 * seeded on first use. Handlers reach the records through one accessor, check the request, and
 * then edit the record in place or append a new one. They share one rule, that a team's leader is
 * a current member of it. So creation takes no leader, an update accepts only a current member,
 * ending the leader's own membership is refused, and archiving clears the leader along with the
 * members. Memberships are ended rather than removed, so past ones stay listed.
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

// Handlers get the store through here, so whichever request comes first triggers the seeding. The
// flag is not set in this function: seedEmployees has to set it, or each call would seed again.
EmployeeStore &storeOf(DevServer &server)
{
    EmployeeStore &store = server.store<EmployeeStore>();
    if (!store.seeded)
        seedEmployees(store, server.options().demoData, server.options().seedEmployees,
            server.options().seedTeams);
    return store;
}

// Needs both signs, and "endedAt" must be an explicit null: a missing key reads as undefined, for
// which isNull() is false, so such a membership would not count as current.
bool isCurrent(const QJsonObject &membership)
{
    return membership.value(u"isActive"_s).toBool() && membership.value(u"endedAt"_s).isNull();
}

// Used for teams and employees alike. A record without "isActive" counts as active, but
// "archivedAt" has to be present as null, since an absent key is not null.
bool isOpen(const QJsonObject &record)
{
    return record.value(u"isActive"_s).toBool(true) && record.value(u"archivedAt"_s).isNull();
}

// Scans the company's memberships, because an employee can have several for the same team: ended
// ones are skipped and only a current one counts.
bool isCurrentMember(EmployeeStore &store, const QString &companyId, const QString &teamId,
    const QString &employeeId)
{
    for (const QJsonObject &m : store.memberships.of(companyId)) {
        if (m.value(u"teamId"_s).toString() == teamId
            && m.value(u"employeeId"_s).toString() == employeeId && isCurrent(m))
            return true;
    }
    return false;
}

// Sets both fields together, since isCurrent reads both and the end time is what remains as
// history.
void endMembership(QJsonObject &membership, const QString &stamp)
{
    membership.insert(u"isActive"_s, false);
    membership.insert(u"endedAt"_s, stamp);
}

// Returns the message for the first problem found, or nullopt when the body can be applied. Every
// field has to be sent, even for a PATCH, because applyTeamBody overwrites them all; unknown keys
// are ignored.
std::optional<QString> checkTeamBody(const QJsonObject &body)
{
    for (const QString &key : { u"name"_s, u"description"_s, u"department"_s }) {
        if (!body.value(key).isString())
            return key + u" metin olmalı"_s;
    }
    // Checked after trimming, as applyTeamBody stores the trimmed name: "   " would otherwise
    // become an empty one.
    if (body.value(u"name"_s).toString().trimmed().isEmpty())
        return u"Ekip adı zorunludur"_s;
    // A missing key gives an undefined value, which is neither null nor a string, so "no leader"
    // has to be sent as an explicit null.
    const QJsonValue leader = body.value(u"leaderEmployeeId"_s);
    if (!leader.isNull() && !leader.isString())
        return u"leaderEmployeeId metin veya null olmalı"_s;
    if (!body.value(u"isActive"_s).isBool())
        return u"isActive doğru/yanlış olmalı"_s;
    return std::nullopt;
}

// Expects a body that passed checkTeamBody, and leaves the id, code, creation time and archive
// state alone. Whether the leader is allowed is for the caller to settle first.
void applyTeamBody(QJsonObject &record, const QJsonObject &body)
{
    for (const QString &key : { u"name"_s, u"description"_s, u"department"_s })
        record.insert(key, body.value(key).toString().trimmed());
    record.insert(u"leaderEmployeeId"_s, body.value(u"leaderEmployeeId"_s));
    record.insert(u"isActive"_s, body.value(u"isActive"_s));
    record.insert(u"updatedAt"_s, nowStamp());
}

DevResponse createTeam(DevServer &server, const DevRequest &request, const QString &companyId)
{
    const QJsonObject body = request.json();
    if (auto problem = checkTeamBody(body))
        return DevResponse::error(400, *problem);
    // A leader must first be a member, and a new team has none.
    if (!body.value(u"leaderEmployeeId"_s).isNull())
        return DevResponse::error(400, u"Yeni ekibin lideri olamaz"_s);
    EmployeeStore &store = storeOf(server);
    // Taken only after the checks, so a refused request uses up no number. The counter is shared
    // with new memberships, so team numbers can have gaps.
    const int number = store.nextNumber++;
    // Number 7 gives the id "team-new-7" and the code "EKP-Y0007"; from 10000 on the code simply
    // grows longer. "archivedAt" is written as null because isOpen needs the key.
    QJsonObject record { { u"id"_s, u"team-new-"_s + QString::number(number) },
        { u"teamCode"_s, u"EKP-Y"_s + QString::number(number).rightJustified(4, u'0') },
        { u"createdAt"_s, nowStamp() }, { u"archivedAt"_s, QJsonValue() } };
    applyTeamBody(record, body);
    store.teams.of(companyId).append(record);
    return DevResponse::json(record, 201);
}

DevResponse updateTeam(
    DevServer &server, const DevRequest &request, const QString &companyId, const QString &id)
{
    EmployeeStore &store = storeOf(server);
    // Points into the store's list, so edits through it are the stored change. Appending to that
    // list while the pointer is in use could leave it dangling.
    QJsonObject *record = store.teams.find(companyId, id);
    if (!record)
        return DevResponse::error(404, u"Ekip bulunamadı"_s);
    const QJsonObject body = request.json();
    if (auto problem = checkTeamBody(body))
        return DevResponse::error(400, *problem);
    const QJsonValue leader = body.value(u"leaderEmployeeId"_s);
    // A null leader skips the membership test, which is how an update removes the leader. Any
    // string, even an empty one, must match a current member.
    if (leader.isString() && !isCurrentMember(store, companyId, id, leader.toString()))
        return DevResponse::error(400, u"Ekip lideri aktif ekip üyesi olmalı"_s);
    applyTeamBody(*record, body);
    return DevResponse::json(*record);
}

// Handles "active", "archive" and "restore" for one team. The stamp is taken once, so the ended
// memberships and the team's "updatedAt" carry the same time.
DevResponse changeTeamState(DevServer &server, const DevRequest &request, const QString &companyId,
    const QString &id, const QString &action)
{
    EmployeeStore &store = storeOf(server);
    QJsonObject *record = store.teams.find(companyId, id);
    if (!record)
        return DevResponse::error(404, u"Ekip bulunamadı"_s);
    const QString stamp = nowStamp();
    if (action == u"active") {
        const QJsonObject body = request.json();
        // The size test refuses extra keys, so this call cannot be used to change other fields.
        if (body.size() != 1 || !body.value(u"isActive"_s).isBool())
            return DevResponse::error(400, u"Yalnızca isActive doğru/yanlış olmalı"_s);
        // Only switching on is refused for an archived team; sending false is accepted.
        if (body.value(u"isActive"_s).toBool() && !record->value(u"archivedAt"_s).isNull())
            return DevResponse::error(409, u"Arşivlenmiş ekip"_s);
        record->insert(u"isActive"_s, body.value(u"isActive"_s));
    } else if (auto refused = archiveOrRestore(*record, request, action == u"archive")) {
        // archiveOrRestore has already run as part of the condition. A response from it ends the
        // request here, before memberships or the leader are touched.
        return *refused;
    } else if (action == u"archive") {
        // An archived team keeps no members and no leader.
        for (QJsonObject &m : store.memberships.of(companyId)) {
            if (m.value(u"teamId"_s).toString() == id && isCurrent(m))
                endMembership(m, stamp);
        }
        record->insert(u"leaderEmployeeId"_s, QJsonValue());
    }
    // Reached by all three actions once accepted; a restore has nothing more to do here, so it
    // brings back neither members nor leader.
    record->insert(u"updatedAt"_s, stamp);
    return DevResponse::json(*record);
}

// Lists ended memberships as well as current ones, in the order they were added. The team is
// looked up first so that an unknown id gives 404 rather than an empty list.
DevResponse membershipsOf(DevServer &server, const QString &companyId, const QString &teamId)
{
    EmployeeStore &store = storeOf(server);
    if (!store.teams.find(companyId, teamId))
        return DevResponse::error(404, u"Ekip bulunamadı"_s);
    QJsonArray list;
    for (const QJsonObject &m : store.memberships.of(companyId)) {
        if (m.value(u"teamId"_s).toString() == teamId)
            list.append(m);
    }
    return DevResponse::json(list);
}

DevResponse addMember(
    DevServer &server, const DevRequest &request, const QString &companyId, const QString &teamId)
{
    EmployeeStore &store = storeOf(server);
    const QJsonObject body = request.json();
    if (body.size() != 1 || !body.value(u"employeeId"_s).isString())
        return DevResponse::error(400, u"Yalnızca employeeId metin olmalı"_s);
    const QString employeeId = body.value(u"employeeId"_s).toString();
    const QJsonObject *team = store.teams.find(companyId, teamId);
    const QJsonObject *employee = store.employees.find(companyId, employeeId);
    if (!team || !employee)
        return DevResponse::error(404, u"Ekip veya personel bulunamadı"_s);
    // Both sides must be active and not archived, though both exist, hence 400 and not 404.
    if (!isOpen(*team) || !isOpen(*employee))
        return DevResponse::error(400, u"Pasif veya arşivlenmiş ekip/personel"_s);
    // Looks at current memberships only, so a former member can join again and gets a second
    // record beside the ended one.
    if (isCurrentMember(store, companyId, teamId, employeeId))
        return DevResponse::error(409, u"Zaten aktif üye"_s);
    QJsonObject membership { { u"id"_s, u"mem-new-"_s + QString::number(store.nextNumber++) },
        { u"teamId"_s, teamId }, { u"employeeId"_s, employeeId }, { u"joinedAt"_s, nowStamp() },
        { u"endedAt"_s, QJsonValue() }, { u"isActive"_s, true } };
    store.memberships.of(companyId).append(membership);
    return DevResponse::json(membership, 201);
}

// Ending a membership twice is harmless: the second call skips the change, keeps the first
// "endedAt" and still answers with the record.
DevResponse endOneMembership(DevServer &server, const DevRequest &request, const QString &companyId,
    const QString &membershipId)
{
    if (!request.body.isEmpty())
        return DevResponse::error(400, u"Gövde alınmaz"_s);
    EmployeeStore &store = storeOf(server);
    QJsonObject *membership = store.memberships.find(companyId, membershipId);
    if (!membership)
        return DevResponse::error(404, u"Üyelik bulunamadı"_s);
    if (isCurrent(*membership)) {
        const QJsonObject *team
            = store.teams.find(companyId, membership->value(u"teamId"_s).toString());
        // The leader has to be replaced or cleared before leaving, or the team would be led by a
        // non-member. If the team is not found, the membership is ended without this test.
        if (team
            && team->value(u"leaderEmployeeId"_s).toString()
                == membership->value(u"employeeId"_s).toString())
            return DevResponse::error(409, u"Ekip lideri"_s);
        endMembership(*membership, nowStamp());
    }
    return DevResponse::json(*membership);
}

// end-memberships and clear-leadership of one employee; both answer how many records changed.
DevResponse employeeAction(DevServer &server, const DevRequest &request, const QString &companyId,
    const QString &employeeId, bool endMemberships)
{
    if (!request.body.isEmpty())
        return DevResponse::error(400, u"Gövde alınmaz"_s);
    EmployeeStore &store = storeOf(server);
    const QString stamp = nowStamp();
    int changed = 0;
    // A leader must be a member, so ending the memberships also ends the leaderships.
    for (QJsonObject &team : store.teams.of(companyId)) {
        // A null leader reads as an empty string and so matches no real id. The employee is not
        // looked up, so an unknown id is answered with 0 changes, not 404.
        if (team.value(u"leaderEmployeeId"_s).toString() == employeeId) {
            team.insert(u"leaderEmployeeId"_s, QJsonValue());
            team.insert(u"updatedAt"_s, stamp);
            ++changed;
        }
    }
    // For someone who leads one team and is a current member of two, ending memberships answers 3,
    // while clearing leadership alone answers 1.
    if (endMemberships) {
        for (QJsonObject &m : store.memberships.of(companyId)) {
            if (m.value(u"employeeId"_s).toString() == employeeId && isCurrent(m)) {
                endMembership(m, stamp);
                ++changed;
            }
        }
    }
    return DevResponse::json(QJsonObject { { u"changed"_s, changed } });
}

} // namespace

// The handlers keep a reference to the server, so it has to outlive its routes.
void installTeamRoutes(DevServer &server)
{
    const QString base = u"companies/:companyId/teams"_s;
    const QString one = base + u"/:id"_s;

    // Wraps each handler below in guardedRoute with the same permission; a route added without it
    // would bypass that wrapper.
    const auto guarded = [&server](Handler handler) {
        return guardedRoute(server, kPermission, std::move(handler));
    };

    server.route("GET", base, guarded([&server](const DevRequest &r, const RouteParams &p) {
        const QString companyId = p[u"companyId"_s];
        return cursorPage(r, storeOf(server).teams.of(companyId), companyId + u"/teams"_s,
            server.options().pageSize);
    }));
    server.route("POST", base, guarded([&server](const DevRequest &r, const RouteParams &p) {
        return createTeam(server, r, p[u"companyId"_s]);
    }));
    server.route("POST", base + u"/memberships/:id/end"_s,
        guarded([&server](const DevRequest &r, const RouteParams &p) {
            return endOneMembership(server, r, p[u"companyId"_s], p[u"id"_s]);
        }));
    // `ending` is captured by value, since the handler runs long after the loop variable is gone.
    for (const bool ending : { true, false }) {
        server.route("POST",
            base
                + (ending ? u"/employees/:id/end-memberships"_s
                          : u"/employees/:id/clear-leadership"_s),
            guarded([&server, ending](const DevRequest &r, const RouteParams &p) {
                return employeeAction(server, r, p[u"companyId"_s], p[u"id"_s], ending);
            }));
    }
    server.route("PATCH", one, guarded([&server](const DevRequest &r, const RouteParams &p) {
        return updateTeam(server, r, p[u"companyId"_s], p[u"id"_s]);
    }));
    server.route("GET", one + u"/memberships"_s,
        guarded([&server](const DevRequest &, const RouteParams &p) {
            return membershipsOf(server, p[u"companyId"_s], p[u"id"_s]);
        }));
    server.route("POST", one + u"/memberships"_s,
        guarded([&server](const DevRequest &r, const RouteParams &p) {
            return addMember(server, r, p[u"companyId"_s], p[u"id"_s]);
        }));
    for (const QString &action : { u"active"_s, u"archive"_s, u"restore"_s }) {
        // Setting "active" sends a value and is a PATCH; archive and restore are POST actions. All
        // three share changeTeamState, told apart by the captured name.
        const QByteArray method = action == u"active" ? "PATCH" : "POST";
        server.route(method, one + u'/' + action,
            guarded([&server, action](const DevRequest &r, const RouteParams &p) {
                return changeTeamState(server, r, p[u"companyId"_s], p[u"id"_s], action);
            }));
    }
}

} // namespace devserver
