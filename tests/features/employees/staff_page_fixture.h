/*
 * Supplies what a widget test of the staff pages needs: sample records, the controllers over them,
 * the app theme and a way to read the message bar. Constructing the struct fills the fakes, and a
 * separate load step has the controllers read them, so a test can alter the fakes in between. Both
 * fakes write to one log, which the load step empties at its end.
 */
#pragma once

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/widgets/message_bar.h"
#include "features/employees/application/employee_controller.h"
#include "features/teams/application/team_controller.h"
#include "staff_fakes.h"
#include "support/coro_test.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include <memory>

namespace testing {

// Both staff controllers over recording fakes, loaded with a small company: four staff (one
// archived, one passive, one without a job title), three skills (one archived) and three teams
// (one passive, one archived) with memberships.
struct StaffScreens {
    // Shared by both fakes, so calls to the two repositories stay in one sequence and their
    // relative order can be checked.
    std::shared_ptr<StaffCallLog> log = std::make_shared<StaffCallLog>();
    std::shared_ptr<FakeEmployeeRepository> employeeRepository
        = std::make_shared<FakeEmployeeRepository>(log);
    std::shared_ptr<FakeTeamRepository> teamRepository = std::make_shared<FakeTeamRepository>(log);
    // Declared before employees, which is given a raw pointer to it: members are destroyed in
    // reverse order, so this one outlives its user.
    std::unique_ptr<tavrino::TeamController> teams;
    std::unique_ptr<tavrino::EmployeeController> employees;

    StaffScreens()
    {
        using tavrino::EmployeeAvailability;
        using tavrino::EmployeeRole;
        // e1 carries s9, which is not in the skill list below, so a page also meets an id it
        // cannot resolve to a name.
        employeeRepository->employees = {
            makeEmployee({ .id = QStringLiteral("e1"),
                .code = QStringLiteral("PER-001"),
                .first = QStringLiteral("Ayşe"),
                .last = QStringLiteral("Yılmaz"),
                .skillIds = { QStringLiteral("s1"), QStringLiteral("s9") },
                .days = { 1, 3, 5 },
                .department = QStringLiteral("Saha") }),
            makeEmployee({ .id = QStringLiteral("e2"),
                .code = QStringLiteral("PER-002"),
                .first = QStringLiteral("Mehmet"),
                .last = QStringLiteral("Kaya"),
                .role = EmployeeRole::dispatcher,
                .availability = EmployeeAvailability::busy,
                .skillIds = { QStringLiteral("s3") },
                .active = false }),
            makeEmployee({ .id = QStringLiteral("e3"),
                .code = QStringLiteral("PER-003"),
                .first = QStringLiteral("Zeynep"),
                .last = QStringLiteral("Demir"),
                .archived = true }),
            makeEmployee({ .id = QStringLiteral("e4"),
                .code = QStringLiteral("PER-004"),
                .first = QStringLiteral("Can"),
                .last = QStringLiteral("Öztürk"),
                .availability = EmployeeAvailability::onLeave }),
        };
        // The optional flags are active, then archived: s3 is still active and yet archived.
        employeeRepository->skills = { makeSkill(QStringLiteral("s1"), QStringLiteral("Kamera")),
            makeSkill(QStringLiteral("s2"), QStringLiteral("Alarm")),
            makeSkill(QStringLiteral("s3"), QStringLiteral("Eski kablo"), true, true) };
        teamRepository->teams = { makeTeam(QStringLiteral("t1"), QStringLiteral("Kuzey Ekibi")),
            makeTeam(QStringLiteral("t2"), QStringLiteral("Gece Ekibi"), std::nullopt, false),
            makeTeam(QStringLiteral("t3"), QStringLiteral("Eski Ekip"), std::nullopt, true, true) };
        // The false marks m2 as no longer current, so t1 lists e4 without e4 being a member now.
        teamRepository->memberships = { { QStringLiteral("t1"),
            { makeMembership(QStringLiteral("m1"), QStringLiteral("e1")),
                makeMembership(QStringLiteral("m2"), QStringLiteral("e4"), false) } } };
        teams = std::make_unique<tavrino::TeamController>(teamRepository, employeeRepository);
        employees = std::make_unique<tavrino::EmployeeController>(employeeRepository, teams.get());
    }

    void load()
    {
        runTask(employees->load());
        runTask(teams->load());
        // Drops the reads made by the two loads, so a test can compare the log with just its own
        // calls.
        log->calls.clear();
    }
};

// Needs a running QApplication. QVERIFY returns only from this function, so after a failure the
// caller carries on unless it checks QTest::currentTestFailed().
inline void setUpScreens()
{
    tavrino::AppTheme::light().apply(*qApp);
    QVERIFY(tavrino::registerMaterialIconFont());
}

// The text of the message bar on screen, or "" when none is shown.
inline QString shownMessage()
{
    // No bar at all and a hidden one both give the empty text.
    tavrino::MessageBar *bar = tavrino::MessageBar::current();
    return bar && bar->isVisible() ? bar->text() : QString();
}

} // namespace testing
