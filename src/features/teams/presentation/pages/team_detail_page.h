#pragma once

#include "core/navigation/page_context.h"
#include "features/teams/domain/models/team.h"
#include "features/teams/domain/models/team_membership.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace tavrino {

class EmployeeController;
class TeamController;

// One team as a full page: the header with "Üye ekle" and "Düzenle", the leader, and every
// membership, newest first, with "Üyeliği sonlandır" on the current ones that are not the
// leader's. Keeps no state of its own: it is drawn again from the controllers whenever either
// changes, and becomes "Ekip kaydı bulunamadı." when the team leaves the list. A member's name
// opens that employee's page.
//
// Object names: "teamDetailPage", "teamDetailBack", "teamDetailNotFound", "teamDetailName",
// "teamDetailCodeLine", "teamDetailDescription", "teamAddMemberButton", "teamEditButton",
// "teamLeaderTitle", "teamLeaderSubtitle", "teamMembershipsEmpty", and per membership
// "teamMembershipEntry" with "membershipAvatar", "membershipTitle", "membershipSubtitle",
// "membershipLeaderChip", "membershipStateChip", "endMembershipButton".
class TeamDetailPage : public QWidget {
    Q_OBJECT

public:
    TeamDetailPage(QString teamId, TeamController *teams, EmployeeController *employees,
        PageContext context, QWidget *parent = nullptr);
    ~TeamDetailPage() override;

    const QString &teamId() const { return m_teamId; }

private:
    void refresh();
    void showTeam(const Team &team);
    QWidget *membershipEntry(const Team &team, const TeamMembership &membership);
    void addMember(const Team &team);
    void edit(const Team &team);
    void endMembership(const QString &membershipId);
    QCoro::Task<void> runEnd(QString membershipId);
    void goBack();

    QString m_teamId;
    QPointer<TeamController> m_teams;
    QPointer<EmployeeController> m_employees;
    PageContext m_context;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_body = nullptr;
    bool m_ending = false;
};

} // namespace tavrino
