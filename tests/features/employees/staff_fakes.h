#pragma once

#include "features/employees/domain/models/employee.h"
#include "features/employees/domain/models/employee_skill.h"
#include "features/employees/domain/repositories/employee_repository.h"
#include "features/teams/domain/models/team.h"
#include "features/teams/domain/models/team_membership.h"
#include "features/teams/domain/repositories/team_repository.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <qcoro/qcorotimer.h>

#include <chrono>
#include <functional>
#include <memory>

namespace testing {

// One fixed day at 08:00 UTC plus the minute, so results never depend on the clock. The minute has
// to stay within 0 to 59 to give a valid time; the fakes use different minutes for different
// operations, which lets a test tell them apart.
inline QDateTime stamp(int minute = 0)
{
    return QDateTime(QDate(2025, 3, 1), QTime(8, minute), Qt::UTC);
}

// Defaults for makeEmployee(), meant for designated initialisers: a test names just the members it
// cares about, as in { .id = id }.
struct EmployeeSample {
    QString id;
    QString code;
    QString first = QStringLiteral("Ad");
    QString last = QStringLiteral("Soyad");
    tavrino::EmployeeRole role = tavrino::EmployeeRole::technician;
    tavrino::EmployeeAvailability availability = tavrino::EmployeeAvailability::available;
    QStringList skillIds;
    QList<int> days;
    QString department;
    bool active = true;
    bool archived = false;
    int updatedMinute = 0;
};

inline tavrino::Employee makeEmployee(const EmployeeSample &s)
{
    tavrino::EmployeeFields f;
    f.id = s.id;
    // An empty code is derived from the id, so "e1" gets the code "E1".
    f.employeeCode = s.code.isEmpty() ? s.id.toUpper() : s.code;
    f.firstName = s.first;
    f.lastName = s.last;
    f.role = s.role;
    f.availability = s.availability;
    f.skillIds = s.skillIds;
    f.workingDays = s.days;
    f.department = s.department;
    f.isActive = s.active;
    f.createdAt = stamp();
    f.updatedAt = stamp(s.updatedMinute);
    // Archiving is separate from the active flag: a sample can be archived and still active unless
    // the test says otherwise.
    if (s.archived)
        f.archivedAt = stamp(1);
    return tavrino::Employee(std::move(f));
}

inline tavrino::EmployeeSkill makeSkill(
    const QString &id, const QString &name, bool active = true, bool archived = false)
{
    return tavrino::EmployeeSkill(id, name, QString(), active, stamp(),
        archived ? std::optional<QDateTime>(stamp(2)) : std::nullopt);
}

// The team code is the id in upper case, and description and department stay empty.
inline tavrino::Team makeTeam(const QString &id, const QString &name,
    std::optional<QString> leader = std::nullopt, bool active = true, bool archived = false)
{
    return tavrino::Team(id, id.toUpper(), name, QString(), QString(), std::move(leader), active,
        stamp(), archived ? std::optional<QDateTime>(stamp(3)) : std::nullopt);
}

// A membership that is not current also gets an end time, so the flag and the date agree.
inline tavrino::TeamMembership makeMembership(
    const QString &id, const QString &employeeId, bool current = true)
{
    return tavrino::TeamMembership(id, employeeId, stamp(),
        current ? std::nullopt : std::optional<QDateTime>(stamp(4)), current);
}

// What both fakes were asked, in order, and how many membership reads ran at once.
struct StaffCallLog {
    // Filled before failures are looked up, so a call that throws is listed too.
    QStringList calls;
    // Goes up when a membership read starts and down when it ends or throws; back at 0 once all
    // reads are done.
    int membershipReadsInFlight = 0;
    // The highest value the count above has reached. Three overlapping reads leave 3 here, three
    // reads one after another leave 1.
    int mostMembershipReadsAtOnce = 0;
};

// A failure for a call, by its logged text ("teams.getMemberships(t3)") or by its name alone
// ("teams.getMemberships"); each runs and throws.
using FailureTable = QHash<QString, std::function<void()>>;

// The wait is driven by a timer, so it ends only while an event loop is running.
inline QCoro::Task<void> pause(int ms)
{
    QCoro::Task<void> sleeping = QCoro::sleepFor(std::chrono::milliseconds(ms));
    co_await std::move(sleeping);
}

inline void record(StaffCallLog &log, const FailureTable &failures, const QString &call)
{
    log.calls.append(call);
    // A missing key yields an empty function, which tests as false. The entry is a copy, so it may
    // change the table while it runs.
    if (const auto exact = failures.value(call))
        exact();
    // Cuts the text at the first bracket, so "teams.getMemberships(t3)" also finds
    // "teams.getMemberships". This is reached only if the exact entry did not throw. A call logged
    // without arguments has the same key both times.
    if (const auto byName = failures.value(call.section(u'(', 0, 0)))
        byName();
}

// Employee writes go through to the employees list, so a later getAll() shows them. Skill writes
// only return a reply and leave the skills list as the test set it.
class FakeEmployeeRepository : public tavrino::EmployeeRepository {
public:
    explicit FakeEmployeeRepository(std::shared_ptr<StaffCallLog> log)
        : m_log(std::move(log))
    {
    }

