#pragma once

class QWidget;

namespace tavrino {

class EmployeeController;
class PageContext;
class TeamController;

// The teams part of the staff page: the content of its "Ekipler" tab, and the team form its
// "Yeni Ekip" opens (create mode; a click outside closes it).
QWidget *buildTeamsTab(TeamController *teams, EmployeeController *employees,
    const PageContext &context, QWidget *parent);
void openNewTeamForm(QWidget *host, TeamController *teams);

} // namespace tavrino
