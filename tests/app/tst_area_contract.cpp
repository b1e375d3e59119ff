/*
 * Checks how areas, each serving one numbered destination, are assembled into a shell and how
 * pages reach other areas through a page context. Three probe areas write what happens to them
 * into the file-wide lists events and formsOpened. shellOver builds a route from a list of
 * installs, sets the enabled destinations and makes the ShellAreas under test. The tests then
 * drive that object or a PageContext taken from it, and compare the recorded strings, label texts
 * and navigator depth. Since the lists are shared, they are emptied before each test and again
 * where only later events matter.
 */
#include "app/area.h"
#include "app/shell_areas.h"
#include "core/navigation/page_navigator.h"
#include "features/shell/presentation/pending_destination_page.h"

#include <QLabel>
#include <QPointer>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

// What the probe areas did, in order.
QStringList events;
// The work-order form requests the form area received.
QList<WorkOrderPreselection> formsOpened;

// Has no members because controllers are registered and looked up by type, so a distinct class is
// all the tests need.
class LowerController : public QObject {
    Q_OBJECT
};

class UpperController : public QObject {
    Q_OBJECT
};

// Carries the company id from the route builder to the area's constructor, so the "make lower for
// c-probe" event proves that the session's company reached the repository.
struct LowerRepository {
    QString companyId;
};

// Gives a tab whose page is built only when the function is called, as a label showing the record
// id and owned by the given parent.
DetailTab namedTab(const QString &title)
{
    return { title,
        [](const QString &id, QWidget *parent) -> QWidget * { return new QLabel(id, parent); } };
}

// Destination 1, the owner of customer records; loads in two slots, the second after the upper
// area's load.
class LowerArea : public Area {
public:
    // Must run before the constructor, which dereferences this repository. The recorded events pin
    // that order: repositories of both areas first, then the areas themselves.
    static void addRepositories(RouteBuilder &builder)
    {
        events << u"repositories lower"_s;
        builder.route().addRepository(std::make_shared<LowerRepository>(builder.companyId()));
    }
    explicit LowerArea(AreaSetup &setup)
    {
        events << u"make lower for "_s + setup.route.repository<LowerRepository>()->companyId;
        // The controller is a member, so the registered pointer is valid only while this area
        // lives. Areas built later may hold it, which is why they have to be dropped first.
        setup.controllers.add(&m_controller);
    }
    ~LowerArea() override { events << u"drop lower"_s; }

    int destination() const override { return 1; }
    QList<StartupLoad> startupLoads() override
    {
        // The teams load is listed before the customers load but is expected to run after it, so a
        // shell that followed list order instead of slots would fail the test.
        return { { LoadSlot::teams, [] { events << u"load lower second"_s; } },
            { LoadSlot::customers, [] { events << u"load lower first"_s; } } };
    }
    QWidget *buildPage(const PageContext &, QWidget *parent) override
    {
        return new QLabel(u"lower page"_s, parent);
    }
    QWidget *buildDetailPage(
        RecordKind kind, const QString &recordId, const PageContext &context) override
    {
        // A null result means this area has no detail page for that kind; the context's openSite
        // then returns false.
        if (kind != RecordKind::customer)
            return nullptr;
        events << u"detail %1 %2"_s.arg(
            recordId, context.offersWorkOrders() ? u"with shortcut"_s : u"without shortcut"_s);
        // Made without a parent, so the receiver has to take it over.
        return new QLabel(recordId);
    }
    DetailTabs lentTabs(RecordKind host, const PageContext &) override
    {
        return host == RecordKind::site ? DetailTabs { namedTab(u"lower tab"_s) } : DetailTabs();
    }

private:
    LowerController m_controller;
};

// Destination 3, built over the lower area's controller.
class UpperArea : public Area {
public:
    static void addRepositories(RouteBuilder &) { events << u"repositories upper"_s; }
    // Looks up the lower controller while being constructed, so the lower area must come earlier
    // in the install list.
    explicit UpperArea(AreaSetup &setup)
        : m_lower(setup.controllers.get<LowerController>())
    {
        events << u"make upper"_s;
        setup.controllers.add(&m_controller);
    }
    ~UpperArea() override { events << u"drop upper"_s; }

    int destination() const override { return 3; }
    QList<StartupLoad> startupLoads() override
    {
        return { { LoadSlot::assets, [] { events << u"load upper"_s; } } };
    }
    QWidget *buildPage(const PageContext &, QWidget *parent) override
    {
        return new QLabel(u"upper page"_s, parent);
    }
    DetailTabs lentTabs(RecordKind host, const PageContext &) override
    {
        return host == RecordKind::site ? DetailTabs { namedTab(u"upper tab"_s) } : DetailTabs();
    }

    LowerController *m_lower;
    UpperController m_controller;
};

// Destination 4 without a page of its own yet, but with the work-order form; no repositories.
class FormArea : public Area {
public:
    explicit FormArea(AreaSetup &) { }

