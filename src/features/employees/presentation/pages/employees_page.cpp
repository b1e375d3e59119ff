/*
 * Puts the staff table, the teams and the skill catalogue behind one tab bar and runs the actions
 * of the staff rows. The tab bar decides which tab is current; the stack and the filter bar follow
 * its signal. Changes of either controller lead to refresh(), which updates the summary, the
 * filters and the load state. Activating, restoring and archiving run as coroutines that may
 * outlast the page, so they carry guarded pointers and copied ids, and runAndReport() tests that
 * the page still exists before it shows a failure.
 */
#include "features/employees/presentation/pages/employees_page.h"

#include "core/navigation/page_navigator.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/utils/coroutines.h"
#include "core/utils/detached.h"
#include "core/utils/failures.h"
#include "core/utils/write_outcome.h"
#include "core/widgets/dialog_result.h"
#include "core/widgets/message_bar.h"
#include "core/widgets/outside_click_dialog.h"
#include "features/employees/application/employee_controller.h"
#include "features/employees/presentation/pages/employee_detail_page.h"
#include "features/employees/presentation/widgets/employee_filter_bar.h"
#include "features/employees/presentation/widgets/employee_form_opener.h"
#include "features/employees/presentation/widgets/employee_skill_catalog.h"
#include "features/employees/presentation/widgets/employee_summary_cards.h"
#include "features/employees/presentation/widgets/employee_table.h"
#include "features/employees/presentation/widgets/staff_teams_tab.h"
#include "features/teams/application/team_controller.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr int kMaxContentWidth = 1550;
constexpr int kHeadingSideBySideFrom = 620;

// Turns a controller that has been destroyed into a StateFailure. The actions call it when they
// start, inside the try block of runAndReport(), so it is reported like other write failures.
EmployeeController *liveController(const QPointer<EmployeeController> &controller)
{
    if (!controller)
        throw StateFailure(u"Personel listesi kapandı."_s);
    return controller.data();
}

// Evaluated for the base class constructor, before the page's own members exist, so it must not
// depend on them.
ListPageLook employeesLook()
{
    ListPageLook look;
    look.scrollName = u"employeesScroll"_s;
    look.columnName = u"employeesColumn"_s;
    look.listCardName = u"employeeTabsCard"_s;
    look.maxContentWidth = kMaxContentWidth;
    look.headingSideBySideFrom = kHeadingSideBySideFrom;
    look.title = u"Personel ve Ekipler"_s;
    look.titleName = u"employeesTitle"_s;
    look.subtitle = u"Personel ve ekip kayıtları sunucuda saklanır. Personel rolleri kullanıcı "
                    u"giriş yetkisi oluşturmaz."_s;
    look.stateNames = { u"staffListSpinner"_s, u"staffLoadError"_s, u"staffLoadErrorText"_s,
        u"staffRetryButton"_s };
    return look;
}

// A stack as high as the page it shows, not its highest one: the tabs' contents differ a lot.
class TabContents : public QStackedWidget {
public:
    explicit TabContents(QWidget *parent)
        : QStackedWidget(parent)
    {
        // The stacked layout leaves pages with an Ignored policy out of its size. With tab 1
        // current, pages 0 and 2 become Ignored and page 1 Preferred. updateGeometry() then makes
        // the surrounding layout ask for the size again.
        connect(this, &QStackedWidget::currentChanged, this, [this] {
            for (int i = 0; i < count(); ++i)
                widget(i)->setSizePolicy(
                    i == currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                    i == currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored);
            updateGeometry();
        });
    }
    // Both hints come from the current page; the base class answers while the stack is still
    // empty.
    QSize sizeHint() const override
    {
        return currentWidget() ? currentWidget()->sizeHint() : QStackedWidget::sizeHint();
    }
    QSize minimumSizeHint() const override
    {
        return currentWidget() ? currentWidget()->minimumSizeHint()
                               : QStackedWidget::minimumSizeHint();
    }
};

} // namespace