    QList<tavrino::Employee> employees;
    QList<tavrino::EmployeeSkill> skills;
    FailureTable failures;
    // Applies to each call after it is logged; raise it to observe a state while a load is still
    // under way.
    int delayMs = 0;

    QCoro::Task<QList<tavrino::Employee>> getAll() override
    {
        // Awaiting step() comes first in these methods. A failure set for the call is rethrown at
        // the co_await, before any list is read or changed.
        QCoro::Task<void> waited = step(QStringLiteral("employees.getAll"));
        co_await std::move(waited);
        // Copied after the wait, so changes made to the list during the delay are included.
        co_return QList<tavrino::Employee>(employees);
    }
    QCoro::Task<tavrino::Employee> create(tavrino::Employee employee) override
    {
        QCoro::Task<void> waited
            = step(QStringLiteral("employees.create(%1)").arg(employee.firstName()));
        co_await std::move(waited);
        tavrino::EmployeeFields f = employee.fields();
        // The caller's id and code are replaced, as a store that hands out its own would do. The
        // counter goes up here and is reused on the next line, so the first employee is "new-1"
        // with code "PER-N1"; a failed create uses up no number.
        f.id = QStringLiteral("new-%1").arg(++m_created);
        f.employeeCode = QStringLiteral("PER-N%1").arg(m_created);
        f.createdAt = stamp(30);
        f.updatedAt = stamp(30);
        const tavrino::Employee created(std::move(f));
        employees.append(created);
        co_return created;
    }
    QCoro::Task<tavrino::Employee> update(tavrino::Employee employee) override
    {
        QCoro::Task<void> waited = step(QStringLiteral("employees.update(%1)").arg(employee.id()));
        co_await std::move(waited);
        tavrino::EmployeeFields f = employee.fields();
        f.updatedAt = stamp(40);
        // An employee whose id is not in the list is returned but not added.
        co_return store(tavrino::Employee(std::move(f)));
    }
    QCoro::Task<tavrino::Employee> setActive(QString id, bool isActive) override
    {
        QCoro::Task<void> waited
            = step(QStringLiteral("employees.setActive(%1,%2)")
                       .arg(id, isActive ? QStringLiteral("true") : QStringLiteral("false")));
        co_await std::move(waited);
        co_return change(id, [isActive](tavrino::EmployeeFields &f) { f.isActive = isActive; });
    }
    QCoro::Task<tavrino::Employee> archive(QString id) override
    {
        QCoro::Task<void> waited = step(QStringLiteral("employees.archive(%1)").arg(id));
        co_await std::move(waited);
        co_return change(id, [](tavrino::EmployeeFields &f) { f.archivedAt = stamp(50); });
    }
    QCoro::Task<tavrino::Employee> restore(QString id) override
    {
        QCoro::Task<void> waited = step(QStringLiteral("employees.restore(%1)").arg(id));
        co_await std::move(waited);
        co_return change(id, [](tavrino::EmployeeFields &f) { f.archivedAt.reset(); });
    }
    QCoro::Task<QList<tavrino::EmployeeSkill>> getSkills() override
    {
        QCoro::Task<void> waited = step(QStringLiteral("employees.getSkills"));
        co_await std::move(waited);
        co_return QList<tavrino::EmployeeSkill>(skills);
    }
    QCoro::Task<tavrino::EmployeeSkill> saveSkill(tavrino::EmployeeSkill skill) override
    {
        QCoro::Task<void> waited
            = step(QStringLiteral("employees.saveSkill(%1)").arg(skill.name()));
        co_await std::move(waited);
        // An empty id marks a new skill. The id given is fixed, so two new skills saved in one
        // test share it.
        const QString id = skill.id().isEmpty() ? QStringLiteral("sk-new") : skill.id();
        // The name comes back trimmed, which lets a test tell the saved reply from what it sent.
        co_return tavrino::EmployeeSkill(id, skill.name().trimmed(), skill.description(),
            skill.isActive(), stamp(), skill.archivedAt());
    }
    QCoro::Task<tavrino::EmployeeSkill> archiveSkill(QString id) override
    {
        QCoro::Task<void> waited = step(QStringLiteral("employees.archiveSkill(%1)").arg(id));
        co_await std::move(waited);
        // Built from the id and the stored name alone; other details of the stored skill are not
        // carried over.
        co_return makeSkill(id, nameOfSkill(id), true, true);
    }
    QCoro::Task<tavrino::EmployeeSkill> restoreSkill(QString id) override
    {
        QCoro::Task<void> waited = step(QStringLiteral("employees.restoreSkill(%1)").arg(id));
        co_await std::move(waited);
        co_return makeSkill(id, nameOfSkill(id));
    }

private:
    // Takes the text by value, since a coroutine may outlive the caller's string. A QCoro task
    // starts running at once, so the call is logged before the caller awaits it.
    QCoro::Task<void> step(QString call)
    {
        record(*m_log, failures, call);
        QCoro::Task<void> waited = pause(delayMs);
        co_await std::move(waited);
    }
    tavrino::Employee store(const tavrino::Employee &employee)
    {
        for (tavrino::Employee &e : employees) {
            if (e.id() == employee.id())
                e = employee;
        }
        return employee;
    }
    // Shared by setActive(), archive() and restore(): copies the fields, applies the edit and
    // stores the result.
    tavrino::Employee change(
        const QString &id, const std::function<void(tavrino::EmployeeFields &)> &edit)
    {
        for (const tavrino::Employee &e : std::as_const(employees)) {
            if (e.id() == id) {
                tavrino::EmployeeFields f = e.fields();
                edit(f);
                // Set after the edit, so an edit cannot choose its own update time.
                f.updatedAt = stamp(45);
                // store() writes to the list being looped over, which works because the loop is
                // left straight away.
                return store(tavrino::Employee(std::move(f)));
            }
        }
        // An unknown id is no error: the reply is a default sample with that id, and the edit is
        // not applied.
        return makeEmployee({ .id = id });
    }
    QString nameOfSkill(const QString &id) const
    {
        for (const tavrino::EmployeeSkill &s : skills) {
            if (s.id() == id)
                return s.name();
        }
        // Falls back to the id, so replies for skills the test never listed still have a name.
        return id;
    }

