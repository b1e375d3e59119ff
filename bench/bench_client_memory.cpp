// Resident memory of the whole client (the program's window, sign-in gate and shell, offscreen)
// with a large customer list loaded from a development server that runs as a separate process,
// so that only the client is measured. Printed: resident memory with the sign-in window shown, and
// with every customer loaded (by the customers and the sites area) and the customers page on
// screen.
//   bench_client_memory [--customers=100000]
// (needs the test certificates: run `ctest -R generate` in the build first).

#include "app/shell_areas.h"
#include "app/tavrino_app.h"
#include "core/theme/app_theme.h"
#include "demo_accounts.h"
#include "features/auth/login_gate.h"
#include "features/shell/presentation/app_shell.h"
#include "support/test_server.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

// Drives the real client by synthetic keys and clicks, through sign-in, the customers page, the
// sites page and back, and reads its memory at two moments. The server is a child process, so its
// memory stays out of the figures. Each step waits for a visible widget before the next one looks
// for its own. The globals carry the customer count from the command line into the benchmark and
// the figures back out, so `main` can print them after the benchmark library has finished.
int g_customers = 100000;
double g_signInMiB = 0;
double g_loadedMiB = 0;
double g_peakMiB = 0;
double g_heapMiB = 0;
double g_signInHeapMiB = 0;

// Bytes the allocator has handed out and not had back: the live heap, without freed holes.
double heapInUseMiB()
{
#if defined(__GLIBC__)
    // `uordblks` counts bytes in use inside the arenas and `hblkhd` counts blocks mapped on their
    // own. Large buffers usually land in the second, so both are needed.
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
#else
    // Here 0 means not measured, as other C libraries lack this call.
    return 0;
#endif
}

// Takes a field name without its colon. The colon is added before matching, so a longer name with
// the same start cannot match. "VmRSS:  204800 kB" gives 200.0. An unreadable file or a missing
// field gives 0.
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

// Searches all descendants of `root`, but not `root` itself. A widget on a hidden page does not
// count as visible, so pages that are kept but not shown are passed over. The result is `nullptr`
// when nothing matches, which the wait conditions read as "not yet".
template <typename T> T *visible(QWidget *root, const QString &name)
{
    for (T *widget : root->findChildren<T *>(name)) {
        if (widget->isVisible())
            return widget;
    }
    return nullptr;
}

