#pragma once

#include "core/widgets/outside_click_dialog.h"
#include "features/work_orders/domain/models/work_order_status.h"

#include <QList>

class QComboBox;
class QPlainTextEdit;

namespace tavrino {

// Confirms one status change of an order with an optional note: the statuses offered after the
// order's own, the first chosen; the title names the chosen one. "Vazgeç", "Güncelle" and a
// click outside close it at once; it sends nothing itself.
//
// Object names: "workOrderStatusDialog"; "statusPicker", "statusNoteField",
// "statusCancelButton", "statusConfirmButton".
class WorkOrderStatusDialog : public OutsideClickDialog {
    Q_OBJECT

public:
    WorkOrderStatusDialog(QList<WorkOrderStatus> offered, QWidget *parent);

    WorkOrderStatus chosen() const;
    // The note with blanks removed at both ends.
    QString note() const;

    // "Durumu "<label>" yap".
    static QString titleFor(WorkOrderStatus status);

private:
    QList<WorkOrderStatus> m_offered;
    QComboBox *m_picker = nullptr;
    QPlainTextEdit *m_note = nullptr;
};

} // namespace tavrino
