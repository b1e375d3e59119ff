#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

inline void installFirstFrameProbe();

// Linked into the start-up children: once the first window has been painted and flushed, prints
// the monotonic clock (nanoseconds) and the resident memory (KiB), then ends the process at once.
class FirstFrameProbe : public QObject {
public:
    static void install() { qApp->installEventFilter(new FirstFrameProbe); }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint) {
            // Any widget of the window: one that is covered by its children gets none itself.
            if (qobject_cast<QWidget *>(object)) {
                m_seen = true;
                // After this paint the whole frame is drawn and flushed before the loop turns.
                QTimer::singleShot(0, [] { report(); });
            }
        }
        return false;
    }

private:
    static void report()
    {
        timespec now {};
        clock_gettime(CLOCK_MONOTONIC, &now);
        long long rssKiB = 0;
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : status.readAll().split('\n')) {
                if (line.startsWith("VmRSS:"))
                    rssKiB = line.mid(6).trimmed().split(' ').first().toLongLong();
            }
        }
        std::printf("%lld %lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec, rssKiB);
        std::fflush(stdout);
        std::_Exit(0);
    }
    bool m_seen = false;
};

inline void installFirstFrameProbe()
{
    FirstFrameProbe::install();
}
