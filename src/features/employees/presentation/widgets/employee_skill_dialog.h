#pragma once

#include "core/widgets/outside_click_dialog.h"
#include "features/employees/domain/models/employee_skill.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QPlainTextEdit;
class QPushButton;

namespace tavrino {

class FormField;

// Creates a skill (without one) or edits the given one's name and description. "Kaydet" checks
// the name, builds the skill and waits for `onSubmit`; it closes when that succeeds and stays
// open with what was typed when it fails (a name already in use can then be corrected) and the
// failure in a message bar. A click outside closes it without a result, except while it saves.
//
// Object names: "skillNameField", "skillDescriptionField", "skillSaveButton",
// "skillCancelButton".
class EmployeeSkillDialog : public OutsideClickDialog {
    Q_OBJECT

public:
    using Submit = std::function<QCoro::Task<void>(EmployeeSkill)>;

    EmployeeSkillDialog(std::optional<EmployeeSkill> skill, Submit onSubmit, QWidget *parent);

    bool isSaving() const { return m_saving; }
    // The skill the fields describe now.
    EmployeeSkill builtSkill() const;

private:
    void save();
    QCoro::Task<void> runSave(EmployeeSkill skill);
    void setSaving(bool saving);

    std::optional<EmployeeSkill> m_skill;
    Submit m_onSubmit;
    FormField *m_name = nullptr;
    QPlainTextEdit *m_description = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_saving = false;
};

} // namespace tavrino
