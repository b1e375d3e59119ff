// The client as a user meets it: the program's window, sign-in gate and shell with every area
// wired, against a development server in its own process with large lists, offscreen. Measured:
// - the paged loads of customers and devices from the sign-in click to the full list, against a
//   raw fetch of the same pages over the same TLS loopback (alone, and side by side as the shell
//   reads them), with the longest event-loop turn while the loads run and at their end; with
//   --load-rounds=N (3 unless given) the sign-in and loads are repeated in a fresh window, each
//   round against a side-by-side raw fetch just before it, and the median ratio is printed;
// - search keystrokes on the customers, sites and devices pages and the first sort change of each
//   customer column (event handling, model update and repaint; medians);
// - resident memory with all three lists loaded;
// - with --switches=N, resident memory after N/10 and after N company switches;
// - with --employees=N and --work-orders=N, search keystrokes on the staff tab and the work-order
//   list over that many more (seeded in the first company; medians).
//   bench_whole_client [--customers=100000] [--sites=2000] [--assets=100000] [--switches=0]
//                      [--employees=0] [--work-orders=0] [--load-rounds=3]
// (needs the test certificates: run `ctest -R generate` in the build first).

#include "app/shell_areas.h"
#include "app/tavrino_app.h"
#include "core/network/https_transport.h"
#include "core/theme/app_theme.h"
#include "core/utils/api_path.h"
#include "core/utils/heap_release.h"
#include "demo_accounts.h"
#include "features/assets/application/asset_controller.h"
#include "features/auth/login_gate.h"
#include "features/customers/application/customer_controller.h"
#include "features/shell/presentation/app_shell.h"
#include "features/sites/application/site_controller.h"
#include "support/coro_test.h"
#include "support/test_server.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

struct Options {
    int customers = 100000;
    int sites = 2000;
    int assets = 100000;
    int switches = 0;
    int employees = 0;
    int workOrders = 0;
    int loadRounds = 3;
};

double statusMiB(const char *field)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// What the allocator holds: the blocks in use, and the freed ones it keeps (glibc only).
struct HeapFigures {
    double inUseMiB = 0;
    double freeMiB = 0;
};

HeapFigures heapFigures()
{
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return { double(info.uordblks + info.hblkhd) / 1048576.0, double(info.fordblks) / 1048576.0 };
#else
    return {};
#endif
}

template <typename T> T *visible(QWidget *root, const QString &name)
{
    const QList<T *> found = root->findChildren<T *>(name);
    for (T *widget : found) {
        if (widget->isVisible())
            return widget;
    }
    return nullptr;
}

