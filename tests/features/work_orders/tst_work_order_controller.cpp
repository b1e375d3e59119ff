/*
 * Checks how the work order controller keeps its list, filters, daily plan and dashboard in step
 * with a repository. A fake repository is primed with load answers, delays, failures and a write
 * answer; the test then runs the controller's coroutines and looks at its state, its signals and
 * the calls the fake counted. Clock and time zone are fixed, because the daily plan depends on
 * local calendar days. Several tests keep a load task pending while another operation runs, to pin
 * down which answer wins when they overlap.
 */
#include "features/work_orders/application/work_order_controller.h"
#include "features/work_orders/domain/models/work_order_write_uncertain.h"
#include "features/work_orders/fake_work_order_repository.h"
#include "features/work_orders/work_order_fixtures.h"
#include "support/coro_test.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;
using testing::FakeWorkOrderRepository;

namespace {

// Text that is not a JSON object gives an empty object and no error, so a typo in a test's JSON
// shows up as an order with default members.
QJsonObject parsed(const QString &json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

// Members not named in the JSON come from orderWith. Some filter rows lean on that: orders that
// give no priority are expected to count as normal.
WorkOrder order(const QString &id, const QString &members = u"{}"_s)
{
    return testing::orderWith(parsed(members), id);
}

// Keeps the order of the list, so comparing ids checks the sorting as well as the content.
QStringList idsOf(const QList<WorkOrder> &orders)
{
    QStringList ids;
    for (const WorkOrder &o : orders)
        ids.append(o->id);
    return ids;
}

} // namespace

class TestWorkOrderController : public QObject {
    Q_OBJECT

private:
    // Shared with the controller, so a test can change the answers and read the counted calls
    // after the controller was built.
    std::shared_ptr<FakeWorkOrderRepository> m_repository;
    std::unique_ptr<WorkOrderController> m_controller;

    // Replaces whatever answers were queued with this single one and runs the load to its end, so
    // the list is in place on return.
    void loadWith(const QList<WorkOrder> &orders)
    {
        m_repository->loads = { FakeWorkOrderRepository::Load { orders } };
        testing::runTask(m_controller->load());
    }

    // Each order serves particular filter rows: a has Turkish capitals and an address, b a status
    // and a priority, c a team name and notes, d is archived. The word "kule" stands only in a's
    // address and c's notes, which are not searched.
    static QList<WorkOrder> searchable()
    {
        return {
            order(u"a"_s, u"{\"siteName\":\"İŞ MERKEZİ\",\"siteAddress\":\"Kule sokak\"}"_s),
            order(u"b"_s,
                u"{\"title\":\"Alarm bakımı\",\"status\":\"planned\",\"priority\":\"urgent\"}"_s),
            order(u"c"_s, u"{\"assignedTeamName\":\"Kamera Ekibi\",\"internalNotes\":\"kule\"}"_s),
            order(u"d"_s, u"{\"archivedAt\":\"2025-03-02T10:00:00Z\",\"title\":\"Eski iş\"}"_s),
        };
    }

private Q_SLOTS:
    // Set before the first test, as expected days are worked out for Berlin: one hour ahead of UTC
    // in early March, with the clocks going forward on 30 March 2025.
    void initTestCase() { qputenv("TZ", "Europe/Berlin"); }
    void init()
    {
        m_repository = std::make_shared<FakeWorkOrderRepository>();
        // The controller gets its clock as a function; a fixed time makes the day it starts with
        // predictable.
        m_controller = std::make_unique<WorkOrderController>(m_repository,
            [] { return QDateTime(QDate(2025, 3, 5), QTime(14, 20), Qt::LocalTime); });
    }
    void cleanup()
    {
        // The controller goes first, while the test still holds the repository it uses.
        m_controller.reset();
        m_repository.reset();
    }

