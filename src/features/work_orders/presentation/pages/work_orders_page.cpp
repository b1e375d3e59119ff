#include "features/work_orders/presentation/pages/work_orders_page.h"

#include "core/navigation/page_navigator.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/utils/detached.h"
#include "core/widgets/list_state_stack.h"
#include "core/widgets/text_label.h"
#include "features/work_orders/application/work_order_controller.h"
#include "features/work_orders/presentation/pages/work_order_detail_page.h"
#include "features/work_orders/presentation/widgets/daily_plan_view.h"
#include "features/work_orders/presentation/widgets/work_order_action_dialogs.h"
#include "features/work_orders/presentation/widgets/work_order_filter_bar.h"
#include "features/work_orders/presentation/widgets/work_order_form_dialog.h"
#include "features/work_orders/presentation/widgets/work_order_table.h"
#include "features/work_orders/presentation/widgets/work_orders_texts.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr int kMaxContentWidth = 1550;

QCoro::Task<std::optional<WorkOrder>> openCreateForm(QWidget *parent, WorkOrderScreens screens)
{
    return showWorkOrderForm(parent, screens, std::nullopt, WorkOrderPreselection {});
}

ListStateNames listStateNames()
{
    return { u"workOrderListSpinner"_s, u"workOrderLoadError"_s, u"workOrderLoadErrorText"_s,
        u"workOrderRetryButton"_s };
}

} // namespace

WorkOrdersPage::WorkOrdersPage(
    WorkOrderScreens screens, const PageContext &context, QWidget *parent)
    : QWidget(parent)
    , m_screens(screens)
    , m_controller(screens.workOrders)
    , m_context(context)
    , m_openForm(&openCreateForm)
    , m_openAssign(&showAssignDialog)
    , m_now([] { return QDateTime::currentDateTime(); })
{
    setObjectName(u"workOrdersPage"_s);
    Q_ASSERT(m_controller);

    // The content stands in a centred column of at most kMaxContentWidth.
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *column = new QWidget(this);
    column->setObjectName(u"workOrdersColumn"_s);
    column->setMaximumWidth(kMaxContentWidth);
    outer->addWidget(column);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    auto *heading = new QHBoxLayout;
    heading->setSpacing(12);
    auto *texts = new QVBoxLayout;
    auto *title
        = wrappedTextLabel(u"İş Emirleri ve Servis Yönetimi"_s, TextStyle::HeadlineMedium, column);
    title->setObjectName(u"workOrdersTitle"_s);
    texts->addWidget(title);
    auto *notice = wrappedTextLabel(
        u"İş emirleri ve görevlendirmeler sunucuda saklanır."_s, TextStyle::BodyMedium, column);
    notice->setObjectName(u"workOrdersNotice"_s);
    texts->addWidget(notice);
    heading->addLayout(texts, 1);

    auto *refreshButton = new QToolButton(column);
    refreshButton->setObjectName(u"workOrdersRefreshButton"_s);
    refreshButton->setToolTip(u"Yenile"_s);
    refreshButton->setAccessibleName(u"Yenile"_s);
    refreshButton->setIcon(materialIcon(u"refresh", QColor::fromRgba(palette::navy), 22));
    refreshButton->setIconSize(QSize(22, 22));
    connect(refreshButton, &QToolButton::clicked, this, [this] {
        if (m_controller)
            runDetached(m_controller->load());
    });
    heading->addWidget(refreshButton, 0, Qt::AlignVCenter);

    auto *newButton = new QPushButton(u"Yeni İş Emri"_s, column);
    newButton->setObjectName(u"newWorkOrderButton"_s);
    newButton->setAccessibleName(u"Yeni İş Emri"_s);
    newButton->setAutoDefault(false);
    newButton->setIcon(materialIcon(u"add_task", QColor::fromRgba(palette::white), 18));
    setButtonVariant(newButton, ButtonVariant::Filled);
    connect(newButton, &QPushButton::clicked, this, &WorkOrdersPage::openCreate);
    heading->addWidget(newButton, 0, Qt::AlignVCenter);
    layout->addLayout(heading);

    auto *card = new QFrame(column);
    card->setObjectName(u"workOrdersCard"_s);
    setCardStyle(card);
    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabWidget(card);
    m_tabs->setObjectName(u"workOrderTabs"_s);
    m_tabs->setDocumentMode(true);
    cardLayout->addWidget(m_tabs);
    layout->addWidget(card, 1);

    auto *listTab = new QWidget(m_tabs);
    listTab->setObjectName(u"workOrderListTab"_s);
    auto *listLayout = new QVBoxLayout(listTab);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    m_filterBar = new WorkOrderFilterBar(m_controller, listTab);
    listLayout->addWidget(m_filterBar);
    listLayout->addWidget(makeDivider(listTab));
    m_listState = new ListStateStack(listStateNames(), {}, listTab);
    m_table = new WorkOrderTable(m_listState);
    m_listState->setContent(m_table);
    m_listState->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    listLayout->addWidget(m_listState, 1);
    connect(m_listState, &ListStateStack::retryClicked, this, [this] {
        if (m_controller)
            runDetached(m_controller->load());
    });
    connect(m_table, &WorkOrderTable::detailsRequested, this, &WorkOrdersPage::openDetails);
    connect(m_table, &WorkOrderTable::assignRequested, this, &WorkOrdersPage::openAssign);
    m_tabs->addTab(listTab, u"İş Emirleri"_s);

    m_plan = new DailyPlanView(
        m_controller, [this] { return m_now(); }, m_tabs);
    connect(m_plan, &DailyPlanView::detailsRequested, this, &WorkOrdersPage::openDetails);
    m_tabs->addTab(m_plan, u"Günlük İş Planı"_s);
    m_tabs->setCurrentIndex(0);

    connect(m_controller, &WorkOrderController::changed, this, &WorkOrdersPage::refresh);
    refresh();
}