template <typename Done> bool waitFor(Done done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // The event loop sleeps between events as the program's does (a loop that spins would hand
    // the answers over sooner than the program can); the tick wakes it to look again.
    QTimer tick;
    tick.start(5);
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Everything a user action set off on the user-interface thread: posted events (model resets,
// layout requests) and the repaint they ask for.
void settle()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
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

class ServerProcess {
public:
    explicit ServerProcess(const Options &options)
    {
        const QString certs = testing::certificateDir();
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(TAVRINO_DEVSERVER_PROGRAM),
            { u"--port"_s, u"0"_s, u"--cert"_s, certs + u"/server.pem"_s, u"--key"_s,
                certs + u"/server.key"_s, u"--demo-password"_s, testing::kDemoPassword,
                u"--seed-customers"_s, QString::number(options.customers), u"--seed-sites"_s,
                QString::number(options.sites), u"--seed-assets"_s, QString::number(options.assets),
                u"--seed-employees"_s, QString::number(options.employees), u"--seed-work-orders"_s,
                QString::number(options.workOrders) });
        waitFor(
            [&] {
                m_process.waitForReadyRead(50);
                const QString line = QString::fromUtf8(m_process.readLine());
                const QRegularExpressionMatch m
                    = QRegularExpression(u"(https://\\S+/api/v1)"_s).match(line);
                if (m.hasMatch())
                    m_base = m.captured(1);
                return !m_base.isEmpty() || m_process.state() == QProcess::NotRunning;
            },
            600000);
    }
    ~ServerProcess()
    {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }
    const QString &base() const { return m_base; }

private:
    QProcess m_process;
    QString m_base;
};

// Fetches every page of one list the way the repositories do, without decoding a record.
QCoro::Task<int> fetchPages(HttpsTransport *transport, QString token, QString base)
{
    int items = 0;
    QString path = base;
    while (true) {
        const QString get = u"GET"_s;
        QCoro::Task<JsonAnswer> call
            = transport->call(get, path, { .authPath = false, .token = token });
        const JsonAnswer answer = co_await std::move(call);
        const QJsonObject page = answer.value_or(QJsonValue()).toObject();
        items += int(page.value(u"items"_s).toArray().size());
        const QJsonValue next = page.value(u"nextCursor"_s);
        if (!next.isString())
            co_return items;
        path = base + (base.contains(u'?') ? u"&cursor="_s : u"?cursor="_s)
            + encodeQueryComponent(next.toString());
    }
}

struct RawTimes {
    double customersAlone = 0;
    double assetsAlone = 0;
    double customersBeside = 0;
    double assetsBeside = 0;
};

// A transport signed in as the demo manager, for the raw arm.
struct RawSession {
    explicit RawSession(const QString &base)
        : transport(testing::trustedSettings(base))
    {
        const JsonAnswer login = testing::runTask(transport.call(u"POST"_s, u"login"_s,
            { .body = QJsonObject { { u"email"_s, devserver::demo::managerEmail },
                  { u"password"_s, testing::kDemoPassword } } }));
        token = login.value_or(QJsonValue()).toObject().value(u"accessToken"_s).toString();
    }
    HttpsTransport transport;
    QString token;
};

const QString kCustomersPath = u"companies/c-anka/customers"_s;
const QString kSitesPath = u"companies/c-anka/sites"_s;
const QString kAssetsPath = u"companies/c-anka/assets"_s;
constexpr int kLoadTimeout = 600000;

// Every list the shell reads at start (customers twice: by their area and by the sites area;
// sites; devices) side by side, once: when the customers and when the devices were complete.
std::pair<double, double> rawBesideOnce(RawSession &session)
{
    QElapsedTimer clock;
    clock.start();
    double c = 0;
    double a = 0;
    int open = 4;
    auto track = [&](QCoro::Task<int> task, double *done) {
        return [](QCoro::Task<int> task, double *done, QElapsedTimer *clock,
                   int *open) -> QCoro::Task<void> {
            co_await std::move(task);
            if (done)
                *done = double(clock->nsecsElapsed()) / 1e6;
            --*open;
        }(std::move(task), done, &clock, &open);
    };
    HttpsTransport *transport = &session.transport;
    QCoro::Task<void> t1 = track(fetchPages(transport, session.token, kCustomersPath), &c);
    QCoro::Task<void> t2 = track(fetchPages(transport, session.token, kSitesPath), nullptr);
    QCoro::Task<void> t3 = track(fetchPages(transport, session.token, kCustomersPath), nullptr);
    QCoro::Task<void> t4 = track(fetchPages(transport, session.token, kAssetsPath), &a);
    waitFor([&] { return open == 0; }, kLoadTimeout);
    return { c, a };
}

// The raw arm: the customer and device pages alone, then side by side; the better of two rounds.
RawTimes rawFetch(const QString &base)
{
    RawTimes times;
    RawSession session(base);
    for (int round = 0; round < 2; ++round) {
        QElapsedTimer clock;
        clock.start();
        testing::runTask(
            fetchPages(&session.transport, session.token, kCustomersPath), kLoadTimeout);
        const double c = double(clock.nsecsElapsed()) / 1e6;
        clock.restart();
        testing::runTask(fetchPages(&session.transport, session.token, kAssetsPath), kLoadTimeout);
        const double a = double(clock.nsecsElapsed()) / 1e6;
        times.customersAlone = round == 0 ? c : std::min(times.customersAlone, c);
        times.assetsAlone = round == 0 ? a : std::min(times.assetsAlone, a);
    }
    for (int round = 0; round < 2; ++round) {
        const auto [c, a] = rawBesideOnce(session);
        times.customersBeside = round == 0 ? c : std::min(times.customersBeside, c);
        times.assetsBeside = round == 0 ? a : std::min(times.assetsBeside, a);
    }
    return times;
}

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

bool openDestination(QWidget *window, int index, const QString &pageName)
{
    QWidget *entry = visible<QWidget>(window, u"sidebarEntry"_s + QString::number(index));
    if (!entry)
        return false;
    click(entry);
    return waitFor([&] { return visible<QWidget>(window, pageName) != nullptr; }, 30000);
}

bool listShown(QWidget *window, const QString &tableName, const QString &spinnerName)
{
    QTableView *table = visible<QTableView>(window, tableName);
    return table && table->model()->rowCount() > 0 && !visible<QWidget>(window, spinnerName);
}

// Keystrokes into a page's search field: a word typed letter by letter and taken back, three
// times; each keystroke timed from the key event to the settled, repainted page.
std::vector<double> keystrokes(QWidget *window, const QString &fieldName, const QString &word)
{
    std::vector<double> times;
    QLineEdit *field = visible<QLineEdit>(window, fieldName);
    if (!field)
        return times;
    field->setFocus();
    settle();
    auto timed = [&](auto action) {
        QElapsedTimer clock;
        clock.start();
        action();
        settle();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    };
    for (int round = 0; round < 3; ++round) {
        for (const QChar letter : word)
            timed([&] { QTest::keyClick(field, letter.toLatin1()); });
        for (qsizetype i = 0; i < word.size(); ++i)
            timed([&] { QTest::keyClick(field, Qt::Key_Backspace); });
    }
    return times;
}

// The first click on each column title of a table: a sort by a column not sorted before.
std::vector<double> firstSorts(QWidget *window, const QString &tableName)
{
    std::vector<double> times;
    QTableView *table = visible<QTableView>(window, tableName);
    if (!table)
        return times;
    QHeaderView *header = table->horizontalHeader();
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section))
            continue;
        const int x = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
        if (x < 0 || x >= header->viewport()->width())
            continue;
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
        settle();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    return times;
}

