#include "core/utils/background.h"
#include "core/utils/list_growth.h"
#include "core/utils/sort_orders.h"
#include "support/coro_test.h"

#include <QList>
#include <QThread>
#include <QtTest>

#include <numeric>
#include <random>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace tavrino;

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
    // list gives, equal keys in row order, in every column.
    void ordersFollowChangedAndAddedRows()
    {
        std::mt19937 random(7);
        std::vector<std::array<int, 2>> keys;
        for (int i = 0; i < 200; ++i)
            keys.push_back({ int(random() % 20), int(random() % 1000) });
        const auto less = [&keys](int column, int a, int b) {
            return keys[size_t(a)][size_t(column)] < keys[size_t(b)][size_t(column)];
        };
        SortOrders orders(2);
        orders.buildAll(int(keys.size()), less);
        for (int step = 0; step < 300; ++step) {
            if (step % 4 == 0) {
                keys.push_back({ int(random() % 20), int(random() % 1000) });
                orders.rowAppended(int(keys.size() - 1), less);
            } else {
                const int row = int(random() % keys.size());
                keys[size_t(row)] = { int(random() % 20), int(random() % 1000) };
                orders.rowChanged(row, less);
            }
        }
        for (int column = 0; column < 2; ++column) {
            std::vector<int> expected(keys.size());
            std::iota(expected.begin(), expected.end(), 0);
            std::stable_sort(
                expected.begin(), expected.end(), [&](int a, int b) { return less(column, a, b); });
            QCOMPARE(orders.order(column, int(keys.size()), less), expected);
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
