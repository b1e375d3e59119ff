// Both staff controllers over the real repositories and the development server.
#include "demo_accounts.h"
#include "features/employees/application/employee_controller.h"
#include "features/employees/data/repositories/api_employee_repository.h"
#include "features/teams/application/team_controller.h"
#include "features/teams/data/repositories/api_team_repository.h"
#include "staff_fakes.h"
#include "support/coro_test.h"
#include "support/server_session.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;

// Runs the staff and team controllers together against a development server, with a new session
// and freshly loaded controllers for every test function. Each test drives a controller's
// coroutine to its end through testing::runTask and then reads controller state, often on the
// other controller, since a change on one side has to show on the other without the test loading
// again. The Q_OBJECT class sits in a .cpp file, which is why the generated .moc file is included
// at the bottom.
class TestStaffOnServer : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::ServerSession> m_fixture;
    std::unique_ptr<TeamController> m_teams;
    std::unique_ptr<EmployeeController> m_staff;

    QStringList shownCodes() const
    {
        QStringList codes;
        for (const Employee &e : m_staff->filteredEmployees())
            codes.append(e.employeeCode());
        return codes;
    }
    // Goes through the employees that the team controller resolves for the team, not through
    // membership rows, so a member who is missing from that controller's staff copy would not
    // appear here.
    QStringList memberIds(const QString &teamId) const
    {
        QStringList ids;
        for (const Employee &e : m_teams->membersFor(teamId))
            ids.append(e.id());
        return ids;
    }

