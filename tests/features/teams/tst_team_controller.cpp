/*
 * Runs a TeamController against fake repositories that record each call in one shared log, then
 * checks which calls went out, in which order, and what the controller holds afterwards. init()
 * rebuilds log, fakes and controller for each test, and tests of a later operation first run
 * loaded(), so that calls() lists only what the operation itself caused. Controller operations are
 * QCoro tasks: runTask() drives one to its end, while a task kept in a variable stays open so that
 * a second operation can start during it. Answers are slowed through delayMs and made to fail
 * through the fakes' failures, keyed by call name.
 */
#include "core/utils/write_outcome.h"
#include "features/employees/staff_fakes.h"
#include "features/teams/application/team_controller.h"
#include "support/coro_test.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;
using testing::makeEmployee;
using testing::makeMembership;
using testing::makeTeam;

class TestTeamController : public QObject {
    Q_OBJECT

private:
    // Both fakes write to the same log, so the order of calls across the two repositories can be
    // compared too.
    std::shared_ptr<testing::StaffCallLog> m_log;
    std::shared_ptr<testing::FakeTeamRepository> m_teams;
    std::shared_ptr<testing::FakeEmployeeRepository> m_staff;
    std::unique_ptr<TeamController> m_controller;

    QStringList calls() const { return m_log->calls; }
    void loaded()
    {
        testing::runTask(m_controller->load());
        // Without this the six reads of the load (two lists, then memberships of four teams) would
        // stand in front of what a test expects.
        m_log->calls.clear();
    }

private Q_SLOTS:
    void init()
    {
        // The log comes first because both fakes take it when they are built. The fakes stay
        // reachable through the members, so a test can still change their data after the
        // controller exists.
        m_log = std::make_shared<testing::StaffCallLog>();
        m_teams = std::make_shared<testing::FakeTeamRepository>(m_log);
        m_staff = std::make_shared<testing::FakeEmployeeRepository>(m_log);
        // t1 is led by its member e1, t2 by e9 who has no membership there, t3 is inactive and t4
        // archived.
        m_teams->teams = { makeTeam(u"t1"_s, u"Kamera"_s, u"e1"_s),
            makeTeam(u"t2"_s, u"Alarm"_s, u"e9"_s), makeTeam(u"t3"_s, u"Ağ"_s, {}, false),
            makeTeam(u"t4"_s, u"Eski"_s, {}, true, true) };
        // Keyed by team id. t1 mixes current members, the ended m4 and an employee id without a
        // staff record; t3 has no entry at all.
        m_teams->memberships = {
            { u"t1"_s,
                { makeMembership(u"m1"_s, u"e1"_s), makeMembership(u"m2"_s, u"e2"_s),
                    makeMembership(u"m3"_s, u"e3"_s), makeMembership(u"m4"_s, u"e4"_s, false),
                    makeMembership(u"m5"_s, u"ghost"_s) } },
            { u"t2"_s, { makeMembership(u"m6"_s, u"e2"_s) } },
            { u"t4"_s, { makeMembership(u"m7"_s, u"e1"_s) } },
        };
        m_staff->employees = { makeEmployee({ .id = u"e1"_s }),
            makeEmployee({ .id = u"e2"_s, .availability = EmployeeAvailability::busy }),
            makeEmployee({ .id = u"e3"_s, .active = false }), makeEmployee({ .id = u"e4"_s }),
            makeEmployee({ .id = u"e9"_s }) };
        m_controller = std::make_unique<TeamController>(m_teams, m_staff);
    }
    void cleanup() { m_controller.reset(); }

