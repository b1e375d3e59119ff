#pragma once

#include "features/teams/domain/models/team.h"
#include "features/teams/domain/models/team_membership.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace tavrino {

// The company's teams and their memberships on the server.
class TeamRepository {
public:
    virtual ~TeamRepository() = default;

    // Every team, archived ones included, in the server's order.
    virtual QCoro::Task<QList<Team>> getAll() = 0;
    // Current and ended memberships of one team, in the server's order.
    virtual QCoro::Task<QList<TeamMembership>> getMemberships(QString teamId) = 0;
    virtual QCoro::Task<Team> create(Team team) = 0;
    virtual QCoro::Task<Team> update(Team team) = 0;
    virtual QCoro::Task<Team> setActive(QString id, bool isActive) = 0;
    virtual QCoro::Task<Team> archive(QString id) = 0;
    virtual QCoro::Task<Team> restore(QString id) = 0;
    virtual QCoro::Task<TeamMembership> addMember(QString teamId, QString employeeId) = 0;
    virtual QCoro::Task<TeamMembership> endMembership(QString membershipId) = 0;
    // The server ends every current membership of the employee; the answer is not read.
    virtual QCoro::Task<void> endActiveMembershipsForEmployee(QString employeeId) = 0;
    // The server takes the employee out of every team's leader; the answer is not read.
    virtual QCoro::Task<void> clearLeadershipForEmployee(QString employeeId) = 0;
};

} // namespace tavrino
