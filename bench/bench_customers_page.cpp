// One search keystroke through the real customers page, offscreen, with 50,000 and 100,000
// customers loaded: the key typed into the search field, the controller's filter, the table model
// update and the repaint that follows. The median per keystroke is printed.
//   bench_customers_page

#include "core/theme/app_theme.h"
#include "customer_seed.h"
#include "demo_accounts.h"
#include "features/customers/application/customer_controller.h"
#include "features/customers/presentation/pages/customers_page.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

// Types into the search field of a shown customers page and times each key until the table has
// been painted. Each customer count gets its own seeded list, controller and page, loaded before
// the clock starts. `PaintCounter` watches the table's viewport, so the loop knows whether a key
// led to a paint and can force one if not. The medians are collected in `g_median`, which `main`
// prints after all runs.
class ListRepository : public CustomerRepository {
public:
    explicit ListRepository(QList<Customer> customers)
        : m_customers(std::move(customers))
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
    QList<Customer> m_customers;
};

QList<Customer> syntheticCustomers(int count)
{
    devserver::CustomerStore store;
    devserver::seedCustomers(store, false, count);
    QList<Customer> customers;
    for (const QJsonObject &json : store.customers.value(devserver::demo::ankaId))
        customers.append(Customer::fromJson(json));
    return customers;
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    int paints = 0;
    // Returning false passes the event on, so the table still paints itself. The filter only
    // counts.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Keyed by customer count, so the output is in ascending order: 50,000 before 100,000. A repeated
// run replaces the earlier value.
std::map<int, double> g_median;

void BM_SearchKeystrokeThroughPage(benchmark::State &state)
{
    const int count = int(state.range(0));
    // Declared before the page, which holds a plain pointer to it, so the page is destroyed first.
    CustomerController controller(std::make_shared<ListRepository>(syntheticCustomers(count)));
    controller.load();
    while (controller.isLoading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    CustomersPage page(&controller, {});
    page.resize(1040, 720); // the window's 1280 less the sidebar
    page.show();
    if (!QTest::qWaitForWindowExposed(&page)) {
        state.SkipWithError("page not shown");
        return;
    }
    auto *search = page.findChild<QLineEdit *>(u"customerSearchField"_s);
    auto *view = page.findChild<QTableView *>(u"customerTableView"_s);
    PaintCounter counter;
    // A table view paints its cells on its viewport, so a filter on the view itself would miss
    // them.
    view->viewport()->installEventFilter(&counter);
    // Clears the paints left over from showing the page, so they are not counted for the first
    // key.
    QApplication::processEvents();

    // a, y, ş, e typed, then taken back one by one: narrowing and widening searches.
    const QStringList keys = { u"a"_s, u"y"_s, u"ş"_s, u"e"_s, {}, {}, {}, {} };
    std::vector<double> times;
    qsizetype i = 0;
    for (auto _ : state) {
        // An empty entry stands for Backspace. Four letters and four deletions leave the field
        // empty again, ready for the next round.
        const QString key = keys[i++ % keys.size()];
        const int paintsBefore = counter.paints;
        QElapsedTimer clock;
        clock.start();
        if (key.isEmpty())
            QTest::keyClick(search, Qt::Key_Backspace);
        else // as the keyboard sends it: QTest's own typing knows ASCII only
            QTest::sendKeyEvent(QTest::Click, search, Qt::Key_unknown, key, Qt::NoModifier);
        QApplication::processEvents(); // layout and the repaint of what changed
        // If events brought no paint, for example because the rows did not change, one is forced.
        // `repaint()` paints at once, so each sample contains a paint.
        if (counter.paints == paintsBefore)
            view->viewport()->repaint();
        // Nanoseconds to milliseconds: 2,500,000 becomes 2.5.
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    // With 48 samples this is index 24, the 25th smallest, and not the mean of the middle two. No
    // samples give 0.
    const double median = times.empty() ? 0 : times[times.size() / 2];
    state.counters["median_ms"] = median;
    g_median[count] = median;
}
// 48 iterations are six full rounds of the eight keys, so each key weighs the same in the median.
BENCHMARK(BM_SearchKeystrokeThroughPage)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(48);

} // namespace

int main(int argc, char **argv)
{
    // Both variables must be set before `QApplication` is constructed. Values from the environment
    // are left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", "/usr/share/fonts/truetype");
    QApplication application(argc, argv);
    AppTheme::light().apply(application);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Holds only the counts that ran to the end, so a filtered or skipped run prints no line.
    for (const auto &[count, median] : g_median)
        std::printf(
            "search keystroke through the page, %d customers: median %.1f ms\n", count, median);
    return 0;
}
