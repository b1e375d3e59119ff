/*
 * Draws a team's page from the controllers' current data and starts the changes a user can make
 * from it. The constructor ties both controllers' change signals to refresh(), which discards the
 * body and has showTeam() build a new one, with membershipEntry() supplying the rows. Adding a
 * member and editing are handed to dialogs, while ending a membership runs here as a coroutine.
 * m_ending spans that coroutine and lives on the page, because the buttons it governs may be
 * replaced before the write is over.
 */
#include "features/teams/presentation/pages/team_detail_page.h"

#include "core/navigation/page_navigator.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/utils/detached.h"
#include "core/utils/failures.h"
#include "core/utils/iso_date_time.h"
#include "core/utils/write_outcome.h"
#include "core/widgets/message_bar.h"
#include "core/widgets/scroll_page.h"
#include "core/widgets/state_badge.h"
#include "core/widgets/text_label.h"
#include "features/employees/application/employee_controller.h"
#include "features/employees/domain/models/employee_availability.h"
#include "features/employees/domain/models/employee_role.h"
#include "features/teams/application/team_controller.h"
#include "features/teams/presentation/widgets/team_form_dialog.h"
#include "features/teams/presentation/widgets/team_member_dialog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr int kMaxContentWidth = 1200;
constexpr int kAvatarSize = 40;

// The fixed pattern makes the text independent of the system's date format: 5 March 2024 reads
// "2024-03-05".
QString dayText(const QDateTime &value)
{
    return localCalendarDay(value).toString(u"yyyy-MM-dd"_s);
}

// Plain text format is set before the text, so a name or description holding something like "<b>"
// is shown as typed and not read as markup.
QLabel *plainLabel(const QString &objectName, const QString &text, TextStyle style, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    AppTheme::light().applyTextStyle(label, style);
    setScreenText(label, text);
    return label;
}

QPushButton *iconButton(const QString &objectName, const QString &text, const QString &icon,
    ButtonVariant variant, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setAccessibleName(text);
    button->setAutoDefault(false);
    // The icon is drawn in one colour, so it has to match the variant: white on the filled button,
    // teal on the text and outlined ones.
    const QRgb colour = variant == ButtonVariant::Filled ? palette::white : palette::teal;
    button->setIcon(materialIcon(icon, QColor::fromRgba(colour), 18));
    setButtonVariant(button, variant);
    return button;
}

QFrame *card(QWidget *parent)
{
    auto *frame = new QFrame(parent);
    setCardStyle(frame);
    return frame;
}

// Opens the employee's page when its name is clicked.
class ClickOpens : public QObject {
public:
    // The filter is a child of the widget it watches and is deleted with it, so the caller creates
    // it and keeps no pointer.
    ClickOpens(QWidget *target, std::function<void()> open)
        : QObject(target)
        , m_open(std::move(open))
    {
        target->installEventFilter(this);
        target->setCursor(Qt::PointingHandCursor);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            // Opening may end in the label being deleted, and this filter with it. The local copy
            // keeps the function alive through its own call, and nothing after the call touches a
            // member.
            const std::function<void()> open = m_open;
            open();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_open;
};

} // namespace

TeamDetailPage::TeamDetailPage(QString teamId, TeamController *teams, EmployeeController *employees,
    PageContext context, QWidget *parent)
    : QWidget(parent)
    , m_teamId(std::move(teamId))
    , m_teams(teams)
    , m_employees(employees)
    , m_context(std::move(context))
{
    setObjectName(u"teamDetailPage"_s);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor::fromRgba(palette::background));
    setPalette(background);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // Either controller may be null: its signal is then not connected, and the drawing code below
    // copes without it.
    if (teams)
        connect(teams, &TeamController::changed, this, &TeamDetailPage::refresh);
    if (employees)
        connect(employees, &EmployeeController::changed, this, &TeamDetailPage::refresh);
    refresh();
}

TeamDetailPage::~TeamDetailPage() = default;