    std::shared_ptr<StaffCallLog> m_log;
    int m_created = 0;
};

// Only create() and addMember() change the stored data here. The other writes log the call and,
// where a result is due, build one, so tests check them through the log or the returned value.
class FakeTeamRepository : public tavrino::TeamRepository {
public:
    explicit FakeTeamRepository(std::shared_ptr<StaffCallLog> log)
        : m_log(std::move(log))
    {
    }

    QList<tavrino::Team> teams;
    // Keyed by team id; a team without an entry reads as having no members.
    QHash<QString, QList<tavrino::TeamMembership>> memberships;
    FailureTable failures;
    int delayMs = 0;

    QCoro::Task<QList<tavrino::Team>> getAll() override
    {
        QCoro::Task<void> waited = step(QStringLiteral("teams.getAll"));
        co_await std::move(waited);
        co_return QList<tavrino::Team>(teams);
    }
    QCoro::Task<QList<tavrino::TeamMembership>> getMemberships(QString teamId) override
    {
        StaffCallLog &log = *m_log;
        // Counted by hand instead of through step(), because the count has to cover the whole
        // read. It goes up before the first suspension, so reads started together are all seen.
        ++log.membershipReadsInFlight;
        log.mostMembershipReadsAtOnce
            = std::max(log.mostMembershipReadsAtOnce, log.membershipReadsInFlight);
        try {
            record(log, failures, QStringLiteral("teams.getMemberships(%1)").arg(teamId));
        } catch (...) {
            // A failing read never gets to the decrement below, so it is taken off here; otherwise
            // later peaks would be too high.
            --log.membershipReadsInFlight;
            throw;
        }
        QCoro::Task<void> waited = pause(delayMs);
        co_await std::move(waited);
        // Lowered only after the pause, so with a delay set overlapping reads show up in the peak.
        --log.membershipReadsInFlight;
        co_return memberships.value(teamId);
    }
    QCoro::Task<tavrino::Team> create(tavrino::Team team) override
    {
        QCoro::Task<void> waited = step(QStringLiteral("teams.create(%1)").arg(team.name()));
        co_await std::move(waited);
        // Id and code are fixed, unlike those of created employees, so a second create repeats
        // them. A leader passed in is dropped.
        const tavrino::Team created(QStringLiteral("t-new"), QStringLiteral("EKP-N"), team.name(),
            team.description(), team.department(), std::nullopt, team.isActive(), stamp(),
            std::nullopt);
        teams.append(created);
        co_return created;
    }
    QCoro::Task<tavrino::Team> update(tavrino::Team team) override
    {
        QCoro::Task<void> waited = step(QStringLiteral("teams.update(%1)").arg(team.id()));
        co_await std::move(waited);
        // Echoes the argument; the teams list keeps its old entry.
        co_return team;
    }
    QCoro::Task<tavrino::Team> setActive(QString id, bool isActive) override
    {
        QCoro::Task<void> waited
            = step(QStringLiteral("teams.setActive(%1,%2)")
                       .arg(id, isActive ? QStringLiteral("true") : QStringLiteral("false")));
        co_await std::move(waited);
        // Rebuilt from the id and stored name, so the reply has no leader, even if the stored team
        // has one.
        co_return makeTeam(id, nameOf(id), std::nullopt, isActive);
    }
    QCoro::Task<tavrino::Team> archive(QString id) override
    {
        QCoro::Task<void> waited = step(QStringLiteral("teams.archive(%1)").arg(id));
        co_await std::move(waited);
        co_return makeTeam(id, nameOf(id), std::nullopt, true, true);
    }
    QCoro::Task<tavrino::Team> restore(QString id) override
    {
        QCoro::Task<void> waited = step(QStringLiteral("teams.restore(%1)").arg(id));
        co_await std::move(waited);
        co_return makeTeam(id, nameOf(id));
    }
    QCoro::Task<tavrino::TeamMembership> addMember(QString teamId, QString employeeId) override
    {
        QCoro::Task<void> waited
            = step(QStringLiteral("teams.addMember(%1,%2)").arg(teamId, employeeId));
        co_await std::move(waited);
        const tavrino::TeamMembership added = makeMembership(QStringLiteral("m-new"), employeeId);
        // Creates the team's list when it has none yet, so a following getMemberships() returns
        // the new member.
        memberships[teamId].append(added);
        co_return added;
    }
    QCoro::Task<tavrino::TeamMembership> endMembership(QString membershipId) override
    {
        QCoro::Task<void> waited
            = step(QStringLiteral("teams.endMembership(%1)").arg(membershipId));
        co_await std::move(waited);
        // Only the membership id is known at this point, so the reply carries the fixed employee
        // id "e". The stored membership stays current.
        co_return makeMembership(membershipId, QStringLiteral("e"), false);
    }
    QCoro::Task<void> endActiveMembershipsForEmployee(QString employeeId) override
    {
        // The logged name is shorter than the method's. Failure entries and log checks must use
        // "teams.endActiveMemberships", and likewise "teams.clearLeadership" for the method below.
        QCoro::Task<void> waited
            = step(QStringLiteral("teams.endActiveMemberships(%1)").arg(employeeId));
        co_await std::move(waited);
    }
    QCoro::Task<void> clearLeadershipForEmployee(QString employeeId) override
    {
        QCoro::Task<void> waited
            = step(QStringLiteral("teams.clearLeadership(%1)").arg(employeeId));
        co_await std::move(waited);
    }

private:
    // Same order as in the employee fake: log, then fail if asked to, then wait. A failure
    // therefore comes without the delay.
    QCoro::Task<void> step(QString call)
    {
        record(*m_log, failures, call);
        QCoro::Task<void> waited = pause(delayMs);
        co_await std::move(waited);
    }
    QString nameOf(const QString &id) const
    {
        for (const tavrino::Team &t : teams) {
            if (t.id() == id)
                return t.name();
        }
        // An unlisted team is named after its id instead of failing.
        return id;
    }

    std::shared_ptr<StaffCallLog> m_log;
};

} // namespace testing
