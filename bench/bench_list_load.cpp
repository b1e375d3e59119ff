// Loading a large customer list in cursor pages (50 a page) from an in-process development server:
// the raw fetch of the pages, the same pages through the repository (decoded into records), and a
// whole controller load (decoded, indexed, sorted) with the longest event-loop turn a probe timer
// saw while it ran. Printed at the end: repository and controller time against the raw fetch, and
// the longest turn. The same two loads for 100,000 devices at 2,000 sites.
//   bench_list_load [--benchmark_filter=100000]
// (needs the test certificates: run `ctest -R generate` in the build first).

#include "core/utils/api_path.h"
#include "demo_accounts.h"
#include "features/assets/application/asset_controller.h"
#include "features/assets/data/repositories/api_asset_repository.h"
#include "features/customers/application/customer_controller.h"
#include "features/customers/data/repositories/api_customer_repository.h"
#include "support/coro_test.h"
#include "support/signed_in.h"
#include "support/test_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

constexpr int kTimeoutMs = 600000;

struct Server {
    explicit Server(int count)
    {
        devserver::DevServerOptions options = testing::TestServer::defaultOptions();
        options.demoData = false;
        options.seedCustomers = count;
        options.pageSize = 50;
        server = std::make_unique<testing::TestServer>(options);
        session = std::make_unique<testing::SignedIn>(*server, devserver::demo::managerEmail);
    }
    std::unique_ptr<testing::TestServer> server;
    std::unique_ptr<testing::SignedIn> session;
};

Server &serverWith(int count)
{
    static std::map<int, std::unique_ptr<Server>> servers;
    auto &slot = servers[count];
    if (!slot)
        slot = std::make_unique<Server>(count);
    return *slot;
}

// Best (lowest) milliseconds per kind and count, for the summary.
std::map<std::pair<QString, int>, double> g_best;
std::map<int, double> g_longestTurn;

// The round before freed a whole list, whose blocks the allocator merges on its next large request
// (tens of milliseconds for 100,000 records). That belongs to the teardown of the round before, not
// to the load being measured: it is done here, before the probe starts.
void settleFreedHeap()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void record(const QString &kind, int count, double ms)
{
    auto [it, fresh] = g_best.try_emplace({ kind, count }, ms);
    if (!fresh)
        it->second = std::min(it->second, ms);
}

// The longest gap between two ticks of a 1 ms timer: how long the event loop was held at most.
class TurnProbe {
public:
    TurnProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout,
            [this] { m_longest = std::max(m_longest, m_clock.restart()); });
        m_clock.start();
        m_timer.start();
    }
    qint64 longestMs() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

QCoro::Task<int> fetchRaw(ApiRequest request)
{
    int items = 0;
    const QString base = u"companies/c-anka/customers"_s;
    QString path = base;
    const QString get = u"GET"_s;
    while (true) {
        QCoro::Task<JsonAnswer> call = request(get, path);
        const JsonAnswer answer = co_await std::move(call);
        const QJsonObject page = answer->toObject();
        items += int(page.value(u"items"_s).toArray().size());
        const QJsonValue next = page.value(u"nextCursor"_s);
        if (!next.isString())
            co_return items;
        path = base + u"?cursor="_s + encodeQueryComponent(next.toString());
    }
}

void BM_FetchPagesRaw(benchmark::State &state)
{
    const int count = int(state.range(0));
    Server &server = serverWith(count);
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const int items = testing::runTask(fetchRaw(server.session->request()), kTimeoutMs);
        record(u"raw"_s, count, double(clock.nsecsElapsed()) / 1e6);
        if (items != count)
            state.SkipWithError("wrong count");
    }
}

void BM_LoadThroughRepository(benchmark::State &state)
{
    const int count = int(state.range(0));
    Server &server = serverWith(count);
    ApiCustomerRepository repository(devserver::demo::ankaId, server.session->request());
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const QList<Customer> all = testing::runTask(repository.getAll(), kTimeoutMs);
        record(u"repository"_s, count, double(clock.nsecsElapsed()) / 1e6);
        if (all.size() != count)
            state.SkipWithError("wrong count");
    }
}

