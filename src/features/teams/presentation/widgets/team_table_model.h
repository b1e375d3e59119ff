#pragma once

#include "core/widgets/page_table_model.h"
#include "features/teams/domain/models/team.h"

#include <QPointer>

namespace tavrino {

class TeamController;

// The visible teams as table rows; leaders and member counts come from the team controller.
class TeamTableModel : public PageTableModel<Team> {
    Q_OBJECT

public:
    enum Column { Code, Name, Leader, Members, Available, Status, Actions, ColumnCount };

    explicit TeamTableModel(TeamController *teams, QObject *parent = nullptr);

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

protected:
    QVariant cellData(const QModelIndex &index, int role) const override;

private:
    QPointer<TeamController> m_teams;
};

} // namespace tavrino
