// Work orders at 20,000: one search keystroke through a search field, the controller's folded
// filter over the seven texts, a table model update and the repaint; the operations dashboard's
// redraw after a work-order change (the write's answer taken, the figures refreshed quietly, the
// page repainted); the daily plan of one day; and a 2,000-order list read through the repository
// against the raw fetch of the same pages from the development server. Medians are printed.
//   bench_work_orders

#include "core/theme/app_theme.h"
#include "core/utils/api_path.h"
#include "customer_seed.h"
#include "customer_store.h"
#include "demo_accounts.h"
#include "features/dashboard/presentation/operations_dashboard.h"
#include "features/work_orders/application/work_order_controller.h"
#include "features/work_orders/data/repositories/api_work_order_repository.h"
#include "features/work_orders/fake_work_order_repository.h"
#include "site_store.h"
#include "support/coro_test.h"
#include "support/signed_in.h"
#include "support/test_server.h"
#include "work_order_seed.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QJsonArray>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

constexpr int kOrders = 20000;

// Each benchmark stores its median here under a label, and main prints the entries after the run,
// sorted by label. A benchmark that is filtered out or skipped early leaves no entry. Two of the
// labels are looked up again in main, so their text must stay the same in both places.
std::map<QString, double> g_figures;

// The samples are taken by value because sorting reorders them. With an even count the upper of
// the two middle values is the result: 48 samples give index 24, the 25th smallest. No samples
// give 0.
double median(std::vector<double> times)
{
    if (times.empty())
        return 0;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The demo company's world and `count` synthetic orders over it, as the server would send them.
QList<QJsonObject> seededOrderJson(int count)
{
    // Customers and sites are seeded before the world is built, because the world takes its copies
    // of both lists at that moment. The orders come last, since they are made over that world,
    // with dates set against the current time.
    devserver::CustomerStore customers;
    devserver::seedCustomers(customers, true, 0);
    devserver::SiteStore sites;
    devserver::seedSites(sites, true, 0, 0);
    const devserver::WorkOrderWorld world { customers.customers.value(devserver::demo::ankaId),
        sites.sites.value(devserver::demo::ankaId), {} };
    devserver::WorkOrderStore store;
    devserver::seedWorkOrders(
        store, devserver::demo::ankaId, world, false, count, QDateTime::currentDateTime());
    return store.orders.value(devserver::demo::ankaId);
}

const QList<WorkOrder> &syntheticOrders()
{
    // Built on the first call and kept for the rest of the process, so all benchmarks share one
    // list. That first call comes from loadedController, outside every timed section.
    static const QList<WorkOrder> orders = [] {
        QList<WorkOrder> list;
        for (const QJsonObject &json : seededOrderJson(kOrders))
            list.append(WorkOrder::fromJson(json));
        return list;
    }();
    return orders;
}

std::unique_ptr<WorkOrderController> loadedController(
    const std::shared_ptr<testing::FakeWorkOrderRepository> &repository)
{
    // The fake repository is given a single prepared load, and runTask finishes it before the
    // controller is handed out. The caller keeps its own pointer to the repository, so it can
    // still set later answers.
    repository->loads = { testing::FakeWorkOrderRepository::Load { syntheticOrders() } };
    auto controller = std::make_unique<WorkOrderController>(repository);
    testing::runTask(controller->load());
    return controller;
}

// What a list page shows of the filtered orders: six columns of text.
class OrdersModel : public QAbstractTableModel {
public:
    void setRows(QList<WorkOrder> rows)
    {
        // A full reset makes the view forget everything it knew about the rows. Every search
        // keystroke pays for this, so it is part of the measured cost.
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A table has no child rows, so a valid parent gets 0 here and in columnCount.
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : 6;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        // The row is not checked: the index must come from this model and from the current rows,
        // which the reset in setRows ensures for the view.
        const WorkOrder &order = m_rows[index.row()];
        switch (index.column()) {
        case 0:
            return order->workOrderCode;
        case 1:
            return order->title;
        case 2:
            return order->customerName.value_or(QString());
        case 3:
            return order->siteName.value_or(QString());
        case 4:
            return workOrderStatusLabel(order->status);
        // Column 5, the last of the six, lands here. If columnCount grows, the new column shows
        // the priority too until it has a case of its own.
        default:
            return workOrderPriorityLabel(order->priority);
        }
    }

private:
    QList<WorkOrder> m_rows;
};

// Measures the whole path of a key press: the line edit's text change sets the controller's query,
// the controller's change signal refills the model with the filtered orders, and the table is
// painted again.
void BM_SearchKeystroke(benchmark::State &state)
{
    auto repository = std::make_shared<testing::FakeWorkOrderRepository>();
    const std::unique_ptr<WorkOrderController> controller = loadedController(repository);
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    auto *search = new QLineEdit(&page);
    auto *view = new QTableView(&page);
    OrdersModel model;
    // Rows of one height: the view never measures 20,000 of them.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(44);
    view->verticalHeader()->hide();
    view->setModel(&model);
    layout->addWidget(search);
    layout->addWidget(view);
    QObject::connect(search, &QLineEdit::textChanged, controller.get(),
        [&controller](const QString &text) { controller->setSearchQuery(text); });
    // The model is the context object, so the connection ends with the model, which is destroyed
    // before the controller it listens to.
    QObject::connect(controller.get(), &WorkOrderController::changed, &model,
        [&model, &controller] { model.setRows(controller->filteredOrders()); });
    model.setRows(controller->filteredOrders());
    page.resize(1040, 720);
    page.show();
    if (!QTest::qWaitForWindowExposed(&page)) {
        state.SkipWithError("page not shown");
        return;
    }
    // Works off the events left from showing the page, so that the first sample does not pay for
    // them.
    QApplication::processEvents();
    // k, a, m, e typed, then taken back: narrowing and widening searches over every order.
    const QStringList keys = { u"k"_s, u"a"_s, u"m"_s, u"e"_s, {}, {}, {}, {} };
    std::vector<double> times;
    qsizetype i = 0;
    for (auto _ : state) {
        const QString key = keys[i++ % keys.size()];
        QElapsedTimer clock;
        clock.start();
        // Letters are sent as text with an unknown key code, since the line edit inserts the
        // event's text. Backspace has no text to insert and needs its real key code.
        if (key.isEmpty())
            QTest::keyClick(search, Qt::Key_Backspace);
        else
            QTest::sendKeyEvent(QTest::Click, search, Qt::Key_unknown, key, Qt::NoModifier);
        // Posted events are delivered first, then the viewport is painted synchronously. Without
        // the explicit repaint the clock could stop before the rows are drawn.
        QApplication::processEvents();
        view->viewport()->repaint();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    g_figures[u"search keystroke over 20,000 orders"_s] = median(times);
    state.counters["median_ms"] = median(times);
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond)->Iterations(48);

// Each round changes one order through the controller while the dashboard is showing, and times it
// from the call to the finished repaint. The fake repository answers at once from memory, so no
// network time is included.
void BM_DashboardRefreshAfterChange(benchmark::State &state)
{
    auto repository = std::make_shared<testing::FakeWorkOrderRepository>();
    const std::unique_ptr<WorkOrderController> controller = loadedController(repository);
    const QList<WorkOrder> &orders = syntheticOrders();
    repository->dashboard.recent = orders.mid(0, 5);
    for (int e = 0; e < 4; ++e)
        repository->dashboard.employeeWorkload.append(EmployeeWorkloadItem {
            u"P-00"_s + QString::number(e), u"Personel "_s + QString::number(e), 5, 2, 9 });
    testing::runTask(controller->loadDashboard());
    OperationsDashboard page(
        controller.get(), true, [] {}, [] {});
    page.resize(1040, 720);
    page.show();
    if (!QTest::qWaitForWindowExposed(&page)) {
        state.SkipWithError("page not shown");
        return;
    }
    QApplication::processEvents();
    std::vector<double> times;
    // The order starts at version 1. Round one raises this to 2, sends 1 as the version being
    // changed and gets an answer carrying 2; round two sends 2 and gets 3.
    qint64 version = 1;
    for (auto _ : state) {
        // An order near the end of the list is changed; its answer and the new figures come back.
        const WorkOrder &changed = orders[orders.size() - 3];
        WorkOrderFields fields = changed.fields();
        fields.version = ++version;
        repository->writeAnswer = WorkOrder(fields);
        // The figure differs in every round, so the refreshed dashboard never equals the one
        // before. It is set before the clock starts, like the write's answer.
        repository->dashboard.todayCount = version;
        QElapsedTimer clock;
        clock.start();
        testing::runTask(controller->changeStatus(
            changed->id, WorkOrderStatus::planned, version - 1, QString()));
        QApplication::processEvents();
        page.repaint();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    g_figures[u"dashboard refresh after a change"_s] = median(times);
    state.counters["median_ms"] = median(times);
}
BENCHMARK(BM_DashboardRefreshAfterChange)->Unit(benchmark::kMillisecond)->Iterations(30);

// The controller's filter alone, for comparison with the keystroke.
void BM_FilterOnly(benchmark::State &state)
{
    auto repository = std::make_shared<testing::FakeWorkOrderRepository>();
    const std::unique_ptr<WorkOrderController> controller = loadedController(repository);
    const QStringList queries
        = { u"k"_s, u"ka"_s, u"kam"_s, u"kame"_s, u"kam"_s, u"ka"_s, u"k"_s, QString() };
    std::vector<double> times;
    qsizetype i = 0;
    for (auto _ : state) {
        // The query is set before the clock starts, so only the filter call is timed. The queries
        // are the same eight texts the keystroke benchmark passes through, which keeps the two
        // medians comparable.
        controller->setSearchQuery(queries[i++ % queries.size()]);
        QElapsedTimer clock;
        clock.start();
        benchmark::DoNotOptimize(controller->filteredOrders());
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    g_figures[u"filter alone over 20,000 orders"_s] = median(times);
}
BENCHMARK(BM_FilterOnly)->Unit(benchmark::kMillisecond)->Iterations(48);

void BM_DailyPlan(benchmark::State &state)
{
    auto repository = std::make_shared<testing::FakeWorkOrderRepository>();
    const std::unique_ptr<WorkOrderController> controller = loadedController(repository);
    controller->setScheduleDate(QDateTime::currentDateTime());
    std::vector<double> times;
    qsizetype planned = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        planned = controller->dailyScheduleOrders().size();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        // After the first sample the day moves forward, after the second it moves back, and so on.
        // The plan thus alternates between the starting day and the next, and the step itself is
        // not timed.
        controller->stepScheduleDay(times.size() % 2 ? 1 : -1);
    }
    g_figures[u"daily plan of one day over 20,000 orders"_s] = median(times);
    state.counters["median_ms"] = median(times);
    state.counters["planned"] = double(planned);
}
BENCHMARK(BM_DailyPlan)->Unit(benchmark::kMillisecond)->Iterations(50);

// A test server with a signed-in manager. The session is made from the server, so it is declared
// after it and destroyed before it.
struct Server {
    Server()
    {
        devserver::DevServerOptions options = testing::TestServer::defaultOptions();
        options.seedWorkOrders = 2000 - 14; // with the 14 open demo orders, 2,000 in the list
        // At 50 a page, one read of the 2,000 orders takes 40 requests, each waiting for the
        // cursor of the one before.
        options.pageSize = 50;
        server = std::make_unique<testing::TestServer>(options);
        session = std::make_unique<testing::SignedIn>(*server, devserver::demo::managerEmail);
    }
    std::unique_ptr<testing::TestServer> server;
    std::unique_ptr<testing::SignedIn> session;
};

Server &server()
{
    // Started on first use, so a run without the two network benchmarks starts no server. Both use
    // this one instance and therefore read the same orders.
    static Server instance;
    return instance;
}

// Follows the cursors to the end and counts the items without building any WorkOrder, which makes
// it the baseline for the repository. The request is taken by value so that the coroutine holds
// its own copy while it is suspended.
QCoro::Task<int> fetchRaw(ApiRequest request)
{
    int items = 0;
    const QString base = u"companies/c-anka/work-orders"_s;
    QString path = base;
    const QString get = u"GET"_s;
    while (true) {
        // The method and path are named locals, so they live in the coroutine's frame and outlast
        // the call. The path is only changed after the answer has arrived.
        QCoro::Task<JsonAnswer> call = request(get, path);
        const JsonAnswer answer = co_await std::move(call);
        const QJsonObject page = answer->toObject();
        items += int(page.value(u"items"_s).toArray().size());
        // The last page has no nextCursor, so the value is not a string and the loop ends. This is
        // its only exit.
        const QJsonValue next = page.value(u"nextCursor"_s);
        if (!next.isString())
            co_return items;
        // The cursor is Base64 and may hold "+", "/" or "=". Unencoded, a "+" would be read as a
        // blank and the server would refuse the cursor. Starting again from the base path keeps
        // old cursors out of it.
        path = base + u"?cursor="_s + encodeQueryComponent(next.toString());
    }
}

void BM_FetchPagesRaw(benchmark::State &state)
{
    // The server makes its orders on the first request: not part of any measured round.
    testing::runTask(fetchRaw(server().session->request()), 600000);
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const int items = testing::runTask(fetchRaw(server().session->request()), 600000);
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (items != 2000)
            state.SkipWithError("wrong count");
    }
    g_figures[u"raw fetch of 2,000 orders"_s] = median(times);
}
BENCHMARK(BM_FetchPagesRaw)->Unit(benchmark::kMillisecond)->Iterations(5);

// Reads the same list as the raw fetch but ends with decoded WorkOrder objects, so the difference
// between the medians is the repository's share. It is registered after the raw fetch, which has
// by then made the server create its orders.
void BM_LoadThroughRepository(benchmark::State &state)
{
    ApiWorkOrderRepository repository(
        devserver::demo::ankaId, server().session->request(), server().session->binaryRequest());
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const QList<WorkOrder> all = testing::runTask(repository.getAll(false), 600000);
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (all.size() != 2000)
            state.SkipWithError("wrong count");
    }
    g_figures[u"2,000 orders through the repository"_s] = median(times);
}
BENCHMARK(BM_LoadThroughRepository)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    // Both variables must be set before the QApplication is constructed, because the platform
    // plugin is loaded there. A value already set by the caller is kept, so the benchmarks can
    // also run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", "/usr/share/fonts/truetype");
    QApplication application(argc, argv);
    // Applied before any page exists, so the measured layout and painting include the program's
    // own styling.
    AppTheme::light().apply(application);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto &[name, ms] : g_figures)
        std::printf("%s: median %.2f ms\n", qPrintable(name), ms);
    const auto raw = g_figures.find(u"raw fetch of 2,000 orders"_s);
    const auto decoded = g_figures.find(u"2,000 orders through the repository"_s);
    // The ratio needs both network benchmarks, so a filtered run prints none, and a raw median of
    // 0 is never divided by. For example, 30 ms through the repository against 20 ms raw prints
    // 1.50.
    if (raw != g_figures.end() && decoded != g_figures.end() && raw->second > 0)
        std::printf("decoding ratio: %.2f x the raw fetch\n", decoded->second / raw->second);
    return 0;
}
