/*
 * Builds sample teams and staff on top of recording fakes and gives screen tests small helpers for
 * menus and messages. TeamScreens fills two fake repositories, hands them to the real controllers,
 * loads both and empties the call log they share, so what a test reads from the log afterwards
 * comes from its own actions. setUpScreens sets the application-wide look and message timing and
 * needs an existing application object. The menu helpers open a row's menu, read or trigger its
 * entries and hide it again.
 */
#pragma once

#include "core/navigation/page_navigator.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/widgets/message_bar.h"
#include "core/widgets/row_menu_button.h"
#include "features/employees/application/employee_controller.h"
#include "features/employees/staff_fakes.h"
#include "features/teams/application/team_controller.h"
#include "support/coro_test.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <memory>

namespace testing {

using namespace Qt::StringLiterals;

// Day of April 2025 at 09:00 UTC, so 2 gives 2025-04-02 09:00. A number outside 1 to 30 gives an
// invalid date.
inline QDateTime day(int dayOfMonth)
{
    return QDateTime(QDate(2025, 4, dayOfMonth), QTime(9, 0), Qt::UTC);
}

// active and archived are independent: t4 below is archived while its active flag stays true.
inline tavrino::Team teamWith(const QString &id, const QString &code, const QString &name,
    const QString &department, std::optional<QString> leader = std::nullopt, bool active = true,
    bool archived = false)
{
    return tavrino::Team(id, code, name, u"Açıklama "_s + name, department, std::move(leader),
        active, stamp(), archived ? std::optional<QDateTime>(stamp(3)) : std::nullopt);
}

// The current flag is derived from endedDay, so the two cannot disagree. The call for m3, with
// days 3 and 9, gives a membership from 3 to 9 April that is not current; without the last
// argument it is open and current.
inline tavrino::TeamMembership joined(const QString &id, const QString &employeeId, int joinedDay,
    std::optional<int> endedDay = std::nullopt)
{
    return tavrino::TeamMembership(id, employeeId, day(joinedDay),
        endedDay ? std::optional<QDateTime>(day(*endedDay)) : std::nullopt, !endedDay);
}

// Both controllers over recording fakes: a few teams with members and leaders, the staff with
// Turkish names. Loaded once built; the call log starts empty after that.
struct TeamScreens {
    // Declared before the repositories because their initialisers take it. Sharing one log keeps
    // staff and team calls in a single order.
    std::shared_ptr<StaffCallLog> log = std::make_shared<StaffCallLog>();
    std::shared_ptr<FakeTeamRepository> teamRepository = std::make_shared<FakeTeamRepository>(log);
    std::shared_ptr<FakeEmployeeRepository> staffRepository
        = std::make_shared<FakeEmployeeRepository>(log);
    std::unique_ptr<tavrino::TeamController> teams;
    std::unique_ptr<tavrino::EmployeeController> employees;

    TeamScreens()
    {
        using tavrino::EmployeeAvailability;
        using tavrino::EmployeeRole;
        staffRepository->skills = { makeSkill(u"s1"_s, u"Kamera"_s), makeSkill(u"s2"_s, u"Ağ"_s) };
        staffRepository->employees = {
            makeEmployee({ .id = u"e1"_s,
                .first = u"Ayşe"_s,
                .last = u"Yılmaz"_s,
                .role = EmployeeRole::teamLeader,
                .skillIds = { u"s1"_s, u"s2"_s } }),
            makeEmployee({ .id = u"e2"_s,
                .first = u"Işık"_s,
                .last = u"Demir"_s,
                .availability = EmployeeAvailability::busy }),
            makeEmployee({ .id = u"e3"_s, .first = u"Can"_s, .last = u"Öz"_s, .active = false }),
            makeEmployee({ .id = u"e4"_s, .first = u"Deniz"_s, .last = u"Kaya"_s }),
            makeEmployee(
                { .id = u"e5"_s, .first = u"Ece"_s, .last = u"Arşivli"_s, .archived = true }),
            makeEmployee({ .id = u"e6"_s, .first = u"Fırat"_s, .last = u"Şahin"_s }),
        };
        teamRepository->teams = {
            teamWith(u"t1"_s, u"EKP-001"_s, u"Kamera Ekibi"_s, u"Güvenlik"_s, u"e1"_s),
            teamWith(u"t2"_s, u"EKP-002"_s, u"Işık Montaj"_s, u"Aydınlatma"_s),
            teamWith(u"t3"_s, u"EKP-003"_s, u"Ağ Destek"_s, u"Bilgi İşlem"_s, {}, false),
            teamWith(u"t4"_s, u"EKP-004"_s, u"Eski Kamera"_s, u"Güvenlik"_s, {}, true, true),
        };
        // t1 has three current members, e1, e2 and e3, although e3 is inactive; e4 has left it and
        // is current in t2. t3 and t4 have no entry here, and e6 is in no team.
        teamRepository->memberships = {
            { u"t1"_s,
                { joined(u"m1"_s, u"e1"_s, 2), joined(u"m2"_s, u"e2"_s, 5),
                    joined(u"m3"_s, u"e4"_s, 3, 9), joined(u"m4"_s, u"e3"_s, 4) } },
            { u"t2"_s, { joined(u"m5"_s, u"e4"_s, 6) } },
        };
        teams = std::make_unique<tavrino::TeamController>(teamRepository, staffRepository);
        employees = std::make_unique<tavrino::EmployeeController>(staffRepository, teams.get());
        load();
    }
    ~TeamScreens()
    {
        // employees was given a raw pointer to teams, so it has to go first.
        employees.reset();
        teams.reset();
    }

    void load()
    {
        runTask(teams->load());
        runTask(employees->load());
        log->calls.clear();
    }
    // The calls that change something, in order.
    QStringList writes() const
    {
        // Reads are recognised by a substring of the entry, so a read added to the fakes under
        // another name counts as a write until it is listed here.
        QStringList found;
        for (const QString &call : log->calls) {
            if (!call.contains(u"getAll"_s) && !call.contains(u"getMemberships"_s)
                && !call.contains(u"getSkills"_s))
                found.append(call);
        }
        return found;
    }
};

inline void setUpScreens()
{
    tavrino::AppTheme::light().apply(*qApp);
    (void)tavrino::registerMaterialIconFont();
    tavrino::MessageBar::setDisplayDuration(std::chrono::milliseconds(300));
}

inline QStringList menuTexts(tavrino::RowMenuButton *button)
{
    button->openMenu();
    QStringList texts;
    for (QAction *action : button->actionsMenu()->actions())
        texts << action->text();
    button->actionsMenu()->hide();
    return texts;
}

// Chooses the entry as a click would; false when there is none or it is disabled.
inline bool chooseEntry(tavrino::RowMenuButton *button, const QString &entry)
{
    button->openMenu();
    for (QAction *action : button->actionsMenu()->actions()) {
        if (action->text() == entry && action->isEnabled()) {
            action->trigger();
            button->actionsMenu()->hide();
            return true;
        }
    }
    button->actionsMenu()->hide();
    return false;
}

inline QString shownMessage()
{
    tavrino::MessageBar *bar = tavrino::MessageBar::current();
    // An empty string means that there is no bar, or that its text is empty.
    return bar ? bar->text() : QString();
}

} // namespace testing
