/*
 * Keeps teams, employees and memberships read from two repositories and answers queries from these
 * copies, while writes go to the server first and change the copies afterwards. Writes run through
 * write(), which reloads when the outcome is unknown; follow-up reads mostly run through
 * settleReread(), which turns a failure into m_errorMessage. After each wait the coroutines ask
 * whether the controller still exists before touching a member. Changes to m_teams or
 * m_memberships must be followed by invalidate(), as the index by employee stores positions in
 * m_teams. changed() is emitted once the copies are consistent again.
 */
#include "features/teams/application/team_controller.h"

#include "core/utils/coroutines.h"
#include "core/utils/failures.h"
#include "core/utils/indexed_rows.h"
#include "core/utils/write_outcome.h"

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tavrino {

TeamController::TeamController(std::shared_ptr<TeamRepository> teamRepository,
    std::shared_ptr<EmployeeRepository> employeeRepository, QObject *parent)
    : QObject(parent)
    , m_teamRepository(std::move(teamRepository))
    , m_employeeRepository(std::move(employeeRepository))
{
}

TeamController::~TeamController() = default;

TeamSummary TeamController::summary() const
{
    // Only activeTeams is counted here; other fields keep the defaults of TeamSummary.
    TeamSummary summary;
    for (const Team &team : m_teams) {
        if (team.isOpen())
            ++summary.activeTeams;
    }
    return summary;
}

std::optional<Team> TeamController::teamById(const QString &id) const
{
    const qsizetype position = indexed_rows::positionOfId(m_teams, id);
    return position < 0 ? std::nullopt : std::optional<Team>(m_teams[position]);
}

QList<TeamMembership> TeamController::membershipsForTeam(const QString &teamId) const
{
    // An unknown team gives an empty list, the same as a team without memberships.
    return m_memberships.value(teamId);
}

// Maps an employee to the positions of their current teams in m_teams. It is built on first use
// and kept until invalidate(); the positions mean nothing after m_teams changes, so a stale index
// would name the wrong teams.
const QHash<QString, QList<qsizetype>> &TeamController::teamsOfEmployee() const
{
    return m_teamsOfEmployee.get([this] {
        QHash<QString, QList<qsizetype>> positions;
        for (qsizetype i = 0; i < m_teams.size(); ++i) {
            const auto entry = m_memberships.constFind(m_teams[i].id());
            // A team whose memberships have not been read yet is left out.
            if (entry == m_memberships.cend())
                continue;
            for (const TeamMembership &membership : *entry) {
                if (!membership.isCurrent())
                    continue;
                QList<qsizetype> &teams = positions[membership.employeeId()];
                // Teams are visited in ascending order, so a repeat can only be the last entry:
                // two current memberships in team 3 give [3], not [3, 3].
                if (teams.isEmpty() || teams.last() != i)
                    teams.append(i);
            }
        }
        return positions;
    });
}

// The teams come in the order of m_teams; an employee without a current team gets an empty list.
QList<Team> TeamController::teamsForEmployee(const QString &employeeId) const
{
    QList<Team> teams;
    for (const qsizetype position : teamsOfEmployee().value(employeeId))
        teams.append(m_teams[position]);
    return teams;
}

QStringList TeamController::teamNamesForEmployee(const QString &employeeId) const
{
    QStringList names;
    for (const qsizetype position : teamsOfEmployee().value(employeeId))
        names.append(m_teams[position].name());
    return names;
}

QList<Employee> TeamController::membersFor(const QString &teamId) const
{
    // Collecting ids in a set first lists an employee with two current memberships once. The
    // result follows the order of m_employees, and members missing from that list are left out.
    QSet<QString> current;
    for (const TeamMembership &membership : m_memberships.value(teamId)) {
        if (membership.isCurrent())
            current.insert(membership.employeeId());
    }
    QList<Employee> members;
    for (const Employee &employee : m_employees) {
        if (current.contains(employee.id()))
            members.append(employee);
    }
    return members;
}

// Of five current members with one archived and one not available, three count.
int TeamController::availableMemberCount(const QString &teamId) const
{
    int count = 0;
    for (const Employee &member : membersFor(teamId)) {
        if (member.isActive() && !member.isArchived()
            && member.availability() == EmployeeAvailability::available)
            ++count;
    }
    return count;
}

std::optional<Employee> TeamController::employeeFor(const std::optional<QString> &employeeId) const
{
    // Having no id and having an unknown id both end in no employee.
    if (!employeeId)
        return std::nullopt;
    const qsizetype position = indexed_rows::positionOfId(m_employees, *employeeId);
    return position < 0 ? std::nullopt : std::optional<Employee>(m_employees[position]);
}

void TeamController::invalidate()
{
    m_teamsOfEmployee.reset();
}

void TeamController::setMemberships(const QString &teamId, QList<TeamMembership> memberships)
{
    // The order list gets a team once, on its first entry; later calls replace the memberships and
    // keep its place.
    if (!m_memberships.contains(teamId))
        m_membershipOrder.append(teamId);
    m_memberships.insert(teamId, std::move(memberships));
    invalidate();
}

// Keeps a write made while a load runs, because the list that load is waiting for may have been
// read before the write. load() lays these teams over its result.
void TeamController::rememberWrite(const Team &team)
{
    if (m_loading)
        m_writtenDuringLoad.insert(team.id(), team);
}

void TeamController::replaceTeam(const Team &team)
{
    rememberWrite(team);
    // A team not in the list is not added, but during a load it is still remembered and so reaches
    // the list through the merge.
    const qsizetype position = indexed_rows::positionOfId(m_teams, team.id());
    if (position >= 0) {
        m_teams[position] = team;
        invalidate();
    }
}

// Only sets the text; callers emit changed() themselves, after their other changes.
void TeamController::noteReadFailure(std::exception_ptr failure)
{
    m_errorMessage = u"Ekip verileri yüklenemedi: "_s + failureText(failure);
}

// The coroutines below follow core/utils/coroutines.h: named awaited calls, and a Lifetime asked
// after every co_await.
template <typename T> QCoro::Task<T> TeamController::write(QCoro::Task<T> call)
{
    const Lifetime alive(this);
    std::exception_ptr failure;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(call);
            co_return;
        } else {
            co_return co_await std::move(call);
        }
    } catch (...) {
        // Stored and handled after the block, since co_await is not allowed inside a catch
        // handler.
        failure = std::current_exception();
    }
    // With the controller gone there is nothing to reload, so the first failure goes to the caller
    // unchanged.
    if (!alive || !mayHaveReachedServer(failure))
        std::rethrow_exception(failure);
    // The server may have acted: show what it now holds before the user tries again.
    QCoro::Task<void> reload = load();
    // load() records its own read failures, so they do not replace the exception thrown below.
    co_await std::move(reload);
    throw WriteOutcomeUnknownFailure(failureText(failure));
}

