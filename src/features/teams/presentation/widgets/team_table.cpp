/*
 * Shows a list of teams as table rows or as cards, both fed by showTeams(). It keeps the last
 * list, so a switch between the two layouts redraws without asking for data again. Table cells get
 * their text from the model, while chips and menus are widgets placed on the cells; cards are
 * filled directly. Row menus and cards both use fillTeamMenu() and the same set of actions.
 */
#include "features/teams/presentation/widgets/team_table.h"

#include "core/theme/app_theme.h"
#include "core/widgets/row_menu_button.h"
#include "core/widgets/state_badge.h"
#include "core/widgets/table_columns.h"
#include "core/widgets/table_parts.h"
#include "core/widgets/text_label.h"
#include "features/teams/application/team_controller.h"
#include "features/teams/presentation/widgets/team_status.h"
#include "features/teams/presentation/widgets/team_table_model.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr int kRowHeight = 52;
constexpr int kMinNameWidth = 150;

RecordListLook teamListLook()
{
    RecordListLook look;
    look.tableFrom = TeamTable::tableFrom;
    look.viewName = u"teamTableView"_s;
    look.viewAccessibleName = u"Ekip listesi"_s;
    look.cardsName = u"teamCards"_s;
    look.emptyName = u"teamEmptyState"_s;
    look.emptyTitle = u"Ekip bulunamadı."_s;
    look.pagination = false;
    return look;
}

// Plain text format keeps a name that contains markup, such as "<b>A</b>", from being rendered as
// rich text.
QLabel *plainLabel(const QString &objectName, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// One team in the narrow layout; a tap on its texts opens the details. Reused from a pool so
// that an open menu survives a redraw.
class TeamTable::Card : public QFrame {
public:
    Card(TeamTable *table, QWidget *parent)
        : QFrame(parent)
        , m_table(table)
    {
        setObjectName(u"teamCard"_s);
        setCardStyle(this);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(14, 10, 8, 10);
        m_texts = new QWidget(this);
        m_texts->setCursor(Qt::PointingHandCursor);
        // The labels don't handle clicks themselves, so the events reach m_texts, where
        // eventFilter() picks them up. The menu button lies outside m_texts and doesn't open the
        // details.
        m_texts->installEventFilter(this);
        auto *texts = new QVBoxLayout(m_texts);
        texts->setContentsMargins(0, 0, 0, 0);
        m_name = plainLabel(u"teamCardName"_s, m_texts);
        m_name->setWordWrap(true);
        AppTheme::light().applyTextStyle(m_name, TextStyle::TitleMedium);
        m_counts = plainLabel(u"teamCardCounts"_s, m_texts);
        AppTheme::light().applyTextStyle(m_counts, TextStyle::BodySmall);
        m_leader = plainLabel(u"teamCardLeader"_s, m_texts);
        AppTheme::light().applyTextStyle(m_leader, TextStyle::BodySmall);
        texts->addWidget(m_name);
        texts->addWidget(m_counts);
        texts->addWidget(m_leader);
        layout->addWidget(m_texts, 1);
        m_badge = new StateBadge(this);
        m_menu = new RowMenuButton(u"Ekip işlemleri"_s, this);
        // Filled at each opening, so the entries match the team the card holds at that moment and
        // whether a change is running.
        connect(m_menu, &RowMenuButton::aboutToShowMenu, this, [this] {
            if (m_team)
                fillTeamMenu(m_menu, *m_team, m_table->m_actions);
        });
        layout->addWidget(m_badge, 0, Qt::AlignVCenter);
        layout->addWidget(m_menu, 0, Qt::AlignVCenter);
    }

    // Puts a team on this card, replacing the one it held. Without a controller the counts are 0
    // and the leader reads as not assigned.
    void show(const Team &team)
    {
        m_team = team;
        const TeamController *teams = m_table->m_teams;
        setScreenText(m_name, team.name());
        setAccessibleName(team.name());
        const qsizetype members = teams ? teams->membersFor(team.id()).size() : 0;
        const int available = teams ? teams->availableMemberCount(team.id()) : 0;
        // With code "E1", 5 members and 3 of them available this reads "E1 · 5 üye · 3 müsait".
        setScreenText(m_counts,
            team.teamCode() + u" · "_s + QString::number(members) + u" üye · "_s
                + QString::number(available) + u" müsait"_s);
        const std::optional<Employee> leader
            = teams ? teams->employeeFor(team.leaderEmployeeId()) : std::nullopt;
        setScreenText(
            m_leader, u"Ekip lideri: "_s + (leader ? leader->fullName() : u"atanmamış"_s));
        showTeamStatus(m_badge, team);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_texts && event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton && m_team && m_table->m_actions.details) {
                // The callback gets a copy, because it may lead to a redraw that overwrites m_team
                // while the callback still uses its reference.
                const Team team = *m_team;
                m_table->m_actions.details(team);
                // The release is used up here and goes no further.
                return true;
            }
        }
        return QFrame::eventFilter(watched, event);
    }

