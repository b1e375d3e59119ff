// The Linux host's window with a fake view: hidden until the view's first frame, the content
// filling it, font changes passed on, and closing with and without ending the loop.
#include "host/linux/host_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QtTest>

using namespace tavrino::host;

namespace {

// Stands for a view whose content is a real widget. The widget may be deleted by its parent or by
// this view, whichever goes first.
class FakeView : public ViewController {
public:
    explicit FakeView(QWidget *content)
        : m_content(content)
    {
    }
    // The QPointer is null once the parent has deleted the widget, and deleting null does nothing,
    // so the widget is not deleted twice.
    ~FakeView() override { delete m_content.data(); }

    bool hasEngine() const override { return true; }
    bool hasView() const override { return !m_content.isNull(); }
    NativeView viewWindow() const override { return m_content.data(); }
    void setNextFrameCallback(std::function<void()> callback) override
    {
        m_callback = std::move(callback);
    }
    // Only counts and draws nothing, so the first frame comes when the test calls drawFrame.
    void forceRedraw() override { ++redraws; }
    void reloadSystemFonts() override { ++fontReloads; }

    void drawFrame()
    {
        // Moved out first, so the callback runs once and may set another one for the next frame.
        std::function<void()> callback = std::move(m_callback);
        m_callback = nullptr;
        if (callback)
            callback();
    }

    int redraws = 0;
    int fontReloads = 0;

private:
    QPointer<QWidget> m_content;
    std::function<void()> m_callback;
};

class FakeLibrary : public EmbeddingLibrary {
public:
    std::unique_ptr<ViewController> createViewController(
        int width, int height, const EngineProject &) override
    {
        size = QSize(width, height);
        // Made without a parent: the window under test has to take it in, and until then the
        // FakeView is its only owner.
        content = new QWidget;
        auto view = std::make_unique<FakeView>(content);
        last = view.get();
        return view;
    }

    QSize size;
    QPointer<QWidget> content;
    FakeView *last = nullptr;
};

// Runs the loop until it is ended or 500 ms have passed; whether something ended it.
bool loopEndedBeforeTimeout(const std::function<void()> &inLoop)
{
    bool timedOut = false;
    // Queued with no delay, so that the action runs once the loop has started. A quit requested
    // before exec would have no effect.
    QTimer::singleShot(0, qApp, inLoop);
    QTimer::singleShot(500, qApp, [&timedOut] {
        timedOut = true;
        QCoreApplication::exit(0);
    });
    QApplication::exec();
    return !timedOut;
}

} // namespace

class TestQtHostWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt would otherwise end the loop itself when the last window closes, and the row in which the
    // loop goes on could not hold.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void hiddenUntilTheFirstFrameWithTheContentFillingIt()
    {
        // Declared before the window and so destroyed after it; the same order is kept in the
        // other tests.
        FakeLibrary library;
        QtHostWindow window({}, library);
        QVERIFY(window.create("manager", { 10, 10 }, { 1280, 720 }));
        QWidget *widget = window.widget();
        QCOMPARE(widget->windowTitle(), QStringLiteral("manager"));
        QCOMPARE(widget->geometry(), QRect(10, 10, 1280, 720));
        QCOMPARE(library.size, QSize(1280, 720));
        QCOMPARE(library.content->parentWidget(), widget);
        // Creating the window asks for exactly one redraw.
        QCOMPARE(library.last->redraws, 1);
        // Lets the event loop run for a moment, so that a show posted for later would be noticed.
        QTest::qWait(20);
        QVERIFY(!widget->isVisible());

        library.last->drawFrame();
        QVERIFY(widget->isVisible());
        QCOMPARE(widget->windowState(), Qt::WindowNoState);
        // Tries again until it matches, because the content may get its final size only through
        // events after the show.
        QTRY_COMPARE(library.content->geometry(), widget->rect());
    }

    void fontChangesReachTheView()
    {
        FakeLibrary library;
        QtHostWindow window({}, library);
        QVERIFY(window.create("manager", { 10, 10 }, { 640, 480 }));
        // Kept in order to restore the application font, which the other tests share. Setting it
        // back is a second change, hence the two reloads expected below.
        const QFont before = QApplication::font();
        QFont larger = before;
        larger.setPointSize(before.pointSize() + 3);
        QApplication::setFont(larger);
        QApplication::setFont(before);
        QTRY_COMPARE(library.last->fontReloads, 2);
    }

    void closingReleasesTheClientAndEndsTheLoopOnlyWhenAsked_data()
    {
        QTest::addColumn<bool>("quitWhenClosed");
        QTest::newRow("quit when closed") << true;
        QTest::newRow("loop goes on") << false;
    }

    void closingReleasesTheClientAndEndsTheLoopOnlyWhenAsked()
    {
        QFETCH(bool, quitWhenClosed);
        FakeLibrary library;
        QtHostWindow window({}, library);
        QVERIFY(window.create("manager", { 10, 10 }, { 640, 480 }));
        window.setQuitWhenClosed(quitWhenClosed);
        // Shows the window first, so that there is a visible window to close.
        library.last->drawFrame();
        // Closes from inside the running loop, as a user would.
        const bool ended = loopEndedBeforeTimeout([&window] { window.widget()->close(); });
        QCOMPARE(ended, quitWhenClosed);
        QVERIFY(!window.widget()->isVisible());
        // The window object still exists here, so it was the closing that released the view and
        // its content. From this point library.last must not be used.
        QVERIFY(library.content.isNull());
    }
};

// Real widgets, fonts and window events need the full QApplication.
QTEST_MAIN(TestQtHostWindow)
#include "tst_qt_host_window.moc"
