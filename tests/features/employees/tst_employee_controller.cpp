/*
 * Checks the employee controller over fake repositories that log their calls, together with a real
 * team controller, since staff changes also touch teams. A test fills or alters the fakes, loads,
 * performs an action and then compares the lists shown, the messages or the exact sequence of
 * logged calls. The employee controller keeps its own staff and skills and turns to the team
 * controller for memberships and leadership, so both sides appear in one log. Delays and failures
 * set on the fakes make an answer late or turn it into an exception.
 */
#include "core/utils/write_outcome.h"
#include "features/employees/application/employee_controller.h"
#include "features/employees/domain/employee_failures.h"
#include "features/teams/application/team_controller.h"
#include "staff_fakes.h"
#include "support/coro_test.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;
using testing::makeEmployee;
using testing::makeMembership;
using testing::makeSkill;
using testing::makeTeam;

class TestEmployeeController : public QObject {
    Q_OBJECT

private:
    std::shared_ptr<testing::StaffCallLog> m_log;
    std::shared_ptr<testing::FakeTeamRepository> m_teamRepository;
    std::shared_ptr<testing::FakeEmployeeRepository> m_repository;
    std::unique_ptr<TeamController> m_teams;
    std::unique_ptr<EmployeeController> m_controller;

    QStringList calls() const { return m_log->calls; }
    QStringList shownIds() const
    {
        QStringList ids;
        for (const Employee &e : m_controller->filteredEmployees())
            ids.append(e.id());
        return ids;
    }
    // Must follow changes to the fakes' records, as the controllers get to see them through a
    // load. Clearing the log leaves it to the calls of the test itself.
    void loaded()
    {
        testing::runTask(m_controller->load());
        testing::runTask(m_teams->load());
        m_log->calls.clear();
    }
    // Call before loaded(): the records go into the repository, not into the controller.
    void addStaff(int count)
    {
        for (int i = 0; i < count; ++i)
            m_repository->employees.append(
                makeEmployee({ .id = u"x%1"_s.arg(i), .first = u"Ek"_s }));
    }

private Q_SLOTS:
    void init()
    {
        m_log = std::make_shared<testing::StaffCallLog>();
        m_teamRepository = std::make_shared<testing::FakeTeamRepository>(m_log);
        m_repository = std::make_shared<testing::FakeEmployeeRepository>(m_log);
        // The data holds the edge cases: PER-9 sorts after PER-10 as text, Ş and ı need folding
        // for the search, e2 has the unknown skill "gone" and the day 8, and e4 is archived.
        m_repository->employees = {
            makeEmployee({ .id = u"e1"_s,
                .code = u"PER-9"_s,
                .first = u"Ayşe"_s,
                .last = u"Şahin"_s,
                .role = EmployeeRole::teamLeader,
                .skillIds = { u"s1"_s },
                .department = u"Saha"_s }),
            makeEmployee({ .id = u"e2"_s,
                .code = u"PER-10"_s,
                .first = u"Işık"_s,
                .last = u"Çelik"_s,
                .availability = EmployeeAvailability::busy,
                .skillIds = { u"s2"_s, u"gone"_s },
                .days = { 1, 8 },
                .department = u"Depo"_s }),
            makeEmployee({ .id = u"e3"_s,
                .code = u"PER-11"_s,
                .first = u"Cem"_s,
                .last = u"Ak"_s,
                .active = false }),
            makeEmployee({ .id = u"e4"_s,
                .code = u"PER-12"_s,
                .first = u"Zeki"_s,
                .last = u"Arşivli"_s,
                .archived = true }),
        };
        // Only s1 and s2 count as active: s3 has its active flag off, and s4 is archived although
        // its flag is on.
        m_repository->skills = { makeSkill(u"s1"_s, u"IP Kamera"_s), makeSkill(u"s2"_s, u"Alarm"_s),
            makeSkill(u"s3"_s, u"Pasif"_s, false), makeSkill(u"s4"_s, u"Eski"_s, true, true) };
        m_teamRepository->teams = { makeTeam(u"t1"_s, u"Kuzey Ekibi"_s, u"e1"_s) };
        // e3's membership is an ended one, so t1 has e1 as its only current member.
        m_teamRepository->memberships = { { u"t1"_s,
            { makeMembership(u"m1"_s, u"e1"_s), makeMembership(u"m2"_s, u"e3"_s, false) } } };
        m_teams = std::make_unique<TeamController>(m_teamRepository, m_repository);
        m_controller = std::make_unique<EmployeeController>(m_repository, m_teams.get());
    }
    void cleanup()
    {
        // The employee controller goes first because it was given a raw pointer to the team
        // controller. Left to the next init(), the team controller would be replaced while the old
        // employee controller still pointed to it.
        m_controller.reset();
        m_teams.reset();
    }

