#pragma once

#include "core/widgets/record_list_view.h"
#include "features/teams/domain/models/team.h"
#include "features/teams/presentation/widgets/team_row_actions.h"

#include <QList>
#include <QPointer>

#include <vector>

namespace tavrino {

class TeamController;
class TeamTableModel;

// The visible teams: a table from 750 wide (scrolling sideways when the columns need more), one
// card per team below that, or "Ekip bulunamadı." when none is visible.
//
// Object names: "teamTableView", "teamCards", "teamCard" (with "teamCardName", "teamCardCounts",
// "teamCardLeader"), "teamEmptyState", "rowMenuButton" on each row and card.
class TeamTable : public RecordListView {
    Q_OBJECT

public:
    static constexpr int tableFrom = 750;

    TeamTable(TeamController *teams, TeamRowActions actions, QWidget *parent = nullptr);
    ~TeamTable() override;

    void showTeams(const QList<Team> &teams);

protected:
    void tableWidthChanged() override { fitView(); }
    void cardsModeChanged() override { showTeams(m_shown); }

private:
    class Card;
    void fitView();

    QPointer<TeamController> m_teams;
    TeamRowActions m_actions;
    TeamTableModel *m_model = nullptr;
    QTableView *m_view = nullptr;
    std::vector<Card *> m_cardPool;
    QList<Team> m_shown;
};

} // namespace tavrino
