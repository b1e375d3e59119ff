// Device list speed over 100,000 devices at 2,000 sites: one search keystroke (re-filter, sort and
// page), a sort-column change, the duplicate warnings of one edited device, a bulk preview of 256
// rows, and the resident memory of the loaded controller.
//   bench_assets --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "asset_seed.h"
#include "customer_seed.h"
#include "customer_store.h"
#include "demo_accounts.h"
#include "features/assets/application/asset_controller.h"
#include "features/customers/application/customer_controller.h"
#include "features/sites/application/site_controller.h"
#include "site_store.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <malloc.h>

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

// Times what the device page asks of its controller, with all records in memory and no network.
// The first call to `inventory()` seeds and decodes the records, and the repositories below answer
// from that one set. A `Loaded` puts the controllers on top of the repositories and loads them in
// order: customers, sites, then devices. Timed loops therefore start from a filled controller, and
// work done on first use is either paid before the loop or is the thing measured. The memory
// benchmark compares its readings with `g_startKiB`, which `main` must take before any benchmark
// runs.
constexpr int kDevices = 100000;
constexpr int kSites = 2000;
constexpr int kCustomers = 500;

// Works for any record type with a static `fromJson` that takes a `QJsonObject`. Space is reserved
// up front, so the list does not regrow while 100,000 devices are appended.
template <typename T> QList<T> decoded(const QList<QJsonObject> &records)
{
    QList<T> list;
    list.reserve(records.size());
    for (const QJsonObject &json : records)
        list.append(T::fromJson(json));
    return list;
}

struct Inventory {
    QList<Customer> customers;
    QList<CustomerSite> sites;
    QList<Asset> assets;
};

// The static is filled on the first call and lives until the process ends, so whoever calls first
// pays for the seeding. The timed loops get at it through controllers that are already loaded. The
// return is a const reference, so indexing it, as in `inventory().sites[7]`, cannot detach and
// copy the list.
const Inventory &inventory()
{
    static const Inventory data = [] {
        Inventory inventory;
        devserver::CustomerStore customers;
        devserver::seedCustomers(customers, false, kCustomers);
        inventory.customers = decoded<Customer>(customers.customers.value(devserver::demo::ankaId));
        devserver::SiteStore sites;
        devserver::seedSites(sites, false, kSites, kCustomers);
        // Kept as JSON because it is used twice: decoded into sites here, and read again below for
        // the ids that the devices refer to.
        const QList<QJsonObject> siteRecords = sites.sites.value(devserver::demo::ankaId);
        inventory.sites = decoded<CustomerSite>(siteRecords);
        QStringList siteIds;
        for (const QJsonObject &site : siteRecords)
            siteIds.append(site.value(u"id"_s).toString());
        devserver::AssetStore assets;
        // The callback ignores its argument and gives the full list of site ids, so devices point
        // at sites that exist. 100,000 devices over 2,000 sites make 50 a site on average. It
        // borrows `siteIds`, which must stay alive while the seeding runs.
        devserver::seedAssets(
            assets, false, kDevices, [&siteIds](const QString &) { return siteIds; });
        inventory.assets = decoded<Asset>(assets.assets.value(devserver::demo::ankaId));
        // The three stores go out of scope here, so their JSON does not stay resident beside the
        // decoded records.
        return inventory;
    }();
    return data;
}

// The benchmarks need only `getAll`; the other methods fill out the interface. They echo their
// argument or return the first customer whatever id is given, and store nothing, so each load sees
// the same list.
class CustomerList : public CustomerRepository {
public:
    // The coroutine never suspends. The returned `QList` shares its buffer with the inventory
    // until somebody writes to it, so a load does not copy the records here.
    QCoro::Task<QList<Customer>> getAll() override { co_return inventory().customers; }
    QCoro::Task<Customer> create(Customer c) override { co_return c; }
    QCoro::Task<Customer> update(Customer c) override { co_return c; }
    QCoro::Task<Customer> setActive(QString, bool) override { co_return inventory().customers[0]; }
    QCoro::Task<Customer> archive(QString) override { co_return inventory().customers[0]; }
    QCoro::Task<Customer> restore(QString) override { co_return inventory().customers[0]; }
};

