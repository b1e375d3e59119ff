#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QStackedWidget;
class QTabWidget;
class QVBoxLayout;

namespace tavrino {

class DetailMissingPane;
class Employee;
class EmployeeController;
class StateBadge;
class TeamController;

// The full page of one staff member, found by id in the controller on every change of it or of
// its team controller: "Personel listesine dön", the header with "Düzenle" and eight tabs (the
// general data, skills, teams and working programme; four placeholders). Without the record it
// shows a spinner while the staff loads, else "Personel kaydı bulunamadı.".
//
// Object names: "employeeBackButton", "employeeEditButton", "employeeDetailName",
// "employeeDetailCode", "employeeDetailTask", "employeeRoleBadge", "employeeAvailabilityBadge",
// "employeeStateBadge", "employeeTabs", "employeeNotFound", "employeeDetailSpinner",
// "detailCard" (property "cardTitle"; with "detailCardTitle", "detailLabel", "detailValue"),
// "employeeTabPlaceholder".
class EmployeeDetailPage : public QWidget {
    Q_OBJECT

public:
    // `teams` is the team controller the staff controller follows; the page redraws on its
    // changes too (the "Ekipler" tab).
    EmployeeDetailPage(EmployeeController *controller, TeamController *teams, QString employeeId,
        QWidget *parent = nullptr);
    ~EmployeeDetailPage() override;

    const QString &employeeId() const { return m_employeeId; }

private:
    QWidget *buildContent();
    QWidget *fieldsTab(int card);
    void refresh();
    void showEmployee(const Employee &employee);
    void goBack();
    void edit();

    QPointer<EmployeeController> m_controller;
    QString m_employeeId;
    QStackedWidget *m_stack = nullptr;
    DetailMissingPane *m_missing = nullptr;
    QWidget *m_content = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_code = nullptr;
    QLabel *m_task = nullptr;
    StateBadge *m_roleBadge = nullptr;
    StateBadge *m_availabilityBadge = nullptr;
    StateBadge *m_stateBadge = nullptr;
    QTabWidget *m_tabs = nullptr;
    QList<QWidget *> m_cards;
};

} // namespace tavrino
