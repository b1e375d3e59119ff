// Customer list speed: one search keystroke and a sort-column change over 50,000 customers, each
// beside the plain way (fold inside the comparator), and loading 10,000 customers in pages of 100
// from an in-process development server beside fetching the same pages raw.
//   bench_customers --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// (the load benchmarks need the test certificates: run `ctest -R generate` in the build first).

#include "core/utils/api_path.h"
#include "core/utils/paged_list.h"
#include "core/utils/turkish_text.h"
#include "customer_seed.h"
#include "demo_accounts.h"
#include "features/customers/application/customer_controller.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>

#ifdef TAVRINO_BENCH_WITH_SERVER
#include "features/customers/data/repositories/api_customer_repository.h"
#include "support/coro_test.h"
#include "support/signed_in.h"
#include "support/test_server.h"
#endif

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

// Builds the records in memory through the seeder and decodes them with Customer::fromJson, so the
// list benchmarks need no server. Only the ankaId company's records are read from the store.
QList<Customer> syntheticCustomers(int count)
{
    devserver::CustomerStore store;
    devserver::seedCustomers(store, false, count);
    QList<Customer> customers;
    for (const QJsonObject &json : store.customers.value(devserver::demo::ankaId))
        customers.append(Customer::fromJson(json));
    return customers;
}

// The list is built on the first call and shared by reference afterwards. Callers fetch it before
// their timing loop or while timing is paused, so the seeding never counts.
const QList<Customer> &fiftyThousand()
{
    static const QList<Customer> customers = syntheticCustomers(50000);
    return customers;
}

// Answers from memory without suspending, so a controller built on it is measured without network
// or decoding time. setActive, archive and restore ignore the id and return the first record, so
// they need a list that is not empty.
class ListRepository : public CustomerRepository {
public:
    explicit ListRepository(QList<Customer> customers)
        : m_customers(std::move(customers))
    {
    }
    // QList shares its data implicitly: this copy raises a reference count and does not duplicate
    // 50,000 records.
    QCoro::Task<QList<Customer>> getAll() override { co_return QList<Customer>(m_customers); }
    QCoro::Task<Customer> create(Customer c) override { co_return c; }
    QCoro::Task<Customer> update(Customer c) override { co_return c; }
    QCoro::Task<Customer> setActive(QString, bool) override
    {
        co_return Customer(m_customers.first());
    }
    QCoro::Task<Customer> archive(QString) override { co_return Customer(m_customers.first()); }
    QCoro::Task<Customer> restore(QString) override { co_return Customer(m_customers.first()); }

private:
    QList<Customer> m_customers;
};

