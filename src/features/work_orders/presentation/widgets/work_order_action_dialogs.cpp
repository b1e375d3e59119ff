#include "features/work_orders/presentation/widgets/work_order_action_dialogs.h"

#include "core/utils/coroutines.h"
#include "core/utils/failures.h"
#include "core/widgets/dialog_result.h"
#include "core/widgets/message_bar.h"
#include "features/work_orders/application/work_order_controller.h"
#include "features/work_orders/presentation/widgets/work_order_assign_dialog.h"
#include "features/work_orders/presentation/widgets/work_order_status_dialog.h"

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

QCoro::Task<std::optional<WorkOrder>> showStatusDialog(
    QWidget *parent, WorkOrderScreens screens, WorkOrder order)
{
    const QList<WorkOrderStatus> offered = allowedNextStatuses(order->status);
    if (offered.isEmpty())
        co_return std::nullopt;
    const Lifetime alive(parent);
    QPointer<WorkOrderStatusDialog> dialog = new WorkOrderStatusDialog(offered, parent);
    QCoro::Task<int> shown = awaitDialog(dialog);
    const int result = co_await std::move(shown);
    if (!dialog)
        co_return std::nullopt;
    const WorkOrderStatus status = dialog->chosen();
    const QString note = dialog->note();
    dialog->deleteLater();
    if (result != QDialog::Accepted)
        co_return std::nullopt;

    QPointer<WorkOrderController> controller = screens.workOrders;
    QString failure;
    try {
        if (!controller)
            throw StateFailure(u"İş emirleri kullanılamıyor."_s);
        QCoro::Task<WorkOrder> call
            = controller->changeStatus(order->id, status, order->version, note);
        const WorkOrder changed = co_await std::move(call);
        co_return changed;
    } catch (const Failure &e) {
        failure = e.text();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (alive)
        MessageBar::show(parent, u"Durum güncellenemedi: "_s + failure);
    co_return std::nullopt;
}

} // namespace tavrino
