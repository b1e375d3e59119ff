/*
 * Opens the staff form with a save callback bound to the controller, choosing create or update
 * once, at opening. The callback holds the controller weakly and looks it up at each save. If it
 * is gone by then, the save fails with a message in the open form.
 */
#include "features/employees/presentation/widgets/employee_form_opener.h"

#include "core/utils/failures.h"
#include "features/employees/application/employee_controller.h"
#include "features/employees/presentation/widgets/employee_form_dialog.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

EmployeeController *liveController(const QPointer<EmployeeController> &controller)
{
    // Thrown inside the submit coroutine, so it reaches the form when runSave() awaits the task.
    if (!controller)
        throw StateFailure(u"Personel listesi kapandı."_s);
    return controller.data();
}

QCoro::Task<void> submitCreate(QPointer<EmployeeController> controller, Employee employee)
{
    // The saved record is dropped, since the form's callback returns no value.
    QCoro::Task<Employee> call = liveController(controller)->create(std::move(employee));
    co_await std::move(call);
}

QCoro::Task<void> submitUpdate(QPointer<EmployeeController> controller, Employee employee)
{
    QCoro::Task<Employee> call = liveController(controller)->update(std::move(employee));
    co_await std::move(call);
}

} // namespace

EmployeeFormDialog *openEmployeeForm(
    QWidget *host, EmployeeController *controller, const std::optional<QString> &editedId)
{
    if (!controller)
        return nullptr;
    std::optional<Employee> edited;
    if (editedId) {
        edited = controller->recordForEditing(*editedId);
        if (!edited)
            return nullptr;
    }
    const QPointer<EmployeeController> guarded(controller);
    EmployeeFormDialog::Submit submit;
    if (edited)
        submit = [guarded](Employee e) { return submitUpdate(guarded, std::move(e)); };
    else
        submit = [guarded](Employee e) { return submitCreate(guarded, std::move(e)); };
    auto *dialog = new EmployeeFormDialog(controller, std::move(edited), std::move(submit), host);
    QObject::connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    // Returns at once, without waiting for the form to close.
    dialog->open();
    return dialog;
}

} // namespace tavrino