// The shell the program builds, with its areas kept at hand so that the loads can be followed
// without opening a page while they run.
ShellAreas *g_areas = nullptr;

QWidget *buildWatchedShell(const ShellSession &session, QWidget *parent)
{
    auto areas = std::make_unique<ShellAreas>(buildShellRoute(session));
    g_areas = areas.get();
    return new AppShell(std::move(areas), parent);
}

// The program's window, signed in by the user's clicks, with every start-up load followed to its
// end: from the sign-in click to each full list, and the longest event-loop turns.
struct SignedIn {
    std::unique_ptr<LoginGate> window;
    double customersLoaded = 0;
    double assetsLoaded = 0;
    qint64 signInTurn = 0;
    qint64 longestTurn = 0;
};

SignedIn signInAndLoad(const QString &base)
{
    SignedIn result;
    result.window.reset(createMainWindow(testing::trustedSettings(base), &buildWatchedShell));
    QWidget *window = result.window.get();
    window->resize(1600, 1000);
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) {
        result.window.reset();
        return result;
    }
    QTest::keyClicks(visible<QLineEdit>(window, u"emailField"_s), devserver::demo::managerEmail);
    QTest::keyClicks(visible<QLineEdit>(window, u"passwordField"_s), testing::kDemoPassword);

    QElapsedTimer sinceSignIn;
    auto probe = std::make_unique<TurnProbe>();
    sinceSignIn.start();
    click(visible<QPushButton>(window, u"signInButton"_s));
    if (!waitFor([&] { return visible<QWidget>(window, u"appShell"_s); }, 60000)) {
        std::fprintf(stderr, "no shell after sign-in\n");
        result.window.reset();
        return result;
    }
    // The turn that builds the shell is told apart from the turns of the loads that follow it.
    result.signInTurn = probe->longestMs();
    probe = std::make_unique<TurnProbe>();
    // The shell starts every load at once; the user waits on the first destination meanwhile.
    waitFor(
        [&] {
            const double now = double(sinceSignIn.nsecsElapsed()) / 1e6;
            if (result.customersLoaded == 0
                && !g_areas->controller<CustomerController>()->isLoading())
                result.customersLoaded = now;
            if (result.assetsLoaded == 0 && !g_areas->controller<AssetController>()->isLoading())
                result.assetsLoaded = now;
            return result.customersLoaded > 0 && result.assetsLoaded > 0
                && !g_areas->controller<SiteController>()->isLoading();
        },
        kLoadTimeout);
    QTest::qWait(1000); // turns at the end of the loads (index hand-over, heap release)
    result.longestTurn = probe->longestMs();
    return result;
}

