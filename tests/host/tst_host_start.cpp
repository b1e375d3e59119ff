// The host's start-up and the engine's part of its window, on a recording fake platform and a
// fake embedding library: the order of the steps, the exit codes, and the window shown exactly
// once, from the first frame.
#include "host/core/engine_view.h"
#include "host/core/host_start.h"

#include <QtTest>

#include <sstream>

using namespace Qt::StringLiterals;
using namespace tavrino::host;

namespace {

using Log = std::vector<std::string>;

QStringList names(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list << QString::fromUtf8(text);
    return list;
}

// Turns the log into a QStringList because QCOMPARE then names the first index at which two lists
// differ.
QStringList toList(const Log &log)
{
    QStringList list;
    for (const std::string &line : log)
        list << QString::fromStdString(line);
    return list;
}

// A library whose frames are drawn when the test says so, or at once when a redraw is forced.
class FakeViewController : public ViewController {
public:
    // Keeps a reference to the log, which must outlive the controller because the destructor still
    // writes to it.
    FakeViewController(Log &log, bool drawAtOnce)
        : m_log(log)
        , m_drawAtOnce(drawAtOnce)
    {
    }
    ~FakeViewController() override { m_log.push_back("controller destroyed"); }

    bool hasEngine() const override { return true; }
    bool hasView() const override { return true; }
    // The address of a member serves as a handle that is non-null and differs between living
    // controllers. The cast is needed because the method is const and so sees a const int.
    NativeView viewWindow() const override { return const_cast<int *>(&m_view); }
    void setNextFrameCallback(std::function<void()> callback) override
    {
        m_log.push_back("next frame callback");
        m_callback = std::move(callback);
    }
    void forceRedraw() override
    {
        // Logged before the frame is drawn, so that a "show" caused by the redraw comes after it
        // in the log.
        m_log.push_back("force redraw");
        if (m_drawAtOnce)
            drawFrame();
    }
    void reloadSystemFonts() override { m_log.push_back("reload fonts"); }

    // Runs the pending callback at most once for each time it was set; without one, the frame
    // passes unnoticed.
    void drawFrame()
    {
        // Taken out before the call, so a callback that sets a new one does not have it wiped
        // afterwards. The explicit null is needed because a moved-from std::function may still
        // hold something.
        std::function<void()> callback = std::move(m_callback);
        m_callback = nullptr;
        if (callback)
            callback();
    }

private:
    Log &m_log;
    bool m_drawAtOnce;
    int m_view = 0;
    std::function<void()> m_callback;
};

class FakeLibrary : public EmbeddingLibrary {
public:
    explicit FakeLibrary(Log &log)
        : m_log(log)
    {
    }

    // Logs the request and stores the project before it can fail, so tests see the attempt in both
    // cases. On failure "last" keeps its former value.
    std::unique_ptr<ViewController> createViewController(
        int width, int height, const EngineProject &project) override
    {
        m_log.push_back(
            "create controller " + std::to_string(width) + "x" + std::to_string(height));
        m_project = project;
        if (fails)
            return nullptr;
        auto controller = std::make_unique<FakeViewController>(m_log, drawAtOnce);
        // Does not own the controller: the caller gets the unique_ptr, and this pointer dangles
        // once the controller is destroyed.
        last = controller.get();
        return controller;
    }

    bool fails = false;
    bool drawAtOnce = false;
    FakeViewController *last = nullptr;
    EngineProject m_project;

private:
    Log &m_log;
};

class FakeWindow : public ViewHostWindow {
public:
    explicit FakeWindow(Log &log)
        : m_log(log)
    {
    }

    // Returns the set rectangle whatever size the host asked for, so a test can tell the client
    // area from the requested size.
    ClientRect clientArea() override { return area; }
    void attachChildView(NativeView child) override
    {
        m_log.push_back("attach child");
        attached = child;
    }
    void show() override
    {
        m_log.push_back("show");
        ++shows;
    }

    // Holds edges, not a size: left, top, right, bottom. With the left and top at 0 the two look
    // alike.
    ClientRect area { 0, 0, 1280, 720 };
    NativeView attached = nullptr;
    int shows = 0;

private:
    Log &m_log;
};

// The top-level window of the fake platform: the engine's part inside, as the real ones have.
class FakeHostWindow : public HostWindow {
public:
    FakeHostWindow(Log &log, const EngineProject &project, FakeLibrary &library, bool createFails,
        std::ostream &errors)
        : m_log(log)
        , m_window(log)
        , m_view(project, library, errors)
        , m_createFails(createFails)
    {
    }
    ~FakeHostWindow() override
    {
        // Called by hand so that "controller destroyed" is logged before "window destroyed"; left
        // to the members' own destructors it would come after.
        m_view.onDestroy();
        m_log.push_back("window destroyed");
    }

