#pragma once

#include "core/navigation/page_context.h"
#include "core/widgets/list_page_frame.h"
#include "features/employees/domain/models/employee.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <functional>

class QStackedWidget;
class QTabBar;

namespace tavrino {

class EmployeeController;
class EmployeeFilterBar;
class EmployeeSkillCatalog;
class EmployeeSummaryCards;
class EmployeeTable;
class TeamController;

// The staff and teams destination: heading with "Yeni Ekip" and "Yeni Personel", the note, five
// summary cards and the tabs "Personeller" (filter bar, then a spinner, the load failure with
// "Yeniden dene", or the table), "Ekipler" and "Uzmanlık Alanları". Reads and changes everything
// through the two controllers and redraws in place on their changes. A failed staff load shows
// only in the staff tab.
//
// Object names: "newEmployeeButton", "newTeamButton", "employeesNotice", "employeeTabBar",
// "staffListSpinner", "staffLoadError", "staffRetryButton", "archiveConfirmDialog" (with
// "archiveConfirmButton", "archiveCancelButton").
class EmployeesPage : public ListPageFrame {
    Q_OBJECT

public:
    enum Tab { StaffTab, TeamsTab, SkillsTab };

    EmployeesPage(EmployeeController *employees, TeamController *teams, PageContext context,
        QWidget *parent = nullptr);
    ~EmployeesPage() override;

    void showTab(Tab tab);
    Tab currentTab() const;
    void openDetails(const QString &employeeId);

private:
    void refresh();
    void runRowAction(const QString &prefix, std::function<QCoro::Task<void>()> action);
    QCoro::Task<void> confirmAndArchive(Employee employee);
    QCoro::Task<void> runAndReport(QString prefix, std::function<QCoro::Task<void>()> action);

    QPointer<EmployeeController> m_employees;
    QPointer<TeamController> m_teams;
    PageContext m_context;
    EmployeeSummaryCards *m_summary = nullptr;
    QTabBar *m_tabBar = nullptr;
    EmployeeFilterBar *m_filterBar = nullptr;
    QStackedWidget *m_tabs = nullptr;
    EmployeeTable *m_table = nullptr;
    EmployeeSkillCatalog *m_catalog = nullptr;
};

} // namespace tavrino
