/*
 * Runs a coroutine that nobody awaits and checks what is logged when it ends, then checks when a
 * Lifetime stops being valid. The test task suspends once, so it finishes from the event loop
 * after runDetached() has returned; a message handler collects the lines of one logging category
 * in a global list. Handler and filter rules belong to the whole process and are reset after each
 * test.
 */
#include "core/utils/coroutines.h"
#include "core/utils/detached.h"
#include "core/utils/failures.h"

#include <QtTest>

#include <qcoro/qcorotimer.h>

#include <chrono>
#include <memory>

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

enum class Ending { success, httpFailure, stdFailure, foreignFailure };

// Resumes once from the event loop, as a server answer would, then ends as told.
QCoro::Task<int> endAfterSuspension(Ending ending, std::shared_ptr<bool> resumed)
{
    QCoro::Task<void> waiting = QCoro::sleepFor(std::chrono::milliseconds(0));
    co_await std::move(waiting);
    *resumed = true;
    switch (ending) {
    case Ending::success:
        break;
    case Ending::httpFailure:
        throw HttpFailure(503);
    case Ending::stdFailure:
        throw std::runtime_error("kapandı");
    case Ending::foreignFailure:
        // An int is not derived from std::exception, so a handler for standard exceptions alone
        // would miss it.
        throw 42;
    }
    co_return 1;
}

// Every line of "tavrino.tasks", whatever its level.
QStringList taskLines;
void captureTaskLines(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (context.category && QByteArrayView(context.category) == "tavrino.tasks")
        taskLines.append(message);
}

class Disposable : public QObject {
public:
    bool disposed = false;
};

} // namespace

// Makes the enum usable as a test data column; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Ending)

class TestCoroutines : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        qInstallMessageHandler(nullptr);
        QLoggingCategory::setFilterRules(QString());
    }

    // What escapes detached work is logged once, by type and screen text, once "tavrino.tasks" is
    // switched on; success logs nothing, and by default nothing is printed at all.
    void detachedFailuresAreLogged_data()
    {
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<bool>("switchedOn");
        QTest::addColumn<QStringList>("logged");
        QTest::newRow("success") << Ending::success << true << QStringList();
        QTest::newRow("own failure")
            << Ending::httpFailure << true
            << QStringList {
                   u"Detached work ended by tavrino::HttpFailure - HttpException: HTTP 503"_s
               };
        QTest::newRow("standard exception")
            << Ending::stdFailure << true
            << QStringList { u"Detached work ended by std::runtime_error - Exception: kapandı"_s };
        QTest::newRow("not an exception")
            << Ending::foreignFailure << true
            << QStringList { u"Detached work ended by int - Exception: bilinmeyen hata"_s };
        QTest::newRow("off by default") << Ending::httpFailure << false << QStringList();
        QTest::newRow("off by default, foreign")
            << Ending::foreignFailure << false << QStringList();
    }
    void detachedFailuresAreLogged()
    {
        QFETCH(Ending, ending);
        QFETCH(bool, switchedOn);
        QFETCH(QStringList, logged);
        QLoggingCategory::setFilterRules(switchedOn ? u"tavrino.tasks.debug=true"_s : QString());
        // The list is global and outlives a row, so lines from the row before would otherwise be
        // compared as well.
        taskLines.clear();
        qInstallMessageHandler(captureTaskLines);
        auto resumed = std::make_shared<bool>(false);
        runDetached(endAfterSuspension(ending, resumed));
        // Nothing has run past the suspension yet: the task goes on once QTRY_VERIFY_WITH_TIMEOUT
        // turns the event loop.
        QVERIFY(!*resumed);
        QTRY_VERIFY_WITH_TIMEOUT(*resumed, 5000);
        // The log line is written in the same resumption.
        qInstallMessageHandler(nullptr);
        QCOMPARE(taskLines, logged);
    }

    void lifetimeEndsWithItsObjectOrItsDisposal()
    {
        auto *object = new Disposable;
        const Lifetime plain(object);
        const Lifetime disposable(object, &object->disposed);
        QVERIFY(plain && disposable);
        // The flag ends the lifetime that was given its address, while the plain one follows the
        // object alone.
        object->disposed = true;
        QVERIFY(plain);
        QVERIFY(!disposable);
        // The flag is a member of the object and goes with it, so from here the answer must come
        // from the object's end, not from reading the flag.
        delete object;
        QVERIFY(!plain);
        QVERIFY(!disposable);
    }
};

QTEST_GUILESS_MAIN(TestCoroutines)
#include "tst_coroutines.moc"