void BM_LoadThroughController(benchmark::State &state)
{
    const int count = int(state.range(0));
    Server &server = serverWith(count);
    for (auto _ : state) {
        settleFreedHeap();
        CustomerController controller(std::make_shared<ApiCustomerRepository>(
            devserver::demo::ankaId, server.session->request()));
        QElapsedTimer clock;
        clock.start();
        TurnProbe probe;
        testing::runTask(controller.load(), kTimeoutMs);
        // What the page asks for at once when the list arrives.
        benchmark::DoNotOptimize(controller.currentPageCustomers());
        benchmark::DoNotOptimize(controller.summary());
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        // One more round, so that a turn still running at the end is counted.
        QCoreApplication::processEvents();
        record(u"controller"_s, count, ms);
        g_longestTurn[count] = std::max(g_longestTurn[count], double(probe.longestMs()));
        state.counters["longest_turn_ms"] = double(probe.longestMs());
        if (controller.customers().size() != count)
            state.SkipWithError("wrong count");
    }
}

// 100,000 devices at 2,000 sites of 500 customers.
struct DeviceServer {
    DeviceServer()
    {
        devserver::DevServerOptions options = testing::TestServer::defaultOptions();
        options.demoData = false;
        options.seedCustomers = 500;
        options.seedSites = 2000;
        options.seedAssets = kDevices;
        options.pageSize = 50;
        server = std::make_unique<testing::TestServer>(options);
        session = std::make_unique<testing::SignedIn>(*server, devserver::demo::managerEmail);
    }
    static constexpr int kDevices = 100000;
    std::unique_ptr<testing::TestServer> server;
    std::unique_ptr<testing::SignedIn> session;
};

DeviceServer &deviceServer()
{
    static DeviceServer server;
    return server;
}

void BM_LoadDevicesThroughRepository(benchmark::State &state)
{
    DeviceServer &server = deviceServer();
    ApiAssetRepository repository(devserver::demo::ankaId, server.session->request());
    for (auto _ : state) {
        const QList<Asset> all = testing::runTask(repository.getAll(), kTimeoutMs);
        if (all.size() != DeviceServer::kDevices)
            state.SkipWithError("wrong count");
    }
}

void BM_LoadDevicesThroughController(benchmark::State &state)
{
    DeviceServer &server = deviceServer();
    for (auto _ : state) {
        settleFreedHeap();
        AssetController controller(std::make_shared<ApiAssetRepository>(
                                       devserver::demo::ankaId, server.session->request()),
            nullptr, nullptr);
        TurnProbe probe;
        testing::runTask(controller.load(), kTimeoutMs);
        benchmark::DoNotOptimize(controller.currentPageAssets());
        benchmark::DoNotOptimize(controller.summary());
        QCoreApplication::processEvents();
        state.counters["longest_turn_ms"] = double(probe.longestMs());
        if (controller.assets().size() != DeviceServer::kDevices)
            state.SkipWithError("wrong count");
    }
}

BENCHMARK(BM_FetchPagesRaw)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadThroughRepository)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_LoadThroughController)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK(BM_LoadDevicesThroughRepository)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadDevicesThroughController)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const int count : { 50000, 100000 }) {
        const auto raw = g_best.find({ u"raw"_s, count });
        if (raw == g_best.end())
            continue;
        std::printf("%d records: raw fetch %.0f ms", count, raw->second);
        for (const QString &kind : { u"repository"_s, u"controller"_s }) {
            const auto it = g_best.find({ kind, count });
            if (it != g_best.end())
                std::printf(", %s %.0f ms (%.2f x raw)", qPrintable(kind), it->second,
                    it->second / raw->second);
        }
        if (g_longestTurn.contains(count))
            std::printf(", longest event-loop turn %.0f ms", g_longestTurn[count]);
        std::printf("\n");
    }
    return 0;
}
