/*
 * Shows the teams as a filtered list and runs the actions offered on them. Controller signals and
 * the two filter controls lead to refresh(), which picks between spinner, error and table and
 * hands the table what visibleTeams() lets through. Row actions arrive through callbacks given to
 * the table: details and editing open their own views, while activating, restoring and archiving
 * go through runAndReport(), which waits for the write and shows its failure. m_running lets one
 * such write run at a time, and the callers of runAndReport() must check it first.
 */
#include "features/teams/presentation/pages/teams_page.h"

#include "core/navigation/page_navigator.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/utils/detached.h"
#include "core/utils/failures.h"
#include "core/utils/write_outcome.h"
#include "core/widgets/dialog_result.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/list_state_stack.h"
#include "core/widgets/message_bar.h"
#include "core/widgets/outside_click_dialog.h"
#include "features/employees/application/employee_controller.h"
#include "features/teams/application/team_controller.h"
#include "features/teams/presentation/pages/team_detail_page.h"
#include "features/teams/presentation/widgets/team_form_dialog.h"
#include "features/teams/presentation/widgets/team_table.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr int kSearchWidth = 340;

// Callers run this as part of an action, inside the try of runAndReport(), so a controller that
// has gone ends as a message. The raw pointer is meant for immediate use and not for keeping
// across a wait.
TeamController *liveTeams(const QPointer<TeamController> &teams)
{
    if (!teams)
        throw StateFailure(u"Ekip listesi kapandı."_s);
    return teams.data();
}

// The variant and the tick do not follow the checked state by themselves, so this runs once at
// construction and again after each toggle.
void showChipState(QPushButton *chip)
{
    const bool on = chip->isChecked();
    setButtonVariant(chip, on ? ButtonVariant::Tonal : ButtonVariant::Outlined);
    chip->setIcon(on ? materialIcon(u"check", QColor::fromRgba(palette::teal), 16) : QIcon());
}

} // namespace

QList<Team> TeamsPage::visibleTeams(
    const QList<Team> &teams, const QString &search, bool showArchived)
{
    const QString needle = search.trimmed().toLower();
    QList<Team> visible;
    for (const Team &team : teams) {
        // The archive rule comes before the search, so a matching archived team stays hidden while
        // the chip is off.
        if (team.isArchived() && !showArchived)
            continue;
        if (!needle.isEmpty()) {
            // The three fields are joined by spaces into one text, so a search may run across
            // them: "ek-02 sa" finds a team with code "EK-02" and name "Saha". A search of blanks
            // only trims to nothing and filters nothing out.
            const QString haystack
                = (team.teamCode() + u' ' + team.name() + u' ' + team.department()).toLower();
            if (!haystack.contains(needle))
                continue;
        }
        visible.append(team);
    }
    return visible;
}