// Returns a controller whose load has ended. It runs the event loop while waiting, so a
// QCoreApplication must already exist.
std::unique_ptr<CustomerController> loadedController()
{
    auto controller
        = std::make_unique<CustomerController>(std::make_shared<ListRepository>(fiftyThousand()));
    controller->load(); // the repository never suspends; the index is built in the background
    // WaitForMoreEvents sleeps until an event arrives instead of spinning. If the load has already
    // ended, the body is not entered.
    while (controller->isLoading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return controller;
}

// What a load costs after the records arrive, off the user-interface thread: folding every record
// and sorting every column.
void BM_BuildIndexOfFiftyThousand(benchmark::State &state)
{
    const QList<Customer> &all = fiftyThousand();
    for (auto _ : state) {
        CustomerListIndex index(all);
        index.buildAllOrders();
        benchmark::DoNotOptimize(index.customers().size());
    }
}
BENCHMARK(BM_BuildIndexOfFiftyThousand)->Unit(benchmark::kMillisecond);

// Runs the constructor alone. Subtracting this time from BM_BuildIndexOfFiftyThousand leaves the
// cost of buildAllOrders.
void BM_FoldOnlyFiftyThousand(benchmark::State &state)
{
    const QList<Customer> &all = fiftyThousand();
    for (auto _ : state) {
        CustomerListIndex index(all);
        benchmark::DoNotOptimize(index.customers().size());
    }
}
BENCHMARK(BM_FoldOnlyFiftyThousand)->Unit(benchmark::kMillisecond);

// Typing and then deleting, one character per step. The wrap from the last entry, "ay", back to
// "a" is also one deletion, so no two rounds in a row set the same query.
const QStringList kKeystrokes = { u"a"_s, u"ay"_s, u"ayş"_s, u"ayşe"_s, u"ayş"_s, u"ay"_s };

void BM_SearchKeystroke(benchmark::State &state)
{
    auto controller = loadedController();
    controller->currentPageCustomers(); // the name order is built once per list
    qsizetype i = 0;
    for (auto _ : state) {
        controller->setSearchQuery(kKeystrokes[i++ % kKeystrokes.size()]);
        benchmark::DoNotOptimize(controller->currentPageCustomers());
        benchmark::DoNotOptimize(controller->pageCount());
    }
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);

// Sorting on the fly each time, folding inside the comparator.
QList<Customer> plainPage(const QList<Customer> &all, const QString &query, bool byName)
{
    // The query is folded once per call, while the fields below are folded again for each record
    // on every call.
    const QString folded = normalizeSearchText(query.trimmed());
    QList<Customer> passing;
    for (const Customer &c : all) {
        if (c.isArchived())
            continue;
        // The || chain stops at the first match: a record found by name folds one field, a record
        // that does not match folds all five. An empty query passes everything without folding.
        if (folded.isEmpty() || normalizeSearchText(c.name()).contains(folded)
            || normalizeSearchText(c.customerCode()).contains(folded)
            || normalizeSearchText(c.phone()).contains(folded)
            || normalizeSearchText(c.alternativePhone()).contains(folded)
            || normalizeSearchText(c.contactPerson()).contains(folded))
            passing.append(c);
    }
    // std::sort is not stable, so records with equal names may come out in any order.
    std::sort(passing.begin(), passing.end(), [byName](const Customer &a, const Customer &b) {
        return byName ? compareTurkish(a.name(), b.name()) < 0
                      : compareTurkish(a.contactPerson(), b.contactPerson()) < 0;
    });
    // All passing records are sorted although ten are returned; mid gives fewer when fewer pass.
    return passing.mid(0, 10);
}

void BM_SearchKeystrokePlain(benchmark::State &state)
{
    const QList<Customer> &all = fiftyThousand();
    qsizetype i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(plainPage(all, kKeystrokes[i++ % kKeystrokes.size()], true));
}
BENCHMARK(BM_SearchKeystrokePlain)->Unit(benchmark::kMillisecond);

// A column chosen for the first time since the list arrived (its order is built), then chosen
// again (the order is kept): the two ends of what a user sees.
void BM_SortColumnChangeFirstUse(benchmark::State &state)
{
    // The name order is left out because the untimed currentPageCustomers call already uses it.
    // With 20 iterations each of these four fields is timed five times.
    const CustomerSortField fields[] = { CustomerSortField::contact, CustomerSortField::code,
        CustomerSortField::phone, CustomerSortField::type };
    qsizetype i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto controller = loadedController();
        controller->currentPageCustomers();
        state.ResumeTiming();
        controller->sortBy(fields[i++ % 4]);
        benchmark::DoNotOptimize(controller->currentPageCustomers());
        state.PauseTiming();
        // Destroys the controller while timing is paused. Left to the end of the scope, its
        // teardown would run after ResumeTiming and be counted.
        controller.reset();
        state.ResumeTiming();
    }
}
// Each round loads a whole controller outside the timing: a fixed count keeps the run bounded.
BENCHMARK(BM_SortColumnChangeFirstUse)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SortColumnChangeAgain(benchmark::State &state)
{
    auto controller = loadedController();
    // Starting at false makes the first round sort by contact, then name, then contact again, so
    // each round switches to the other column.
    bool byName = false;
    for (auto _ : state) {
        controller->sortBy(byName ? CustomerSortField::name : CustomerSortField::contact);
        byName = !byName;
        benchmark::DoNotOptimize(controller->currentPageCustomers());
    }
}
BENCHMARK(BM_SortColumnChangeAgain)->Unit(benchmark::kMillisecond);

