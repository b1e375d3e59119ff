#pragma once

#include "features/work_orders/domain/models/work_order.h"
#include "features/work_orders/domain/models/work_order_details.h"

#include <QList>
#include <QPointer>
#include <QScrollArea>

#include <optional>

class QAbstractButton;

namespace tavrino {

// "Malzeme ve Ücret": the priced lines with their sums, then the payment status and the payments.
// Lines and payments change only while the order is neither archived nor cancelled; the tab only
// asks, the page does the work. With `unavailable` (why the lists could not be read) it shows that
// text instead of figures and offers nothing new.
//
// Object names: "workOrderItemsTab", "addItemButton", "itemRow" (with "itemTitle",
// "itemSubtitle", "itemTotal", "deleteItemButton"), "itemsSubtotal", "itemsVat", "itemsTotal",
// "paymentStatusBadge", "recordPaymentButton", "paymentSums", "paymentRow" (with "paymentTitle",
// "paymentSubtitle", "voidPaymentButton"), "itemsUnavailable".
class WorkOrderItemsTab : public QScrollArea {
    Q_OBJECT

public:
    WorkOrderItemsTab(const WorkOrder &order, const WorkOrderItemsSummary &items,
        const WorkOrderPaymentsSummary &payments, const std::optional<QString> &unavailable,
        QWidget *parent = nullptr);

    // The line and payment controls, off while an action of the page runs.
    void setActionsEnabled(bool enabled);

    // "<type> · <quantity> <unit> × <price> · KDV %<rate>".
    static QString itemSubtitle(const WorkOrderItemEntry &item);

Q_SIGNALS:
    void addItemRequested();
    void deleteItemRequested(const QString &itemId);
    void recordPaymentRequested();
    void voidPaymentRequested(const QString &paymentId);

private:
    QList<QPointer<QAbstractButton>> m_actions;
};

} // namespace tavrino