WorkOrdersPage::~WorkOrdersPage() = default;

void WorkOrdersPage::setDialogOpeners(FormOpener form, AssignOpener assign)
{
    m_openForm = std::move(form);
    m_openAssign = std::move(assign);
}

void WorkOrdersPage::setClock(std::function<QDateTime()> now)
{
    m_now = std::move(now);
}

void WorkOrdersPage::refresh()
{
    if (!m_controller)
        return;
    m_filterBar->refresh();
    if (m_controller->isLoading()) {
        m_listState->showLoading();
    } else if (const std::optional<QString> &error = m_controller->errorMessage()) {
        m_listState->showError(*error);
    } else {
        m_table->showOrders(m_controller->filteredOrders());
        m_listState->showContent();
    }
    // The plan shows the orders the controller still holds, also after a failed load.
    m_plan->refresh();
}

void WorkOrdersPage::openDetails(const WorkOrder &order)
{
    PageNavigator *navigator = PageNavigator::of(this);
    if (!navigator || !m_controller)
        return;
    navigator->push(new WorkOrderDetailPage(m_screens, order->id, m_context));
}

void WorkOrdersPage::openCreate()
{
    if (!m_controller || m_dialogOpen || !m_openForm)
        return;
    FormOpener open = m_openForm;
    runDetached(runDialog([this, open] { return open(this, m_screens); }));
}

void WorkOrdersPage::openAssign(const WorkOrder &order)
{
    if (!m_controller || m_dialogOpen || !m_openAssign || !offersAssignment(order))
        return;
    AssignOpener open = m_openAssign;
    runDetached(runDialog([this, open, order] { return open(this, m_screens, order); }));
}

QCoro::Task<void> WorkOrdersPage::runDialog(
    std::function<QCoro::Task<std::optional<WorkOrder>>()> open)
{
    const Lifetime alive(this);
    m_dialogOpen = true;
    std::optional<WorkOrder> saved;
    try {
        QCoro::Task<std::optional<WorkOrder>> dialog = open();
        saved = co_await std::move(dialog);
    } catch (...) {
        // The dialogs show their own failures; nothing of them reaches the page.
        reportEscapedFailure(std::current_exception());
    }
    if (!alive)
        co_return;
    m_dialogOpen = false;
    if (saved)
        showScheduleWarnings(this, *saved);
}

} // namespace tavrino