void BM_SortColumnChangePlain(benchmark::State &state)
{
    const QList<Customer> &all = fiftyThousand();
    bool byName = false;
    for (auto _ : state) {
        // An empty query lets every record that is not archived through without folding it, so the
        // time goes mostly into copying and sorting.
        benchmark::DoNotOptimize(plainPage(all, QString(), byName));
        byName = !byName;
    }
}
BENCHMARK(BM_SortColumnChangePlain)->Unit(benchmark::kMillisecond);

#ifdef TAVRINO_BENCH_WITH_SERVER

// The session is built on the running server, so the server is created first. Members are
// destroyed in reverse order, which keeps the server alive until the session is gone.
struct LoadFixture {
    LoadFixture()
    {
        devserver::DevServerOptions options = testing::TestServer::defaultOptions();
        // Without the demo data the count stays at the seeded 10,000, which the load benchmark
        // checks.
        options.demoData = false;
        options.seedCustomers = 10000;
        // 10,000 customers at 100 a page make 100 pages.
        options.pageSize = 100;
        server = std::make_unique<testing::TestServer>(options);
        session = std::make_unique<testing::SignedIn>(*server, devserver::demo::managerEmail);
    }
    std::unique_ptr<testing::TestServer> server;
    std::unique_ptr<testing::SignedIn> session;
};

// The server starts on the first call, before the caller's timing loop, and both load benchmarks
// then share it. A run that filters them out starts no server.
LoadFixture &loadFixture()
{
    static LoadFixture fixture;
    return fixture;
}

void BM_LoadTenThousandThroughRepository(benchmark::State &state)
{
    LoadFixture &fixture = loadFixture();
    ApiCustomerRepository repository(devserver::demo::ankaId, fixture.session->request());
    for (auto _ : state) {
        const QList<Customer> all = testing::runTask(repository.getAll(), 120000);
        if (all.size() != 10000)
            state.SkipWithError("wrong count");
    }
}
BENCHMARK(BM_LoadTenThousandThroughRepository)->Unit(benchmark::kMillisecond)->Iterations(3);

// Follows the cursors and returns the number of pages. Each cursor comes from the answer before
// it, so the requests cannot overlap. No Customer is built, which leaves transport and JSON
// reading as the baseline for the repository load.
QCoro::Task<int> fetchRaw(ApiRequest request)
{
    int pages = 0;
    QString path = u"companies/c-anka/customers"_s;
    while (true) {
        QCoro::Task<JsonAnswer> call = request(u"GET"_s, path);
        const JsonAnswer answer = co_await std::move(call);
        ++pages;
        // A missing key gives an undefined value and a null is no string either, so both end the
        // loop. The page was counted before this test, so a list of one page returns 1.
        const QJsonValue next = answer->toObject().value(u"nextCursor"_s);
        if (!next.isString())
            co_return pages;
        // The cursor is encoded because characters such as & or + would change meaning inside a
        // query string.
        path = u"companies/c-anka/customers?cursor="_s + encodeQueryComponent(next.toString());
    }
}

void BM_FetchSamePagesRaw(benchmark::State &state)
{
    LoadFixture &fixture = loadFixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(testing::runTask(fetchRaw(fixture.session->request()), 120000));
}
BENCHMARK(BM_FetchSamePagesRaw)->Unit(benchmark::kMillisecond)->Iterations(3);

#endif

} // namespace

int main(int argc, char **argv)
{
    // Must exist before the benchmarks run, since the controller and server loads depend on its
    // event loop.
    QCoreApplication application(argc, argv);
    // Removes the flags it recognises from argc and argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
