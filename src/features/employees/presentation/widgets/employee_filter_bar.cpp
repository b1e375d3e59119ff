/*
 * Edits the filters that the controller holds, with a search field and five drop-downs. A choice
 * goes straight to the controller, and refresh() copies the drop-down filters back from it, while
 * the search text is read once, at construction. The drop-downs listen to `activated`, which Qt
 * sends for a user's choice and not for a selection made by code, so refresh() does not trigger
 * the setters. On a narrow bar resizeEvent() and arrange() put the drop-downs behind a toggle.
 */
#include "features/employees/presentation/widgets/employee_filter_bar.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/widgets/combo_entries.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/form_field.h"
#include "features/employees/application/employee_controller.h"
#include "features/teams/application/team_controller.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QResizeEvent>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// Compared with the width of the bar itself, not of the window.
constexpr int kUnfoldedFrom = 600;
constexpr int kMinDropWidth = 130;
constexpr int kMaxDropWidth = 230;

// "" stands for the empty first entry: no record id is empty.
QString chosenId(const QComboBox *combo)
{
    return combo->currentData().toString();
}

// Translates the empty first entry into "no filter" for the controller; another id is passed on
// unchanged.
std::optional<QString> optionalId(const QString &id)
{
    return id.isEmpty() ? std::nullopt : std::optional(id);
}

} // namespace

