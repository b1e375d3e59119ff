#pragma once

#include "features/employees/domain/models/employee_skill.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;
class QVBoxLayout;

namespace tavrino {

class EmployeeController;
class ListStateStack;

// The skills tab: "Uzmanlık kataloğu" with "Arşivlenenleri göster" and "Yeni uzmanlık", then a
// spinner while the staff loads, the load failure with "Yeniden dene", or one row per skill
// sorted by name as the characters' codes order them (no folding), archived ones only when asked
// for. Creates, edits, archives and restores skills through the controller; a failure shows
// "Uzmanlık işlemi tamamlanamadı: …" while the catalog is shown.
//
// Object names: "showArchivedSkillsChip", "newSkillButton", "skillRow" (one per shown skill,
// with "skillRowName", "skillRowDescription", "skillArchivedChip", "skillEditButton",
// "skillArchiveButton"), "skillsEmptyText", "skillListSpinner", "skillLoadError",
// "skillRetryButton".
class EmployeeSkillCatalog : public QWidget {
    Q_OBJECT

public:
    explicit EmployeeSkillCatalog(EmployeeController *controller, QWidget *parent = nullptr);

    void openDialog(std::optional<EmployeeSkill> skill);
    // The skills shown now, in their order.
    QList<EmployeeSkill> shownSkills() const;

private:
    void refresh();
    void rebuildRows();
    void archiveOrRestore(const EmployeeSkill &skill);
    QCoro::Task<void> runAndReport(std::function<QCoro::Task<void>()> action);

    QPointer<EmployeeController> m_controller;
    QPushButton *m_showArchived = nullptr;
    ListStateStack *m_state = nullptr;
    QWidget *m_rows = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    // What the rows show: a redraw of the staff (a search keystroke) that leaves the skills as
    // they are keeps them.
    std::optional<QList<EmployeeSkill>> m_builtFor;
};

} // namespace tavrino