    // A failed load must leave the earlier list in place, report the error and end the loading
    // state. The next good load then clears the error and replaces the list.
    void failedReloadKeepsTheList()
    {
        loadWith({ order(u"a"_s) });
        // The fields are the orders, the delay in milliseconds and the failure.
        m_repository->loads = { FakeWorkOrderRepository::Load {
            {}, 0, std::make_exception_ptr(StateFailure(u"Sunucu yanıt vermedi."_s)) } };
        testing::runTask(m_controller->load());
        QCOMPARE(idsOf(m_controller->orders()), QStringList { u"a"_s });
        QCOMPARE(m_controller->errorMessage(),
            std::optional<QString>(u"İş emirleri yüklenemedi: Bad state: Sunucu yanıt vermedi."_s));
        QVERIFY(!m_controller->isLoading());
        loadWith({ order(u"b"_s) });
        QVERIFY(!m_controller->errorMessage());
        QCOMPARE(idsOf(m_controller->orders()), QStringList { u"b"_s });
    }

    void filters_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("status"); // -1: all
        QTest::addColumn<int>("priority"); // -1: all
        QTest::addColumn<bool>("archived");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("everything open")
            << u""_s << -1 << -1 << false << QStringList { u"a"_s, u"b"_s, u"c"_s };
        // A query of blanks counts as no search; matched literally, three blanks would find
        // nothing.
        QTest::newRow("blanks only")
            << u"   "_s << -1 << -1 << false << QStringList { u"a"_s, u"b"_s, u"c"_s };
        // Query and text are both folded: "İŞ MERKEZİ" has to match "is merkezi", which takes İ to
        // i and Ş to s. Plain lower-casing would leave the ş and miss it.
        QTest::newRow("folded Turkish capitals")
            << u"is merkezi"_s << -1 << -1 << false << QStringList { u"a"_s };
        // Blanks around the query are dropped and its capitals folded, so " EKİBİ " finds "Kamera
        // Ekibi".
        QTest::newRow("team name") << u" EKİBİ "_s << -1 << -1 << false << QStringList { u"c"_s };
        QTest::newRow("address and notes are not searched")
            << u"kule"_s << -1 << -1 << false << QStringList();
        // Each text is searched on its own: no match runs from the title into the site name.
        QTest::newRow("no match across two texts")
            << u"arızasıiş"_s << -1 << -1 << false << QStringList();
        QTest::newRow("code") << u"is-b"_s << -1 << -1 << false << QStringList { u"b"_s };
        QTest::newRow("status") << u""_s << int(WorkOrderStatus::planned) << -1 << false
                                << QStringList { u"b"_s };
        // Only b sets a priority, so a and c are matched through the default.
        QTest::newRow("priority") << u""_s << -1 << int(WorkOrderPriority::normal) << false
                                  << QStringList { u"a"_s, u"c"_s };
        QTest::newRow("archived listed when asked")
            << u"eski"_s << -1 << -1 << true << QStringList { u"d"_s };
        QTest::newRow("archived hidden") << u"eski"_s << -1 << -1 << false << QStringList();
    }
    void filters()
    {
        QFETCH(QString, search);
        QFETCH(int, status);
        QFETCH(int, priority);
        QFETCH(bool, archived);
        QFETCH(QStringList, ids);
        // The queued answer holds the archived d whichever flag is asked for.
        m_repository->loads = { FakeWorkOrderRepository::Load { searchable() } };
        // Setting the flag loads the list itself, for false as well as for true; no separate
        // load() is called here.
        testing::runTask(m_controller->setIncludeArchived(archived));
        m_controller->setSearchQuery(search);
        // Filters arrive as int so that -1 can mean "leave unset"; the cast to the enum is made
        // only for real values.
        if (status >= 0)
            m_controller->setStatusFilter(WorkOrderStatus(status));
        if (priority >= 0)
            m_controller->setPriorityFilter(WorkOrderPriority(priority));
        QCOMPARE(idsOf(m_controller->filteredOrders()), ids);
        // Exactly one load, with the flag asked for: the search and the filters work on the list
        // already held.
        QCOMPARE(m_repository->loadsAsked, QList<bool> { archived });
    }

