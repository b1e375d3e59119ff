#pragma once

#include "core/widgets/outside_click_dialog.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <optional>

class QComboBox;
class QPushButton;

namespace tavrino {

class EmployeeController;
class TeamController;

// Adds one employee to a team: a drop-down "Aktif personel" of the active, not archived staff
// who are not current members, empty at start, and "Üyeyi ekle", enabled only with a choice
// and while nothing is being added. Closes after a successful add; a failure shows in a message
// bar and keeps the choice. "Vazgeç" or a click outside closes it.
//
// Object names: "teamMemberDialog", "teamMemberField", "teamMemberAddButton",
// "teamMemberCancelButton".
class TeamMemberDialog : public OutsideClickDialog {
    Q_OBJECT

public:
    TeamMemberDialog(
        QString teamId, TeamController *teams, EmployeeController *employees, QWidget *parent);

    bool isSaving() const { return m_saving; }

private:
    void fillEmployees();
    void add();
    QCoro::Task<void> runAdd(QString employeeId);
    void setSaving(bool saving);
    void updateButtons();

    QString m_teamId;
    QPointer<TeamController> m_teams;
    QPointer<EmployeeController> m_employees;
    QComboBox *m_employeeBox = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_cancel = nullptr;
    std::optional<QString> m_selected;
    bool m_saving = false;
};

} // namespace tavrino