    void loadReadsMembershipsOneAfterAnother()
    {
        // The delay keeps each read open for a while, so reads that overlapped would raise
        // mostMembershipReadsAtOnce above 1.
        m_teams->delayMs = 5;
        QSignalSpy notices(m_controller.get(), &TeamController::changed);
        // A QCoro task starts running when it is called, up to its first wait, so isLoading() is
        // already true before the event loop turns.
        QCoro::Task<void> loading = m_controller->load();
        QVERIFY(m_controller->isLoading());
        testing::runTask(std::move(loading));
        QVERIFY(!m_controller->isLoading());
        // Two signals cover the whole load; one per membership read would give more with four
        // teams.
        QCOMPARE(notices.size(), 2);
        QCOMPARE(calls(),
            (QStringList { u"teams.getAll"_s, u"employees.getAll"_s, u"teams.getMemberships(t1)"_s,
                u"teams.getMemberships(t2)"_s, u"teams.getMemberships(t3)"_s,
                u"teams.getMemberships(t4)"_s }));
        QCOMPARE(m_log->mostMembershipReadsAtOnce, 1);
        QCOMPARE(m_controller->errorMessage(), std::nullopt);
    }

    void queriesReadCurrentMembershipsOnly()
    {
        loaded();
        QCOMPARE(m_controller->membershipsForTeam(u"never"_s).size(), 0);
        // The raw list has all five entries m1 to m5, ended and unknown ones included;
        // membersFor() below narrows them to three.
        QCOMPARE(m_controller->membershipsForTeam(u"t1"_s).size(), 5);
        QStringList members;
        for (const Employee &e : m_controller->membersFor(u"t1"_s))
            members.append(e.id());
        // Ended m4 and the unknown "ghost" are no members; the staff copy's order holds.
        QCOMPARE(members, (QStringList { u"e1"_s, u"e2"_s, u"e3"_s }));
        // e2 is busy and e3 inactive: only e1 counts as available.
        QCOMPARE(m_controller->availableMemberCount(u"t1"_s), 1);
        // t2's leader has no membership there: still named, but no member.
        QCOMPARE(m_controller->teamById(u"t2"_s)->leaderEmployeeId(), u"e9"_s);
        QVERIFY(m_controller->membersFor(u"t2"_s).first().id() == u"e2"_s);
        QCOMPARE(m_controller->teamNamesForEmployee(u"e1"_s),
            (QStringList { u"Kamera"_s, u"Eski"_s })); // archived teams included
        // e4's one membership, m4, has ended, so t1 is not named.
        QCOMPARE(m_controller->teamNamesForEmployee(u"e4"_s), QStringList());
        // Of the four teams, inactive t3 and archived t4 do not count.
        QCOMPARE(m_controller->summary().activeTeams, 2);
        QCOMPARE(m_controller->employeeFor(u"e9"_s)->id(), u"e9"_s);
        // A missing id gives a missing employee, so an optional leader id can be passed straight
        // in.
        QCOMPARE(m_controller->employeeFor(std::nullopt), std::nullopt);
    }

    void aFailedLoadKeepsWhatItRead()
    {
        // The key carries the argument, so only the read for t3 fails. Reads go in list order: t1
        // and t2 are stored by then, and t4 stays empty although the fixture gives it m7.
        m_teams->failures.insert(u"teams.getMemberships(t3)"_s, [] { throw HttpFailure(500); });
        testing::runTask(m_controller->load());
        QCOMPARE(m_controller->teams().size(), 4);
        QCOMPARE(m_controller->employees().size(), 5);
        QCOMPARE(m_controller->membershipsForTeam(u"t1"_s).size(), 5);
        QCOMPARE(m_controller->membershipsForTeam(u"t2"_s).size(), 1);
        QCOMPARE(m_controller->membershipsForTeam(u"t4"_s).size(), 0);
        // load() ends normally and reports the failure through errorMessage() instead of throwing.
        QCOMPARE(m_controller->errorMessage(),
            std::optional<QString>(u"Ekip verileri yüklenemedi: HttpException: HTTP 500"_s));
        QVERIFY(!m_controller->isLoading());
        // The next load clears it.
        m_teams->failures.clear();
        testing::runTask(m_controller->load());
        QCOMPARE(m_controller->errorMessage(), std::nullopt);
    }

