/*
 * Runs the assign dialog as an awaitable call and answers the order it obtained. The result is
 * copied out before the dialog is scheduled for deletion; a dialog destroyed while waiting, or
 * closed without being accepted, answers nothing.
 */
#include "features/work_orders/presentation/widgets/work_order_action_dialogs.h"

#include "core/widgets/dialog_result.h"
#include "features/work_orders/presentation/widgets/work_order_assign_dialog.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace tavrino {

QCoro::Task<std::optional<WorkOrder>> showAssignDialog(
    QWidget *parent, WorkOrderScreens screens, WorkOrder order)
{
    QPointer<WorkOrderAssignDialog> dialog
        = new WorkOrderAssignDialog(screens, std::move(order), parent);
    QCoro::Task<int> shown = awaitDialog(dialog);
    const int result = co_await std::move(shown);
    if (!dialog)
        co_return std::nullopt;
    const std::optional<WorkOrder> assigned = dialog->assigned();
    dialog->deleteLater();
    if (result != QDialog::Accepted)
        co_return std::nullopt;
    co_return assigned;
}

} // namespace tavrino