    int destination() const override { return 4; }
    // A null page makes the shell show PendingDestinationPage for destination 4.
    QWidget *buildPage(const PageContext &, QWidget *) override { return nullptr; }
    bool opensWorkOrderForm() const override { return true; }
    void openWorkOrderForm(QWidget *, const WorkOrderPreselection &preselection) override
    {
        formsOpened << preselection;
    }
};

// The order matters: areas are made in it, dropped in reverse, and their lent tabs are joined in
// it.
const QList<AreaInstall> probeAreas { installArea<LowerArea>(), installArea<UpperArea>(),
    installArea<FormArea>() };

// The same install list goes to the route and to the shell, so repositories and areas match. The
// enabled set is written after the route is built and before the shell takes the route over.
std::unique_ptr<ShellAreas> shellOver(
    const QSet<int> &enabled, const QList<AreaInstall> &areas = probeAreas)
{
    ShellSession session;
    session.companyId = u"c-probe"_s;
    ShellRoute route = buildShellRoute(session, areas);
    route.enabledDestinations = enabled;
    return std::make_unique<ShellAreas>(std::move(route), areas);
}

// Returns an empty string for null or for a widget that is not a label, which the page test relies
// on to recognise the neutral page.
QString labelOf(QWidget *page)
{
    auto *label = qobject_cast<QLabel *>(page);
    return label ? label->text() : QString();
}

QStringList titlesOf(const DetailTabs &tabs)
{
    QStringList titles;
    for (const DetailTab &tab : tabs)
        titles << tab.title;
    return titles;
}

} // namespace

