#include "core/utils/background.h"
#include "core/utils/list_growth.h"
#include "core/utils/record_pool.h"
#include "core/utils/sort_orders.h"
#include "support/coro_test.h"

#include <QList>
#include <QThread>
#include <QtTest>

#include <array>
#include <numeric>
#include <random>
#include <stdexcept>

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
