#pragma once

#include "core/navigation/page_context.h"
#include "features/work_orders/domain/models/work_order.h"
#include "features/work_orders/presentation/work_order_screens.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QTabWidget;

namespace tavrino {

class DailyPlanView;
class ListStateStack;
class WorkOrderFilterBar;
class WorkOrderTable;

// Service management: the work-order list with its filters, and the daily plan. Every filter and
// the plan's day live in the work-order controller; the page reads and changes them there and
// redraws in place whenever it changes. Orders open on the page's navigator; "Yeni İş Emri" and
// "Görevlendir" open their dialogs and show a returned order's schedule warnings.
//
// Object names: "workOrdersRefreshButton", "newWorkOrderButton", "workOrderTabs",
// "workOrderListSpinner", "workOrderLoadError" (with "workOrderLoadErrorText" and
// "workOrderRetryButton"), and those of the filter bar, the table and the daily plan.
class WorkOrdersPage : public QWidget {
    Q_OBJECT

public:
    WorkOrdersPage(WorkOrderScreens screens, const PageContext &context, QWidget *parent = nullptr);
    ~WorkOrdersPage() override;

    using FormOpener
        = std::function<QCoro::Task<std::optional<WorkOrder>>(QWidget *, WorkOrderScreens)>;
    using AssignOpener = std::function<QCoro::Task<std::optional<WorkOrder>>(
        QWidget *, WorkOrderScreens, WorkOrder)>;
    // The dialogs behind "Yeni İş Emri" and "Görevlendir" (the work-order form in create mode
    // and the assign dialog unless replaced, as a test does).
    void setDialogOpeners(FormOpener form, AssignOpener assign);
    // The clock of "Bugün" (the system's local time unless replaced).
    void setClock(std::function<QDateTime()> now);

    void openDetails(const WorkOrder &order);
    void openCreate();
    void openAssign(const WorkOrder &order);

private:
    void refresh();
    QCoro::Task<void> runDialog(std::function<QCoro::Task<std::optional<WorkOrder>>()> open);

    WorkOrderScreens m_screens;
    QPointer<WorkOrderController> m_controller;
    PageContext m_context;
    FormOpener m_openForm;
    AssignOpener m_openAssign;
    std::function<QDateTime()> m_now;
    QTabWidget *m_tabs = nullptr;
    WorkOrderFilterBar *m_filterBar = nullptr;
    ListStateStack *m_listState = nullptr;
    WorkOrderTable *m_table = nullptr;
    DailyPlanView *m_plan = nullptr;
    bool m_dialogOpen = false;
};

} // namespace tavrino