    // A window set to fail returns before the engine's part is asked, so no controller is made.
    // Otherwise the result is that of onCreate, and a missing controller makes the window fail
    // too.
    bool create(const std::string &title, LogicalPoint origin, LogicalSize size) override
    {
        m_log.push_back("create " + title + " " + std::to_string(origin.x) + ","
            + std::to_string(origin.y) + " " + std::to_string(size.width) + "x"
            + std::to_string(size.height));
        if (m_createFails)
            return false;
        return m_view.onCreate(m_window);
    }
    void setQuitWhenClosed(bool quit) override
    {
        m_log.push_back(std::string("quit when closed ") + (quit ? "on" : "off"));
    }

    FakeWindow &window() { return m_window; }

private:
    Log &m_log;
    FakeWindow m_window;
    EngineViewPart m_view;
    bool m_createFails;
};

// Joins the fakes on one shared log, so that steps of the platform, the library and the window can
// be compared in a single order.
class FakePlatform : public HostPlatform {
public:
    bool attachParentConsole() override
    {
        log.push_back("attach console");
        return consoleAttaches;
    }
    bool debuggerPresent() override
    {
        log.push_back("debugger?");
        return debugger;
    }
    void allocateDebugConsole() override { log.push_back("allocate console"); }
    void initializeCom() override { log.push_back("com on"); }
    void uninitializeCom() override { log.push_back("com off"); }
    std::string programFolder() override { return "C:\\Programs\\Tavrino"; }
    ProjectLayout projectLayout() override { return { '\\', "app.so" }; }
    std::vector<std::string> commandLineArguments() override
    {
        log.push_back("arguments");
        return arguments;
    }
    std::unique_ptr<HostWindow> makeWindow(const EngineProject &project) override
    {
        log.push_back("make window");
        // The failure flag is copied here, so a test has to set windowFails before runHost. The
        // window also borrows the log, the library and the error stream, and so must not outlive
        // the platform.
        auto window = std::make_unique<FakeHostWindow>(log, project, library, windowFails, errors);
        made = window.get();
        return window;
    }
    void runMessageLoop() override
    {
        log.push_back("loop");
        // The engine draws while the loop runs.
        if (library.last)
            library.last->drawFrame();
        log.push_back("loop ended");
    }

    // Has to be declared before the library, which is built with a reference to it.
    Log log;
    bool consoleAttaches = true;
    bool debugger = false;
    bool windowFails = false;
    std::vector<std::string> arguments { "plain", "two words" };
    std::ostringstream errors;
    FakeLibrary library { log };
    FakeHostWindow *made = nullptr;
};

} // namespace