private:
    TeamTable *m_table;
    std::optional<Team> m_team;
    QWidget *m_texts = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_counts = nullptr;
    QLabel *m_leader = nullptr;
    StateBadge *m_badge = nullptr;
    RowMenuButton *m_menu = nullptr;
};

TeamTable::TeamTable(TeamController *teams, TeamRowActions actions, QWidget *parent)
    : RecordListView(teamListLook(), parent)
    , m_teams(teams)
    , m_actions(std::move(actions))
{
    setObjectName(u"teamTable"_s);
    m_model = new TeamTableModel(teams, this);
    m_view = tableView();
    m_view->setModel(m_model);
    setUpRecordTableView(m_view, kRowHeight);
    QHeaderView *header = m_view->horizontalHeader();
    setUpRecordHeader(header, false);
    connect(m_view, &QTableView::clicked, this, [this](const QModelIndex &index) {
        const Team *team = m_model->rowAt(index.row());
        // Only the name column opens the details. The copy keeps the team valid if the callback
        // replaces the model's rows, which would leave the pointer dangling.
        if (team && index.column() == TeamTableModel::Name && m_actions.details) {
            const Team copy = *team;
            m_actions.details(copy);
        }
    });
}

TeamTable::~TeamTable() = default;

void TeamTable::showTeams(const QList<Team> &teams)
{
    // Kept for cardsModeChanged(), which passes m_shown itself back in; assigning the list to
    // itself then changes nothing.
    m_shown = teams;
    showRows(!teams.isEmpty());
    // The rows must be in the model before the loop, which asks it for the index of each cell.
    m_model->setRows(teams);
    for (int row = 0; row < teams.size(); ++row) {
        if (StateBadge *badge = badgeCell(m_model->index(row, TeamTableModel::Status)))
            showTeamStatus(badge, teams[row]);
        // The menu's filler captures the row number, not the team, and looks the team up when it
        // runs. After a redraw it therefore acts on the team now in that row, and clears the menu
        // if the row no longer exists.
        ensureRowMenu(m_view, m_model->index(row, TeamTableModel::Actions), u"Ekip işlemleri"_s,
            this, [this, row](RowMenuButton *menu) {
                if (const Team *team = m_model->rowAt(row))
                    fillTeamMenu(menu, *team, m_actions);
                else
                    menu->clear();
            });
    }
    // Comes after the loop, so that the chips and menu buttons are in place when the columns are
    // measured.
    fitView();
    showPooledCards(
        m_cardPool, cardsLayout(), teams, [this] { return new Card(this, cardsPane()); });
}

void TeamTable::fitView()
{
    // Codes, counts, the chip and the menu are never cut; the leader is as wide as its cells while
    // there is room; the name takes the rest down to a readable width, then the table scrolls.
    using Fit = ColumnFit;
    // One rule per column in the order of TeamTableModel::Column: code, name, leader, members,
    // available, status, actions. A new column needs a rule at the same position.
    const QList<ColumnRule> rules = { { Fit::Whole }, { Fit::Slack, kMinNameWidth }, { Fit::Text },
        { Fit::Whole }, { Fit::Whole }, { Fit::Whole }, { Fit::Whole } };
    QHeaderView *header = m_view->horizontalHeader();
    const int total = fitColumnsToContent(m_view, rules, -1);
    // The last argument tells whether the columns overflow sideways: a total of 860 in a view 800
    // wide does, a total of 800 does not.
    holdTableHeight(m_view, header->height(), kRowHeight, m_model->rowCount(),
        total > m_view->contentsRect().width());
}

} // namespace tavrino