    // A search or filter is a change of the view only; a load changes the records.
    void viewChangesAreNotRecordChanges()
    {
        QSignalSpy changed(m_controller.get(), &WorkOrderController::changed);
        QSignalSpy records(m_controller.get(), &WorkOrderController::listChanged);
        m_controller->setSearchQuery(u"x"_s);
        m_controller->setPriorityFilter(WorkOrderPriority::high);
        m_controller->stepScheduleDay(1);
        // One signal for each of the three view changes, and none that reports changed records.
        QCOMPARE(changed.size(), 3);
        QCOMPARE(records.size(), 0);
        loadWith({ order(u"a"_s) });
        QCOMPARE(records.size(), 1);
    }

    void dailyPlan()
    {
        // The starting date still carries the clock's 14:20, whereas setScheduleDate further down
        // cuts the time to midnight.
        QCOMPARE(m_controller->scheduleDate(), QDateTime(QDate(2025, 3, 5), QTime(14, 20)));
        // In Berlin time, "night" starts at 00:30 on the 5th, "local" at 08:00 (no Z, so already
        // local) and "late" at 17:00, while "before" starts at 23:59 on the 4th. The plan sorts by
        // start although "late" was loaded first. It keeps the cancelled order and leaves out the
        // archived and the unplanned one.
        loadWith({
            order(u"late"_s, u"{\"plannedStartAt\":\"2025-03-05T16:00:00Z\"}"_s),
            order(u"night"_s, u"{\"plannedStartAt\":\"2025-03-04T23:30:00Z\"}"_s),
            order(u"local"_s,
                u"{\"plannedStartAt\":\"2025-03-05T08:00:00\",\"status\":\"cancelled\"}"_s),
            order(u"archived"_s,
                u"{\"plannedStartAt\":\"2025-03-05T09:00:00Z\",\"archivedAt\":\"2025-03-05T10:00:00Z\"}"_s),
            order(u"unplanned"_s),
            order(u"before"_s, u"{\"plannedStartAt\":\"2025-03-04T22:59:00Z\"}"_s),
        });
        m_controller->setSearchQuery(u"nothing matches this"_s);
        m_controller->setStatusFilter(WorkOrderStatus::planned);
        // 23:30 UTC is already the 5th in Berlin; the filters play no part.
        QCOMPARE(idsOf(m_controller->dailyScheduleOrders()),
            (QStringList { u"night"_s, u"local"_s, u"late"_s }));
        m_controller->setScheduleDate(QDateTime(QDate(2025, 3, 5), QTime(14, 20)));
        QCOMPARE(m_controller->scheduleDate(), QDateTime(QDate(2025, 3, 5), QTime(0, 0)));
        // Back on the 4th only "before" is left; "night" has that date in UTC but not in local
        // time.
        m_controller->stepScheduleDay(-1);
        QCOMPARE(idsOf(m_controller->dailyScheduleOrders()), QStringList { u"before"_s });
    }

    // The day steps by calendar day over the daylight-saving change (a 23-hour day).
    void planStepsByCalendarDay()
    {
        // The 30th has 23 hours, so midnight plus 24 hours would be 01:00 on the 31st. The step
        // has to land on 00:00.
        m_controller->setScheduleDate(QDateTime(QDate(2025, 3, 30), QTime(12, 0)));
        m_controller->stepScheduleDay(1);
        QCOMPARE(m_controller->scheduleDate(), QDateTime(QDate(2025, 3, 31), QTime(0, 0)));
        // From the 31st back to the 29th is 47 hours; subtracting 48 would end at 23:00 on the
        // 28th.
        m_controller->stepScheduleDay(-2);
        QCOMPARE(m_controller->scheduleDay(), QDate(2025, 3, 29));
    }