class TestHostStart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsOpensRunsAndEnds()
    {
        FakePlatform platform;
        QCOMPARE(runHost(platform), 0);
        // Pins the complete order. The redraw is forced before the loop but draws nothing yet, so
        // "show" appears only within the loop; "com off" comes before the controller and the
        // window go.
        const QStringList expected = names({
            "attach console",
            "com on",
            "arguments",
            "make window",
            "create manager 10,10 1280x720",
            "create controller 1280x720",
            "attach child",
            "next frame callback",
            "force redraw",
            "quit when closed on",
            "loop",
            "show",
            "loop ended",
            "com off",
            "controller destroyed",
            "window destroyed",
        });
        QCOMPARE(toList(platform.log), expected);
        QVERIFY(platform.errors.str().empty());

        // The library kept its own copy of the project, so it can still be read after runHost has
        // destroyed the window.
        const EngineProject &project = platform.library.m_project;
        QCOMPARE(project.appLibraryPath, std::string("C:\\Programs\\Tavrino\\data\\app.so"));
        QCOMPARE(project.assetsPath, std::string("C:\\Programs\\Tavrino\\data\\engine_assets"));
        QCOMPARE(project.unicodeDataPath, std::string("C:\\Programs\\Tavrino\\data\\icudtl.dat"));
        QCOMPARE(project.arguments, platform.arguments);
    }

    void opensADebugConsoleOnlyWithoutAParentAndUnderADebugger_data()
    {
        QTest::addColumn<bool>("attaches");
        QTest::addColumn<bool>("debugger");
        QTest::addColumn<QStringList>("consoleSteps");

        // A debugger is present in this row, yet the expected steps lack "debugger?": once a
        // parent console is attached, the question is not even asked.
        QTest::newRow("parent console") << true << true << names({ "attach console" });
        QTest::newRow("debugger, no parent")
            << false << true << names({ "attach console", "debugger?", "allocate console" });
        QTest::newRow("neither") << false << false << names({ "attach console", "debugger?" });
    }

    void opensADebugConsoleOnlyWithoutAParentAndUnderADebugger()
    {
        QFETCH(bool, attaches);
        QFETCH(bool, debugger);
        QFETCH(QStringList, consoleSteps);
        FakePlatform platform;
        platform.consoleAttaches = attaches;
        platform.debugger = debugger;
        QCOMPARE(runHost(platform), 0);
        const QStringList log = toList(platform.log);
        // Keeps only the steps before COM starts. Without "com on" indexOf gives -1, mid then
        // returns the whole log, and the comparison fails.
        QCOMPARE(log.mid(0, log.indexOf(u"com on"_s)), consoleSteps);
    }

    void aWindowThatCannotBeMadeEndsWithOne()
    {
        FakePlatform platform;
        platform.windowFails = true;
        QCOMPARE(runHost(platform), 1);
        const QStringList log = toList(platform.log);
        // The window object exists although create returned false, and it still has to be
        // destroyed as the last step.
        QCOMPARE(log.last(), u"window destroyed"_s);
        QVERIFY(!log.contains(u"loop"_s));
        QVERIFY(!log.contains(u"quit when closed on"_s));
        // COM stays initialised on this early end.
        QVERIFY(!log.contains(u"com off"_s));
    }

    void aViewThatCannotBeMadeEndsWithOneAndTheMessage()
    {
        FakePlatform platform;
        platform.library.fails = true;
        QCOMPARE(runHost(platform), 1);
        QCOMPARE(platform.errors.str(), std::string("Failed to create view controller.\n"));
        const QStringList log = toList(platform.log);
        // Without a controller there is no view to attach, so onCreate has to stop right after the
        // failed request.
        QVERIFY(!log.contains(u"attach child"_s));
        QVERIFY(!log.contains(u"show"_s));
        QVERIFY(!log.contains(u"loop"_s));
    }

    void showsOnlyFromTheFirstFrameAndOnce()
    {
        Log log;
        FakeLibrary library(log);
        FakeWindow window(log);
        std::ostringstream errors;
        // Tests the engine's part alone, without platform or host window; an empty project is
        // enough because the fake library only stores it.
        EngineViewPart view({}, library, errors);
        QVERIFY(view.onCreate(window));
        // onCreate has already forced a redraw, but this library does not draw at once, so the
        // window has to be hidden still.
        QCOMPARE(window.shows, 0);
        QCOMPARE(window.attached, library.last->viewWindow());

        library.last->drawFrame();
        QCOMPARE(window.shows, 1);
        // Later frames, and later forced redraws, never show it again.
        library.last->forceRedraw();
        // The fake dropped its callback at the first draw, so the count stays at 1 only if the
        // view part has not set a new one.
        library.last->drawFrame();
        QCOMPARE(window.shows, 1);
    }

    void aFrameDrawnWhileTheRedrawIsForcedStillShows()
    {
        // The callback goes in before the redraw: a library that draws at once cannot miss it.
        Log log;
        FakeLibrary library(log);
        library.drawAtOnce = true;
        FakeWindow window(log);
        std::ostringstream errors;
        EngineViewPart view({}, library, errors);
        // The frame arrives while onCreate is still running, so the window is shown before the
        // call returns.
        QVERIFY(view.onCreate(window));
        QCOMPARE(window.shows, 1);
    }

    void theControllerHasTheClientAreasSize()
    {
        Log log;
        FakeLibrary library(log);
        FakeWindow window(log);
        // An origin other than zero shows that the size is taken as a difference: 1288 - 8 = 1280
        // and 751 - 31 = 720. Using right and bottom directly would ask for 1288x751.
        window.area = { 8, 31, 1288, 751 };
        std::ostringstream errors;
        EngineViewPart view({}, library, errors);
        QVERIFY(view.onCreate(window));
        QCOMPARE(toList(log).first(), u"create controller 1280x720"_s);
    }

    void fontChangesAndDestroyReachTheControllerWhileThereIsOne()
    {
        Log log;
        FakeLibrary library(log);
        FakeWindow window(log);
        std::ostringstream errors;
        EngineViewPart view({}, library, errors);
        // There is no controller before onCreate, so the change has to be ignored.
        view.onFontChange();
        QVERIFY(log.empty());

        QVERIFY(view.onCreate(window));
        // Drops the steps of the creation, so the comparisons below see only what follows.
        log.clear();
        view.onFontChange();
        QCOMPARE(toList(log), names({ "reload fonts" }));

        view.onDestroy();
        QVERIFY(!view.controller());
        // After onDestroy both calls have to do nothing: the log gains one "controller destroyed"
        // and no second reload.
        view.onFontChange();
        view.onDestroy();
        QCOMPARE(toList(log), names({ "reload fonts", "controller destroyed" }));
    }

    void aSecondCreateReplacesTheController()
    {
        Log log;
        FakeLibrary library(log);
        FakeWindow window(log);
        std::ostringstream errors;
        EngineViewPart view({}, library, errors);
        QVERIFY(view.onCreate(window));
        log.clear();
        QVERIFY(view.onCreate(window));
        // The old controller must go before the new one is requested; assigning the new one
        // straight over the old would log these two the other way round. The later set-up steps
        // are left out of the comparison.
        QCOMPARE(
            toList(log).mid(0, 2), names({ "controller destroyed", "create controller 1280x720" }));
    }
};

// No application object is made; these tests need no event loop.
QTEST_APPLESS_MAIN(TestHostStart)
#include "tst_host_start.moc"