// Rebuilds the page from scratch, so no widget has to be kept in step with the data. The scroll
// position is read first, while m_body still points to the old body; on the first call there is
// none and it counts as 0.
void TeamDetailPage::refresh()
{
    const std::optional<Team> team = m_teams ? m_teams->teamById(m_teamId) : std::nullopt;
    QScrollArea *oldScroll = m_body ? m_body->findChild<QScrollArea *>() : nullptr;
    const int scrolled = oldScroll ? oldScroll->verticalScrollBar()->value() : 0;
    if (m_body) {
        // A notice may come while a button of the old body is still handling its click.
        m_body->hide();
        // deleteLater() acts only once control is back in the event loop. Until then both bodies
        // are children of the page, and a findChildren() on the page can return buttons from
        // either. Hiding the old one takes it out of the layout's reckoning, so the new body gets
        // the full room.
        m_body->setObjectName(u"teamDetailOldBody"_s);
        m_body->deleteLater();
    }
    m_body = new QWidget(this);
    auto *bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_body);
    // A closed controller and an unknown id both end here. The page stays open and connected, so a
    // later notice that brings the team back draws it in full.
    if (!team) {
        auto *missing = plainLabel(
            u"teamDetailNotFound"_s, u"Ekip kaydı bulunamadı."_s, TextStyle::BodyMedium, m_body);
        missing->setAlignment(Qt::AlignCenter);
        bodyLayout->addWidget(missing);
        return;
    }
    showTeam(*team);
    if (auto *scroll = m_body->findChild<QScrollArea *>())
        scroll->verticalScrollBar()->setValue(scrolled);
}

// Fills the fresh m_body that refresh() has just set. It uses m_teams without a check, which holds
// because refresh() calls it only with a team that m_teams has just returned.
void TeamDetailPage::showTeam(const Team &team)
{
    const ScrollPage page = makeScrollPage(kMaxContentWidth, m_body);
    m_body->layout()->addWidget(page.scroll);
    auto *column = new QVBoxLayout(page.column);
    column->setContentsMargins(24, 16, 24, 24);
    column->setSpacing(16);

    auto *back = iconButton(u"teamDetailBack"_s, u"Ekip listesine dön"_s, u"arrow_back"_s,
        ButtonVariant::Text, page.column);
    connect(back, &QPushButton::clicked, this, &TeamDetailPage::goBack);
    column->addWidget(back, 0, Qt::AlignLeft);

    QFrame *header = card(page.column);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(20, 16, 20, 16);
    auto *texts = new QVBoxLayout;
    texts->addWidget(plainLabel(u"teamDetailName"_s, team.name(), TextStyle::TitleLarge, header));
    texts->addWidget(plainLabel(u"teamDetailCodeLine"_s,
        team.teamCode() + u" · "_s + team.department(), TextStyle::BodySmall, header));
    texts->addWidget(
        plainLabel(u"teamDetailDescription"_s, team.description(), TextStyle::BodyMedium, header));
    headerLayout->addLayout(texts, 1);
    auto *addButton = iconButton(
        u"teamAddMemberButton"_s, u"Üye ekle"_s, u"person_add"_s, ButtonVariant::Filled, header);
    auto *editButton
        = iconButton(u"teamEditButton"_s, u"Düzenle"_s, u"edit"_s, ButtonVariant::Outlined, header);
    // The team is captured by value: the reference belongs to a local of refresh() and is gone by
    // the time of a click. The copies do not age, because a change notice replaces these buttons
    // along with the rest of the body.
    connect(addButton, &QPushButton::clicked, this, [this, team] { addMember(team); });
    connect(editButton, &QPushButton::clicked, this, [this, team] { edit(team); });
    headerLayout->addWidget(addButton, 0, Qt::AlignTop);
    headerLayout->addWidget(editButton, 0, Qt::AlignTop);
    column->addWidget(header);

    QFrame *members = card(page.column);
    auto *membersLayout = new QVBoxLayout(members);
    membersLayout->setContentsMargins(20, 16, 20, 16);
    membersLayout->setSpacing(10);
    membersLayout->addWidget(
        plainLabel(u"teamLeaderHeading"_s, u"Ekip lideri"_s, TextStyle::TitleMedium, members));
    auto *leaderRow = new QHBoxLayout;
    auto *badgeIcon = new QLabel(members);
    badgeIcon->setPixmap(
        materialIcon(u"badge", QColor::fromRgba(palette::teal), 24).pixmap(24, 24));
    leaderRow->addWidget(badgeIcon, 0, Qt::AlignTop);
    auto *leaderTexts = new QVBoxLayout;
    const std::optional<Employee> leader = m_teams->employeeFor(team.leaderEmployeeId());
    leaderTexts->addWidget(plainLabel(u"teamLeaderTitle"_s,
        leader ? leader->fullName() : u"Lider atanmamış"_s, TextStyle::BodyMedium, members));
    leaderTexts->addWidget(plainLabel(u"teamLeaderSubtitle"_s,
        team.leaderEmployeeId() ? u"Ekip lideri aynı zamanda aktif ekip üyesidir."_s
                                : u"Düzenle ile ekip üyesi bir personeli lider atayabilirsiniz."_s,
        TextStyle::BodySmall, members));
    leaderRow->addLayout(leaderTexts, 1);
    membersLayout->addLayout(leaderRow);
    membersLayout->addWidget(makeDivider(members));
    membersLayout->addWidget(plainLabel(u"teamMembershipsHeading"_s,
        u"Ekip üyeleri ve üyelik geçmişi"_s, TextStyle::TitleMedium, members));

    QList<TeamMembership> memberships = m_teams->membershipsForTeam(team.id());
    // Sorts the local list by joining time, newest first. The stable sort keeps the controller's
    // order for equal times: entries joined on 1 March, 5 March and 1 March come out as 5 March,
    // then the two of 1 March in the order they had.
    std::stable_sort(memberships.begin(), memberships.end(),
        [](const TeamMembership &a, const TeamMembership &b) {
            return a.joinedAt() > b.joinedAt();
        });
    if (memberships.isEmpty()) {
        membersLayout->addWidget(plainLabel(u"teamMembershipsEmpty"_s,
            u"Henüz ekip üyeliği bulunmuyor."_s, TextStyle::BodyMedium, members));
    }
    // Entries stand for memberships, not people, so an employee with an ended and a current
    // membership appears twice. as_const keeps the loop from detaching the list.
    for (const TeamMembership &membership : std::as_const(memberships))
        membersLayout->addWidget(membershipEntry(team, membership));
    column->addWidget(members);
    column->addStretch(1);
}