    // Follows three writes through the list: a created order goes to the front, an updated one is
    // replaced where it stands, and one the list did not hold is added at the front.
    void writes()
    {
        loadWith({ order(u"a"_s), order(u"b"_s, u"{\"version\":2}"_s) });
        // No order in the list is completed, so this shows that orders() ignores the filter that
        // filteredOrders() applies.
        m_controller->setStatusFilter(WorkOrderStatus::completed);
        // A write also refreshes the dashboard. That refresh fails here, yet the create must
        // succeed and leave no dashboard error.
        m_repository->dashboardFailure = std::make_exception_ptr(StateFailure(u"x"_s));
        m_repository->writeAnswer = order(u"new"_s);
        QSignalSpy changed(m_controller.get(), &WorkOrderController::changed);
        const WorkOrder created = testing::runTask(m_controller->create(CreateWorkOrderInput {}));
        QCOMPARE(created->id, u"new"_s);
        QCOMPARE(idsOf(m_controller->orders()), (QStringList { u"new"_s, u"a"_s, u"b"_s }));
        QVERIFY(!m_controller->dashboardError());
        QCOMPARE(changed.size(), 1); // the failed quiet refresh adds nothing
        m_repository->dashboardFailure = nullptr;
        m_repository->dashboard.todayCount = 7;
        m_repository->writeAnswer = order(u"b"_s, u"{\"version\":3,\"title\":\"Yeni\"}"_s);
        // Version 3 replaces the held version 2 at index 2; the new count of 7 shows that the
        // dashboard was fetched again without a call to loadDashboard.
        testing::runTask(m_controller->update(UpdateWorkOrderInput { .id = u"b"_s }));
        QCOMPARE(m_controller->orders()[2]->title, u"Yeni"_s);
        QCOMPARE(m_controller->dashboard()->todayCount, 7);
        m_repository->writeAnswer = order(u"elsewhere"_s);
        testing::runTask(
            m_controller->changeStatus(u"elsewhere"_s, WorkOrderStatus::planned, 1, {}));
        QCOMPARE(m_controller->orders().first()->id, u"elsewhere"_s);
    }

    // A write that surely failed leaves the controller untouched: no signal, no reload and no
    // dashboard refresh. The caller gets the failure and decides what to show.
    void failedWriteChangesNothing()
    {
        loadWith({ order(u"a"_s) });
        m_repository->writeFailure = std::make_exception_ptr(StateFailure(
            u"İş emri durumu veya sürümü çakıştı. Listeyi yenileyip tekrar deneyin."_s));
        QSignalSpy changed(m_controller.get(), &WorkOrderController::changed);
        // Taken after the initial load, so that only calls made by the failed write could change
        // it.
        const int dashboardCalls = m_repository->dashboardCalls;
        QCOMPARE(testing::failureOf(m_controller->assign(u"a"_s, u"e"_s, 1, {}, {})),
            u"Bad state: İş emri durumu veya sürümü çakıştı. Listeyi yenileyip tekrar deneyin."_s);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(m_repository->loadsAsked.size(), 1);
        QCOMPARE(m_repository->dashboardCalls, dashboardCalls);
    }

    // A write that may have reached the server reloads the list before it fails.
    void unknownOutcomeReloads()
    {
        loadWith({ order(u"a"_s) });
        // This failure type, unlike the StateFailure in the test above, means the write may have
        // taken effect, and it alone leads to a reload.
        m_repository->writeFailure = std::make_exception_ptr(
            WorkOrderWriteUncertain(u"Sunucu yanıt vermedi. Bağlantınızı kontrol edin."_s,
                u"Bad state: Sunucu yanıt vermedi. Bağlantınızı kontrol edin."_s));
        m_repository->loads
            = { FakeWorkOrderRepository::Load { { order(u"created-anyway"_s), order(u"a"_s) } } };
        // The reload has finished by the time the caller sees the failure, so the list already
        // shows "created-anyway" next to the message.
        const QString text = testing::failureOf(m_controller->create(CreateWorkOrderInput {}));
        QVERIFY(text.startsWith(u"İşlemin sonucu bilinmiyor"_s));
        QVERIFY(text.contains(u"Sunucu yanıt vermedi"_s));
        // One load from loadWith, one from the reload.
        QCOMPARE(m_repository->loadsAsked.size(), 2);
        QCOMPARE(idsOf(m_controller->orders()), (QStringList { u"created-anyway"_s, u"a"_s }));
        QVERIFY(!m_controller->isLoading());
    }