// Reads teams, then employees, then the memberships team by team. Several loads may overlap: only
// the newest one applies results, and older ones leave at their next check.
QCoro::Task<void> TeamController::load()
{
    const Lifetime alive(this);
    const quint64 ticket = m_loads.begin();
    const std::shared_ptr<TeamRepository> teamRepository = m_teamRepository;
    const std::shared_ptr<EmployeeRepository> employeeRepository = m_employeeRepository;
    // A load that starts while another runs keeps the writes remembered so far, as its own list
    // may miss them too.
    if (!m_loading)
        m_writtenDuringLoad.clear();
    m_loading = true;
    m_errorMessage.reset();
    Q_EMIT changed();
    // False once the controller is gone or a newer load has begun. Life is tested first, because
    // m_loads is a member.
    const auto current = [&alive, ticket, this] { return alive && m_loads.isNewest(ticket); };

    std::exception_ptr failure;
    try {
        QCoro::Task<QList<Team>> teamCall = teamRepository->getAll();
        QList<Team> teams = co_await std::move(teamCall);
        if (!current())
            co_return;
        // A remembered team replaces the one read or is added when missing: if the list still has
        // the old name and a rename finished meanwhile, the new name stays.
        for (auto it = m_writtenDuringLoad.cbegin(); it != m_writtenDuringLoad.cend(); ++it) {
            const qsizetype position = indexed_rows::positionOfId(teams, it.key());
            if (position < 0)
                teams.append(it.value());
            else
                teams[position] = it.value();
        }
        m_teams = teams;
        invalidate();
        QCoro::Task<QList<Employee>> staffCall = employeeRepository->getAll();
        QList<Employee> staff = co_await std::move(staffCall);
        if (!current())
            co_return;
        m_employees = std::move(staff);
        // Emptied only after the employees have arrived, so a failure before this point keeps the
        // old memberships. Teams that are no longer listed lose their entries here.
        m_memberships.clear();
        m_membershipOrder.clear();
        invalidate();
        // Walks the local copy, because m_teams can change through writes while a membership call
        // is awaited.
        for (const Team &team : std::as_const(teams)) {
            QCoro::Task<QList<TeamMembership>> call = teamRepository->getMemberships(team.id());
            QList<TeamMembership> memberships = co_await std::move(call);
            if (!current())
                co_return;
            setMemberships(team.id(), std::move(memberships));
        }
    } catch (...) {
        // What was applied before the failure stays: if the third team's memberships fail, those
        // of the first two are kept.
        failure = std::current_exception();
    }
    // An overtaken load must not clear m_loading or report its failure; the newest load does both.
    if (!current())
        co_return;
    if (failure)
        noteReadFailure(failure);
    m_loading = false;
    m_writtenDuringLoad.clear();
    Q_EMIT changed();
}

