#pragma once

#include "core/network/record_calls.h"
#include "features/teams/domain/repositories/team_repository.h"

namespace tavrino {

// Teams and memberships below companies/<companyId>/teams, over the request function bound to
// "employees". Checks a team before create and update; maps each call's own statuses (400, 404,
// 409) to the area's failures and every call's connection failure, time-out, 401 and 403
// through the shared guard.
class ApiTeamRepository : public TeamRepository {
public:
    ApiTeamRepository(QString companyId, ApiRequest request);

    QCoro::Task<QList<Team>> getAll() override;
    QCoro::Task<QList<TeamMembership>> getMemberships(QString teamId) override;
    QCoro::Task<Team> create(Team team) override;
    QCoro::Task<Team> update(Team team) override;
    QCoro::Task<Team> setActive(QString id, bool isActive) override;
    QCoro::Task<Team> archive(QString id) override;
    QCoro::Task<Team> restore(QString id) override;
    QCoro::Task<TeamMembership> addMember(QString teamId, QString employeeId) override;
    QCoro::Task<TeamMembership> endMembership(QString membershipId) override;
    QCoro::Task<void> endActiveMembershipsForEmployee(QString employeeId) override;
    QCoro::Task<void> clearLeadershipForEmployee(QString employeeId) override;

private:
    RecordCalls<Team> m_calls;
};

} // namespace tavrino