TeamsPage::TeamsPage(TeamController *teams, EmployeeController *employees,
    const PageContext &context, QWidget *parent)
    : QWidget(parent)
    , m_teams(teams)
    , m_employees(employees)
    , m_context(context)
{
    setObjectName(u"teamsPage"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *filters = new QWidget(this);
    filters->setObjectName(u"teamFilterRow"_s);
    auto *flow = new FlowLayout(filters, 12, 8);
    flow->setContentsMargins(16, 12, 16, 12);
    m_search = new QLineEdit(filters);
    m_search->setObjectName(u"teamSearchField"_s);
    m_search->setAccessibleName(u"Ekip adı veya kodu"_s);
    m_search->setPlaceholderText(u"Ekip adı veya kodu"_s);
    m_search->setFixedWidth(kSearchWidth);
    m_search->setClearButtonEnabled(true);
    m_search->addAction(
        materialIcon(u"search", QColor::fromRgba(palette::grey), 18), QLineEdit::LeadingPosition);
    flow->addWidget(m_search);
    m_showArchived = new QPushButton(u"Arşivlenenleri göster"_s, filters);
    m_showArchived->setObjectName(u"teamShowArchivedChip"_s);
    m_showArchived->setAccessibleName(u"Arşivlenenleri göster"_s);
    m_showArchived->setCheckable(true);
    m_showArchived->setAutoDefault(false);
    showChipState(m_showArchived);
    flow->addWidget(m_showArchived);
    layout->addWidget(filters);
    layout->addWidget(makeDivider(this));

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(u"teamsScroll"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list is as high as what it shows; the room below it stays empty.
    auto *scrolled = new QWidget(scroll);
    auto *scrolledLayout = new QVBoxLayout(scrolled);
    scrolledLayout->setContentsMargins(0, 0, 0, 0);
    m_state = new ListStateStack(
        { u"teamListSpinner"_s, u"teamLoadError"_s, u"teamLoadErrorText"_s, u"teamRetryButton"_s },
        ListErrorIcon {}, scrolled);
    scrolledLayout->addWidget(m_state);
    scrolledLayout->addStretch(1);
    scroll->setWidget(scrolled);
    layout->addWidget(scroll, 1);

    // A menu entry runs after its menu has closed, when the page may already be gone.
    const QPointer<TeamsPage> self(this);
    TeamRowActions actions;
    actions.details = [self](const Team &team) {
        if (self)
            self->openDetails(team.id());
    };
    actions.edit = [self](const Team &team) {
        if (self)
            self->openEditForm(team);
    };
    actions.toggleActive = [self](const Team &team) {
        if (!self)
            return;
        const QString id = team.id();
        // The target state is fixed at the click, from the team the row was showing: an active
        // team asks for false, an inactive one for true.
        const bool active = !team.isActive();
        // Captures a guarded pointer to the controller rather than the page, so the action can be
        // run and fail cleanly whatever has happened to either.
        self->runAction([teams = self->m_teams, id, active] {
            return liveTeams(teams)->setActive(id, active);
        });
    };
    actions.archive = [self](const Team &team) {
        if (self)
            runDetached(self->confirmAndArchive(team));
    };
    actions.restore = [self](const Team &team) {
        if (!self)
            return;
        const QString id = team.id();
        self->runAction([teams = self->m_teams, id] { return liveTeams(teams)->restore(id); });
    };
    // Asked at the moment of use, so the answer follows m_running without the table being told; a
    // page that has gone counts as not busy.
    actions.busy = [self] { return self && self->m_running; };
    m_table = new TeamTable(teams, std::move(actions), m_state);
    m_state->setContent(m_table);

    connect(m_search, &QLineEdit::textChanged, this, &TeamsPage::refresh);
    connect(m_showArchived, &QPushButton::toggled, this, [this] {
        showChipState(m_showArchived);
        refresh();
    });
    // The outcome of the load is not read here: refresh() takes it from the controller's loading
    // flag and error text.
    connect(m_state, &ListStateStack::retryClicked, this, [this] {
        if (m_teams)
            runDetached(m_teams->load());
    });
    if (teams)
        connect(teams, &TeamController::changed, this, &TeamsPage::refresh);
    // The staff's records name the members; a search or page change on the staff tab does not.
    if (employees)
        connect(employees, &EmployeeController::listChanged, this, &TeamsPage::refresh);
    refresh();
}

TeamsPage::~TeamsPage() = default;

// Loading wins over an error, and an error over the list. In the first two cases the table is left
// untouched and keeps its earlier rows out of sight. With the controller gone, the last view
// stays.
void TeamsPage::refresh()
{
    if (!m_teams)
        return;
    if (m_teams->isLoading()) {
        m_state->showLoading();
        return;
    }
    if (const std::optional<QString> &error = m_teams->errorMessage()) {
        m_state->showError(*error);
        return;
    }
    // The rows are set before the table is brought to the front, so outdated ones do not show in
    // between.
    m_table->showTeams(
        visibleTeams(m_teams->teams(), m_search->text(), m_showArchived->isChecked()));
    m_state->showContent();
}

// Both conditions are tested before the page is built, since without a navigator there would be
// nobody to hand it to.
void TeamsPage::openDetails(const QString &teamId)
{
    PageNavigator *navigator = PageNavigator::of(this);
    if (!navigator || !m_teams)
        return;
    navigator->push(new TeamDetailPage(teamId, m_teams, m_employees, m_context));
}

void TeamsPage::openEditForm(const Team &team)
{
    if (!m_teams)
        return;
    auto *dialog = new TeamFormDialog(m_teams, TeamFormDialog::updating(m_teams), team, this);
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog->open();
}

// An action asked for while another is running is dropped, not queued.
void TeamsPage::runAction(std::function<QCoro::Task<void>()> action)
{
    if (m_running || !m_teams)
        return;
    runDetached(runAndReport(std::move(action)));
}

// The action is held by value in the coroutine's frame, so what its closure captured, such as the
// id, stays valid until the write has ended. The flag is raised before the first wait, which
// closes the gap for a second click.
QCoro::Task<void> TeamsPage::runAndReport(std::function<QCoro::Task<void>()> action)
{
    const Lifetime alive(this);
    m_running = true;
    QString failure;
    try {
        // The call itself belongs inside the try: liveTeams() can throw before there is any task
        // to wait for.
        QCoro::Task<void> running = action();
        co_await std::move(running);
    } catch (...) {
        failure = writeFailureText(u"Ekip işlemi tamamlanamadı: "_s, std::current_exception());
    }
    // The write goes on when the page closes, but then there is no flag to reset and nowhere to
    // show a message.
    if (!alive)
        co_return;
    m_running = false;
    if (!failure.isEmpty())
        MessageBar::show(this, failure);
}

// Takes the team by value because the question may stay open long after the row that asked has
// been redrawn. m_running is not set while the question is open, so other actions remain possible.
QCoro::Task<void> TeamsPage::confirmAndArchive(Team team)
{
    if (m_running)
        co_return;
    const Lifetime alive(this);
    auto *dialog = new OutsideClickDialog(this, u"Ekibi arşivle?"_s);
    dialog->setObjectName(u"teamArchiveConfirmDialog"_s);
    auto *text = new QLabel(u"Aktif üyelikler sonlandırılır; üyelik geçmişi korunur."_s);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    dialog->contentLayout()->addWidget(text);
    dialog->addRejectButton(u"Vazgeç"_s)->setObjectName(u"teamArchiveCancelButton"_s);
    dialog->addAcceptButton(u"Arşivle"_s, ButtonVariant::Danger)
        ->setObjectName(u"teamArchiveConfirmButton"_s);
    // The page may close while the question is open, and take the dialog with it.
    const QPointer<OutsideClickDialog> guard(dialog);
    QCoro::Task<int> answer = awaitDialog(dialog);
    const int result = co_await std::move(answer);
    // The dialog is deleted here whatever the answer was. If the page took it along, the guard is
    // null and the delete does nothing.
    delete guard.data();
    // What was checked before the question may have changed during it: page or controller may be
    // gone, or another action may have started.
    if (result != QDialog::Accepted || !alive || !m_teams || m_running)
        co_return;
    const QPointer<TeamController> teams = m_teams;
    const QString id = team.id();
    std::function<QCoro::Task<void>()> archive
        = [teams, id] { return liveTeams(teams)->archive(id); };
    QCoro::Task<void> running = runAndReport(std::move(archive));
    co_await std::move(running);
}

} // namespace tavrino