// Tests the condition before the clock, so one that already holds succeeds at once. The time limit
// is approximate: a pass may spend about 50 ms on events, plus the time the condition itself
// takes. Events must run here, because the client under test lives on this same thread.
template <typename Done> bool waitFor(Done done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

void BM_ClientWithLargeList(benchmark::State &state)
{
    for (auto _ : state) {
        const QString certs = testing::certificateDir();
        // On the early returns below, the destructor of `QProcess` kills the child, so a failed
        // run leaves no server behind.
        QProcess server;
        // Server errors go to this program's error stream, while standard output stays readable
        // for the address line below.
        server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Port 0 lets the system pick a free port, so the address is not known until the server
        // prints it.
        server.start(QStringLiteral(TAVRINO_DEVSERVER_PROGRAM),
            { u"--port"_s, u"0"_s, u"--cert"_s, certs + u"/server.pem"_s, u"--key"_s,
                certs + u"/server.key"_s, u"--demo-password"_s, testing::kDemoPassword,
                u"--seed-customers"_s, QString::number(g_customers) });
        QString base;
        const bool ready = waitFor(
            [&] {
                // Waits briefly for output and then takes one line. An empty or unrelated line
                // does not match, leaves `base` empty, and the polling goes on.
                server.waitForReadyRead(50);
                const QString line = QString::fromUtf8(server.readLine());
                const QRegularExpressionMatch m
                    = QRegularExpression(u"(https://\\S+/api/v1)"_s).match(line);
                if (m.hasMatch())
                    base = m.captured(1);
                return !base.isEmpty();
            },
            60000);
        if (!ready) {
            state.SkipWithError("development server did not start");
            return;
        }

        const std::unique_ptr<LoginGate> window(
            createMainWindow(testing::trustedSettings(base), &buildAppShell));
        window->show();
        // The first reading should include a window that was really shown, so the exposure is
        // awaited and pending events are run before measuring.
        if (!QTest::qWaitForWindowExposed(window.get())) {
            state.SkipWithError("window not shown");
            return;
        }
        QApplication::processEvents();
        g_signInMiB = statusMiB("VmRSS");
        g_signInHeapMiB = heapInUseMiB();

        QTest::keyClicks(
            visible<QLineEdit>(window.get(), u"emailField"_s), devserver::demo::managerEmail);
        QTest::keyClicks(
            visible<QLineEdit>(window.get(), u"passwordField"_s), testing::kDemoPassword);
        QPushButton *signIn = visible<QPushButton>(window.get(), u"signInButton"_s);
        QTest::mouseClick(signIn, Qt::LeftButton, {}, signIn->rect().center());
        // Signing in involves the server, so the shell appears some time after the click.
        if (!waitFor([&] { return visible<AppShell>(window.get(), u"appShell"_s); }, 30000)) {
            state.SkipWithError("no shell after sign-in");
            return;
        }
        QWidget *entry = visible<QWidget>(window.get(), u"sidebarEntry1"_s);
        QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
        const QString all = QString::number(g_customers);
        const bool loaded = waitFor(
            [&] {
                QTableView *table = visible<QTableView>(window.get(), u"customerTableView"_s);
                // A missing table and a table without rows both mean that the load has not
                // finished.
                if (!table || table->model()->rowCount() == 0)
                    return false;
                // The range text names how many customers pass the default filter.
                for (QLabel *label : window->findChildren<QLabel *>()) {
                    // Both pieces of text are required, so a label that merely mentions customers
                    // does not end the wait.
                    if (label->isVisible() && label->text().contains(u" müşteri"_s)
                        && label->text().contains(u" / "_s))
                        return true;
                }
                return false;
            },
            300000);
        if (!loaded) {
            state.SkipWithError("customers did not load");
            return;
        }
        // The sites load reads the customers too: wait for it on the sites page, then return.
        QWidget *sitesEntry = visible<QWidget>(window.get(), u"sidebarEntry2"_s);
        QTest::mouseClick(sitesEntry, Qt::LeftButton, {}, sitesEntry->rect().center());
        const bool sitesLoaded = waitFor(
            [&] {
                // Both tests are needed: before the page appears its spinner is not visible
                // either, and the second test alone would pass too early.
                return visible<QWidget>(window.get(), u"sitesPage"_s)
                    && !visible<QWidget>(window.get(), u"siteListSpinner"_s);
            },
            300000);
        if (!sitesLoaded) {
            state.SkipWithError("sites did not load");
            return;
        }
        // Goes back to the customers page, so that the final reading is taken with that page on
        // screen.
        entry = visible<QWidget>(window.get(), u"sidebarEntry1"_s);
        QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
        waitFor([&] { return visible<QTableView>(window.get(), u"customerTableView"_s); }, 30000);
        // Let the last redraws and deferred deletions run.
        QTest::qWait(500);
        g_loadedMiB = statusMiB("VmRSS");
        // `VmHWM` is the highest resident size since the process started, so it also keeps short
        // peaks during loading that are gone from `VmRSS` by now.
        g_peakMiB = statusMiB("VmHWM");
        g_heapMiB = heapInUseMiB();
        state.counters["rss_signin_mib"] = g_signInMiB;
        state.counters["rss_loaded_mib"] = g_loadedMiB;
        state.counters["peak_mib"] = g_peakMiB;
        state.counters["heap_mib"] = g_heapMiB;
        // Asks the server to exit and gives it five seconds. If it is still running after that,
        // the destructor kills it.
        server.terminate();
        server.waitForFinished(5000);
    }
}
// Memory is the result here, not time, so one pass is enough. With more, the globals would keep
// only the figures of the last.
BENCHMARK(BM_ClientWithLargeList)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    // The own option is read before the benchmark library sees the arguments. The prefix is 12
    // characters long, so "--customers=5000" leaves "5000". Text that is not a number gives 0.
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg.startsWith("--customers="))
            g_customers = arg.mid(12).toInt();
    }
    // The platform plugin is chosen when `QApplication` is constructed, so this must come first. A
    // value already set in the environment wins, which allows a run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", "/usr/share/fonts/truetype");
    QApplication application(argc, argv);
    AppTheme::light().apply(application);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Figures that were never reached print as 0, for example when a filter leaves the benchmark
    // out or an early step fails.
    std::printf("client resident memory: %.1f MiB with the sign-in window, %.1f MiB with %d "
                "customers loaded (peak %.1f MiB)\n"
                "heap in use: %.1f MiB with the sign-in window, %.1f MiB loaded\n",
        g_signInMiB, g_loadedMiB, g_customers, g_peakMiB, g_signInHeapMiB, g_heapMiB);
    return 0;
}
