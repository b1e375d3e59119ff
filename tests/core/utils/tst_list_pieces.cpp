#include "core/utils/background.h"
#include "core/utils/list_growth.h"
#include "core/utils/record_pool.h"
#include "core/utils/sort_orders.h"
#include "support/coro_test.h"

#include <QList>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QtTest>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <numeric>
#include <random>
#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

// A record whose instance can be told apart from an equal copy.
struct PooledRecord {
    std::shared_ptr<const std::pair<QString, QString>> d;
    PooledRecord(const QString &id, const QString &name)
        : d(std::make_shared<const std::pair<QString, QString>>(id, name))
    {
    }
    const QString &id() const { return d->first; }
    friend bool operator==(const PooledRecord &a, const PooledRecord &b) { return *a.d == *b.d; }
};

} // namespace

class TestListPieces : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Appending a list page by page must move it only a logarithmic number of times.
    void pagesGrowTheListGeometrically()
    {
        QList<int> list;
        int moves = 0;
        const int *data = nullptr;
        for (int page = 0; page < 2000; ++page) {
            reserveForAppend(list, 50);
            if (list.constData() != data) {
                ++moves;
                data = list.constData();
            }
            for (int i = 0; i < 50; ++i)
                list.append(i);
        }
        QCOMPARE(list.size(), 100000);
        QVERIFY2(moves <= 20, qPrintable(QString::number(moves)));
    }

    // Through random additions and changes, each kept order stays what a stable sort of the whole
    // list gives, equal keys in row order, in every column. The sort keys are coarser than the
    // comparison, so that building an order relies on both.
    void ordersFollowChangedAndAddedRows()
    {
        std::mt19937 random(7);
        std::vector<std::array<int, 2>> values;
        const auto draw = [&random]() -> std::array<int, 2> {
            return { int(random() % 20), int(random() % 1000) };
        };
        for (int i = 0; i < 200; ++i)
            values.push_back(draw());
        const auto compare = [&values](int column, int a, int b) {
            return values[size_t(a)][size_t(column)] - values[size_t(b)][size_t(column)];
        };
        const auto key = [&values](int column, int row) {
            return SortKey::ofNumber(quint64(values[size_t(row)][size_t(column)] / 8));
        };
        SortOrders orders(2);
        orders.buildAll(int(values.size()), compare, key);
        for (int step = 0; step < 300; ++step) {
            if (step % 4 == 0) {
                values.push_back(draw());
                orders.rowAppended(int(values.size() - 1), compare);
            } else {
                const int row = int(random() % values.size());
                values[size_t(row)] = draw();
                orders.rowChanged(row, compare);
            }
        }
        for (int column = 0; column < 2; ++column) {
            std::vector<int> expected(values.size());
            std::iota(expected.begin(), expected.end(), 0);
            std::stable_sort(expected.begin(), expected.end(),
                [&](int a, int b) { return compare(column, a, b) < 0; });
            QCOMPARE(orders.order(column, int(values.size()), compare, key), expected);
            SortOrders fresh(2);
            QCOMPARE(fresh.order(column, int(values.size()), compare, key), expected);
            // The same order from a plain "less" and no keys.
            const auto less = [&](int c, int a, int b) { return compare(c, a, b) < 0; };
            SortOrders plain(2);
            QCOMPARE(plain.order(column, int(values.size()), less), expected);
        }
    }

    // Columns sorted side by side give the orders one thread gives; a table a column makes on
    // first use is made before the sorts start, and only once.
    void ordersBuiltInParallelMatchOneThread()
    {
        std::mt19937 random(11);
        constexpr int kColumns = 5;
        std::vector<std::array<int, kColumns>> values(5000);
        for (auto &row : values) {
            for (int &value : row)
                value = int(random() % 300);
        }
        std::array<std::vector<int>, kColumns> lazy; // the column's value, made on first use
        std::atomic<int> made { 0 };
        const auto valueOf = [&](int column, int row) {
            std::vector<int> &table = lazy[size_t(column)];
            if (table.empty()) {
                ++made;
                for (const auto &r : values)
                    table.push_back(r[size_t(column)]);
            }
            return table[size_t(row)];
        };
        const auto compare
            = [&](int column, int a, int b) { return valueOf(column, a) - valueOf(column, b); };
        const auto key = [&](int column, int row) {
            return SortKey::ofNumber(quint64(valueOf(column, row) / 16));
        };
        SortOrders parallel(kColumns);
        parallel.buildAllInParallel(int(values.size()), compare, key,
            [](int count, const auto &work) { runInParallel(count, work); });
        QCOMPARE(made.load(), kColumns);
        SortOrders plain(kColumns);
        plain.buildAll(int(values.size()), compare, key);
        for (int column = 0; column < kColumns; ++column) {
            QVERIFY(parallel.isBuilt(column));
            QCOMPARE(parallel.order(column, int(values.size()), compare, key),
                plain.order(column, int(values.size()), compare, key));
        }
    }

    // Every part runs once, also when the caller is itself a pool thread and every other pool
    // thread is busy; the first failure comes back to the caller after all parts ran.
    void parallelPartsRunOnceWithoutWaitingOnQueuedOnes()
    {
        QThreadPool *const pool = QThreadPool::globalInstance();
        QSemaphore release;
        std::atomic<int> blocked { 0 };
        // Every pool thread but the one that will run the caller's work waits until the end,
        // also when a check fails on the way.
        const int others = pool->maxThreadCount() - 1;
        const std::unique_ptr<void, std::function<void(void *)>> unblock(
            &release, [others](void *semaphore) {
                static_cast<QSemaphore *>(semaphore)->release(others);
                QThreadPool::globalInstance()->waitForDone();
            });
        for (int i = 0; i < others; ++i) {
            pool->start([&] {
                ++blocked;
                release.acquire();
            });
        }
        QTRY_COMPARE(blocked.load(), others);
        std::array<std::atomic<int>, 40> runs {};
        QCoro::Task<int> counting = runInBackground([&runs] {
            runInParallel(int(runs.size()), [&runs](int i) { ++runs[size_t(i)]; });
            return 1;
        });
        QCOMPARE(testing::runTask(std::move(counting)), 1);
        for (const auto &count : runs)
            QCOMPARE(count.load(), 1);

        std::atomic<int> ran { 0 };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, runInParallel(8, [&ran](int i) {
            ++ran;
            if (i == 3)
                throw std::runtime_error("kaput");
        }));
        QCOMPARE(ran.load(), 8);

        // One thread: the caller runs every part itself.
        QList<QThread *> ranOn;
        runInParallel(
            5, [&ranOn](int) { ranOn << QThread::currentThread(); }, 1);
        QCOMPARE(ranOn, QList<QThread *>(5, QThread::currentThread()));
    }

    // A text's key never contradicts the order of code units: a smaller key sorts first.
    void sortKeysAgreeWithTextOrder()
    {
        const QStringList texts = { QString(), u"a"_s, u"ab"_s, u"ab\u0001"_s, u"abcdefgh"_s,
            u"abcdefghA"_s, u"abcdefghZ"_s, u"abcdefgi"_s, u"b"_s, u"\u00FF"_s, u"\u03A9"_s,
            u"\uFFFF"_s, u"SEN-000010"_s, u"SEN-000009"_s };
        for (const QString &a : texts) {
            for (const QString &b : texts) {
                const SortKey ka = SortKey::ofText(QStringView(a));
                const SortKey kb = SortKey::ofText(QStringView(b));
                if (ka < kb)
                    QVERIFY2(QString::compare(a, b) < 0, qPrintable(a + u" / "_s + b));
                if (QString::compare(a, b) < 0)
                    QVERIFY2(!(kb < ka), qPrintable(a + u" / "_s + b));
            }
        }
        QCOMPARE(SortKey::ofText(QLatin1StringView("\xE7"
                                                   "a")),
            SortKey::ofText(QStringView(u"\u00E7a")));
    }

    // Equal records read while a load runs share one instance; a changed record is never swapped
    // for the old one, and nothing is kept once the last load has ended.
    void poolSharesEqualRecordsOnlyWhileLoadsRun()
    {
        const auto pool = std::make_shared<RecordPool<PooledRecord>>();
        const PooledRecord first(u"a"_s, u"Ada"_s);
        QCOMPARE(pool->intern(first).d, first.d);
        const PooledRecord copy(u"a"_s, u"Ada"_s);
        QCOMPARE(pool->intern(copy).d, copy.d); // no load runs: nothing is pooled
        QCOMPARE(pool->size(), 0);
        {
            const auto outer = std::make_unique<RecordPool<PooledRecord>::Use>(pool);
            QCOMPARE(pool->intern(first).d, first.d);
            QCOMPARE(pool->intern(PooledRecord(u"a"_s, u"Ada"_s)).d, first.d);
            const PooledRecord renamed(u"a"_s, u"Ada Yeni"_s);
            QCOMPARE(pool->intern(renamed).d, renamed.d);
            QCOMPARE(pool->intern(PooledRecord(u"a"_s, u"Ada Yeni"_s)).d, renamed.d);
            const PooledRecord other(u"b"_s, u"Ada"_s);
            QCOMPARE(pool->intern(other).d, other.d);
            {
                const RecordPool<PooledRecord>::Use inner(pool);
            }
            QCOMPARE(pool->size(), 2); // the outer load still runs
        }
        QCOMPARE(pool->size(), 0);
        const PooledRecord later(u"a"_s, u"Ada Yeni"_s);
        QCOMPARE(pool->intern(later).d, later.d);
        QCOMPARE(pool->size(), 0);
    }

    // Pages of two lists pool their records on several threads at once: every thread gets the
    // one instance of each record, and the pool still lets go of everything at the end.
    void poolSharesEqualRecordsAcrossThreads()
    {
        const auto pool = std::make_shared<RecordPool<PooledRecord>>();
        constexpr int kThreads = 4;
        constexpr int kRecords = 2000;
        std::array<std::vector<PooledRecord>, kThreads> interned;
        {
            const RecordPool<PooledRecord>::Use use(pool);
            std::vector<std::unique_ptr<QThread>> threads;
            for (int t = 0; t < kThreads; ++t) {
                threads.emplace_back(QThread::create([&pool, &interned, t] {
                    for (int i = 0; i < kRecords; ++i) {
                        // Each thread walks the ids in its own order.
                        const int n = (i * (2 * t + 1)) % kRecords;
                        interned[size_t(t)].push_back(pool->intern(
                            PooledRecord(QString::number(n), u"Ad "_s + QString::number(n))));
                    }
                }));
                threads.back()->start();
            }
            for (const auto &thread : threads)
                QVERIFY(thread->wait(60000));
            QCOMPARE(pool->size(), kRecords);
        }
        QCOMPARE(pool->size(), 0);
        std::vector<const void *> instanceOf(kRecords, nullptr);
        for (const auto &records : interned) {
            QCOMPARE(int(records.size()), kRecords);
            for (const PooledRecord &record : records) {
                const void *&instance = instanceOf[size_t(record.id().toInt())];
                if (!instance)
                    instance = record.d.get();
                QCOMPARE(record.d.get(), instance);
            }
        }
    }

    void backgroundWorkAnswersOnTheCallersThread()
    {
        QThread *caller = QThread::currentThread();
        auto worker = std::make_shared<QThread *>(nullptr);
        QThread *resumedOn = nullptr;
        const auto task = [worker, &resumedOn]() -> QCoro::Task<int> {
            QCoro::Task<int> running = runInBackground([worker] {
                *worker = QThread::currentThread();
                return 42;
            });
            const int value = co_await std::move(running);
            resumedOn = QThread::currentThread();
            co_return value;
        };
        QCOMPARE(testing::runTask(task()), 42);
        QVERIFY(*worker != caller);
        QCOMPARE(resumedOn, caller);

        QCoro::Task<int> failing
            = runInBackground([]() -> int { throw std::runtime_error("kaput"); });
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, testing::runTask(std::move(failing)));
    }
};

QTEST_GUILESS_MAIN(TestListPieces)
#include "tst_list_pieces.moc"