int run(const Options &options)
{
    ServerProcess server(options);
    if (server.base().isEmpty()) {
        std::fprintf(stderr, "development server did not start\n");
        return 1;
    }
    const RawTimes raw = rawFetch(server.base());

    SignedIn first = signInAndLoad(server.base());
    if (!first.window)
        return 1;
    const std::unique_ptr<LoginGate> &window = first.window; // replaced by later load rounds
    openDestination(window.get(), 2, u"sitesPage"_s);
    waitFor(
        [&] { return listShown(window.get(), u"siteTableView"_s, u"siteListSpinner"_s); }, 600000);
    const double allLoadedMiB = statusMiB("VmRSS");
    const HeapFigures allLoadedHeap = heapFigures();

    const std::vector<double> siteKeys = keystrokes(window.get(), u"siteSearchField"_s, u"ist"_s);
    openDestination(window.get(), 3, u"assetsPage"_s);
    waitFor(
        [&] { return listShown(window.get(), u"assetTableView"_s, u"assetListSpinner"_s); }, 60000);
    const std::vector<double> assetKeys = keystrokes(window.get(), u"assetSearchField"_s, u"kam"_s);
    openDestination(window.get(), 1, u"customersPage"_s);
    waitFor(
        [&] { return listShown(window.get(), u"customerTableView"_s, u"customerListSpinner"_s); },
        60000);
    const std::vector<double> customerKeys
        = keystrokes(window.get(), u"customerSearchField"_s, u"yil"_s);
    const std::vector<double> sorts = firstSorts(window.get(), u"customerTableView"_s);
    std::vector<double> staffKeys;
    if (options.employees > 0) {
        openDestination(window.get(), 5, u"employeesPage"_s);
        waitFor(
            [&] { return listShown(window.get(), u"employeeTableView"_s, u"staffListSpinner"_s); },
            600000);
        staffKeys = keystrokes(window.get(), u"employeeSearchField"_s, u"kay"_s);
    }
    std::vector<double> orderKeys;
    if (options.workOrders > 0) {
        openDestination(window.get(), 4, u"workOrdersPage"_s);
        waitFor(
            [&] {
                return listShown(window.get(), u"workOrderTableView"_s, u"workOrderListSpinner"_s);
            },
            600000);
        orderKeys = keystrokes(window.get(), u"workOrderSearchField"_s, u"kam"_s);
    }

    std::printf("whole client: %d customers, %d sites, %d devices\n", options.customers,
        options.sites, options.assets);
    std::printf("raw fetch alone: customers %.0f ms, devices %.0f ms\n", raw.customersAlone,
        raw.assetsAlone);
    std::printf("raw fetch side by side (as the shell reads): customers %.0f ms, devices %.0f ms\n",
        raw.customersBeside, raw.assetsBeside);
    std::printf("client, sign-in click to full list: customers %.0f ms (%.2f x alone, %.2f x side "
                "by side), devices %.0f ms (%.2f x alone, %.2f x side by side)\n",
        first.customersLoaded, first.customersLoaded / raw.customersAlone,
        first.customersLoaded / raw.customersBeside, first.assetsLoaded,
        first.assetsLoaded / raw.assetsAlone, first.assetsLoaded / raw.assetsBeside);
    std::printf("longest event-loop turn during and at the end of the loads: %lld ms (sign-in "
                "click to the shell shown: %lld ms)\n",
        static_cast<long long>(first.longestTurn), static_cast<long long>(first.signInTurn));
    std::printf("search keystroke, median (max): customers %.1f ms (%.1f), sites %.1f ms (%.1f), "
                "devices %.1f ms (%.1f)\n",
        median(customerKeys),
        customerKeys.empty() ? 0 : *std::max_element(customerKeys.begin(), customerKeys.end()),
        median(siteKeys),
        siteKeys.empty() ? 0 : *std::max_element(siteKeys.begin(), siteKeys.end()),
        median(assetKeys),
        assetKeys.empty() ? 0 : *std::max_element(assetKeys.begin(), assetKeys.end()));
    auto most = [](const std::vector<double> &values) {
        return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
    };
    if (options.employees > 0)
        std::printf("search keystroke, staff tab (%d more employees), median (max): %.1f ms "
                    "(%.1f)\n",
            options.employees, median(staffKeys), most(staffKeys));
    if (options.workOrders > 0)
        std::printf("search keystroke, work-order list (%d more orders), median (max): %.1f ms "
                    "(%.1f)\n",
            options.workOrders, median(orderKeys), most(orderKeys));
    std::printf("customer sort change, first use of each column: median %.1f ms, max %.1f ms (%zu "
                "columns)\n",
        median(sorts), sorts.empty() ? 0 : *std::max_element(sorts.begin(), sorts.end()),
        sorts.size());
    std::printf("resident memory, all three lists loaded: %.1f MiB\n", allLoadedMiB);
    if (allLoadedHeap.inUseMiB > 0)
        std::printf("  of which heap in use %.1f MiB, heap held free %.1f MiB\n",
            allLoadedHeap.inUseMiB, allLoadedHeap.freeMiB);

    if (options.switches > 0) {
        // Back and forth between the two demo companies; the first is the large one.
        QComboBox *picker = visible<QComboBox>(window.get(), u"companyPicker"_s);
        double early = 0;
        HeapFigures earlyHeap;
        for (int i = 1; i <= options.switches && picker; ++i) {
            const int next = picker->currentIndex() == 0 ? 1 : 0;
            const QPointer<QWidget> before = visible<QWidget>(window.get(), u"appShell"_s);
            picker->setCurrentIndex(next);
            Q_EMIT picker->activated(next);
            waitFor(
                [&] {
                    QWidget *shell = visible<QWidget>(window.get(), u"appShell"_s);
                    return shell && shell != before;
                },
                60000);
            if (next == 0) {
                openDestination(window.get(), 1, u"customersPage"_s);
                waitFor(
                    [&] {
                        return listShown(
                            window.get(), u"customerTableView"_s, u"customerListSpinner"_s);
                    },
                    600000);
            }
            QTest::qWait(50);
            picker = visible<QComboBox>(window.get(), u"companyPicker"_s);
            if (i == options.switches / 10) {
                early = statusMiB("VmRSS");
                earlyHeap = heapFigures();
            }
        }
        const double late = statusMiB("VmRSS");
        const HeapFigures lateHeap = heapFigures();
        std::printf("resident memory after %d company switches %.1f MiB, after %d %.1f MiB "
                    "(%.2f x)\n",
            options.switches / 10, early, options.switches, late, early > 0 ? late / early : 0);
        if (lateHeap.inUseMiB > 0)
            std::printf("  heap in use %.1f MiB, then %.1f MiB; heap held free %.1f MiB, then "
                        "%.1f MiB\n",
                earlyHeap.inUseMiB, lateHeap.inUseMiB, earlyHeap.freeMiB, lateHeap.freeMiB);
    }
    if (options.loadRounds > 1) {
        // The pace of the machine drifts from minute to minute, and the client's load and the
        // raw fetch it is set against move with it: further rounds, each a fresh window signed
        // in again right after one side-by-side raw fetch, compared pair by pair.
        std::vector<double> customerRatios { first.customersLoaded / raw.customersBeside };
        std::vector<double> assetRatios { first.assetsLoaded / raw.assetsBeside };
        qint64 longestTurn = first.longestTurn;
        RawSession session(server.base());
        for (int round = 2; round <= options.loadRounds; ++round) {
            first.window.reset();
            settle();
            const auto [rawCustomers, rawAssets] = rawBesideOnce(session);
            first = signInAndLoad(server.base());
            if (!first.window)
                return 1;
            customerRatios.push_back(first.customersLoaded / rawCustomers);
            assetRatios.push_back(first.assetsLoaded / rawAssets);
            longestTurn = std::max(longestTurn, first.longestTurn);
            std::printf("load round %d: customers %.0f ms against %.0f ms raw side by side (%.2f "
                        "x), devices %.0f ms against %.0f ms (%.2f x), longest turn %lld ms\n",
                round, first.customersLoaded, rawCustomers, customerRatios.back(),
                first.assetsLoaded, rawAssets, assetRatios.back(),
                static_cast<long long>(first.longestTurn));
        }
        std::printf("load against the raw fetch side by side, median of %d rounds: customers "
                    "%.2f x, devices %.2f x; longest event-loop turn of all rounds %lld ms\n",
            options.loadRounds, median(customerRatios), median(assetRatios),
            static_cast<long long>(longestTurn));
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        auto value = [&](const char *name, int *target) {
            const QByteArray prefix = QByteArray("--") + name + '=';
            if (arg.startsWith(prefix))
                *target = arg.mid(prefix.size()).toInt();
        };
        value("customers", &options.customers);
        value("sites", &options.sites);
        value("assets", &options.assets);
        value("switches", &options.switches);
        value("employees", &options.employees);
        value("work-orders", &options.workOrders);
        value("load-rounds", &options.loadRounds);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", "/usr/share/fonts/truetype");
    QApplication application(argc, argv);
    keepLargeBlocksApart(); // as the program's entry point does
    AppTheme::light().apply(application);
    return run(options);
}