EmployeeFilterBar::EmployeeFilterBar(
    EmployeeController *employees, TeamController *teams, QWidget *parent)
    : QWidget(parent)
    , m_employees(employees)
    , m_teams(teams)
{
    setObjectName(u"employeeFilterBar"_s);
    m_search = new QLineEdit(this);
    m_search->setObjectName(u"employeeSearchField"_s);
    m_search->setAccessibleName(u"Personel ara"_s);
    m_search->setPlaceholderText(u"Ara: personel, görev, ekip veya uzmanlık"_s);
    m_search->setClearButtonEnabled(true);
    m_search->addAction(
        materialIcon(u"search", QColor::fromRgba(palette::grey), 18), QLineEdit::LeadingPosition);
    // Set before the signal is connected, so restoring the text does not call the controller.
    m_search->setText(employees->searchQuery());
    // textChanged is also sent for text set by code. The comparison drops a text that the
    // controller already has.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_employees && text != m_employees->searchQuery())
            m_employees->setSearchQuery(text);
    });

    m_drops = new QWidget(this);
    m_drops->setObjectName(u"employeeFilterDrops"_s);
    auto *flow = new FlowLayout(m_drops, 12, 10);
    flow->setContentsMargins(0, 0, 0, 0);
    // Returns the bare combo box for filling and connecting, while the labelled field around it
    // goes into the flow layout.
    const auto drop = [&](const QString &objectName, const QString &label) {
        auto *combo = new QComboBox;
        combo->setObjectName(objectName);
        auto *field = new FormField(combo, label, m_drops);
        field->setMinimumWidth(kMinDropWidth);
        field->setMaximumWidth(kMaxDropWidth);
        flow->addWidget(field);
        return combo;
    };

    m_role = drop(u"employeeRoleFilter"_s, u"Rol"_s);
    // -1 stands for "no filter". The handler reads a value below 0 that way, so the numbers of the
    // roles must not be negative; the availability list follows the same rule.
    m_role->addItem(u"Tüm roller"_s, -1);
    for (const EmployeeRole role : allEmployeeRoles())
        m_role->addItem(employeeRoleLabel(role), int(role));
    connect(m_role, &QComboBox::activated, this, [this] {
        const int value = m_role->currentData().toInt();
        if (m_employees)
            m_employees->setRoleFilter(
                value < 0 ? std::nullopt : std::optional(EmployeeRole(value)));
    });

    // Created empty: teams and skills can change while the page is open, so refresh() fills these
    // two lists, unlike the fixed ones.
    m_team = drop(u"employeeTeamFilter"_s, u"Ekip"_s);
    connect(m_team, &QComboBox::activated, this, [this] {
        if (m_employees)
            m_employees->setTeamFilter(optionalId(chosenId(m_team)));
    });

    m_skill = drop(u"employeeSkillFilter"_s, u"Uzmanlık"_s);
    connect(m_skill, &QComboBox::activated, this, [this] {
        if (m_employees)
            m_employees->setSkillFilter(optionalId(chosenId(m_skill)));
    });

    m_availability = drop(u"employeeAvailabilityFilter"_s, u"Müsaitlik"_s);
    m_availability->addItem(u"Tüm durumlar"_s, -1);
    for (const EmployeeAvailability availability : allEmployeeAvailabilities())
        m_availability->addItem(employeeAvailabilityLabel(availability), int(availability));
    connect(m_availability, &QComboBox::activated, this, [this] {
        const int value = m_availability->currentData().toInt();
        if (m_employees)
            m_employees->setAvailabilityFilter(
                value < 0 ? std::nullopt : std::optional(EmployeeAvailability(value)));
    });

    // "Aktif ve pasif" is a filter value of its own, so this handler passes the number on without
    // a case for "no filter".
    m_status = drop(u"employeeStatusFilter"_s, u"Personel durumu"_s);
    m_status->addItem(u"Aktif ve pasif"_s, int(EmployeeStatusFilter::all));
    m_status->addItem(u"Aktif"_s, int(EmployeeStatusFilter::active));
    m_status->addItem(u"Pasif"_s, int(EmployeeStatusFilter::inactive));
    m_status->addItem(u"Arşiv"_s, int(EmployeeStatusFilter::archived));
    connect(m_status, &QComboBox::activated, this, [this] {
        if (m_employees)
            m_employees->setStatusFilter(EmployeeStatusFilter(m_status->currentData().toInt()));
    });

    m_toggle = new QToolButton(this);
    m_toggle->setObjectName(u"employeeFiltersToggle"_s);
    m_toggle->setText(u"Filtreler"_s);
    m_toggle->setCheckable(true);
    m_toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toggle->setArrowType(Qt::RightArrow);
    // Opening or closing does not change whether the bar is narrow, so arrange() gets the present
    // m_folded again and merely rereads the toggle.
    connect(m_toggle, &QToolButton::toggled, this, [this](bool open) {
        m_toggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        arrange(m_folded);
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(10);
    layout->addWidget(m_search);
    layout->addWidget(m_toggle, 0, Qt::AlignLeft);
    layout->addWidget(m_drops);
    // Starts in the wide form; the first resize event below the limit folds it.
    arrange(false);
    refresh();
}

void EmployeeFilterBar::refresh()
{
    if (!m_employees)
        return;
    const auto role = m_employees->roleFilter();
    selectComboValue(m_role, role ? int(*role) : -1);

    ComboEntries teams = { { u"Tüm ekipler"_s, QString() } };
    if (m_teams) {
        for (const Team &team : m_teams->teams()) {
            if (!team.isArchived())
                teams.append({ team.name(), team.id() });
        }
    }
    // A filter on a team that is no longer offered still shows what it filters by.
    const QString teamId = m_employees->teamFilter().value_or(QString());
    if (!teamId.isEmpty() && std::none_of(teams.cbegin(), teams.cend(), [&](const auto &entry) {
            return entry.second == teamId;
        }))
        teams.append({ u"Ekip"_s, teamId });
    // The entries go in before the selection, which can only find an id that is already in the
    // list.
    setComboEntries(m_team, teams);
    selectComboValue(m_team, teamId);

    ComboEntries skills = { { u"Tüm uzmanlıklar"_s, QString() } };
    for (const EmployeeSkill &skill : m_employees->activeSkills())
        skills.append({ skill.name(), skill.id() });
    // The same rule as for teams: if the filter holds an id that activeSkills() does not return,
    // an entry "Uzmanlık" with that id is added. Without it the box could not show that the list
    // is filtered by a skill.
    const QString skillId = m_employees->skillFilter().value_or(QString());
    if (!skillId.isEmpty() && std::none_of(skills.cbegin(), skills.cend(), [&](const auto &entry) {
            return entry.second == skillId;
        }))
        skills.append({ u"Uzmanlık"_s, skillId });
    setComboEntries(m_skill, skills);
    selectComboValue(m_skill, skillId);

    const auto availability = m_employees->availabilityFilter();
    selectComboValue(m_availability, availability ? int(*availability) : -1);
    selectComboValue(m_status, int(m_employees->statusFilter()));
}

// Wide: toggle hidden, drop-downs shown whatever the toggle says. Narrow: toggle shown, drop-downs
// visible while it is checked. Its checked state survives a wide phase, so filters opened before
// are open again when the bar becomes narrow.
void EmployeeFilterBar::arrange(bool folded)
{
    m_folded = folded;
    m_toggle->setVisible(folded);
    m_drops->setVisible(!folded || m_toggle->isChecked());
}

// A width of 599 folds and 600 unfolds. arrange() runs when the limit is crossed, not on each step
// of a resize.
void EmployeeFilterBar::resizeEvent(QResizeEvent *event)
{
    const bool folded = event->size().width() < kUnfoldedFrom;
    if (folded != m_folded)
        arrange(folded);
    QWidget::resizeEvent(event);
}

} // namespace tavrino
