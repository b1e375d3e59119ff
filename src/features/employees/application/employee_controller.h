#pragma once

#include "core/utils/memo.h"
#include "core/utils/paged_list_controller.h"
#include "core/utils/write_outcome.h"
#include "features/employees/application/employee_list_index.h"
#include "features/employees/application/employee_list_options.h"
#include "features/employees/domain/models/employee.h"
#include "features/employees/domain/models/employee_skill.h"
#include "features/employees/domain/repositories/employee_repository.h"
#include "features/teams/domain/models/team.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

namespace tavrino {

class TeamController;

// The company's staff list and skills catalog for the session, and what the staff screens show of
// them: filtered by role, availability, team, skill and state, searched (also by skill and team
// names), sorted, paged and counted. The only way the screens change staff and skills; after
// each staff change the team controller reads its own staff copy again, and it ends memberships
// or clears a leadership where a change needs it.
//
// changed() follows every change; listChanged() only a change of the records themselves (a
// load, a write), which is what other areas need.
class EmployeeController
    : public PagedListController<EmployeeFilters, EmployeeSortField, EmployeeSummary> {
    Q_OBJECT

public:
    EmployeeController(std::shared_ptr<EmployeeRepository> repository,
        TeamController *teamController, QObject *parent = nullptr);
    ~EmployeeController() override;

    // Every record, archived ones included, in stored order.
    const QList<Employee> &employees() const { return m_index.records(); }
    const QList<EmployeeSkill> &skills() const { return m_skills; }
    // Active and not archived, in stored order.
    QList<EmployeeSkill> activeSkills() const;
    QList<Employee> filteredEmployees() const;
    QList<Employee> currentPageEmployees() const;
    std::optional<Employee> byId(const QString &id) const;
    std::optional<EmployeeSkill> skillById(const QString &id) const;
    // Names of the record's known skills, in the order of its ids, joined with ", ".
    QString skillNames(const Employee &employee) const;
    // The teams in which the record has a current membership (the team controller's order).
    QList<Team> teamsFor(const Employee &employee) const;
    // The record as the form opens it for editing (working days outside 1–7 left out).
    std::optional<Employee> recordForEditing(const QString &id) const;

    std::optional<EmployeeRole> roleFilter() const { return filters().role; }
    std::optional<EmployeeAvailability> availabilityFilter() const
    {
        return filters().availability;
    }
    const std::optional<QString> &teamFilter() const { return filters().teamId; }
    const std::optional<QString> &skillFilter() const { return filters().skillId; }
    EmployeeStatusFilter statusFilter() const { return filters().status; }

    // Each returns to the first page.
    void setRoleFilter(std::optional<EmployeeRole> role);
    void setAvailabilityFilter(std::optional<EmployeeAvailability> availability);
    void setTeamFilter(std::optional<QString> teamId);
    void setSkillFilter(std::optional<QString> skillId);
    void setStatusFilter(EmployeeStatusFilter filter);

    // Staff, then skills. A failure is kept in errorMessage ("Personel verileri yüklenemedi: …"),
    // never raised; a list whose read did not complete keeps what it had. When loads overlap only
    // the newest one's answers are taken; a record a write answered while a load ran stays
    // unless the load brought a newer copy.
    QCoro::Task<void> load() override;

    // The writes trim the texts they send and pass every failure on, with the lists as they were.
    // A write that may have reached the server although it failed reloads the lists and then
    // raises WriteOutcomeUnknownFailure. A write that succeeded is never reported failed because
    // the team controller's reading of the staff after it failed: that shows as the team list's
    // load failure.
    QCoro::Task<Employee> create(Employee employee);
    // Clears the record's leaderships when the answer is inactive or archived.
    QCoro::Task<Employee> update(Employee employee);
    // Clears the record's leaderships after a deactivation.
    QCoro::Task<void> setActive(QString id, bool isActive);
    // Ends the record's memberships first and archives second; EmployeeNotFoundException for an
    // id that is not in the list, before any request.
    QCoro::Task<void> archive(QString id);
    QCoro::Task<void> restore(QString id);
    QCoro::Task<EmployeeSkill> saveSkill(EmployeeSkill skill);
    QCoro::Task<void> archiveSkill(QString id);
    QCoro::Task<void> restoreSkill(QString id);

    // The record with its nine free texts trimmed.
    static Employee normalize(const Employee &employee);

private:
    std::vector<int> queryRows() const override;
    EmployeeSummary computeSummary() const override;
    QCoro::Task<void> refreshTeamStaff();
    // Folded skill and team names of each record, by position: what the search matches beside the
    // record's own texts.
    const std::vector<QString> &linkedNames() const;
    void forgetLinkedNames();
    void takeRecords(QList<Employee> employees);
    // Takes the answer in place of the record with its id; nothing when there is none.
    void replaceEmployee(const Employee &employee);
    void replaceSkill(const EmployeeSkill &skill);
    void rememberWrite(const Employee &employee);

    std::shared_ptr<EmployeeRepository> m_repository;
    QPointer<TeamController> m_teamController;
    EmployeeListIndex m_index;
    QList<EmployeeSkill> m_skills;
    mutable Memo<std::vector<QString>> m_linkedNames;
    WritesDuringLoad<Employee> m_writesDuringLoad;
};

} // namespace tavrino