// `employees` must not be null, because the filter bar reads its search text while it is being
// built.
EmployeesPage::EmployeesPage(
    EmployeeController *employees, TeamController *teams, PageContext context, QWidget *parent)
    : ListPageFrame(employeesLook(), parent)
    , m_employees(employees)
    , m_teams(teams)
    , m_context(std::move(context))
{
    setObjectName(u"employeesPage"_s);
    auto *actions = new QHBoxLayout;
    actions->setSpacing(10);
    auto *newTeam = new QPushButton(u"Yeni Ekip"_s, heading());
    newTeam->setObjectName(u"newTeamButton"_s);
    newTeam->setAutoDefault(false);
    newTeam->setIcon(materialIcon(u"group_add", QColor::fromRgba(palette::teal), 18));
    setButtonVariant(newTeam, ButtonVariant::Outlined);
    connect(newTeam, &QPushButton::clicked, this, [this] { openNewTeamForm(this, m_teams); });
    auto *newEmployee = new QPushButton(u"Yeni Personel"_s, heading());
    newEmployee->setObjectName(u"newEmployeeButton"_s);
    newEmployee->setAutoDefault(false);
    newEmployee->setIcon(materialIcon(u"person_add", QColor::fromRgba(palette::white), 18));
    setButtonVariant(newEmployee, ButtonVariant::Filled);
    connect(newEmployee, &QPushButton::clicked, this,
        [this] { openEmployeeForm(this, m_employees, std::nullopt); });
    actions->addWidget(newTeam, 0, Qt::AlignVCenter);
    actions->addWidget(newEmployee, 0, Qt::AlignVCenter);
    addHeadingActions(actions);

    m_summary = new EmployeeSummaryCards(column());
    addAboveList(m_summary);

    // Tab bar and filters share one widget in the frame's filter slot. Hiding m_filterBar in the
    // other tabs therefore leaves the tab bar in place.
    auto *tabHeader = new QWidget(listCard());
    auto *tabHeaderLayout = new QVBoxLayout(tabHeader);
    tabHeaderLayout->setContentsMargins(0, 0, 0, 0);
    tabHeaderLayout->setSpacing(0);
    m_tabBar = new QTabBar(tabHeader);
    m_tabBar->setObjectName(u"employeeTabBar"_s);
    m_tabBar->setUsesScrollButtons(true);
    m_tabBar->setExpanding(false);
    m_tabBar->setDrawBase(false);
    // The order must match the Tab enum and the order in which the pages are added to m_tabs,
    // since all three are linked by index alone.
    for (const QString &title : { u"Personeller"_s, u"Ekipler"_s, u"Uzmanlık Alanları"_s })
        m_tabBar->addTab(title);
    tabHeaderLayout->addWidget(m_tabBar, 0, Qt::AlignLeft);
    tabHeaderLayout->addWidget(makeDivider(tabHeader));
    m_filterBar = new EmployeeFilterBar(employees, teams, tabHeader);
    tabHeaderLayout->addWidget(m_filterBar);
    setFilterBar(tabHeader);
    connect(this, &ListPageFrame::retryClicked, this, [this] {
        if (m_employees)
            runDetached(m_employees->load());
    });

    EmployeeRowActions rowActions;
    rowActions.details = [this](const Employee &e) { openDetails(e.id()); };
    rowActions.edit = [this](const Employee &e) { openEmployeeForm(this, m_employees, e.id()); };
    // The target state is fixed at the click: an active record asks for false, an inactive one for
    // true. The lambda copies the guarded controller and the id, so it needs neither the page nor
    // the row while it runs.
    rowActions.toggleActive = [this](const Employee &e) {
        const QString id = e.id();
        const bool active = !e.isActive();
        runRowAction(u"Personel durumu değiştirilemedi"_s, [controller = m_employees, id, active] {
            return liveController(controller)->setActive(id, active);
        });
    };
    rowActions.archive = [this](const Employee &e) { runDetached(confirmAndArchive(e)); };
    rowActions.restore = [this](const Employee &e) {
        const QString id = e.id();
        runRowAction(u"Personel geri yüklenemedi"_s,
            [controller = m_employees, id] { return liveController(controller)->restore(id); });
    };

    // Pages are added as staff, teams, skills, so that their indexes equal StaffTab, TeamsTab and
    // SkillsTab.
    m_tabs = new TabContents(listParent());
    m_table = new EmployeeTable(employees, std::move(rowActions), m_tabs);
    m_tabs->addWidget(m_table);
    m_tabs->addWidget(buildTeamsTab(teams, employees, m_context, m_tabs));
    m_catalog = new EmployeeSkillCatalog(employees, m_tabs);
    m_tabs->addWidget(m_catalog);
    setList(m_tabs);
    // refresh() belongs to a tab change because the load state of the staff list is shown in one
    // tab and cleared in the others.
    connect(m_tabBar, &QTabBar::currentChanged, this, [this](int index) {
        m_tabs->setCurrentIndex(index);
        m_filterBar->setVisible(index == StaffTab);
        refresh();
    });
    // Qt sent this signal when the first page was added, before the other two existed. Repeating
    // it by hand marks those as Ignored; otherwise they would count towards the height until the
    // first tab change.
    Q_EMIT m_tabs->currentChanged(0);

    connect(employees, &EmployeeController::changed, this, &EmployeesPage::refresh);
    if (teams)
        connect(teams, &TeamController::changed, this, &EmployeesPage::refresh);
    refresh();
}