private Q_SLOTS:
    void init()
    {
        auto options = testing::TestServer::defaultOptions();
        // With 4 to a page, the 15 employees need four requests and the 7 skills two, so the
        // counts in loadsAndFilters hold only if the later pages are fetched and joined as well.
        options.pageSize = 4; // every list over several pages
        m_fixture
            = std::make_unique<testing::ServerSession>(devserver::demo::managerEmail, options);
        // One repository object serves both controllers, so both read and write staff through the
        // same session as the same user.
        const auto staff = std::make_shared<ApiEmployeeRepository>(
            devserver::demo::ankaId, m_fixture->request());
        const auto teams
            = std::make_shared<ApiTeamRepository>(devserver::demo::ankaId, m_fixture->request());
        m_teams = std::make_unique<TeamController>(teams, staff);
        // The staff controller gets a plain pointer to the team controller, so m_teams has to
        // exist first and must outlive m_staff.
        m_staff = std::make_unique<EmployeeController>(staff, m_teams.get());
        testing::runTask(m_staff->load());
        testing::runTask(m_teams->load());
    }
    void cleanup()
    {
        // The order is the reverse of init: the staff controller points at the team controller,
        // and the repositories were built on the session's request object. Without these resets
        // the next init would replace m_fixture first, while the old controllers were still alive.
        m_staff.reset();
        m_teams.reset();
        m_fixture.reset();
    }

    void loadsAndFilters()
    {
        // Errors are compared before the counts, so a failed load reports its own message instead
        // of just a wrong size.
        QCOMPARE(m_staff->errorMessage(), std::nullopt);
        QCOMPARE(m_teams->errorMessage(), std::nullopt);
        QCOMPARE(m_staff->employees().size(), 15);
        QCOMPARE(m_staff->skills().size(), 7);
        QCOMPARE(m_staff->activeSkills().size(), 5);
        QCOMPARE(m_teams->teams().size(), 4);
        // The total leaves out the archived record: 15 loaded less PER-0015 gives 14.
        QCOMPARE(m_staff->summary().total, 14);
        QCOMPARE(m_staff->summary().activeTeams, 2);
        // These are the controller's own pages, independent of the server's page size; 14 rows at
        // 4 a page would make four.
        QCOMPARE(m_staff->pageCount(), 2);

        m_staff->setRoleFilter(EmployeeRole::technician);
        QCOMPARE(m_staff->filteredCount(), 5); // the archived technician hidden
        // Filters combine, so each is cleared before the next is set; otherwise the expected
        // counts would describe an intersection.
        m_staff->setRoleFilter(std::nullopt);
        m_staff->setAvailabilityFilter(EmployeeAvailability::onLeave);
        QCOMPARE(shownCodes(), (QStringList { u"PER-0007"_s }));
        m_staff->setAvailabilityFilter(std::nullopt);
        m_staff->setTeamFilter(u"team-anka-kamera"_s);
        QCOMPARE(m_staff->filteredCount(), 3);
        m_staff->setTeamFilter(std::nullopt);
        m_staff->setSkillFilter(u"sk-alarm"_s);
        QCOMPARE(m_staff->filteredCount(), 2);
        m_staff->setSkillFilter(std::nullopt);
        m_staff->setStatusFilter(EmployeeStatusFilter::inactive);
        QCOMPARE(m_staff->filteredCount(), 2);
        m_staff->setStatusFilter(EmployeeStatusFilter::archived);
        QCOMPARE(shownCodes(), (QStringList { u"PER-0015"_s }));
        // Status goes to all instead of back to its starting value, so the searches below also
        // cover inactive and archived staff.
        m_staff->setStatusFilter(EmployeeStatusFilter::all);
        m_staff->setSearchQuery(u"alarm servis"_s); // a team name
        QCOMPARE(m_staff->filteredCount(), 3);
        m_staff->setSearchQuery(u"gecis kontrol"_s); // a skill name, folded
        QCOMPARE(shownCodes(), (QStringList { u"PER-0006"_s }));
        // The record with day 8 opens for editing without it.
        QCOMPARE(
            m_staff->recordForEditing(u"emp-anka-0012"_s)->workingDays(), (QList<int> { 1, 2 }));
    }

    void staffChanges()
    {
        // The blanks around the first name are deliberate: the created record has to come back as
        // plain "Deniz".
        EmployeeFields fields
            = testing::makeEmployee({ .first = u" Deniz "_s, .last = u"Acar"_s }).fields();
        fields.employeeCode.clear();
        fields.createdAt = QDateTime();
        fields.updatedAt = QDateTime();
        const Employee created = testing::runTask(m_staff->create(Employee(fields)));
        QCOMPARE(created.firstName(), u"Deniz"_s);
        QCOMPARE(m_staff->employees().last().id(), created.id());
        QVERIFY(m_teams->employeeFor(created.id())); // the team side read the staff again

        const Employee renamed
            = testing::runTask(m_staff->update(created.copyWith({ .jobTitle = u"Şef"_s })));
        // Both the controller's list and the returned record are checked, as one could be right
        // while the other is stale. The Ş also shows that non-ASCII text survives the round trip.
        QCOMPARE(m_staff->byId(created.id())->jobTitle(), u"Şef"_s);
        QCOMPARE(renamed.jobTitle(), u"Şef"_s);

        // Emre leads the camera team: deactivating him clears the leadership.
        QCOMPARE(m_teams->teamById(u"team-anka-kamera"_s)->leaderEmployeeId(),
            std::optional<QString>(u"emp-anka-0004"_s));
        // The leader was compared just before this call, so the empty leader afterwards can only
        // come from the deactivation. The test never reloads the teams itself.
        testing::runTask(m_staff->setActive(u"emp-anka-0004"_s, false));
        QVERIFY(!m_staff->byId(u"emp-anka-0004"_s)->isActive());
        QCOMPARE(m_teams->teamById(u"team-anka-kamera"_s)->leaderEmployeeId(), std::nullopt);

        // Burak is a camera team member: archiving him ends the membership first.
        QVERIFY(memberIds(u"team-anka-kamera"_s).contains(u"emp-anka-0005"_s));
        testing::runTask(m_staff->archive(u"emp-anka-0005"_s));
        QVERIFY(m_staff->byId(u"emp-anka-0005"_s)->isArchived());
        QVERIFY(!memberIds(u"team-anka-kamera"_s).contains(u"emp-anka-0005"_s));
        testing::runTask(m_staff->restore(u"emp-anka-0005"_s));
        QVERIFY(!m_staff->byId(u"emp-anka-0005"_s)->isArchived());
        QCOMPARE(m_teams->errorMessage(), std::nullopt);
    }

    void skillChanges()
    {
        // An empty id makes saveSkill add a skill; the second call passes the id it got back and
        // so renames that same skill.
        const EmployeeSkill added = testing::runTask(m_staff->saveSkill(
            EmployeeSkill(QString(), u"Fiber Ek"_s, QString(), true, QDateTime(), std::nullopt)));
        QCOMPARE(m_staff->skills().last().id(), added.id());
        testing::runTask(m_staff->saveSkill(EmployeeSkill(
            added.id(), u"Fiber Ekleme"_s, QString(), true, added.createdAt(), std::nullopt)));
        QCOMPARE(m_staff->skillById(added.id())->name(), u"Fiber Ekleme"_s);
        testing::runTask(m_staff->archiveSkill(added.id()));
        QVERIFY(m_staff->skillById(added.id())->isArchived());
        // Back to the 5 active skills of the initial load, although skillById still finds the
        // archived one.
        QCOMPARE(m_staff->activeSkills().size(), 5);
        // Nothing in this test adds this name, so the conflict comes from the server's starting
        // data. The failure is compared by its text.
        QCOMPARE(testing::failureOf(m_staff->saveSkill(EmployeeSkill(
                     QString(), u"alarm paneli"_s, QString(), true, QDateTime(), std::nullopt))),
            u"Instance of 'EmployeeSkillConflictException'"_s);
    }

    void teamChanges()
    {
        const Team created = testing::runTask(m_teams->create(Team(QString(), QString(),
            u"Fiber Ekibi"_s, QString(), u"Saha"_s, std::nullopt, true, QDateTime(), {})));
        QCOMPARE(m_teams->teams().last().id(), created.id());
        // Added as 0006 then 0003, the reverse of the order expected below, so a list in order of
        // joining would fail the comparison.
        testing::runTask(m_teams->addMember(created.id(), u"emp-anka-0006"_s));
        testing::runTask(m_teams->addMember(created.id(), u"emp-anka-0003"_s));
        QCOMPARE(memberIds(created.id()),
            (QStringList { u"emp-anka-0003"_s, u"emp-anka-0006"_s })); // staff copy's order
        // The first membership is still active, so a second one is refused. The message is matched
        // word for word and must change here if its wording does.
        QCOMPARE(testing::failureOf(m_teams->addMember(created.id(), u"emp-anka-0006"_s)),
            u"Personelin bu ekipte zaten aktif üyeliği var."_s);

        // The whole team is passed again, with id, code and name repeated from the created one, so
        // that only the leader differs.
        const Team led = testing::runTask(m_teams->update(Team(created.id(), created.teamCode(),
            created.name(), QString(), u"Saha"_s, u"emp-anka-0006"_s, true, QDateTime(), {})));
        QCOMPARE(led.leaderEmployeeId(), std::optional<QString>(u"emp-anka-0006"_s));
        QCOMPARE(m_teams->teamById(created.id())->leaderEmployeeId(), led.leaderEmployeeId());

        // endMembership takes the id of the membership, not of the employee, so the row has to be
        // looked up first.
        QString zeynep;
        for (const TeamMembership &m : m_teams->membershipsForTeam(created.id())) {
            if (m.employeeId() == u"emp-anka-0003")
                zeynep = m.id();
        }
        testing::runTask(m_teams->endMembership(zeynep));
        QCOMPARE(memberIds(created.id()), (QStringList { u"emp-anka-0006"_s }));
        // Two rows, one ended and one active, while memberIds just above gives one employee.
        QCOMPARE(m_teams->membershipsForTeam(created.id()).size(), 2); // ended ones stay
        // The staff search follows the team's members.
        m_staff->setSearchQuery(u"fiber ekibi"_s);
        QCOMPARE(shownCodes(), (QStringList { u"PER-0006"_s }));

        // The search for the team name is still set on the staff controller, so its result must
        // drop from one to none once the archived team has no members, with no new query.
        testing::runTask(m_teams->archive(created.id()));
        QVERIFY(memberIds(created.id()).isEmpty());
        QCOMPARE(m_staff->filteredCount(), 0);
    }
};

// Starts a QCoreApplication without any GUI, which is enough for the event loop that the requests
// need.
QTEST_GUILESS_MAIN(TestStaffOnServer)
#include "tst_staff_on_server.moc"
