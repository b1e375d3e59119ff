/*
 * Carries out the team calls by building a request task and handing it to mappedCall, with a
 * status mapper where a call has its own failure texts. Team records go through the shared
 * RecordCalls member. Membership and employee calls take only its paths and request function, and
 * the membership ones decode the answer here. Validation and decoding run inside the wrapped
 * coroutines, so their exceptions reach the caller through the awaited task. The free coroutines
 * take their arguments by value, since their frames can outlive the public method that started
 * them.
 */
#include "features/teams/data/repositories/api_team_repository.h"

#include "features/employees/data/repositories/status_mapping.h"
#include "features/teams/domain/team_failures.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// Builds a mapper that throws for 404 and returns quietly for any other status. The lambda holds
// its own copy of the id, because it can be called after the caller's string has been moved away.
StatusMapper teamNotFoundOn404(const QString &id)
{
    return [id](int status) {
        if (status == 404)
            throw TeamNotFoundException(id);
    };
}

// One status → message table per membership call.
StatusMapper membershipTexts(QHash<int, QString> texts)
{
    // The table moves into the lambda, so the mapper stays usable after this function returns.
    return [texts = std::move(texts)](int status) {
        const auto text = texts.constFind(status);
        // A status without an entry throws nothing here. With entries for 409 and 404, a 400 just
        // returns.
        if (text != texts.cend())
            throw TeamMembershipException(*text);
    };
}

// An answer without a body and one of another JSON shape, such as a list, fail alike before
// anything is decoded.
TeamMembership decodeMembership(const JsonAnswer &answer)
{
    if (!answer || !answer->isObject())
        throw FormatFailure(u"Ekip üyeliği yanıtı bir JSON nesnesi değil"_s);
    return TeamMembership::fromJson(answer->toObject());
}

// The checks run inside the task, so that a refused team fails like every other failure.
QCoro::Task<Team> checkedWrite(RecordCalls<Team> calls, Team team, bool creating)
{
    // Trimmed as in toWriteBody, so a name of three blanks is refused here instead of being sent
    // as "".
    if (team.name().trimmed().isEmpty())
        throw TeamValidationException({ { u"name"_s, u"Ekip adı zorunludur."_s } });
    // The form offers no leader for a new team: a leader must first be a member.
    if (creating && team.leaderEmployeeId())
        throw TeamValidationException({ { u"leaderEmployeeId"_s,
            u"Ekip liderini seçmeden önce ekip üyeliği oluşturun."_s } });
    // The conditional evaluates just one branch, so a single request is built. An update also
    // needs the id for its path, as the body does not carry it.
    QCoro::Task<Team> call
        = creating ? calls.create(team.toWriteBody()) : calls.update(team.id(), team.toWriteBody());
    co_return co_await std::move(call);
}

// Reads one team's list completely or fails: a single item that is no object, or that fromJson
// refuses, throws and drops the items already decoded. An empty JSON list gives an empty result,
// not a failure.
QCoro::Task<QList<TeamMembership>> membershipsOf(RecordCalls<Team> calls, QString teamId)
{
    const QString path = calls.recordPath(teamId, u"memberships"_s).toString();
    QCoro::Task<JsonAnswer> sent = calls.request()(u"GET"_s, path);
    const JsonAnswer answer = co_await std::move(sent);
    if (!answer || !answer->isArray())
        throw FormatFailure(u"Ekip üyelikleri yanıtı bir JSON listesi değil"_s);
    QList<TeamMembership> memberships;
    const QJsonArray items = answer->toArray();
    memberships.reserve(items.size());
    for (const QJsonValue &item : items) {
        if (!item.isObject())
            throw FormatFailure(u"Ekip üyeliği bir JSON nesnesi değil"_s);
        memberships.append(TeamMembership::fromJson(item.toObject()));
    }
    co_return memberships;
}

// Shared by adding and ending. Both post and get a single membership back; ending passes nullopt
// because it has no body to send.
QCoro::Task<TeamMembership> membershipCall(
    ApiRequest request, ApiPath path, std::optional<QJsonObject> body)
{
    QCoro::Task<JsonAnswer> sent = request(u"POST"_s, path.toString(), std::move(body));
    const JsonAnswer answer = co_await std::move(sent);
    co_return decodeMembership(answer);
}

QCoro::Task<TeamMembership> addMemberCall(
    RecordCalls<Team> calls, QString teamId, QString employeeId)
{
    const ApiPath path = calls.recordPath(teamId, u"memberships"_s);
    QJsonObject body;
    body.insert(u"employeeId"_s, employeeId);
    QCoro::Task<TeamMembership> call = membershipCall(calls.request(), path, body);
    co_return co_await std::move(call);
}