// Answers from the shared sites in the same way: edits are echoed, id-based calls return the first
// site, and the inventory stays unchanged.
class SiteList : public SiteRepository {
public:
    QCoro::Task<QList<CustomerSite>> getAll() override { co_return inventory().sites; }
    QCoro::Task<CustomerSite> create(CustomerSite s) override { co_return s; }
    QCoro::Task<CustomerSite> update(CustomerSite s) override { co_return s; }
    QCoro::Task<CustomerSite> activate(QString) override { co_return inventory().sites[0]; }
    QCoro::Task<CustomerSite> deactivate(QString) override { co_return inventory().sites[0]; }
    QCoro::Task<CustomerSite> archive(QString) override { co_return inventory().sites[0]; }
    QCoro::Task<CustomerSite> restore(QString) override { co_return inventory().sites[0]; }
};

// Answers from the shared devices. A bulk create hands its rows straight back without adding them,
// so the device count stays the same through a run.
class AssetList : public AssetRepository {
public:
    QCoro::Task<QList<Asset>> getAll() override { co_return inventory().assets; }
    QCoro::Task<Asset> create(Asset a) override { co_return a; }
    QCoro::Task<QList<Asset>> createBulk(QList<Asset> a) override { co_return a; }
    QCoro::Task<Asset> update(Asset a) override { co_return a; }
    QCoro::Task<Asset> setActive(QString, bool) override { co_return inventory().assets[0]; }
    QCoro::Task<Asset> setStatus(QString, AssetStatus) override { co_return inventory().assets[0]; }
    QCoro::Task<Asset> archive(QString) override { co_return inventory().assets[0]; }
    QCoro::Task<Asset> restore(QString) override { co_return inventory().assets[0]; }
    QCoro::Task<Asset> transfer(QString, QString) override { co_return inventory().assets[0]; }
    QCoro::Task<QList<AssetHistoryEntry>> getHistory(QString) override
    {
        co_return QList<AssetHistoryEntry>();
    }
};

