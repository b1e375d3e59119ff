// Site list speed: one search keystroke (each site's customer name joins the search) and a sort
// column change over 50,000 sites of 10,000 customers; the search keystroke and the customer
// hand-over also with 100,000 customers of whom only 200 sites' customers matter.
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

struct Scale {
    int customers;
    int sites;
};
constexpr Scale kManySites { 10000, 50000 };
constexpr Scale kManyCustomers { 100000, 200 };

struct Lists {
    QList<Customer> customers;
    QList<CustomerSite> sites;
};

Lists seeded(Scale scale)
{
    Lists lists;
    devserver::CustomerStore customerStore;
    devserver::seedCustomers(customerStore, false, scale.customers);
    for (const QJsonObject &json : customerStore.customers.value(devserver::demo::ankaId))
        lists.customers.append(Customer::fromJson(json));
    devserver::SiteStore siteStore;
    devserver::seedSites(siteStore, false, scale.sites, scale.customers);
    for (const QJsonObject &json : siteStore.sites.value(devserver::demo::ankaId))
        lists.sites.append(CustomerSite::fromJson(json));
    return lists;
}

const Lists &lists(const Scale &scale)
{
    static const Lists manySites = seeded(kManySites);
    if (scale.customers == kManySites.customers)
        return manySites;
    static const Lists manyCustomers = seeded(kManyCustomers);
    return manyCustomers;
}

const QList<Customer> &customers(Scale scale = kManySites)
{
    return lists(scale).customers;
}

class Sites : public SiteRepository {
public:
    explicit Sites(Scale scale)
        : m_sites(lists(scale).sites)
    {
    }
    QCoro::Task<QList<CustomerSite>> getAll() override { co_return QList<CustomerSite>(m_sites); }
    QCoro::Task<CustomerSite> create(CustomerSite s) override { co_return s; }
    QCoro::Task<CustomerSite> update(CustomerSite s) override { co_return s; }
    QCoro::Task<CustomerSite> activate(QString) override
    {
        co_return CustomerSite(m_sites.first());
    }
    QCoro::Task<CustomerSite> deactivate(QString) override
    {
        co_return CustomerSite(m_sites.first());
    }
    QCoro::Task<CustomerSite> archive(QString) override { co_return CustomerSite(m_sites.first()); }
    QCoro::Task<CustomerSite> restore(QString) override { co_return CustomerSite(m_sites.first()); }

private:
    const QList<CustomerSite> &m_sites;
};

class Customers : public CustomerRepository {
public:
    explicit Customers(Scale scale)
        : m_customers(lists(scale).customers)
    {
    }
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
    const QList<Customer> &m_customers;
};

std::unique_ptr<SiteController> loadedController(Scale scale = kManySites)
{
    auto controller = std::make_unique<SiteController>(
        std::make_shared<Sites>(scale), std::make_shared<Customers>(scale));
    QCoro::Task<void> loading = controller->load(); // the repositories never suspend
    while (controller->isLoading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return controller;
}

// "ayşe" is a customer's contact name part: customer names and site names both hold matches.
const QStringList kKeystrokes = { u"y"_s, u"yı"_s, u"yıl"_s, u"yılm"_s, u"yıl"_s, u"yı"_s };

void searchKeystrokes(benchmark::State &state, Scale scale)
{
    auto controller = loadedController(scale);
    controller->currentPageSites(); // the code order is built once per list
    qsizetype i = 0;
    for (auto _ : state) {
        controller->setSearchQuery(kKeystrokes[i++ % kKeystrokes.size()]);
        benchmark::DoNotOptimize(controller->currentPageSites());
        benchmark::DoNotOptimize(controller->pageCount());
        benchmark::DoNotOptimize(controller->summary());
    }
}
void BM_SiteSearchKeystroke(benchmark::State &state)
{
    searchKeystrokes(state, kManySites);
}
BENCHMARK(BM_SiteSearchKeystroke)->Unit(benchmark::kMillisecond);

void BM_SiteSearchKeystrokeManyCustomers(benchmark::State &state)
{
    searchKeystrokes(state, kManyCustomers);
}
BENCHMARK(BM_SiteSearchKeystrokeManyCustomers)->Unit(benchmark::kMillisecond);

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
void replaceCustomersEdited(benchmark::State &state, Scale scale)
{
    auto controller = loadedController(scale);
    controller->currentPageSites();
    QList<Customer> edited = customers(scale);
    edited[5] = edited[5].copyWith({ .name = u"Yeni Ad"_s });
    bool flip = false;
    for (auto _ : state) {
        controller->replaceCustomers(flip ? customers(scale) : edited);
        flip = !flip;
        benchmark::DoNotOptimize(controller->currentPageSites());
    }
}

void BM_SiteReplaceCustomersEdited(benchmark::State &state)
{
    replaceCustomersEdited(state, kManySites);
}
BENCHMARK(BM_SiteReplaceCustomersEdited)->Unit(benchmark::kMillisecond);

void BM_SiteReplaceCustomersEditedManyCustomers(benchmark::State &state)
{
    replaceCustomersEdited(state, kManyCustomers);
}
BENCHMARK(BM_SiteReplaceCustomersEditedManyCustomers)->Unit(benchmark::kMillisecond);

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
