#pragma once

#include "core/navigation/work_order_preselection.h"
#include "core/utils/iso_timestamp.h"
#include "core/widgets/form_save_buttons.h"
#include "core/widgets/outside_click_dialog.h"
#include "features/work_orders/domain/models/work_order.h"
#include "features/work_orders/presentation/work_order_screens.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <optional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace tavrino {

class FormField;

// Creates an order (customer, site and devices possibly chosen in advance) or edits one. The
// pickers offer what the other areas' lists hold now and never load them; the dialog writes only
// through the work-order controller and closes with the saved order. A click outside never
// closes it; while saving nothing does.
//
// Object names: "workOrderFormDialog"; "workOrderFormError"; inputs "workOrderCustomerPicker",
// "workOrderSitePicker", "workOrderAssetChips" (chips "workOrderAssetChip" with the device id
// as property "assetId"), "workOrderTitleField", "workOrderServiceTypePicker",
// "workOrderPriorityPicker", "workOrderFaultField", "workOrderPlannedStartButton",
// "workOrderPlannedEndButton", "workOrderEmployeePicker", "workOrderTeamPicker",
// "workOrderEstimatedFeeField", "workOrderActualFeeField", "workOrderWorkPerformedField",
// "workOrderNotesField"; "workOrderCancelButton", "workOrderSaveButton".
class WorkOrderFormDialog : public OutsideClickDialog {
    Q_OBJECT

public:
    WorkOrderFormDialog(WorkOrderScreens screens, std::optional<WorkOrder> order,
        WorkOrderPreselection preselection, QWidget *parent);
    ~WorkOrderFormDialog() override;

    bool isEdit() const { return m_order.has_value(); }
    // The order the controller answered for the last save, once the dialog has accepted.
    const std::optional<WorkOrder> &saved() const { return m_saved; }
    const QStringList &selectedAssetIds() const { return m_assetIds; }

private:
    void redraw();
    void redrawAssetChips();
    void pickPlanned(bool end);
    QCoro::Task<void> runPick(bool end);
    void submit();
    QCoro::Task<void> runSave();
    void setSaving(bool saving);
    void showError(const std::optional<QString> &text);

    WorkOrderScreens m_screens;
    std::optional<WorkOrder> m_order;
    std::optional<WorkOrder> m_saved;
    std::optional<QString> m_customerId;
    std::optional<QString> m_siteId;
    QStringList m_assetIds; // in the order chosen, each once
    std::optional<IsoTimestamp> m_plannedStart;
    std::optional<IsoTimestamp> m_plannedEnd;
    std::optional<QString> m_employeeId;
    std::optional<QString> m_teamId;
    bool m_saving = false;
    bool m_picking = false;

    QLabel *m_error = nullptr;
    QComboBox *m_customerPicker = nullptr;
    QComboBox *m_sitePicker = nullptr;
    QWidget *m_assetSection = nullptr;
    QWidget *m_assetChips = nullptr;
    FormField *m_titleField = nullptr;
    QComboBox *m_serviceTypePicker = nullptr;
    QComboBox *m_priorityPicker = nullptr;
    QPlainTextEdit *m_fault = nullptr;
    QPushButton *m_startButton = nullptr;
    QPushButton *m_endButton = nullptr;
    QComboBox *m_employeePicker = nullptr;
    QComboBox *m_teamPicker = nullptr;
    FormField *m_estimatedFee = nullptr;
    FormField *m_actualFee = nullptr;
    QPlainTextEdit *m_workPerformed = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    FormSaveButtons m_buttons;
};

} // namespace tavrino