    // Overlapping loads: only the newest one's answer is taken, and loading ends with it.
    void newestLoadWins()
    {
        // Answers are handed out in call order: the first load gets "old" after 80 ms, the second
        // "new" after 10 ms, so the older request finishes last.
        m_repository->loads = { FakeWorkOrderRepository::Load { { order(u"old"_s) }, 80 },
            FakeWorkOrderRepository::Load { { order(u"new"_s) }, 10 } };
        // QCoro tasks start when called, not when awaited, so both loads are under way before
        // either is waited for.
        QCoro::Task<void> first = m_controller->load();
        QCoro::Task<void> second = m_controller->load();
        testing::runTask(std::move(second));
        QCOMPARE(idsOf(m_controller->orders()), QStringList { u"new"_s });
        // The first load is still pending here; loading must end with the newest one.
        QVERIFY(!m_controller->isLoading());
        // Runs the outdated load to its end, so that its late answer really arrives and has to be
        // ignored.
        testing::runTask(std::move(first));
        QCOMPARE(idsOf(m_controller->orders()), QStringList { u"new"_s });
    }

    // A record a write returned while a load ran stays when the load lands, unless the load
    // brought a newer copy.
    void writeDuringALoadIsKept()
    {
        loadWith({ order(u"a"_s, u"{\"version\":1}"_s), order(u"b"_s, u"{\"version\":1}"_s) });
        m_repository->loads = { FakeWorkOrderRepository::Load {
            { order(u"a"_s, u"{\"version\":1}"_s),
                order(u"b"_s, u"{\"version\":5,\"title\":\"sunucu\"}"_s) },
            60 } };
        // The load is pending for 60 ms and three writes finish meanwhile. For a, the written
        // version 2 beats the loaded 1; for b, the loaded 5 beats the written 2; c is not in the
        // loaded answer and must still be kept, at the front.
        QCoro::Task<void> load = m_controller->load();
        m_repository->writeAnswer = order(u"a"_s, u"{\"version\":2,\"title\":\"yazıldı\"}"_s);
        testing::runTask(m_controller->update(UpdateWorkOrderInput { .id = u"a"_s }));
        m_repository->writeAnswer = order(u"b"_s, u"{\"version\":2,\"title\":\"eski yazım\"}"_s);
        testing::runTask(m_controller->update(UpdateWorkOrderInput { .id = u"b"_s }));
        m_repository->writeAnswer = order(u"c"_s);
        testing::runTask(m_controller->create(CreateWorkOrderInput {}));
        testing::runTask(std::move(load));
        QCOMPARE(idsOf(m_controller->orders()), (QStringList { u"c"_s, u"a"_s, u"b"_s }));
        QCOMPARE(m_controller->orders()[1]->title, u"yazıldı"_s);
        QCOMPARE(m_controller->orders()[2]->title, u"sunucu"_s);
    }

    void dashboardLoads()
    {
        m_repository->dashboard.pendingCount = 4;
        testing::runTask(m_controller->loadDashboard());
        QCOMPARE(m_controller->dashboard()->pendingCount, 4);
        m_repository->dashboardFailure
            = std::make_exception_ptr(StateFailure(u"Şirket oturumu sona erdi."_s));
        // An explicit dashboard load reports its failure, unlike the quiet refresh after a write,
        // and keeps the last figures.
        testing::runTask(m_controller->loadDashboard());
        QCOMPARE(m_controller->dashboard()->pendingCount, 4);
        QCOMPARE(m_controller->dashboardError(),
            std::optional<QString>(
                u"Operasyon verileri yüklenemedi: Bad state: Şirket oturumu sona erdi."_s));
        QVERIFY(!m_controller->isDashboardLoading());
    }

    void disposedControllerTakesNoAnswer()
    {
        m_repository->loads = { FakeWorkOrderRepository::Load { { order(u"a"_s) }, 20 } };
        QCoro::Task<void> load = m_controller->load();
        // Attached after load() was called, so a signal sent when the load started is not counted.
        QSignalSpy changed(m_controller.get(), &WorkOrderController::changed);
        m_controller->dispose();
        // dispose() does not remove the pending coroutine: it still runs to its end, but its
        // answer must neither reach the list nor send a signal.
        testing::runTask(std::move(load));
        QVERIFY(m_controller->orders().isEmpty());
        QCOMPARE(changed.size(), 0);
    }
};

// The controller needs no widgets, so a QCoreApplication is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(TestWorkOrderController)
#include "tst_work_order_controller.moc"
