// The staff lists at size, against an in-process development server:
// - one search keystroke over 20,000 employees whose search also reads their skill and team
//   names (200 teams): the controller's filter, the shown page, the counts and the summary; the
//   median over a typed sequence, and the first keystroke after a list change apart;
// - the team controller's load of 200 teams (their memberships read one after another, as they
//   must be) against the raw fetch of the same requests in the same order.
//   bench_employees [--benchmark_filter=Keystroke]
// (needs the test certificates: run `ctest -R generate` in the build first).

#include "core/utils/api_path.h"
#include "core/utils/cursor_paging.h"
#include "demo_accounts.h"
#include "features/employees/application/employee_controller.h"
#include "features/employees/data/repositories/api_employee_repository.h"
#include "features/teams/application/team_controller.h"
#include "features/teams/data/repositories/api_team_repository.h"
#include "support/coro_test.h"
#include "support/signed_in.h"
#include "support/test_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

constexpr int kTimeoutMs = 600000;
constexpr int kEmployees = 20000;
constexpr int kTeams = 200;

struct Server {
    Server(int employees, int teams)
    {
        devserver::DevServerOptions options = testing::TestServer::defaultOptions();
        options.seedEmployees = employees;
        options.seedTeams = teams;
        options.pageSize = 50;
        server = std::make_unique<testing::TestServer>(options);
        session = std::make_unique<testing::SignedIn>(*server, devserver::demo::managerEmail);
    }
    std::unique_ptr<testing::TestServer> server;
    std::unique_ptr<testing::SignedIn> session;
};

// The loaded staff screens' controllers over a large list.
struct Loaded {
    Loaded()
        : server(kEmployees, kTeams)
    {
        const auto staff = std::make_shared<ApiEmployeeRepository>(
            devserver::demo::ankaId, server.session->request());
        const auto teamRepository = std::make_shared<ApiTeamRepository>(
            devserver::demo::ankaId, server.session->request());
        teams = std::make_unique<TeamController>(teamRepository, staff);
        employees = std::make_unique<EmployeeController>(staff, teams.get());
        testing::runTask(employees->load(), kTimeoutMs);
        testing::runTask(teams->load(), kTimeoutMs);
    }
    Server server;
    std::unique_ptr<TeamController> teams;
    std::unique_ptr<EmployeeController> employees;
};

Loaded &loaded()
{
    static Loaded instance;
    return instance;
}

double g_keystrokeMedian = 0;
double g_firstKeystroke = 0;
double g_controllerLoad = 0;
double g_rawFetch = 0;

double millisecondsOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// What a page reads after a keystroke.
void keystroke(EmployeeController &controller, const QString &text)
{
    controller.setSearchQuery(text);
    benchmark::DoNotOptimize(controller.currentPageEmployees());
    benchmark::DoNotOptimize(controller.filteredCount());
    benchmark::DoNotOptimize(controller.pageCount());
    benchmark::DoNotOptimize(controller.summary());
}

void BM_SearchKeystroke(benchmark::State &state)
{
    Loaded &staff = loaded();
    if (staff.employees->employees().size() < kEmployees)
        state.SkipWithError("staff not loaded");
    // Typed one character at a time: a name, a team name, a skill name, a code.
    QStringList typed;
    for (const QString &word :
        { u"ayşe"_s, u"sentetik ekip 12"_s, u"kamera kurulumu"_s, u"per-01"_s, u"gül kılıç"_s }) {
        for (qsizetype n = 1; n <= word.size(); ++n)
            typed.append(word.left(n));
        typed.append(QString());
    }
    std::vector<double> times;
    for (auto _ : state) {
        // A list change (the team side notified) makes the next keystroke read the names again.
        Q_EMIT staff.teams->changed();
        g_firstKeystroke = millisecondsOf([&] { keystroke(*staff.employees, u"a"_s); });
        for (const QString &text : std::as_const(typed))
            times.push_back(millisecondsOf([&] { keystroke(*staff.employees, text); }));
    }
    std::sort(times.begin(), times.end());
    g_keystrokeMedian = times[times.size() / 2];
    state.counters["median_ms"] = g_keystrokeMedian;
    state.counters["p90_ms"] = times[times.size() * 9 / 10];
    state.counters["first_ms"] = g_firstKeystroke;
}

// The requests of a team load, in its order, without decoding any record: the team pages, the
// staff pages, then each team's memberships one after another.
QCoro::Task<void> fetchRaw(ApiRequest request)
{
    const QString teamsPath = ApiPath::company(devserver::demo::ankaId).add(u"teams").toString();
    const QString staffPath
        = ApiPath::company(devserver::demo::ankaId).add(u"employees").toString();
    QStringList ids;
    QCoro::Task<void> teams
        = forEachCursorPage(request, teamsPath, {}, [&ids](const QJsonArray &items) {
              for (const QJsonValue &item : items)
                  ids.append(item.toObject().value(u"id"_s).toString());
          });
    co_await std::move(teams);
    QCoro::Task<void> staff = forEachCursorPage(request, staffPath, {}, [](const QJsonArray &) {});
    co_await std::move(staff);
    for (const QString &id : std::as_const(ids)) {
        const QString path = ApiPath::company(devserver::demo::ankaId)
                                 .add(u"teams")
                                 .id(id)
                                 .add(u"memberships")
                                 .toString();
        QCoro::Task<JsonAnswer> call = request(u"GET"_s, path);
        co_await std::move(call);
    }
}

Server &teamServer()
{
    static Server server(1000, kTeams);
    return server;
}

void BM_TeamLoadRaw(benchmark::State &state)
{
    Server &server = teamServer();
    double best = 1e12;
    for (auto _ : state)
        best = std::min(best, millisecondsOf([&] {
            testing::runTask(fetchRaw(server.session->request()), kTimeoutMs);
        }));
    g_rawFetch = best;
}

void BM_TeamLoadThroughController(benchmark::State &state)
{
    Server &server = teamServer();
    double best = 1e12;
    for (auto _ : state) {
        TeamController controller(
            std::make_shared<ApiTeamRepository>(devserver::demo::ankaId, server.session->request()),
            std::make_shared<ApiEmployeeRepository>(
                devserver::demo::ankaId, server.session->request()));
        best = std::min(
            best, millisecondsOf([&] { testing::runTask(controller.load(), kTimeoutMs); }));
        if (controller.errorMessage() || controller.teams().size() < kTeams)
            state.SkipWithError("load failed");
    }
    g_controllerLoad = best;
}

BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TeamLoadRaw)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TeamLoadThroughController)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_keystrokeMedian > 0)
        std::printf("search keystroke over %d employees: median %.2f ms (first after a list "
                    "change %.2f ms)\n",
            kEmployees, g_keystrokeMedian, g_firstKeystroke);
    if (g_rawFetch > 0 && g_controllerLoad > 0)
        std::printf("team load of %d teams: controller %.0f ms, raw fetch %.0f ms (%.2f x raw)\n",
            kTeams, g_controllerLoad, g_rawFetch, g_controllerLoad / g_rawFetch);
    return 0;
}