QWidget *TeamDetailPage::membershipEntry(const Team &team, const TeamMembership &membership)
{
    auto *entry = new QWidget;
    entry->setObjectName(u"teamMembershipEntry"_s);
    auto *row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(12);
    const std::optional<Employee> employee = m_teams->employeeFor(membership.employeeId());

    // "Ayşe" gives "A". The empty name has to be ruled out before at(0), which needs at least one
    // character.
    const QString initial = employee && !employee->firstName().isEmpty()
        ? QString(employee->firstName().at(0))
        : u"?"_s;
    auto *avatar = new QLabel(entry);
    avatar->setObjectName(u"membershipAvatar"_s);
    avatar->setTextFormat(Qt::PlainText);
    setScreenText(avatar, initial);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setFixedSize(kAvatarSize, kAvatarSize);
    // A radius of half the side turns the square into a circle: 40 / 2 = 20 px.
    avatar->setStyleSheet(u"QLabel { background: %1; color: %2; border-radius: %3px; }"_s.arg(
        cssColor(withAlpha(QColor::fromRgba(palette::teal), 0.12)),
        cssColor(QColor::fromRgba(palette::teal)), QString::number(kAvatarSize / 2)));
    row->addWidget(avatar, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = plainLabel(u"membershipTitle"_s,
        employee ? employee->fullName() : u"Personel kaydı bulunamadı"_s, TextStyle::BodyMedium,
        entry);
    if (employee) {
        // The id is copied out because employee is a local of this method, while the click comes
        // later. Capturing the page itself is fine: the filter sits below it in the object tree
        // and cannot outlive it.
        const QString employeeId = employee->id();
        new ClickOpens(title,
            [this, employeeId] { m_context.openDetails(this, RecordKind::employee, employeeId); });
    }
    texts->addWidget(title);
    QString about = u"Personel bilgisi bulunamadı."_s;
    if (employee) {
        // Role and availability come from the team controller's record of the employee, but skill
        // names need the employee controller. Without that one the line ends after the second
        // separator.
        about = employeeRoleLabel(employee->role()) + u" · "_s
            + employeeAvailabilityLabel(employee->availability()) + u" · "_s
            + (m_employees ? m_employees->skillNames(*employee) : QString());
    }
    QString dates = u"Katılım: "_s + dayText(membership.joinedAt());
    // An ended membership shows both days, as in "Katılım: 2024-01-10 · Ayrılış: 2024-02-01"; an
    // open one shows the first only.
    if (membership.endedAt())
        dates += u" · Ayrılış: "_s + dayText(*membership.endedAt());
    texts->addWidget(
        plainLabel(u"membershipSubtitle"_s, about + u'\n' + dates, TextStyle::BodySmall, entry));
    row->addLayout(texts, 1);

    const bool current = membership.isCurrent();
    // An ended membership of today's leader must not carry the leader chip, hence the test for
    // current. A team without a leader matches nobody, since an empty optional is unequal to any
    // id.
    const bool leads = current && team.leaderEmployeeId() == membership.employeeId();
    if (leads) {
        auto *chip = new StateBadge(u"Lider"_s, QColor::fromRgba(palette::teal), entry);
        chip->setObjectName(u"membershipLeaderChip"_s);
        row->addWidget(chip, 0, Qt::AlignVCenter);
    }
    auto *state = new StateBadge(current ? u"Aktif üye"_s : u"Üyelik sona erdi"_s,
        current ? QColor(0x2E, 0x7D, 0x32) : QColor::fromRgba(palette::grey), entry);
    state->setObjectName(u"membershipStateChip"_s);
    row->addWidget(state, 0, Qt::AlignVCenter);
    // The leader's row gets no end button, so the leader has to be changed through the edit form
    // before that membership can be ended from here.
    if (current && !leads) {
        auto *end = new QToolButton(entry);
        end->setObjectName(u"endMembershipButton"_s);
        end->setToolTip(u"Üyeliği sonlandır"_s);
        end->setAccessibleName(u"Üyeliği sonlandır"_s);
        end->setIcon(materialIcon(u"person_remove", QColor::fromRgba(palette::error), 20));
        // A notice may redraw the page in the middle of a write. Without this the new buttons
        // would come up enabled while the first request is still running.
        end->setEnabled(!m_ending);
        const QString membershipId = membership.id();
        connect(end, &QToolButton::clicked, this,
            [this, membershipId] { endMembership(membershipId); });
        row->addWidget(end, 0, Qt::AlignVCenter);
    }
    return entry;
}

void TeamDetailPage::addMember(const Team &team)
{
    if (!m_teams)
        return;
    // A team that is not open gets a message in place of the dialog, so nobody fills in a form for
    // a team that takes no members.
    if (!team.isOpen()) {
        MessageBar::show(this, u"Pasif veya arşivlenmiş ekip üye kabul edemez."_s);
        return;
    }
    // The dialog's parent is the page and not m_body, so a redraw behind it leaves it open. open()
    // returns at once, which is why deletion hangs on finished.
    auto *dialog = new TeamMemberDialog(team.id(), m_teams, m_employees, this);
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog->open();
}

void TeamDetailPage::edit(const Team &team)
{
    if (!m_teams)
        return;
    auto *dialog = new TeamFormDialog(m_teams, TeamFormDialog::updating(m_teams), team, this);
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog->open();
}

// Drops a second request instead of queueing it. The check is enough because a QCoro task starts
// running when it is called, so runEnd() has set m_ending before control returns here.
void TeamDetailPage::endMembership(const QString &membershipId)
{
    if (m_ending || !m_teams)
        return;
    runDetached(runEnd(membershipId));
}

// The id is taken by value so that it lives in the coroutine's frame. A reference would lead back
// to the clicked button's handler, which a redraw during the wait can destroy.
QCoro::Task<void> TeamDetailPage::runEnd(QString membershipId)
{
    const Lifetime alive(this);
    const QPointer<TeamController> teams = m_teams;
    m_ending = true;
    // Every end button waits until this one's reload has ended.
    for (QToolButton *button : findChildren<QToolButton *>(u"endMembershipButton"_s))
        button->setEnabled(false);
    QString failure;
    try {
        // Thrown inside the try, so a closed controller reaches the user by the same path as a
        // refused write.
        if (!teams)
            throw StateFailure(u"Ekip listesi kapandı."_s);
        QCoro::Task<void> call = teams->endMembership(membershipId);
        co_await std::move(call);
    } catch (...) {
        failure = writeFailureText(u"Üyelik sonlandırılamadı: "_s, std::current_exception());
    }
    // The page may have been closed during the wait; from here on no member may be touched unless
    // it is still there.
    if (!alive)
        co_return;
    m_ending = false;
    // The buttons are looked up again because a redraw may have replaced those disabled above.
    for (QToolButton *button : findChildren<QToolButton *>(u"endMembershipButton"_s))
        button->setEnabled(true);
    if (!failure.isEmpty())
        MessageBar::show(this, failure);
}

// Does nothing when the page is shown outside a navigator.
void TeamDetailPage::goBack()
{
    if (PageNavigator *navigator = PageNavigator::of(this))
        navigator->pop();
}

} // namespace tavrino
