/*
 * Checks what becomes of a coroutine that nobody awaits, and how long a lifetime guard counts as
 * alive. For the first, a data row picks how a small task ends after one trip through the event
 * loop; the expected warning is registered before runDetached starts the task, and a shared flag
 * tells the test that it was resumed. The second test runs straight through without an event loop.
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
    // Even a delay of zero suspends here, so the caller gets control back before the flag is set.
    co_await std::move(waiting);
    *resumed = true;
    // The flag is already set, so the test sees the resumption in the failing rows too.
    switch (ending) {
    case Ending::success:
        break;
    case Ending::httpFailure:
        throw HttpFailure(503);
    case Ending::stdFailure:
        throw std::runtime_error("kapandı");
    case Ending::foreignFailure:
        throw 42;
    }
    co_return 1;
}

class Disposable : public QObject {
public:
    bool disposed = false;
};

} // namespace

Q_DECLARE_METATYPE(Ending)

class TestCoroutines : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What escapes detached work is logged once, by type and screen text; success logs nothing.
    void detachedFailuresAreLogged_data()
    {
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<QString>("logged");
        QTest::newRow("success") << Ending::success << QString();
        QTest::newRow("own failure")
            << Ending::httpFailure
            << u"Detached work ended by tavrino::HttpFailure - HttpException: HTTP 503"_s;
        QTest::newRow("standard exception")
            << Ending::stdFailure
            << u"Detached work ended by std::runtime_error - Exception: kapandı"_s;
        QTest::newRow("not an exception")
            << Ending::foreignFailure
            << u"Detached work ended by int - Exception: bilinmeyen hata"_s;
    }
    void detachedFailuresAreLogged()
    {
        QFETCH(Ending, ending);
        QFETCH(QString, logged);
        // An empty text marks the success row, where a warning of whatever wording fails the test.
        if (logged.isEmpty())
            QTest::failOnWarning(QRegularExpression(u".*"_s));
        else
            QTest::ignoreMessage(QtWarningMsg, logged.toUtf8().constData());
        // Shared, because the coroutine may still write through its own copy after this function
        // has left on a timeout.
        auto resumed = std::make_shared<bool>(false);
        runDetached(endAfterSuspension(ending, resumed));
        // The task has run only to its first suspension, and nothing has spun the event loop yet.
        QVERIFY(!*resumed);
        QTRY_VERIFY_WITH_TIMEOUT(*resumed, 5000);
        // The log line is written in the same resumption; ignoreMessage fails the test without it.
    }

    void lifetimeEndsWithItsObjectOrItsDisposal()
    {
        auto *object = new Disposable;
        const Lifetime plain(object);
        // This guard also watches a flag that lives inside the object, so it can end earlier than
        // the plain one.
        const Lifetime disposable(object, &object->disposed);
        QVERIFY(plain && disposable);
        object->disposed = true;
        QVERIFY(plain);
        QVERIFY(!disposable);
        // The watched flag goes with the object, so from here the guard has to answer without it.
        delete object;
        QVERIFY(!plain);
        QVERIFY(!disposable);
    }
};

QTEST_GUILESS_MAIN(TestCoroutines)
#include "tst_coroutines.moc"