    void theNewestLoadWins()
    {
        m_teams->delayMs = 40;
        // The older load goes out with the 40 ms delay and the old four teams. The newer one has
        // no delay and finishes first, so the older answer arrives last.
        QCoro::Task<void> older = m_controller->load();
        m_teams->delayMs = 0;
        m_teams->teams = { makeTeam(u"t9"_s, u"Yeni"_s) };
        testing::runTask(m_controller->load());
        testing::runTask(std::move(older));
        // Had the late answer been applied, there would be four teams again instead of just t9.
        QCOMPARE(m_controller->teams().size(), 1);
        QCOMPARE(m_controller->teams().first().id(), u"t9"_s);
        QVERIFY(!m_controller->isLoading());
    }

    void aTeamWrittenDuringALoadIsKept()
    {
        loaded();
        m_teams->delayMs = 30;
        // The load is under way with a 30 ms delay when setActive() runs without one, so the write
        // is complete before the older list comes in.
        QCoro::Task<void> loading = m_controller->load();
        m_teams->delayMs = 0;
        testing::runTask(m_controller->setActive(u"t2"_s, false));
        testing::runTask(std::move(loading));
        // The fake answers the list as it was before the write.
        QVERIFY(!m_controller->teamById(u"t2"_s)->isActive());
        // Keeping the written t2 must neither add it twice nor lose the teams that came with the
        // load.
        QCOMPARE(m_controller->teams().size(), 4);
    }

    void archiveNotifiesOnceTheMembershipsAreIn()
    {
        loaded();
        // Changed after the load, so only a fresh read of t1 can show the controller that m1 has
        // ended.
        m_teams->memberships[u"t1"_s] = { makeMembership(u"m1"_s, u"e1"_s, false) };
        QSignalSpy notices(m_controller.get(), &TeamController::changed);
        bool sawEndedMemberships = false;
        // Records what a listener finds at the moment of the signal. If changed() went out before
        // the memberships were read, membersFor(t1) would still hold e1, e2 and e3 and the flag
        // would be false.
        connect(m_controller.get(), &TeamController::changed, this,
            [&] { sawEndedMemberships = m_controller->membersFor(u"t1"_s).isEmpty(); });
        testing::runTask(m_controller->archive(u"t1"_s));
        QCOMPARE(calls(), (QStringList { u"teams.archive(t1)"_s, u"teams.getMemberships(t1)"_s }));
        QCOMPARE(notices.size(), 1);
        QVERIFY(sawEndedMemberships);
        QVERIFY(m_controller->teamById(u"t1"_s)->isArchived());
    }