// The path names the membership and no team: id "m1" gives
// companies/<companyId>/teams/memberships/m1/end.
QCoro::Task<TeamMembership> endMembershipCall(RecordCalls<Team> calls, QString membershipId)
{
    const ApiPath path = calls.basePath().add(u"memberships").id(membershipId).add(u"end");
    QCoro::Task<TeamMembership> call = membershipCall(calls.request(), path, std::nullopt);
    co_return co_await std::move(call);
}

// companies/<companyId>/teams/employees/<employeeId>/<action>; the answer is not read.
QCoro::Task<void> employeeCall(RecordCalls<Team> calls, QString employeeId, QString action)
{
    const QString path = calls.basePath().add(u"employees").id(employeeId).add(action).toString();
    QCoro::Task<JsonAnswer> sent = calls.request()(u"POST"_s, path);
    co_await std::move(sent);
}

} // namespace

ApiTeamRepository::ApiTeamRepository(QString companyId, ApiRequest request)
    : m_calls(std::move(companyId), std::move(request), u"teams"_s, u"Ekip"_s)
{
}

QCoro::Task<QList<Team>> ApiTeamRepository::getAll()
{
    return mappedCall(m_calls.getAll());
}

QCoro::Task<QList<TeamMembership>> ApiTeamRepository::getMemberships(QString teamId)
{
    return mappedCall(membershipsOf(m_calls, std::move(teamId)));
}

QCoro::Task<Team> ApiTeamRepository::create(Team team)
{
    return mappedCall(checkedWrite(m_calls, std::move(team), true));
}

QCoro::Task<Team> ApiTeamRepository::update(Team team)
{
    // The id is copied into the mapper before the team is moved into checkedWrite below. Captured
    // after that move, it could be empty in the not-found failure.
    StatusMapper map = [id = team.id()](int status) {
        if (status == 404)
            throw TeamNotFoundException(id);
        // Whatever the server's reason, a refused update is read as a leader that is no member.
        if (status == 400)
            throw TeamValidationException(
                { { u"leaderEmployeeId"_s, u"Ekip lideri aktif ekip üyesi olmalıdır."_s } });
    };
    return mappedCall(checkedWrite(m_calls, std::move(team), false), std::move(map));
}

QCoro::Task<Team> ApiTeamRepository::setActive(QString id, bool isActive)
{
    // Copies the id before the return statement moves it into the call.
    StatusMapper map = [id](int status) {
        if (status == 404)
            throw TeamNotFoundException(id);
        // The mapper does not look at isActive, so a 409 gets this text when deactivating too.
        if (status == 409)
            throw TeamValidationException(
                { { u"isActive"_s, u"Arşivlenmiş ekip aktifleştirilemez."_s } });
    };
    return mappedCall(m_calls.setActive(std::move(id), isActive), std::move(map));
}

QCoro::Task<Team> ApiTeamRepository::archive(QString id)
{
    // Made in a statement of its own: inside one call the order of arguments is unspecified, and
    // the id could be moved before the mapper copied it. The same holds for restore.
    StatusMapper notFound = teamNotFoundOn404(id);
    return mappedCall(m_calls.archive(std::move(id)), std::move(notFound));
}

QCoro::Task<Team> ApiTeamRepository::restore(QString id)
{
    StatusMapper notFound = teamNotFoundOn404(id);
    return mappedCall(m_calls.restore(std::move(id)), std::move(notFound));
}

QCoro::Task<TeamMembership> ApiTeamRepository::addMember(QString teamId, QString employeeId)
{
    // These three statuses get membership texts. A 404 does not tell whether the team or the
    // employee is missing, so the text names both.
    StatusMapper map = membershipTexts({
        { 409, u"Personelin bu ekipte zaten aktif üyeliği var."_s },
        { 400, u"Pasif veya arşivlenmiş ekip/personel için üyelik oluşturulamaz."_s },
        { 404, u"Ekip veya personel bulunamadı."_s },
    });
    return mappedCall(
        addMemberCall(m_calls, std::move(teamId), std::move(employeeId)), std::move(map));
}

QCoro::Task<TeamMembership> ApiTeamRepository::endMembership(QString membershipId)
{
    // Unlike addMember, there is no entry for 400, so this mapper lets that status pass.
    StatusMapper map = membershipTexts({
        { 409, u"Önce ekip liderliğini kaldırın veya başka bir üyeye aktarın."_s },
        { 404, u"Üyelik bulunamadı."_s },
    });
    return mappedCall(endMembershipCall(m_calls, std::move(membershipId)), std::move(map));
}

// Passes no mapper of its own, so a 404 is not turned into a team or membership failure here. The
// same goes for clearLeadershipForEmployee.
QCoro::Task<void> ApiTeamRepository::endActiveMembershipsForEmployee(QString employeeId)
{
    return mappedCall(employeeCall(m_calls, std::move(employeeId), u"end-memberships"_s));
}

QCoro::Task<void> ApiTeamRepository::clearLeadershipForEmployee(QString employeeId)
{
    return mappedCall(employeeCall(m_calls, std::move(employeeId), u"clear-leadership"_s));
}

} // namespace tavrino