EmployeesPage::~EmployeesPage() = default;

// Goes through the tab bar, whose signal moves the stack, the filter bar and the load state
// together. Setting the stack directly would leave them apart.
void EmployeesPage::showTab(Tab tab)
{
    m_tabBar->setCurrentIndex(int(tab));
}

EmployeesPage::Tab EmployeesPage::currentTab() const
{
    return Tab(m_tabBar->currentIndex());
}

// Summary and filters are updated in each tab, so they are current when the staff tab returns.
// Outside it the frame is told "not loading, no error", so a failed staff load does not cover the
// teams or skills. Once the controller is gone, the last drawn state stays.
void EmployeesPage::refresh()
{
    if (!m_employees)
        return;
    m_summary->setSummary(m_employees->summary());
    m_filterBar->refresh();
    // The staff list's load state stands in the staff tab only; the other tabs show their own.
    if (currentTab() == StaffTab)
        showListState(
            m_employees->isLoading(), m_employees->errorMessage(), [this] { m_table->refresh(); });
    else
        showListState(false, std::nullopt, [this] { m_table->refresh(); });
}

void EmployeesPage::openDetails(const QString &employeeId)
{
    PageNavigator *navigator = PageNavigator::of(this);
    if (!navigator || !m_employees)
        return;
    navigator->push(new EmployeeDetailPage(m_employees, m_teams, employeeId));
}

// Starts the write and returns at once. runAndReport() catches what the action throws, as nobody
// waits for the detached task.
void EmployeesPage::runRowAction(const QString &prefix, std::function<QCoro::Task<void>()> action)
{
    if (m_employees)
        runDetached(runAndReport(prefix, std::move(action)));
}

// Prefix and action are taken by value: the coroutine frame must own them, because the caller's
// objects may be gone after the first suspension.
QCoro::Task<void> EmployeesPage::runAndReport(
    QString prefix, std::function<QCoro::Task<void>()> action)
{
    const Lifetime alive(this);
    try {
        QCoro::Task<void> running = action();
        co_await std::move(running);
    } catch (...) {
        // Built inside the handler, where current_exception() still refers to the failure. The
        // text reads like "Personel geri yüklenemedi: " plus the reason.
        const QString text = writeFailureText(prefix + u": "_s, std::current_exception());
        // `alive` has to be tested first, since isVisible() already touches the page. If the page
        // is hidden, the message is dropped.
        if (alive && isVisible())
            MessageBar::show(this, text);
    }
}

// Takes a copy of the record, because the row's reference need not last while the question is
// open.
QCoro::Task<void> EmployeesPage::confirmAndArchive(Employee employee)
{
    const Lifetime alive(this);
    auto *dialog = new OutsideClickDialog(this, u"Personeli arşivle?"_s);
    dialog->setObjectName(u"archiveConfirmDialog"_s);
    auto *text = new QLabel(u"Aktif ekip üyelikleri sona erdirilir, ekip liderliği kaldırılır ve "
                            u"üyelik geçmişi korunur."_s);
    text->setObjectName(u"archiveConfirmText"_s);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    dialog->contentLayout()->addWidget(text);
    dialog->addRejectButton(u"Vazgeç"_s)->setObjectName(u"archiveCancelButton"_s);
    dialog->addAcceptButton(u"Arşivle"_s)->setObjectName(u"archiveConfirmButton"_s);
    // The page may close while the question is open, and take the dialog with it.
    const QPointer<OutsideClickDialog> guard(dialog);
    QCoro::Task<int> answer = awaitDialog(dialog);
    const int result = co_await std::move(answer);
    // The guard is null if the page already took the dialog with it, and deleting null does
    // nothing. Deleting before the tests removes the dialog after a refusal too.
    delete guard.data();
    // `alive` comes before m_employees because that member belongs to the page. A refusal, a
    // closed page or a lost controller ends here without a write.
    if (result != QDialog::Accepted || !alive || !m_employees)
        co_return;
    const QPointer<EmployeeController> controller = m_employees;
    const QString id = employee.id();
    std::function<QCoro::Task<void>()> archive
        = [controller, id] { return liveController(controller)->archive(id); };
    QCoro::Task<void> running = runAndReport(u"Personel arşivlenemedi"_s, std::move(archive));
    co_await std::move(running);
}

} // namespace tavrino
