#pragma once

#include "core/utils/memo.h"
#include "core/utils/paged_list.h"
#include "features/employees/domain/models/employee.h"
#include "features/employees/domain/repositories/employee_repository.h"
#include "features/teams/domain/models/team.h"
#include "features/teams/domain/models/team_membership.h"
#include "features/teams/domain/repositories/team_repository.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace tavrino {

struct TeamSummary {
    int activeTeams = 0; // open teams: active and not archived
    friend bool operator==(const TeamSummary &, const TeamSummary &) = default;
};

// The company's teams for the session, with every team's memberships and an own copy of the
// staff list to name leaders and members. The only way the screens change teams. Every change
// ends with changed(). Membership reads of several teams go one after another, never side by
// side.
class TeamController : public QObject {
    Q_OBJECT

public:
    TeamController(std::shared_ptr<TeamRepository> teamRepository,
        std::shared_ptr<EmployeeRepository> employeeRepository, QObject *parent = nullptr);
    ~TeamController() override;

    // In the server's order, created teams at the end.
    const QList<Team> &teams() const { return m_teams; }
    // The own staff copy.
    const QList<Employee> &employees() const { return m_employees; }
    bool isLoading() const { return m_loading; }
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    TeamSummary summary() const;
    std::optional<Team> teamById(const QString &id) const;

    // Empty for a team whose memberships were never loaded.
    QList<TeamMembership> membershipsForTeam(const QString &teamId) const;
    // The teams, in list order and archived ones included, in which the employee has a current
    // membership.
    QList<Team> teamsForEmployee(const QString &employeeId) const;
    // The names of those teams, in the same order.
    QStringList teamNamesForEmployee(const QString &employeeId) const;
    // The employees of the staff copy, in its order, with a current membership of the team.
    QList<Employee> membersFor(const QString &teamId) const;
    // How many of membersFor are active, not archived and available.
    int availableMemberCount(const QString &teamId) const;
    std::optional<Employee> employeeFor(const std::optional<QString> &employeeId) const;

    // Teams, the staff copy, then each team's memberships one after another. A failure is kept
    // in errorMessage ("Ekip verileri yüklenemedi: …"), never raised; what was read before it
    // stays. When loads overlap only the newest one's answers are taken.
    QCoro::Task<void> load();
    // Reads the staff copy again; a failure leaves it as it was and is raised.
    QCoro::Task<void> refreshEmployees();
    // The same after a staff write that succeeded: a failure shows as the list's load failure
    // instead of failing the write.
    QCoro::Task<void> refreshEmployeesAfterWrite();

    // The writes pass their failures on. A write that may have reached the server although it
    // failed reloads everything and then raises WriteOutcomeUnknownFailure. Where a write succeeded
    // and only the reading after it failed, the write succeeds and the failure shows in
    // errorMessage.
    QCoro::Task<Team> create(Team team);
    QCoro::Task<Team> update(Team team);
    QCoro::Task<void> setActive(QString id, bool isActive);
    // Also reads the team's memberships again (the server ends them) before it notifies.
    QCoro::Task<void> archive(QString id);
    QCoro::Task<void> restore(QString id);
    QCoro::Task<TeamMembership> addMember(QString teamId, QString employeeId);
    // Reads the owning team's memberships (when they are loaded) and then the staff copy.
    QCoro::Task<void> endMembership(QString membershipId);
    // Before an employee is archived: the server ends the employee's memberships, then the team
    // list and every team's memberships are read again.
    QCoro::Task<void> endActiveMembershipsForEmployee(QString employeeId);
    // After an employee became inactive or archived: then the team list is read again.
    QCoro::Task<void> clearLeadershipForEmployee(QString employeeId);

Q_SIGNALS:
    void changed();

private:
    template <typename T> QCoro::Task<T> write(QCoro::Task<T> call);
    // Reads the memberships of `teamIds` one after another into the map.
    QCoro::Task<void> readMemberships(QStringList teamIds);
    // Reads the teams again, and with `withMemberships` every listed team's memberships.
    QCoro::Task<void> rereadTeams(bool withMemberships);
    // Awaits the reread after a write that succeeded: its failure shows as the load failure,
    // never as the write's, and one notice follows either way.
    QCoro::Task<void> settleReread(QCoro::Task<void> reread);
    // A write that answers nothing, then the teams read again (see rereadTeams, settleReread).
    QCoro::Task<void> writeThenReread(QCoro::Task<void> call, bool withMemberships);
    void setMemberships(const QString &teamId, QList<TeamMembership> memberships);
    // Takes the answer in place of the team with its id (nothing when there is none) and keeps
    // it for a load that runs meanwhile.
    void replaceTeam(const Team &team);
    void rememberWrite(const Team &team);
    void noteReadFailure(std::exception_ptr failure);
    void invalidate();
    const QHash<QString, QList<qsizetype>> &teamsOfEmployee() const;

    std::shared_ptr<TeamRepository> m_teamRepository;
    std::shared_ptr<EmployeeRepository> m_employeeRepository;
    QList<Team> m_teams;
    QList<Employee> m_employees;
    QStringList m_membershipOrder; // team ids in the order their entries were first made
    QHash<QString, QList<TeamMembership>> m_memberships;
    // Employee id → positions in m_teams of the teams with a current membership.
    mutable Memo<QHash<QString, QList<qsizetype>>> m_teamsOfEmployee;
    // Teams a write answered while a load ran, by id: the load's answer may have been read
    // before the write, and a team keeps no time stamp to tell.
    QHash<QString, Team> m_writtenDuringLoad;
    LoadTicket m_loads;
    bool m_loading = false;
    std::optional<QString> m_errorMessage;
};

} // namespace tavrino