// Replaces the memberships of the given teams one after another. It neither catches failures nor
// emits changed(); both are left to the caller, and teams read before a failure keep their new
// entries.
QCoro::Task<void> TeamController::readMemberships(QStringList teamIds)
{
    const Lifetime alive(this);
    const std::shared_ptr<TeamRepository> repository = m_teamRepository;
    for (const QString &teamId : std::as_const(teamIds)) {
        QCoro::Task<QList<TeamMembership>> call = repository->getMemberships(teamId);
        QList<TeamMembership> memberships = co_await std::move(call);
        if (!alive)
            co_return;
        setMemberships(teamId, std::move(memberships));
    }
}

// A failure goes to the caller and leaves the old employees in place. The index by employee needs
// no reset, as it is built from teams and memberships alone.
QCoro::Task<void> TeamController::refreshEmployees()
{
    const Lifetime alive(this);
    const std::shared_ptr<EmployeeRepository> repository = m_employeeRepository;
    QCoro::Task<QList<Employee>> call = repository->getAll();
    QList<Employee> staff = co_await std::move(call);
    if (!alive)
        co_return;
    m_employees = std::move(staff);
    Q_EMIT changed();
}

// For use after a write that has already succeeded: a failed read becomes an error message, not an
// exception that would make the write look failed.
QCoro::Task<void> TeamController::refreshEmployeesAfterWrite()
{
    const Lifetime alive(this);
    std::exception_ptr failure;
    try {
        QCoro::Task<void> refresh = refreshEmployees();
        co_await std::move(refresh);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && alive) {
        noteReadFailure(failure);
        Q_EMIT changed();
    }
}

QCoro::Task<Team> TeamController::create(Team team)
{
    const Lifetime alive(this);
    QCoro::Task<Team> call = m_teamRepository->create(std::move(team));
    QCoro::Task<Team> written = write(std::move(call));
    Team created = co_await std::move(written);
    // If the controller is gone, the caller still gets the created team and only the local copies
    // are skipped.
    if (alive) {
        rememberWrite(created);
        m_teams.append(created);
        // A new team starts with an empty entry, without asking the server; this also resets the
        // index after the append.
        setMemberships(created.id(), {});
        Q_EMIT changed();
    }
    co_return created;
}

QCoro::Task<Team> TeamController::update(Team team)
{
    const Lifetime alive(this);
    QCoro::Task<Team> call = m_teamRepository->update(std::move(team));
    QCoro::Task<Team> written = write(std::move(call));
    Team updated = co_await std::move(written);
    if (alive) {
        // The server's answer is stored, not the team that was passed in, so values set there are
        // taken over.
        replaceTeam(updated);
        Q_EMIT changed();
    }
    co_return updated;
}

QCoro::Task<void> TeamController::setActive(QString id, bool isActive)
{
    const Lifetime alive(this);
    QCoro::Task<Team> call = m_teamRepository->setActive(std::move(id), isActive);
    QCoro::Task<Team> written = write(std::move(call));
    const Team changedTeam = co_await std::move(written);
    if (alive) {
        replaceTeam(changedTeam);
        Q_EMIT changed();
    }
}

// Replaces the team only; the memberships already held are not read again.
QCoro::Task<void> TeamController::restore(QString id)
{
    const Lifetime alive(this);
    QCoro::Task<Team> call = m_teamRepository->restore(std::move(id));
    QCoro::Task<Team> written = write(std::move(call));
    const Team restored = co_await std::move(written);
    if (alive) {
        replaceTeam(restored);
        Q_EMIT changed();
    }
}

QCoro::Task<void> TeamController::archive(QString id)
{
    const Lifetime alive(this);
    const std::shared_ptr<TeamRepository> repository = m_teamRepository;
    // The id is copied, not moved, because the memberships are read with it after the write.
    QCoro::Task<Team> call = repository->archive(id);
    QCoro::Task<Team> written = write(std::move(call));
    const Team archived = co_await std::move(written);
    if (!alive)
        co_return;
    replaceTeam(archived);
    // One notice once the ended memberships are in, so no page shows them as current.
    QCoro::Task<void> reread = readMemberships({ id });
    QCoro::Task<void> settled = settleReread(std::move(reread));
    co_await std::move(settled);
}

QCoro::Task<TeamMembership> TeamController::addMember(QString teamId, QString employeeId)
{
    const Lifetime alive(this);
    const std::shared_ptr<TeamRepository> repository = m_teamRepository;
    QCoro::Task<TeamMembership> call = repository->addMember(teamId, std::move(employeeId));
    QCoro::Task<TeamMembership> written = write(std::move(call));
    TeamMembership added = co_await std::move(written);
    if (!alive)
        co_return added;
    // The member is added on the server; a failed read must not invite a second add.
    QCoro::Task<void> reread = readMemberships({ teamId });
    QCoro::Task<void> settled = settleReread(std::move(reread));
    co_await std::move(settled);
    co_return added;
}

