// Start-up: from process start to the first drawn sign-in window of the host program (which loads
// data/libapp.so as the program a user starts does), against a bare Qt Widgets window of the same
// size on the same display, in 20 interleaved pairs. Each child prints the monotonic
// clock and its resident memory once its first frame is flushed; the time counts from just before
// the child is started. Printed: medians of both and their ratio.
//   bench_startup            (the display of QT_QPA_PLATFORM; offscreen when unset)
//   xvfb-run -a bench_startup  (an X display)

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int kPairs = 20;

struct Start {
    double ms = 0;
    double rssMiB = 0;
};

long long monotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

Start startOnce(const QString &program)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const long long before = monotonicNs();
    child.start(program, {});
    child.waitForFinished(30000);
    const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
    if (parts.size() != 2)
        return {};
    return { double(parts[0].toLongLong() - before) / 1e6, parts[1].toDouble() / 1024.0 };
}

// The machine's load beside the figures: other work on it moves them.
QByteArray loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return "unknown";
    return file.readAll().split(' ').mid(0, 3).join(' ');
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_StartupAgainstBareWindow(benchmark::State &state)
{
    for (auto _ : state) {
        std::vector<double> client, bare, clientRss, bareRss;
        startOnce(QStringLiteral(STARTUP_CLIENT)); // warm the file cache for both
        startOnce(QStringLiteral(STARTUP_BARE));
        for (int i = 0; i < kPairs; ++i) {
            const Start b = startOnce(QStringLiteral(STARTUP_BARE));
            const Start c = startOnce(QStringLiteral(STARTUP_CLIENT));
            if (b.ms <= 0 || c.ms <= 0) {
                state.SkipWithError("a child did not report its first frame");
                return;
            }
            bare.push_back(b.ms);
            client.push_back(c.ms);
            bareRss.push_back(b.rssMiB);
            clientRss.push_back(c.rssMiB);
        }
        const double c = median(client), b = median(bare);
        state.counters["client_ms"] = c;
        state.counters["bare_ms"] = b;
        state.counters["ratio"] = c / b;
        state.counters["client_mib"] = median(clientRss);
        state.counters["bare_mib"] = median(bareRss);
        std::printf("start-up to the first drawn window (median of %d): client %.1f ms, bare %.1f "
                    "ms, ratio %.2f; resident %.1f MiB against %.1f MiB (load average %s)\n",
            kPairs, c, b, c / b, median(clientRss), median(bareRss), loadAverage().constData());
    }
}
BENCHMARK(BM_StartupAgainstBareWindow)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
