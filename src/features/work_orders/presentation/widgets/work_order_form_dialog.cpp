#include "features/work_orders/presentation/widgets/work_order_form_dialog.h"

#include "core/widgets/dialog_result.h"
#include "features/work_orders/presentation/widgets/work_order_form.h"

#include <QPointer>

namespace tavrino {

QCoro::Task<std::optional<WorkOrder>> showWorkOrderForm(QWidget *parent, WorkOrderScreens screens,
    std::optional<WorkOrder> order, WorkOrderPreselection preselection)
{
    QPointer<WorkOrderFormDialog> dialog
        = new WorkOrderFormDialog(screens, std::move(order), std::move(preselection), parent);
    QCoro::Task<int> shown = awaitDialog(dialog);
    const int result = co_await std::move(shown);
    if (!dialog)
        co_return std::nullopt;
    const std::optional<WorkOrder> saved = dialog->saved();
    dialog->deleteLater();
    if (result != QDialog::Accepted)
        co_return std::nullopt;
    co_return saved;
}

} // namespace tavrino
