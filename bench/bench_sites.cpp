// Site list speed: one search keystroke (each site's customer name joins the search) and a sort
// column change over 50,000 sites of 10,000 customers.
//   bench_sites --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "customer_seed.h"
#include "demo_accounts.h"
#include "features/customers/domain/repositories/customer_repository.h"
#include "features/sites/application/site_controller.h"
#include "site_store.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

constexpr int kCustomers = 10000;
constexpr int kSites = 50000;

const QList<Customer> &customers()
{
    static const QList<Customer> list = [] {
        devserver::CustomerStore store;
        devserver::seedCustomers(store, false, kCustomers);
        QList<Customer> result;
        for (const QJsonObject &json : store.customers.value(devserver::demo::ankaId))
            result.append(Customer::fromJson(json));
        return result;
    }();
    return list;
}

const QList<CustomerSite> &sites()
{
    static const QList<CustomerSite> list = [] {
        devserver::SiteStore store;
        devserver::seedSites(store, false, kSites, kCustomers);
        QList<CustomerSite> result;
        for (const QJsonObject &json : store.sites.value(devserver::demo::ankaId))
            result.append(CustomerSite::fromJson(json));
        return result;
    }();
    return list;
}

class Sites : public SiteRepository {
public:
    QCoro::Task<QList<CustomerSite>> getAll() override { co_return QList<CustomerSite>(sites()); }
    QCoro::Task<CustomerSite> create(CustomerSite s) override { co_return s; }
    QCoro::Task<CustomerSite> update(CustomerSite s) override { co_return s; }
    QCoro::Task<CustomerSite> activate(QString) override { co_return sites().first(); }
    QCoro::Task<CustomerSite> deactivate(QString) override { co_return sites().first(); }
    QCoro::Task<CustomerSite> archive(QString) override { co_return sites().first(); }
    QCoro::Task<CustomerSite> restore(QString) override { co_return sites().first(); }
};

class Customers : public CustomerRepository {
public:
    QCoro::Task<QList<Customer>> getAll() override { co_return QList<Customer>(customers()); }
    QCoro::Task<Customer> create(Customer c) override { co_return c; }
    QCoro::Task<Customer> update(Customer c) override { co_return c; }
    QCoro::Task<Customer> setActive(QString, bool) override { co_return customers().first(); }
    QCoro::Task<Customer> archive(QString) override { co_return customers().first(); }
    QCoro::Task<Customer> restore(QString) override { co_return customers().first(); }
};

std::unique_ptr<SiteController> loadedController()
{
    auto controller = std::make_unique<SiteController>(
        std::make_shared<Sites>(), std::make_shared<Customers>());
    QCoro::Task<void> loading = controller->load(); // the repositories never suspend
    while (controller->isLoading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return controller;
}

// "ayşe" is a customer's contact name part: customer names and site names both hold matches.
const QStringList kKeystrokes = { u"y"_s, u"yı"_s, u"yıl"_s, u"yılm"_s, u"yıl"_s, u"yı"_s };

void BM_SiteSearchKeystroke(benchmark::State &state)
{
    auto controller = loadedController();
    controller->currentPageSites(); // the code order is built once per list
    qsizetype i = 0;
    for (auto _ : state) {
        controller->setSearchQuery(kKeystrokes[i++ % kKeystrokes.size()]);
        benchmark::DoNotOptimize(controller->currentPageSites());
        benchmark::DoNotOptimize(controller->pageCount());
        benchmark::DoNotOptimize(controller->summary());
    }
}
BENCHMARK(BM_SiteSearchKeystroke)->Unit(benchmark::kMillisecond);

// A column chosen for the first time since the list arrived, then chosen again: the two ends of
// what a user sees. The orders are built on a worker thread while the list is indexed after a
// load, so neither sorts on the user-interface thread.
void BM_SiteSortColumnChangeFirstUse(benchmark::State &state)
{
    const SiteSortField fields[] = { SiteSortField::customer, SiteSortField::name,
        SiteSortField::city, SiteSortField::type };
    qsizetype i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto controller = loadedController();
        controller->currentPageSites();
        state.ResumeTiming();
        controller->sortBy(fields[i++ % 4]);
        benchmark::DoNotOptimize(controller->currentPageSites());
        state.PauseTiming();
        controller.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SiteSortColumnChangeFirstUse)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SiteSortColumnChangeAgain(benchmark::State &state)
{
    auto controller = loadedController();
    bool byCustomer = false;
    for (auto _ : state) {
        controller->sortBy(byCustomer ? SiteSortField::customer : SiteSortField::name);
        byCustomer = !byCustomer;
        benchmark::DoNotOptimize(controller->currentPageSites());
    }
}
BENCHMARK(BM_SiteSortColumnChangeAgain)->Unit(benchmark::kMillisecond);

// The shell hands over the customer list on every change of the customer controller: a customer
// was edited (the names are folded again), or nothing in the list changed (a search keystroke on
// the customers page).
void BM_SiteReplaceCustomersEdited(benchmark::State &state)
{
    auto controller = loadedController();
    controller->currentPageSites();
    QList<Customer> edited = customers();
    edited[5] = edited[5].copyWith({ .name = u"Yeni Ad"_s });
    bool flip = false;
    for (auto _ : state) {
        controller->replaceCustomers(flip ? customers() : edited);
        flip = !flip;
        benchmark::DoNotOptimize(controller->currentPageSites());
    }
}
BENCHMARK(BM_SiteReplaceCustomersEdited)->Unit(benchmark::kMillisecond);

void BM_SiteReplaceCustomersUnchanged(benchmark::State &state)
{
    auto controller = loadedController();
    controller->currentPageSites();
    for (auto _ : state) {
        controller->replaceCustomers(customers());
        benchmark::DoNotOptimize(controller->currentPageSites());
    }
}
BENCHMARK(BM_SiteReplaceCustomersUnchanged)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