    void readsAfterAWriteThatSucceededDoNotFailIt_data()
    {
        // operation picks the call to make, failingRead is the key under which the follow-up read
        // fails, and expected is the log afterwards. A failing read is still logged, so it closes
        // each list.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("failingRead");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("add member")
            << u"add"_s << u"teams.getMemberships"_s
            << QStringList { u"teams.addMember(t1,e4)"_s, u"teams.getMemberships(t1)"_s };
        // When the membership read fails, the staff read that would follow is not made; the next
        // row lets the first succeed and fails the second.
        QTest::newRow("end membership, memberships")
            << u"end"_s << u"teams.getMemberships"_s
            << QStringList { u"teams.endMembership(m2)"_s, u"teams.getMemberships(t1)"_s };
        QTest::newRow("end membership, staff")
            << u"end"_s << u"employees.getAll"_s
            << QStringList { u"teams.endMembership(m2)"_s, u"teams.getMemberships(t1)"_s,
                   u"employees.getAll"_s };
        QTest::newRow("archive") << u"archive"_s << u"teams.getMemberships"_s
                                 << QStringList { u"teams.archive(t1)"_s,
                                        u"teams.getMemberships(t1)"_s };
        QTest::newRow("staff refresh after a staff write")
            << u"refresh"_s << u"employees.getAll"_s << QStringList { u"employees.getAll"_s };
    }
    void readsAfterAWriteThatSucceededDoNotFailIt()
    {
        QFETCH(QString, operation);
        QFETCH(QString, failingRead);
        QFETCH(QStringList, expected);
        loaded();
        const auto fail = [] { throw HttpFailure(503); };
        // The key goes into both fakes, so a row need not say which repository the read belongs
        // to.
        m_teams->failures.insert(failingRead, fail);
        m_staff->failures.insert(failingRead, fail);
        QSignalSpy notices(m_controller.get(), &TeamController::changed);
        // The new membership is still returned: the write succeeded, and only the read after it
        // failed. Throwing here would make a caller believe that nothing was added.
        if (operation == u"add")
            QCOMPARE(
                testing::runTask(m_controller->addMember(u"t1"_s, u"e4"_s)).employeeId(), u"e4"_s);
        else if (operation == u"end")
            testing::runTask(m_controller->endMembership(u"m2"_s));
        else if (operation == u"archive")
            testing::runTask(m_controller->archive(u"t1"_s));
        else
            testing::runTask(m_controller->refreshEmployeesAfterWrite());
        QCOMPARE(calls(), expected);
        QCOMPARE(m_controller->errorMessage(),
            std::optional<QString>(u"Ekip verileri yüklenemedi: HttpException: HTTP 503"_s));
        // The error text and the outcome of the write reach listeners in a single signal.
        QCOMPARE(notices.size(), 1);
        // The plain staff refresh still lets its failure reach the caller.
        m_staff->failures.insert(u"employees.getAll"_s, fail);
        QCOMPARE(
            testing::failureOf(m_controller->refreshEmployees()), u"HttpException: HTTP 503"_s);
    }

    void endMembershipReadsTheOwnerThenTheStaff()
    {
        loaded();
        // endMembership() is given only the membership id. The controller finds m6 under t2 in its
        // loaded memberships and so knows which team to read again.
        testing::runTask(m_controller->endMembership(u"m6"_s));
        QCOMPARE(calls(),
            (QStringList { u"teams.endMembership(m6)"_s, u"teams.getMemberships(t2)"_s,
                u"employees.getAll"_s }));
        m_log->calls.clear();
        // With an id that belongs to no loaded team there is no owner to read, but the write and
        // the staff read still happen.
        testing::runTask(m_controller->endMembership(u"not-loaded"_s));
        QCOMPARE(
            calls(), (QStringList { u"teams.endMembership(not-loaded)"_s, u"employees.getAll"_s }));
    }

    void employeeCallsReadTheTeamsAgain()
    {
        loaded();
        m_teams->delayMs = 2;
        // The controller has loaded t4 already; from now on the repository lists only t1 to t3, so
        // three membership reads follow the write.
        m_teams->teams.removeLast();
        testing::runTask(m_controller->endActiveMembershipsForEmployee(u"e1"_s));
        QCOMPARE(calls(),
            (QStringList { u"teams.endActiveMemberships(e1)"_s, u"teams.getAll"_s,
                u"teams.getMemberships(t1)"_s, u"teams.getMemberships(t2)"_s,
                u"teams.getMemberships(t3)"_s }));
        QCOMPARE(m_log->mostMembershipReadsAtOnce, 1);
        // The entry of a team that is no longer listed stays.
        QCOMPARE(m_controller->membershipsForTeam(u"t4"_s).size(), 1);
        m_log->calls.clear();
        // Here the team list is read again, but no memberships.
        testing::runTask(m_controller->clearLeadershipForEmployee(u"e1"_s));
        QCOMPARE(calls(), (QStringList { u"teams.clearLeadership(e1)"_s, u"teams.getAll"_s }));
    }

