// Work put off until the user sees the first window: it waits for the first paint, runs on the
// loop turn after it, and runs once.
#include "app/after_first_paint.h"

#include <QApplication>
#include <QtTest>

using namespace tavrino;

class TestAfterFirstPaint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void runsOnceAfterTheFirstPaint()
    {
        int runs = 0;
        QWidget window;
        window.resize(320, 200);
        runAfterFirstPaint([&runs] { ++runs; });

        // Built but not shown: nothing is painted, so nothing runs however long the loop turns.
        QTest::qWait(50);
        QCOMPARE(runs, 0);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(runs, 1);

        window.update();
        window.repaint();
        QTest::qWait(50);
        QCOMPARE(runs, 1);
    }
};

QTEST_MAIN(TestAfterFirstPaint)
#include "tst_after_first_paint.moc"