// Call it after `load()`. The flag is tested before waiting, so a load that has already finished
// returns at once. Otherwise the thread sleeps until an event arrives and tests again. There is no
// timeout: a load that never ends would hang the benchmark.
template <typename Controller> void waitForLoad(Controller &controller)
{
    while (controller.isLoading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The three controllers as the shell wires them, loaded.
struct Loaded {
    Loaded()
    {
        customers = std::make_unique<CustomerController>(std::make_shared<CustomerList>());
        sites = std::make_unique<SiteController>(
            std::make_shared<SiteList>(), std::make_shared<CustomerList>());
        // The device controller takes plain pointers to the other two and does not own them, so
        // both must exist before it is made.
        assets = std::make_unique<AssetController>(
            std::make_shared<AssetList>(), customers.get(), sites.get());
        // Each load is waited for before the next starts, so sites load with the customers
        // present, and devices load with both present.
        customers->load();
        waitForLoad(*customers);
        sites->load();
        waitForLoad(*sites);
        assets->load();
        waitForLoad(*assets);
        // The page is requested once and dropped, so what the first request has to compute is not
        // charged to a timed loop.
        assets->currentPageAssets();
    }
    // The order of these members matters. They are destroyed in reverse, so `assets` goes first,
    // while the controllers it points to are still alive.
    std::unique_ptr<CustomerController> customers;
    std::unique_ptr<SiteController> sites;
    std::unique_ptr<AssetController> assets;
};

// Keystrokes of a search that finds fewer and then more devices again.
const QStringList kKeystrokes
    = { u"k"_s, u"ka"_s, u"kam"_s, u"kame"_s, u"kamer"_s, u"kame"_s, u"kam"_s, u"ka"_s };

void BM_SearchKeystroke(benchmark::State &state)
{
    Loaded loaded;
    AssetController &c = *loaded.assets;
    qsizetype i = 0;
    for (auto _ : state) {
        // The index wraps around the eight queries. After the last, "ka", comes "k" again, so each
        // step adds or removes one letter, also at the wrap.
        c.setSearchQuery(kKeystrokes[i++ % kKeystrokes.size()]);
        // The page, the page count and the summary are all read within the iteration, so work put
        // off until one of them is asked for is still counted.
        benchmark::DoNotOptimize(c.currentPageAssets());
        benchmark::DoNotOptimize(c.pageCount());
        benchmark::DoNotOptimize(c.summary());
    }
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);

// A column chosen for the first time since the list arrived: the columns of the device's own
// texts were sorted in the background with the load; site and customer are sorted on first use.
void BM_SortChangeFirstUse(benchmark::State &state)
{
    const AssetSortField fields[] = { AssetSortField::name, AssetSortField::brand,
        AssetSortField::site, AssetSortField::customer };
    qsizetype i = 0;
    for (auto _ : state) {
        // A column can be new only to a fresh controller, so one is loaded for each iteration with
        // the clock stopped. Only the sort and the page that follows are timed.
        state.PauseTiming();
        auto loaded = std::make_unique<Loaded>();
        const AssetSortField field = fields[i++ % 4];
        state.ResumeTiming();
        loaded->assets->sortBy(field);
        benchmark::DoNotOptimize(loaded->assets->currentPageAssets());
        state.PauseTiming();
        // Freed while the clock is stopped. Left to the end of the loop body, the destructor would
        // run after `ResumeTiming` and be counted.
        loaded.reset();
        state.ResumeTiming();
    }
}
// Eight iterations go through the four columns twice, so the reported mean mixes columns sorted
// with the load and columns sorted on first use.
BENCHMARK(BM_SortChangeFirstUse)->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_SortChangeAgain(benchmark::State &state)
{
    // One controller serves the whole run, so after the first five iterations each column has been
    // chosen before. Neighbouring entries differ, also from `code` back to `name`, so no iteration
    // repeats the column before it.
    Loaded loaded;
    AssetController &c = *loaded.assets;
    const AssetSortField fields[] = { AssetSortField::name, AssetSortField::site,
        AssetSortField::status, AssetSortField::customer, AssetSortField::code };
    qsizetype i = 0;
    for (auto _ : state) {
        c.sortBy(fields[i++ % 5]);
        benchmark::DoNotOptimize(c.currentPageAssets());
    }
}
BENCHMARK(BM_SortChangeAgain)->Unit(benchmark::kMillisecond);

void BM_DuplicateWarningsOfOneDevice(benchmark::State &state)
{
    Loaded loaded;
    AssetController &c = *loaded.assets;
    // A fixed position, so that repeated runs measure the same device. It must stay below
    // `kDevices`.
    const Asset edited = c.assets()[4242];
    c.warningsFor(edited, edited.id()); // the index is built on first use
    qsizetype i = 0;
    // Even passes keep the address and odd passes drop its last character: one ending in .12
    // alternates with .1. An empty address gives `left(-1)`, which returns the whole string, so it
    // stays empty.
    for (auto _ : state) {
        // A keystroke in the address field.
        const Asset typed = edited.copyWith(
            { .ipAddress = edited.ipAddress().left(edited.ipAddress().size() - (i++ % 2)) });
        benchmark::DoNotOptimize(c.warningsFor(typed, typed.id()));
    }
}
BENCHMARK(BM_DuplicateWarningsOfOneDevice)->Unit(benchmark::kMicrosecond);

void BM_BulkPreview256(benchmark::State &state)
{
    Loaded loaded;
    AssetController &c = *loaded.assets;
    BulkAssetRequest request;
    request.siteId = inventory().sites[7].id();
    request.category = builtInCategories().first();
    request.brand = u"Hikvision"_s;
    request.model = u"DS-2CD"_s;
    request.namePrefix = u"Kamera"_s;
    // Starting at .1, 254 rows end at .254, the last host address of a /24. A request for 256
    // would run past it.
    request.quantity = 254;
    request.startNumber = 1;
    request.locationPrefix = u"Kat"_s;
    request.startIp = u"172.31.9.1"_s;
    c.previewBulk(request); // the site index is built on first use
    for (auto _ : state) {
        const BulkAssetPreview preview = c.previewBulk(request);
        // Time spent on a refused preview says nothing about building rows, so the run is reported
        // as an error.
        if (!preview.isValid())
            state.SkipWithError("preview refused");
        benchmark::DoNotOptimize(c.validateBulkPreview(request, preview.rows));
    }
    state.SetLabel("254 rows with addresses (the /24 host range holds 254), previewed and checked");
}
BENCHMARK(BM_BulkPreview256)->Unit(benchmark::kMillisecond);

// Without a start address the /24 limit does not apply, so the full 256 rows can be asked for.
// Brand, model and location keep their defaults. The category index needs at least six built-in
// categories.
void BM_BulkPreview256WithoutAddresses(benchmark::State &state)
{
    Loaded loaded;
    AssetController &c = *loaded.assets;
    BulkAssetRequest request;
    request.siteId = inventory().sites[7].id();
    request.category = builtInCategories()[5];
    request.namePrefix = u"Dedektör"_s;
    request.quantity = 256;
    request.startNumber = 1;
    c.previewBulk(request);
    for (auto _ : state) {
        const BulkAssetPreview preview = c.previewBulk(request);
        benchmark::DoNotOptimize(c.validateBulkPreview(request, preview.rows));
    }
}
BENCHMARK(BM_BulkPreview256WithoutAddresses)->Unit(benchmark::kMillisecond);

qint64 g_startKiB = 0; // before any record was made

// Reads the kernel's own figure for this process. A line such as "VmRSS:   51200 kB" loses its
// six-character key, is trimmed and split at the space, which leaves 51200. The result is -1 if
// the file cannot be opened or has no such line.
qint64 residentKiB()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Resident memory: the decoded records (100,000 devices, 2,000 sites, 500 customers), what the
// first load of the three controllers adds (folded keys, sort orders, the duplicate index and the
// list copies), what a second set adds over the same shared records, and the whole process.
void BM_ResidentMemoryOfTheLoadedController(benchmark::State &state)
{
    // Builds the records before the first reading, so that they are not counted as part of a
    // controller.
    inventory();
    malloc_trim(0); // what building the records left free goes back to the system
    const qint64 records = residentKiB();
    // Stays alive to the end of the function. If it were freed, the second set could reuse its
    // memory and the growth would look too small.
    std::unique_ptr<Loaded> first = std::make_unique<Loaded>();
    // Asking for the warnings of one device builds the duplicate index, which would otherwise be
    // missing from the reading.
    first->assets->warningsFor(first->assets->assets()[0], std::nullopt);
    const qint64 before = residentKiB();
    // Declared outside the loop so that the second set is still held when `after` is read.
    std::unique_ptr<Loaded> loaded;
    for (auto _ : state) {
        loaded = std::make_unique<Loaded>();
        loaded->assets->warningsFor(loaded->assets->assets()[0], std::nullopt);
    }
    const qint64 after = residentKiB();
    // Readings are in KiB, so 51200 becomes 50 MiB. The steps add up: records, first load and
    // indexes together equal the growth since the start.
    state.counters["records_MiB"] = double(records - g_startKiB) / 1024.0;
    state.counters["first_load_MiB"] = double(before - records) / 1024.0;
    state.counters["process_MiB"] = double(after) / 1024.0;
    state.counters["since_start_MiB"] = double(after - g_startKiB) / 1024.0;
    state.counters["indexes_MiB"] = double(after - before) / 1024.0;
}
// One iteration only: in a second, the new set would be built while the old one was still held,
// since the assignment frees the old one afterwards.
BENCHMARK(BM_ResidentMemoryOfTheLoadedController)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // Taken after the application object is made, so Qt's own start is part of the baseline and
    // not of the records.
    g_startKiB = residentKiB();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
