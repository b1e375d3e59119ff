#pragma once

#include "app/area.h"

#include <memory>

namespace tavrino {

class EmployeeController;
class TeamController;

// Staff and teams: the team controller (over the team and the employee repository), then the
// employee controller that keeps it in step, and their start-up loads, staff first; the staff
// and teams page, and the staff and team detail pages for other pages' links.
class EmployeesArea : public Area {
public:
    static void addRepositories(RouteBuilder &builder);

    explicit EmployeesArea(AreaSetup &setup);
    ~EmployeesArea() override;

    EmployeesArea(const EmployeesArea &) = delete;
    EmployeesArea &operator=(const EmployeesArea &) = delete;

    int destination() const override;
    QList<StartupLoad> startupLoads() override;
    QWidget *buildPage(const PageContext &context, QWidget *parent) override;
    QWidget *buildDetailPage(
        RecordKind kind, const QString &recordId, const PageContext &context) override;

private:
    std::unique_ptr<TeamController> m_teams;
    std::unique_ptr<EmployeeController> m_employees;
};

} // namespace tavrino