class TestAreaContract : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before every test function and every data row. Without it, the "drop"
    // events of the previous row's shell would leak into the next comparison.
    void init()
    {
        events.clear();
        formsOpened.clear();
    }

    void areasAreMadeInOrderOverTheControllersBelowAndDroppedInReverse()
    {
        auto areas = shellOver({ 0, 1, 3 });
        QCOMPARE(events,
            (QStringList { u"repositories lower"_s, u"repositories upper"_s,
                u"make lower for c-probe"_s, u"make upper"_s }));
        QVERIFY(areas->controller<LowerController>());
        QVERIFY(areas->controller<UpperController>());
        events.clear();
        areas.reset();
        QCOMPARE(events, (QStringList { u"drop upper"_s, u"drop lower"_s }));
    }

    void startupLoadsFollowTheirSlotsForEnabledDestinations_data()
    {
        QTest::addColumn<QList<int>>("enabled");
        QTest::addColumn<QStringList>("loads");
        // Slots order loads across areas: customers (lower), assets (upper), teams (lower). With 3
        // left out of the enabled set, the middle entry disappears and the other two keep their
        // order.
        QTest::newRow("both areas") << QList<int> { 0, 1,
            3 } << QStringList { u"load lower first"_s, u"load upper"_s, u"load lower second"_s };
        QTest::newRow("lower alone")
            << QList<int> { 0, 1 } << QStringList { u"load lower first"_s, u"load lower second"_s };
        QTest::newRow("upper alone") << QList<int> { 0, 3 } << QStringList { u"load upper"_s };
        QTest::newRow("neither") << QList<int> { 0, 4 } << QStringList();
    }
    void startupLoadsFollowTheirSlotsForEnabledDestinations()
    {
        QFETCH(QList<int>, enabled);
        QFETCH(QStringList, loads);
        auto areas = shellOver(QSet<int>(enabled.cbegin(), enabled.cend()));
        // Discards the events from building the shell, so that only the loads are compared.
        events.clear();
        areas->startLoads();
        QCOMPARE(events, loads);
    }

    void destinationsWithoutAnAreaOrAPageShowTheNeutralPage_data()
    {
        QTest::addColumn<int>("destination");
        QTest::addColumn<QString>("page");
        QTest::newRow("an area's page") << 1 << u"lower page"_s;
        QTest::newRow("another area's page") << 3 << u"upper page"_s;
        QTest::newRow("an area without a page") << 4 << QString();
        QTest::newRow("no area") << 2 << QString();
        QTest::newRow("an area not enabled") << 5 << QString();
    }
    void destinationsWithoutAnAreaOrAPageShowTheNeutralPage()
    {
        QFETCH(int, destination);
        QFETCH(QString, page);
        auto areas = shellOver({ 0, 1, 2, 3, 4 });
        // Built without a parent, so the unique_ptr is the sole owner.
        std::unique_ptr<QWidget> built(areas->buildPage(destination, {}, nullptr));
        QCOMPARE(labelOf(built.get()), page);
        // An empty expected text doubles as the expectation of a neutral page: destination 1 must
        // give a label and no PendingDestinationPage, destination 4 the reverse.
        QCOMPARE(bool(qobject_cast<PendingDestinationPage *>(built.get())), page.isEmpty());
    }

    // A page opens another area's detail page through its context, and that page never offers
    // the work-order shortcut; the tabs other areas lend come in the order of installation.
    void theContextReachesOtherAreas()
    {
        auto areas = shellOver({ 0, 1, 3, 4 });
        int selected = -1;
        ShellPageActions actions;
        // Captures a local by reference, so the context must not be used after this function ends.
        actions.selectDestination = [&selected](int index) { selected = index; };
        const PageContext context = areas->pageContext(actions);
        QVERIFY(context.offersWorkOrders());
        QVERIFY(!context.withoutWorkOrders().offersWorkOrders());

        auto *root = new QWidget;
        PageNavigator navigator(root);
        // The call goes from the context to the lower area's buildDetailPage, and the navigator
        // found from root puts the returned label on top.
        QVERIFY(context.openCustomer(root, u"c1"_s));
        QCOMPARE(labelOf(navigator.top()), u"c1"_s);
        QCOMPARE(events.last(), u"detail c1 without shortcut"_s);
        // No area owns sites here; a widget outside any navigator opens nothing.
        QVERIFY(!context.openSite(root, u"s1"_s));
        QWidget outside;
        QVERIFY(!context.openCustomer(&outside, u"c2"_s));
        // Root plus the c1 page make two; the failed openings of s1 and c2 left the stack
        // unchanged.
        QCOMPARE(navigator.depth(), 2);

        QCOMPARE(titlesOf(context.lentTabs(RecordKind::site)),
            (QStringList { u"lower tab"_s, u"upper tab"_s }));
        QVERIFY(context.lentTabs(RecordKind::customer).isEmpty());

        context.selectDestination(3);
        QCOMPARE(selected, 3);
        context.createWorkOrder(root, { .customerId = u"c1"_s, .siteId = u"s1"_s });
        // This request is dropped, so the list holds one entry, the c1 request, rather than two.
        context.withoutWorkOrders().createWorkOrder(root, { .customerId = u"c9"_s });
        QCOMPARE(formsOpened.size(), 1);
        QCOMPARE(formsOpened.first().customerId, u"c1"_s);
        QCOMPARE(formsOpened.first().siteId, u"s1"_s);
    }

    void theWorkOrderPathNeedsServiceAndAForm_data()
    {
        QTest::addColumn<bool>("serviceEnabled");
        QTest::addColumn<bool>("formInstalled");
        QTest::newRow("both") << true << true;
        QTest::newRow("no service") << false << true;
        QTest::newRow("no form") << true << false;
    }
    void theWorkOrderPathNeedsServiceAndAForm()
    {
        QFETCH(bool, serviceEnabled);
        QFETCH(bool, formInstalled);
        // Starts from the lower area alone so that the form can be absent altogether, unlike a
        // form area that is installed while destination 4 is disabled.
        QList<AreaInstall> installs { installArea<LowerArea>() };
        if (formInstalled)
            installs << installArea<FormArea>();
        QSet<int> enabled { 0, 1 };
        if (serviceEnabled)
            enabled << 4;
        auto areas = shellOver(enabled, installs);
        const PageContext context = areas->pageContext({});
        QCOMPARE(context.offersWorkOrders(), serviceEnabled && formInstalled);
        // Called even when the path is not offered, to show that the context itself refuses: with
        // either condition missing, no request is recorded. The form area ignores the widget, so
        // null will do here.
        context.createWorkOrder(nullptr, {});
        QCOMPARE(formsOpened.size(), serviceEnabled && formInstalled ? 1 : 0);
    }

    // A page may outlive the areas for a moment (deleted later): its context opens nothing then.
    void aContextThatOutlivesTheShellOpensNothing()
    {
        auto areas = shellOver({ 0, 1, 3, 4 });
        const PageContext context = areas->pageContext({});
        // Destroys the areas while the context is still held; the calls below must notice this
        // rather than reach the destroyed areas.
        areas.reset();
        auto *root = new QWidget;
        PageNavigator navigator(root);
        QVERIFY(!context.openCustomer(root, u"c1"_s));
        QVERIFY(context.lentTabs(RecordKind::site).isEmpty());
        context.createWorkOrder(root, {});
        QVERIFY(formsOpened.isEmpty());
        // Only root is left on the stack, so the refused opening pushed nothing.
        QCOMPARE(navigator.depth(), 1);
    }

    void theDefaultContextIsInert()
    {
        // Belongs to no shell and has no actions set, yet each call below must be harmless:
        // queries give false or empty, and the others do nothing.
        const PageContext context;
        auto *root = new QWidget;
        PageNavigator navigator(root);
        QVERIFY(!context.offersWorkOrders());
        QVERIFY(!context.openAsset(root, u"d1"_s));
        QVERIFY(context.lentTabs(RecordKind::customer).isEmpty());
        context.selectDestination(2);
        context.createWorkOrder(root, {});
        QCOMPARE(navigator.depth(), 1);
    }
};

// Supplies main() with the application object that widgets need. The moc include after it is
// required because classes with Q_OBJECT are defined in this source file.
QTEST_MAIN(TestAreaContract)
#include "tst_area_contract.moc"
