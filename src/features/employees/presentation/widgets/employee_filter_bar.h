#pragma once

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QToolButton;

namespace tavrino {

class EmployeeController;
class TeamController;

// The staff search and its five drop-downs (role, team, skill, availability, state). From 600
// wide the drop-downs wrap in rows under the search field; narrower they fold into the section
// "Filtreler". The search field starts with the controller's text and is never rebuilt, so typing
// keeps focus; the drop-downs follow the controllers.
//
// Object names: "employeeSearchField", "employeeRoleFilter", "employeeTeamFilter",
// "employeeSkillFilter", "employeeAvailabilityFilter", "employeeStatusFilter",
// "employeeFiltersToggle" (the fold, shown only when narrow), "employeeFilterDrops".
class EmployeeFilterBar : public QWidget {
    Q_OBJECT

public:
    EmployeeFilterBar(
        EmployeeController *employees, TeamController *teams, QWidget *parent = nullptr);

    void refresh();
    bool foldsFilters() const { return m_folded; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange(bool folded);

    QPointer<EmployeeController> m_employees;
    QPointer<TeamController> m_teams;
    QLineEdit *m_search = nullptr;
    QToolButton *m_toggle = nullptr;
    QWidget *m_drops = nullptr;
    QComboBox *m_role = nullptr;
    QComboBox *m_team = nullptr;
    QComboBox *m_skill = nullptr;
    QComboBox *m_availability = nullptr;
    QComboBox *m_status = nullptr;
    bool m_folded = false;
};

} // namespace tavrino
