#include "features/teams/presentation/pages/teams_page.h"

#include "features/employees/application/employee_controller.h"
#include "features/teams/application/team_controller.h"

namespace tavrino {

TeamsPage::TeamsPage(TeamController *teams, EmployeeController *employees,
    const PageContext &context, QWidget *parent)
    : QWidget(parent)
    , m_teams(teams)
    , m_employees(employees)
    , m_context(context)
{
}

TeamsPage::~TeamsPage() = default;

} // namespace tavrino
