/*
 * Connects staff and teams to the shell through two controllers that work together. The team
 * controller is made first and handed to the employee controller, and teardown runs the other way
 * round. Both are registered for later areas and passed to the pages, since each page shown here
 * works with the two of them.
 */
#include "app/areas/employees_area.h"

#include "core/utils/detached.h"
#include "features/employees/application/employee_controller.h"
#include "features/employees/data/repositories/api_employee_repository.h"
#include "features/employees/presentation/pages/employee_detail_page.h"
#include "features/employees/presentation/pages/employees_page.h"
#include "features/shell/presentation/shell_destinations.h"
#include "features/teams/application/team_controller.h"
#include "features/teams/data/repositories/api_team_repository.h"
#include "features/teams/presentation/pages/team_detail_page.h"

using namespace Qt::StringLiterals;

namespace tavrino {

void EmployeesArea::addRepositories(RouteBuilder &builder)
{
    // Teams go through the staff permission too.
    builder.route().addRepository(std::make_shared<ApiEmployeeRepository>(
        builder.companyId(), builder.request(u"employees"_s)));
    builder.route().addRepository(
        std::make_shared<ApiTeamRepository>(builder.companyId(), builder.request(u"employees"_s)));
}

// Members are initialised in the order the class declares them, not in the order written here:
// `m_teams` must stay declared before `m_employees`, or the employee controller would be given a
// pointer from a member not yet constructed.
EmployeesArea::EmployeesArea(AreaSetup &setup)
    : m_teams(std::make_unique<TeamController>(setup.route.repository<ApiTeamRepository>(),
        setup.route.repository<ApiEmployeeRepository>()))
    , m_employees(std::make_unique<EmployeeController>(
          setup.route.repository<ApiEmployeeRepository>(), m_teams.get()))
{
    setup.controllers.add(m_teams.get());
    setup.controllers.add(m_employees.get());
}

EmployeesArea::~EmployeesArea()
{
    // Disposed while the team controller it was given still exists.
    m_employees->dispose();
    // The employee controller listens to the team controller: it goes first.
    m_employees.reset();
    m_teams.reset();
}

int EmployeesArea::destination() const
{
    return destination::staff;
}

QList<StartupLoad> EmployeesArea::startupLoads()
{
    EmployeeController *employees = m_employees.get();
    TeamController *teams = m_teams.get();
    // Two loads in two slots: the shell starts staff, then teams without waiting for staff to
    // finish, so the team load can't count on the employees being there.
    return { { LoadSlot::employees, [employees] { runDetached(employees->load()); } },
        { LoadSlot::teams, [teams] { runDetached(teams->load()); } } };
}

QWidget *EmployeesArea::buildPage(const PageContext &context, QWidget *parent)
{
    return new EmployeesPage(m_employees.get(), m_teams.get(), context, parent);
}

QWidget *EmployeesArea::buildDetailPage(
    RecordKind kind, const QString &recordId, const PageContext &context)
{
    // This area owns two kinds of record; for an asset or a customer, say, it falls through to
    // null.
    if (kind == RecordKind::employee)
        return new EmployeeDetailPage(m_employees.get(), m_teams.get(), recordId);
    if (kind == RecordKind::team)
        return new TeamDetailPage(recordId, m_teams.get(), m_employees.get(), context);
    return nullptr;
}

} // namespace tavrino
