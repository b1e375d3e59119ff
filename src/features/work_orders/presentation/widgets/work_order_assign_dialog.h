#pragma once

#include "core/widgets/outside_click_dialog.h"
#include "features/work_orders/domain/models/work_order.h"
#include "features/work_orders/presentation/work_order_screens.h"

#include <QCoro/QCoroTask>

#include <optional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tavrino {

// Assigns an order to a field employee, a team or both, with a note, sending the version the
// dialog was opened with. An assignee the order holds who is no longer offered stands as an
// entry of its own, so that what the dialog shows is what it sends. Failures stay inside it.
//
// Object names: "workOrderAssignDialog"; "assignError", "assignEmployeePicker",
// "assignTeamPicker", "assignNoteField", "assignCancelButton", "assignSubmitButton".
class WorkOrderAssignDialog : public OutsideClickDialog {
    Q_OBJECT

public:
    WorkOrderAssignDialog(WorkOrderScreens screens, WorkOrder order, QWidget *parent);

    const std::optional<WorkOrder> &assigned() const { return m_assigned; }

private:
    void redraw();
    void submit();
    QCoro::Task<void> runSubmit();
    void setSaving(bool saving);

    WorkOrderScreens m_screens;
    WorkOrder m_order;
    std::optional<WorkOrder> m_assigned;
    std::optional<QString> m_employeeId;
    std::optional<QString> m_teamId;
    bool m_saving = false;

    QLabel *m_error = nullptr;
    QComboBox *m_employeePicker = nullptr;
    QComboBox *m_teamPicker = nullptr;
    QPlainTextEdit *m_note = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_submit = nullptr;
};

} // namespace tavrino