QCoro::Task<void> TeamController::endMembership(QString membershipId)
{
    const Lifetime alive(this);
    const std::shared_ptr<TeamRepository> teamRepository = m_teamRepository;
    const std::shared_ptr<EmployeeRepository> employeeRepository = m_employeeRepository;
    // The team is looked up before the call, while the membership id is still at hand: it is moved
    // into the call below, and the reread needs a team id.
    std::optional<QString> owner;
    for (const QString &teamId : std::as_const(m_membershipOrder)) {
        const QList<TeamMembership> &memberships = m_memberships[teamId];
        if (std::any_of(memberships.cbegin(), memberships.cend(),
                [&membershipId](const TeamMembership &m) { return m.id() == membershipId; })) {
            owner = teamId;
            break;
        }
    }
    QCoro::Task<TeamMembership> call = teamRepository->endMembership(std::move(membershipId));
    QCoro::Task<TeamMembership> written = write(std::move(call));
    co_await std::move(written);
    if (!alive)
        co_return;
    std::exception_ptr failure;
    try {
        // A membership not found in the local copies has no known team, so just the employees are
        // read again.
        if (owner) {
            QCoro::Task<QList<TeamMembership>> reread = teamRepository->getMemberships(*owner);
            QList<TeamMembership> memberships = co_await std::move(reread);
            if (!alive)
                co_return;
            setMemberships(*owner, std::move(memberships));
        }
        // Employees are read again as well after the end of a membership. If this read fails, the
        // new memberships set above stay.
        QCoro::Task<QList<Employee>> staffCall = employeeRepository->getAll();
        QList<Employee> staff = co_await std::move(staffCall);
        if (alive)
            m_employees = std::move(staff);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive)
        co_return;
    // The membership has ended on the server by now, so a failed read is noted and not thrown.
    if (failure)
        noteReadFailure(failure);
    Q_EMIT changed();
}

QCoro::Task<void> TeamController::endActiveMembershipsForEmployee(QString employeeId)
{
    // The repository stays alive while its call runs, whatever becomes of the controller.
    const std::shared_ptr<TeamRepository> repository = m_teamRepository;
    QCoro::Task<void> call = repository->endActiveMembershipsForEmployee(std::move(employeeId));
    // True reads the memberships again too, since ending them changes who belongs to which team.
    QCoro::Task<void> done = writeThenReread(std::move(call), true);
    co_await std::move(done);
}

QCoro::Task<void> TeamController::clearLeadershipForEmployee(QString employeeId)
{
    // The repository stays alive while its call runs, whatever becomes of the controller.
    const std::shared_ptr<TeamRepository> repository = m_teamRepository;
    QCoro::Task<void> call = repository->clearLeadershipForEmployee(std::move(employeeId));
    // False reads only the teams again and leaves the memberships as they are held.
    QCoro::Task<void> done = writeThenReread(std::move(call), false);
    co_await std::move(done);
}

// A failure of the write itself passes to the caller and skips the reread; a failure of the reread
// ends in m_errorMessage.
QCoro::Task<void> TeamController::writeThenReread(QCoro::Task<void> call, bool withMemberships)
{
    const Lifetime alive(this);
    QCoro::Task<void> written = write(std::move(call));
    co_await std::move(written);
    if (!alive)
        co_return;
    QCoro::Task<void> reread = rereadTeams(withMemberships);
    QCoro::Task<void> settled = settleReread(std::move(reread));
    co_await std::move(settled);
}

QCoro::Task<void> TeamController::rereadTeams(bool withMemberships)
{
    const Lifetime alive(this);
    const std::shared_ptr<TeamRepository> repository = m_teamRepository;
    QCoro::Task<QList<Team>> teamCall = repository->getAll();
    const QList<Team> teams = co_await std::move(teamCall);
    if (!alive)
        co_return;
    m_teams = teams;
    // Needed even when the memberships stay, because a new list can put teams at other positions.
    invalidate();
    if (!withMemberships)
        co_return;
    QStringList ids;
    for (const Team &team : teams)
        ids.append(team.id());
    // Entries of teams no longer listed stay, as the map is not emptied first.
    QCoro::Task<void> reread = readMemberships(ids);
    co_await std::move(reread);
}

// Awaits a reread that follows a finished write, notes its failure and emits changed() once in
// either case, so the result of the write is shown even when the read failed.
QCoro::Task<void> TeamController::settleReread(QCoro::Task<void> reread)
{
    const Lifetime alive(this);
    std::exception_ptr failure;
    try {
        co_await std::move(reread);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive)
        co_return;
    if (failure)
        noteReadFailure(failure);
    Q_EMIT changed();
}

} // namespace tavrino
