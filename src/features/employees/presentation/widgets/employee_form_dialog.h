#pragma once

#include "core/widgets/form_save_buttons.h"
#include "core/widgets/outside_click_dialog.h"
#include "features/employees/domain/models/employee.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace tavrino {

class EmployeeController;
class FieldGrid;
class FormField;

// Creates a staff record (without one) or edits the given one, in six sections. Checks the fields
// it can on save and shows each message under its field; builds a fresh record and hands it to
// `onSubmit`; closes when that succeeds and stays open with the input and a message bar
// ("Personel kaydedilemedi: …") when it fails, the message also under its field where the form
// has one. A click outside never closes it; while saving nothing closes it and a second save does
// nothing. An archived skill the record holds stays shown, selected and locked.
//
// Object names: "employee<Key>Field" for each text field by its key ("employeeFirstNameField",
// "employeeWorkingHoursField", …), "employeeRoleField", "employeeAvailabilityField",
// "employeeActiveSwitch", "skillChip" (property "skillId"), "dayChip" (property "day"),
// "employeeSaveButton", "employeeCancelButton", "employeeCloseButton".
class EmployeeFormDialog : public OutsideClickDialog {
    Q_OBJECT

public:
    // Builds the task of saving a record; called once per save.
    using Submit = std::function<QCoro::Task<void>(Employee)>;

    // Open an existing record as the controller's recordForEditing() gives it.
    EmployeeFormDialog(EmployeeController *controller, std::optional<Employee> employee,
        Submit onSubmit, QWidget *parent);

    bool isSaving() const { return m_saving; }
    // The form's own checks; empty when the text passes.
    static QString phoneMessage(const QString &text);
    static QString emailMessage(const QString &text);
    static QString dateMessage(const QString &text);

private:
    FormField *addTextField(const QString &key, const QString &label, const QString &value);
    QWidget *section(const QString &title, QWidget *content);
    FieldGrid *sectionGrid();
    QWidget *skillChips();
    QWidget *dayChips();
    void save();
    bool checkFields();
    Employee buildEmployee() const;
    QCoro::Task<void> runSave(Employee employee);
    void showFieldErrors(const QList<QPair<QString, QString>> &errors);
    void setSaving(bool saving);

    QPointer<EmployeeController> m_controller;
    std::optional<Employee> m_employee;
    Submit m_onSubmit;
    QHash<QString, FormField *> m_fields;
    QPlainTextEdit *m_notes = nullptr;
    QComboBox *m_role = nullptr;
    QComboBox *m_availability = nullptr;
    QCheckBox *m_active = nullptr;
    QStringList m_skillIds;
    QList<int> m_workingDays;
    QVBoxLayout *m_body = nullptr;
    FormSaveButtons m_buttons;
    bool m_saving = false;
};

} // namespace tavrino
