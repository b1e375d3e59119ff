#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace tavrino {

class EmployeeController;
class EmployeeFormDialog;

// Shows the staff form over `host`: for a new record (no id) saving through the controller's
// create, for the record of `editedId` (as the controller opens it for editing) through its
// update. Null when the record is not there. The dialog deletes itself when it closes.
EmployeeFormDialog *openEmployeeForm(
    QWidget *host, EmployeeController *controller, const std::optional<QString> &editedId);

} // namespace tavrino
