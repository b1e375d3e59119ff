/*
 * Connects the staff page to the teams feature: one function builds the tab's content, the other
 * opens the form for a new team. Neither keeps any state.
 */
#include "features/employees/presentation/widgets/staff_teams_tab.h"

#include "features/teams/application/team_controller.h"
#include "features/teams/presentation/pages/teams_page.h"
#include "features/teams/presentation/widgets/team_form_dialog.h"

#include <QPointer>

namespace tavrino {

QWidget *buildTeamsTab(TeamController *teams, EmployeeController *employees,
    const PageContext &context, QWidget *parent)
{
    return new TeamsPage(teams, employees, context, parent);
}

void openNewTeamForm(QWidget *host, TeamController *teams)
{
    if (!teams)
        return;
    auto *dialog = new TeamFormDialog(
        teams, TeamFormDialog::creating(QPointer<TeamController>(teams)), std::nullopt, host);
    // open() returns without waiting for the user, so the dialog disposes of itself when finished.
    QObject::connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog->open();
}

} // namespace tavrino