    void loadTakesStaffThenSkills()
    {
        QSignalSpy records(m_controller.get(), &EmployeeController::listChanged);
        testing::runTask(m_controller->load());
        QCOMPARE(calls(), (QStringList { u"employees.getAll"_s, u"employees.getSkills"_s }));
        QCOMPARE(m_controller->employees().size(), 4);
        QCOMPARE(m_controller->activeSkills().size(), 2);
        QVERIFY(!m_controller->isLoading());
        QVERIFY(records.size() >= 1);

        // The second load gets one record fewer and then fails on the skills. The staff already
        // read are kept, so the count drops to 3, and the 4 skills stay although the fake's own
        // list is now empty.
        m_repository->employees.removeLast();
        m_repository->skills.clear();
        m_repository->failures.insert(u"employees.getSkills"_s, [] { throw HttpFailure(500); });
        testing::runTask(m_controller->load());
        QCOMPARE(m_controller->employees().size(), 3); // new staff, old skills
        QCOMPARE(m_controller->skills().size(), 4);
        QCOMPARE(m_controller->errorMessage(),
            std::optional<QString>(u"Personel verileri yüklenemedi: HttpException: HTTP 500"_s));
        QVERIFY(!m_controller->isLoading());
    }

    void filters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("all hides archived")
            << u"status"_s << u"all"_s << QStringList { u"e1"_s, u"e3"_s, u"e2"_s };
        QTest::newRow("active") << u"status"_s << u"active"_s << QStringList { u"e1"_s, u"e2"_s };
        QTest::newRow("inactive") << u"status"_s << u"inactive"_s << QStringList { u"e3"_s };
        QTest::newRow("archived") << u"status"_s << u"archived"_s << QStringList { u"e4"_s };
        QTest::newRow("role") << u"role"_s << u"teamLeader"_s << QStringList { u"e1"_s };
        QTest::newRow("availability") << u"availability"_s << u"busy"_s << QStringList { u"e2"_s };
        QTest::newRow("skill") << u"skill"_s << u"s2"_s << QStringList { u"e2"_s };
        QTest::newRow("team, current members only")
            << u"team"_s << u"t1"_s << QStringList { u"e1"_s };
        // The query is trimmed and both sides are folded for case and accents, so SAHIN finds
        // Şahin.
        QTest::newRow("search folds Turkish letters")
            << u"search"_s << u"  SAHIN "_s << QStringList { u"e1"_s };
        QTest::newRow("search, dotless i") << u"search"_s << u"isik"_s << QStringList { u"e2"_s };
        QTest::newRow("search of blanks")
            << u"search"_s << u"   "_s << QStringList { u"e1"_s, u"e3"_s, u"e2"_s };
        QTest::newRow("search by team name")
            << u"search"_s << u"kuzey"_s << QStringList { u"e1"_s };
        QTest::newRow("search by skill name")
            << u"search"_s << u"alarm"_s << QStringList { u"e2"_s };
        // PER-10 and PER-11 match regardless of case; PER-12 would too, but it is archived and the
        // default status hides it.
        QTest::newRow("search by code")
            << u"search"_s << u"per-1"_s << QStringList { u"e3"_s, u"e2"_s };
        QTest::newRow("search does not run across texts")
            << u"search"_s << u"aksaha"_s << QStringList {};
    }
    void filters()
    {
        QFETCH(QString, filter);
        QFETCH(QString, value);
        QFETCH(QStringList, shown);
        loaded();
        m_controller->setPage(0);
        if (filter == u"status") {
            const QStringList names = { u"all"_s, u"active"_s, u"inactive"_s, u"archived"_s };
            // The position in names is cast to the enum, so the list has to keep the order of
            // EmployeeStatusFilter's values.
            m_controller->setStatusFilter(EmployeeStatusFilter(names.indexOf(value)));
        } else if (filter == u"role") {
            m_controller->setRoleFilter(employeeRoleFromJson(value));
        } else if (filter == u"availability") {
            m_controller->setAvailabilityFilter(employeeAvailabilityFromJson(value));
        } else if (filter == u"skill") {
            m_controller->setSkillFilter(value);
        } else if (filter == u"team") {
            m_controller->setTeamFilter(value);
        } else {
            m_controller->setSearchQuery(value);
        }
        QCOMPARE(shownIds(), shown);
    }

    void teamChangesReachTheSearch()
    {
        loaded();
        m_controller->setSearchQuery(u"kuzey"_s);
        QCOMPARE(shownIds(), (QStringList { u"e1"_s }));
        // Nothing is set on the employee controller between this and the check, so it has to pick
        // up the new membership from the team controller by itself; e2 then matches through the
        // team name.
        testing::runTask(m_teams->addMember(u"t1"_s, u"e2"_s));
        QCOMPARE(shownIds(), (QStringList { u"e1"_s, u"e2"_s }));
        QCOMPARE(m_controller->teamsFor(*m_controller->byId(u"e2"_s)).size(), 1);
    }

    void sorting()
    {
        loaded();
        m_controller->sortBy(EmployeeSortField::code);
        // Character codes: "PER-10" before "PER-9".
        QCOMPARE(shownIds(), (QStringList { u"e2"_s, u"e3"_s, u"e1"_s }));
        // Moving to another field starts ascending; choosing the current field a second time turns
        // the direction round, as the next call shows.
        m_controller->sortBy(EmployeeSortField::name);
        QCOMPARE(shownIds(), (QStringList { u"e1"_s, u"e3"_s, u"e2"_s }));
        m_controller->sortBy(EmployeeSortField::name);
        QVERIFY(!m_controller->sortAscending());
        QCOMPARE(shownIds(), (QStringList { u"e2"_s, u"e3"_s, u"e1"_s }));
        m_controller->sortBy(EmployeeSortField::department);
        QCOMPARE(shownIds().first(), u"e3"_s); // "" first
        QCOMPARE(shownIds().last(), u"e1"_s); // "Saha"
    }

    void pagesAreHeldWithinTheirCount()
    {
        // 21 extra plus the 4 of init() make 25, of which the archived e4 is hidden. The 24 shown
        // fill pages of 10, 10 and 4.
        addStaff(21);
        loaded();
        QCOMPARE(m_controller->pageCount(), 3);
        // Pages count from 0, so 5 is pulled back to the last one, 2.
        m_controller->setPage(5);
        QCOMPARE(m_controller->page(), 2);
        QCOMPARE(m_controller->currentPageEmployees().size(), 4);
        // 15 is not an accepted size: the call returns false and leaves size and page as they
        // were.
        QVERIFY(!m_controller->setPageSize(15));
        QCOMPARE(m_controller->pageSize(), 10);
        QCOMPARE(m_controller->page(), 2);
        // An accepted size returns to the first page, because the old page number would point at
        // other records.
        QVERIFY(m_controller->setPageSize(20));
        QCOMPARE(m_controller->page(), 0);
        m_controller->setPage(1);
        // Archiving leaves 23 shown: the page stays within two pages.
        testing::runTask(m_controller->archive(u"x0"_s));
        testing::runTask(m_controller->archive(u"x1"_s));
        testing::runTask(m_controller->archive(u"x2"_s));
        testing::runTask(m_controller->archive(u"x3"_s));
        // Four archived records bring 24 down to 20, exactly one page of 20, so page 1 no longer
        // exists and the controller falls back to 0.
        QCOMPARE(m_controller->pageCount(), 1);
        QCOMPARE(m_controller->page(), 0);
        m_controller->sortBy(EmployeeSortField::role);
        QCOMPARE(m_controller->page(), 0);
    }

    void summaryCounts()
    {
        QCOMPARE(m_controller->summary(), EmployeeSummary {});
        loaded();
        const EmployeeSummary summary = m_controller->summary();
        QCOMPARE(summary.total, 3);
        QCOMPARE(summary.active, 2);
        // e2 and e3 are the technicians, e1 being a team leader. Neither counts as available: e2
        // is busy and e3 is inactive.
        QCOMPARE(summary.technicians, 2);
        QCOMPARE(summary.availableTechnicians, 0);
        QCOMPARE(summary.activeTeams, 1);
        // The id "gone" has no skill behind it and is skipped instead of leaving a gap in the
        // text.
        QCOMPARE(m_controller->skillNames(*m_controller->byId(u"e2"_s)), u"Alarm"_s);
        // The day 8 is not a weekday number and is dropped before the record is handed out for
        // editing.
        QCOMPARE(m_controller->recordForEditing(u"e2"_s)->workingDays(), QList<int> { 1 });
    }

    // The lists are compared whole, so an additional call fails a row just as a missing one does.
    // The closing employees.getAll is the team side reading the staff again, not a reload by the
    // employee controller, which would also ask for the skills.
    void callOrders_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("expected");
        // Memberships end first, so a failure there leaves the employee unarchived; the two team
        // reads after it bring the team controller up to date.
        QTest::newRow("archive: memberships, archive, refresh")
            << u"archive"_s
            << QStringList { u"teams.endActiveMemberships(e1)"_s, u"teams.getAll"_s,
                   u"teams.getMemberships(t1)"_s, u"employees.archive(e1)"_s,
                   u"employees.getAll"_s };
        QTest::newRow("deactivate: set, clear leadership, refresh")
            << u"deactivate"_s
            << QStringList { u"employees.setActive(e1,false)"_s, u"teams.clearLeadership(e1)"_s,
                   u"teams.getAll"_s, u"employees.getAll"_s };
        QTest::newRow("activate: no leadership change")
            << u"activate"_s
            << QStringList { u"employees.setActive(e1,true)"_s, u"employees.getAll"_s };
        QTest::newRow("restore") << u"restore"_s
                                 << QStringList { u"employees.restore(e1)"_s,
                                        u"employees.getAll"_s };
        QTest::newRow("update answered active")
            << u"update"_s << QStringList { u"employees.update(e1)"_s, u"employees.getAll"_s };
        // What counts is the state the update answers with: an inactive record gives up its team
        // leadership just as setActive(false) makes it do.
        QTest::newRow("update answered inactive")
            << u"update inactive"_s
            << QStringList { u"employees.update(e1)"_s, u"teams.clearLeadership(e1)"_s,
                   u"teams.getAll"_s, u"employees.getAll"_s };
        QTest::newRow("create") << u"create"_s
                                << QStringList { u"employees.create(Yeni)"_s,
                                       u"employees.getAll"_s };
    }
    void callOrders()
    {
        QFETCH(QString, operation);
        QFETCH(QStringList, expected);
        loaded();
        const Employee e1 = *m_controller->byId(u"e1"_s);
        if (operation == u"archive") {
            testing::runTask(m_controller->archive(u"e1"_s));
        } else if (operation == u"deactivate") {
            testing::runTask(m_controller->setActive(u"e1"_s, false));
        } else if (operation == u"activate") {
            testing::runTask(m_controller->setActive(u"e1"_s, true));
        } else if (operation == u"restore") {
            testing::runTask(m_controller->restore(u"e1"_s));
        } else if (operation == u"update") {
            testing::runTask(m_controller->update(e1));
        } else if (operation == u"update inactive") {
            EmployeeFields f = e1.fields();
            f.isActive = false;
            testing::runTask(m_controller->update(Employee(f)));
        } else {
            // The expected call is create(Yeni), so the name has to be trimmed before it reaches
            // the repository.
            testing::runTask(m_controller->create(makeEmployee({ .first = u"  Yeni "_s })));
        }
        QCOMPARE(calls(), expected);
    }

    void archiveStopsWhenTheMembershipsCannotEnd()
    {
        loaded();
        m_teamRepository->failures.insert(
            u"teams.endActiveMemberships"_s, [] { throw HttpFailure(500); });
        // The failure goes on to the caller and stops the sequence: employees.archive is missing
        // from the log and e1 stays as it was.
        QCOMPARE(testing::failureOf(m_controller->archive(u"e1"_s)), u"HttpException: HTTP 500"_s);
        QCOMPARE(calls(), (QStringList { u"teams.endActiveMemberships(e1)"_s }));
        QVERIFY(!m_controller->byId(u"e1"_s)->isArchived());
        m_log->calls.clear();
        // An unknown id is refused from the controller's own list, before the team side is
        // touched.
        QCOMPARE(testing::failureOf(m_controller->archive(u"unknown"_s)),
            u"Instance of 'EmployeeNotFoundException'"_s);
        QVERIFY(calls().isEmpty());
    }

    void createAppendsAndReturnsToTheFirstPage()
    {
        // 15 extra make 18 shown, enough for a second page; with one page setPage(1) would be held
        // at 0 and the last check would prove nothing.
        addStaff(15);
        loaded();
        m_controller->setPage(1);
        const Employee created = testing::runTask(
            m_controller->create(makeEmployee({ .first = u" Deniz "_s, .last = u"Acar  "_s })));
        QCOMPARE(created.firstName(), u"Deniz"_s); // trimmed before sending
        QCOMPARE(m_controller->employees().last().id(), created.id());
        QCOMPARE(m_controller->page(), 0);
    }

    void aSaveIsNotReportedFailedWhenTheRefreshAfterItFails()
    {
        loaded();
        // The create reaches the server; only the team side's staff read after it fails.
        m_repository->failures.insert(u"employees.getAll"_s, [] { throw HttpFailure(503); });
        // Must not throw: the record is stored already, and a reported failure would invite the
        // user to create it twice.
        const Employee created
            = testing::runTask(m_controller->create(makeEmployee({ .first = u"Yeni"_s })));
        QCOMPARE(m_controller->byId(created.id())->firstName(), u"Yeni"_s);
        // The failed refresh shows up as the team controller's own message instead.
        QCOMPARE(m_teams->errorMessage(),
            std::optional<QString>(u"Ekip verileri yüklenemedi: HttpException: HTTP 503"_s));
        QVERIFY(testing::failureOf(m_controller->restore(u"e4"_s)).isEmpty());
    }

    void aWriteOfUnknownOutcomeReloadsTheList()
    {
        loaded();
        // The true marks the failure as one that may have come after the server acted.
        m_repository->failures.insert(
            u"employees.create"_s, [] { throw StateFailure(u"Sunucu yanıt vermedi."_s, true); });
        const QString failure
            = testing::failureOf(m_controller->create(makeEmployee({ .first = u"Yeni"_s })));
        QVERIFY(failure.startsWith(u"İşlemin sonucu bilinmiyor"_s));
        QVERIFY(failure.endsWith(u"(Bad state: Sunucu yanıt vermedi.)"_s));
        // A full load follows, staff and skills, so the list can show whether the create took
        // effect.
        QCOMPARE(calls(),
            (QStringList {
                u"employees.create(Yeni)"_s, u"employees.getAll"_s, u"employees.getSkills"_s }));
        QVERIFY(!m_controller->isLoading());
        // Known to come before the server acted: the failure as it was, nothing reloaded.
        m_log->calls.clear();
        m_repository->failures.insert(
            u"employees.create"_s, [] { throw StateFailure(u"Sunucuya bağlanılamadı."_s); });
        QCOMPARE(testing::failureOf(m_controller->create(makeEmployee({ .first = u"Yeni"_s }))),
            u"Bad state: Sunucuya bağlanılamadı."_s);
        QCOMPARE(calls(), (QStringList { u"employees.create(Yeni)"_s }));
    }

    void aRecordWrittenDuringALoadIsKept()
    {
        loaded();
        // The delay is meant for the load alone: a QCoro task starts running when called and is
        // already waiting in the repository when the delay is put back to 0 for the update.
        m_repository->delayMs = 30;
        const QList<Employee> before = m_repository->employees;
        QCoro::Task<void> loading = m_controller->load();
        m_repository->delayMs = 0;
        EmployeeFields f = m_controller->byId(u"e2"_s)->fields();
        f.jobTitle = u"Şef"_s;
        testing::runTask(m_controller->update(Employee(f)));
        m_repository->employees = before; // what the load had read before the write
        // The load ends last, with the old e2. Taking its list as it is would undo the newer job
        // title.
        testing::runTask(std::move(loading));
        QCOMPARE(m_controller->byId(u"e2"_s)->jobTitle(), u"Şef"_s);
    }

    void skills()
    {
        loaded();
        const EmployeeSkill added = testing::runTask(
            m_controller->saveSkill(EmployeeSkill(QString(), u"Fiber"_s, {}, true, {}, {})));
        QCOMPARE(m_controller->skills().last().id(), added.id());
        // A known id replaces its entry in place, so the count stays at 4 plus the one added.
        testing::runTask(m_controller->saveSkill(
            EmployeeSkill(u"s1"_s, u"IP Kamera Kurulumu"_s, {}, true, {}, {})));
        QCOMPARE(m_controller->skillById(u"s1"_s)->name(), u"IP Kamera Kurulumu"_s);
        QCOMPARE(m_controller->skills().size(), 5);
        testing::runTask(m_controller->archiveSkill(u"s2"_s));
        QVERIFY(m_controller->skillById(u"s2"_s)->isArchived());
        QCOMPARE(m_controller->activeSkills().size(), 2);
        testing::runTask(m_controller->restoreSkill(u"s2"_s));
        QVERIFY(!m_controller->skillById(u"s2"_s)->isArchived());
        // Skill changes never reach the team side.
        for (const QString &call : calls())
            QVERIFY(!call.startsWith(u"teams."_s));
        // The search follows a renamed skill.
        m_controller->setSearchQuery(u"kurulumu"_s);
        QCOMPARE(shownIds(), (QStringList { u"e1"_s }));
    }

    void answersAfterTheControllerIsGoneAreDropped()
    {
        // Keeps both calls waiting in the repository while the controller is destroyed. When they
        // resume, they must end quietly without touching its members.
        m_repository->delayMs = 20;
        QCoro::Task<void> loading = m_controller->load();
        QCoro::Task<void> archiving = m_controller->restore(u"e4"_s);
        m_controller.reset();
        testing::runTask(std::move(loading));
        QVERIFY(testing::failureOf(std::move(archiving)).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestEmployeeController)
#include "tst_employee_controller.moc"