    void writesReplaceByIdAndNotify()
    {
        loaded();
        QSignalSpy notices(m_controller.get(), &TeamController::changed);
        // The team goes in without an id; the one handed back is what the controller must file it
        // under, at the end of the list.
        const Team created = testing::runTask(m_controller->create(makeTeam(QString(), u"Yeni"_s)));
        QCOMPARE(m_controller->teams().last().id(), created.id());
        QVERIFY(m_controller->membershipsForTeam(created.id()).isEmpty());
        // No loaded team has the id zz, so nothing is replaced or appended: 4 teams plus the
        // created one stay 5. The update still sends its signal, one of the four counted below.
        testing::runTask(m_controller->update(makeTeam(u"zz"_s, u"Kimse"_s)));
        QCOMPARE(m_controller->teams().size(), 5);
        testing::runTask(m_controller->setActive(u"t1"_s, false));
        QVERIFY(!m_controller->teamById(u"t1"_s)->isActive());
        testing::runTask(m_controller->restore(u"t4"_s));
        QVERIFY(!m_controller->teamById(u"t4"_s)->isArchived());
        QCOMPARE(notices.size(), 4);
    }

    void aWriteOfUnknownOutcomeReloadsFirst_data()
    {
        // kind selects the exception thrown in the test's switch. Kinds 1 and 5 use the same type
        // and differ only in its flag.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("unknown");
        QTest::newRow("time-out") << 0 << true;
        QTest::newRow("connection lost after sending") << 1 << true;
        QTest::newRow("guarded text of a lost connection") << 2 << true;
        QTest::newRow("answer that does not decode") << 3 << true;
        QTest::newRow("session changed") << 4 << true;
        QTest::newRow("refused connection") << 5 << false;
        QTest::newRow("error status") << 6 << false;
    }
    void aWriteOfUnknownOutcomeReloadsFirst()
    {
        QFETCH(int, kind);
        QFETCH(bool, unknown);
        loaded();
        // The key has no arguments, so it matches addMember whatever team and employee are passed.
        // Each case throws, so none falls through to the next.
        m_teams->failures.insert(u"teams.addMember"_s, [kind] {
            switch (kind) {
            case 0:
                throw TimeoutFailure(u"t"_s);
            case 1:
                throw ConnectionFailure(u"c"_s, true);
            case 2:
                throw StateFailure(u"Sunucuya bağlanılamadı."_s, true);
            case 3:
                throw FormatFailure(u"f"_s);
            case 4:
                throw StateFailure(u"Şirket oturumu değişti."_s);
            case 5:
                throw ConnectionFailure(u"c"_s, false);
            default:
                throw HttpFailure(500);
            }
        });
        const QString failure = testing::failureOf(m_controller->addMember(u"t1"_s, u"e4"_s));
        // The text must start this way exactly when the outcome is unknown. A refused connection
        // or an error status is a definite answer, which needs no reload.
        QCOMPARE(failure.startsWith(u"İşlemin sonucu bilinmiyor"_s), unknown);
        QCOMPARE(calls().contains(u"teams.getAll"_s), unknown);
        // t4 is the last team read, so the reload ran to its end before the failure reached the
        // caller.
        if (unknown)
            QCOMPARE(calls().last(), u"teams.getMemberships(t4)"_s);
    }

    void answersAfterTheControllerIsGoneAreDropped()
    {
        m_teams->delayMs = 20;
        QCoro::Task<void> loading = m_controller->load();
        QCoro::Task<void> archiving = m_controller->archive(u"t1"_s);
        // Both tasks are still waiting for the fake here. They outlive the controller and must
        // finish without touching it or throwing; the second reset in cleanup() then finds an
        // empty pointer.
        m_controller.reset();
        testing::runTask(std::move(loading));
        QVERIFY(testing::failureOf(std::move(archiving)).isEmpty());
    }
};

// No widgets are involved, so a QCoreApplication is enough to run the event loop. The moc include
// has to follow because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestTeamController)
#include "tst_team_controller.moc"
