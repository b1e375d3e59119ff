/*
 * Exercises the operations dashboard with a fake work order repository behind a real controller. A
 * test fills in the fake's figures or failure, runs loadDashboard() to completion and reads the
 * result back from the page's cards, labels and stacked views. The width arithmetic is checked
 * twice, first as plain numbers from dashboardLayoutFor() and then on cards placed by a shown
 * page. Pages hold a raw pointer to the controller, so a page has to be gone before cleanup()
 * runs.
 */
#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "features/dashboard/presentation/dashboard_layout.h"
#include "features/dashboard/presentation/dashboard_lists.h"
#include "features/dashboard/presentation/operations_dashboard.h"
#include "features/dashboard/presentation/stat_card.h"
#include "features/work_orders/application/work_order_controller.h"
#include "features/work_orders/fake_work_order_repository.h"
#include "features/work_orders/work_order_fixtures.h"
#include "support/coro_test.h"

#include <QApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;
using testing::FakeWorkOrderRepository;

namespace {

// Takes a JSON object as text and lets orderWith() build the order from it. Text that fails to
// parse becomes an empty object without any error, so a typo here shows up only as an unexpected
// label.
WorkOrder recentOrder(const QString &members)
{
    return testing::orderWith(QJsonDocument::fromJson(members.toUtf8()).object());
}

// Searches the whole widget tree below root, hidden labels included. The tests compare complete
// lists, so they depend on the order in which findChildren() returns the labels; no match gives an
// empty list.
QStringList texts(QWidget *root, const QString &objectName)
{
    QStringList found;
    for (QLabel *label : root->findChildren<QLabel *>(objectName))
        found.append(label->text());
    return found;
}

} // namespace

class TestOperationsDashboard : public QObject {
    Q_OBJECT

private:
    // Kept here as well as handed to the controller, so a test can change the figures or the
    // failure between two loads.
    std::shared_ptr<FakeWorkOrderRepository> m_repository;
    std::unique_ptr<WorkOrderController> m_controller;

    // Returns a page that is already shown, because card positions are read from real geometry.
    // The caller owns it; as a local of the test function it is destroyed before cleanup() resets
    // the controller it points to.
    std::unique_ptr<OperationsDashboard> page(
        int width, std::function<void()> onCreate = {}, std::function<void()> onOpen = {})
    {
        auto dashboard = std::make_unique<OperationsDashboard>(
            m_controller.get(), true, std::move(onCreate), std::move(onOpen));
        dashboard->resize(width, 2400);
        dashboard->show();
        // QVERIFY leaves its function with a plain return, which would not compile in a function
        // returning a pointer, hence the void lambda. A failure is recorded, but page() itself
        // carries on and still returns the dashboard.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(dashboard.get())); }();
        return dashboard;
    }

    static int shownView(OperationsDashboard &dashboard)
    {
        // The index tells which view is up: views() expects 1 after a failed first load and 2 once
        // there are figures.
        return dashboard.findChild<QStackedWidget *>()->currentIndex();
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppTheme::light().apply(*qApp);
        registerMaterialIconFont();
    }
    void init()
    {
        // A new pair for each test function and each data row, so figures and failures set by one
        // never reach the next.
        m_repository = std::make_shared<FakeWorkOrderRepository>();
        m_controller = std::make_unique<WorkOrderController>(m_repository);
    }
    void cleanup()
    {
        // The controller goes first, since it was built on the repository.
        m_controller.reset();
        m_repository.reset();
    }

    // The width table: side margin, content width, columns and card width.
    void widthTable_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("pad");
        QTest::addColumn<double>("content");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("card");
        QTest::addColumn<double>("left");
        // Content is the width less both margins, and 14 px gaps separate the cards: 1240 - 2 * 32
        // = 1176, then two gaps leave (1176 - 28) / 3 per card.
        QTest::newRow("1240") << 1240.0 << 32 << 1176.0 << 3 << (1176.0 - 28) / 3 << 32.0;
        QTest::newRow("700") << 700.0 << 32 << 636.0 << 2 << 311.0 << 32.0;
        QTest::newRow("590") << 590.0 << 18 << 554.0 << 1 << 554.0 << 18.0;
        // Content stops growing at 1500, and the rest is split evenly: (2000 - 1500) / 2 = 250 on
        // the left.
        QTest::newRow("2000 centred") << 2000.0 << 32 << 1500.0 << 3 << (1500.0 - 28) / 3 << 250.0;
        // The following rows sit on either side of each switch: margin 18 to 32 at width 600, two
        // columns at content 600, three at content 1100.
        QTest::newRow("599: small margin") << 599.0 << 18 << 563.0 << 1 << 563.0 << 18.0;
        QTest::newRow("600: large margin") << 600.0 << 32 << 536.0 << 1 << 536.0 << 32.0;
        QTest::newRow("663: content 599") << 663.0 << 32 << 599.0 << 1 << 599.0 << 32.0;
        QTest::newRow("664: content 600") << 664.0 << 32 << 600.0 << 2 << 293.0 << 32.0;
        QTest::newRow("1163: content 1099") << 1163.0 << 32 << 1099.0 << 2 << 542.5 << 32.0;
        QTest::newRow("1164: content 1100")
            << 1164.0 << 32 << 1100.0 << 3 << (1100.0 - 28) / 3 << 32.0;
        QTest::newRow("1564: content 1500")
            << 1564.0 << 32 << 1500.0 << 3 << (1500.0 - 28) / 3 << 32.0;
        // 20 - 2 * 18 would be -16; content and card width are held at 0 instead.
        QTest::newRow("narrower than the margins") << 20.0 << 18 << 0.0 << 1 << 0.0 << 18.0;
    }
    void widthTable()
    {
        QFETCH(double, width);
        QFETCH(int, pad);
        QFETCH(double, content);
        QFETCH(int, columns);
        QFETCH(double, card);
        QFETCH(double, left);
        const DashboardLayout layout = dashboardLayoutFor(width);
        QCOMPARE(layout.pad, pad);
        QCOMPARE(layout.contentWidth, content);
        QCOMPARE(layout.columns, columns);
        QCOMPARE(layout.cardWidth, card);
        QCOMPARE(layout.contentLeft, left);
    }

    // The cards as the page places them at a width: columns and card widths.
    void cardsFollowThePageWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("perRow");
        QTest::addColumn<double>("cardWidth");
        QTest::newRow("1240") << 1240 << 3 << (1176.0 - 28) / 3;
        QTest::newRow("700") << 700 << 2 << 311.0;
        QTest::newRow("590") << 590 << 1 << 554.0;
        QTest::newRow("2000") << 2000 << 3 << (1500.0 - 28) / 3;
    }
    void cardsFollowThePageWidth()
    {
        QFETCH(int, width);
        QFETCH(int, perRow);
        QFETCH(double, cardWidth);
        testing::runTask(m_controller->loadDashboard());
        auto dashboard = page(width);
        const QList<StatCard *> &cards = dashboard->cards();
        QCOMPARE(cards.size(), 6);
        // Retried while the layout settles. Widget widths are whole pixels, so 382.67 can only be
        // met to within one.
        QTRY_VERIFY(qAbs(cards[0]->width() - cardWidth) <= 1.0);
        int firstRow = 0;
        // Cards in the same row share a y, so counting those level with the first gives the number
        // of columns.
        for (StatCard *card : cards)
            firstRow += card->y() == cards[0]->y() ? 1 : 0;
        QCOMPARE(firstRow, perRow);
        if (perRow > 1)
            QCOMPARE(cards[1]->x() - cards[0]->x() - cards[0]->width(), 14);
        // Centred: the same room left and right of the cards.
        const QPoint start = cards[0]->mapTo(dashboard.get(), QPoint());
        // Room to the right of the first row's last card. At width 700 that card starts at 32 +
        // 311 + 14 = 357, leaving 700 - 357 - 311 = 32, the same as on the left.
        const int right = dashboard->width()
            - cards[perRow - 1]->mapTo(dashboard.get(), QPoint()).x() - cards[perRow - 1]->width();
        QVERIFY(qAbs(start.x() - right) <= 1);
    }

    void figuresAndBadges()
    {
        // The counts all differ, so a figure shown on the wrong card is noticed. The active total
        // has no card of its own and appears in the second card's badge.
        m_repository->dashboard = WorkOrderDashboardStats { .todayCount = 3,
            .pendingCount = 4,
            .inProgressCount = 5,
            .completedCount = 6,
            .overdueCount = 0,
            .urgentCount = 2,
            .totalActiveCount = 11 };
        testing::runTask(m_controller->loadDashboard());
        auto dashboard = page(1240);
        QStringList values;
        QStringList badges;
        for (StatCard *card : dashboard->cards()) {
            values.append(card->value());
            badges.append(card->badge());
        }
        QCOMPARE(values, (QStringList { u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"0"_s, u"2"_s }));
        QCOMPARE(badges,
            (QStringList {
                u"Canlı"_s, u"11 açık"_s, u"Sahada"_s, u"Tamam"_s, u"Normal"_s, u"Acil"_s }));
        // The page stays open across this load. The fifth card's badge depends on the overdue
        // count: "Normal" at 0, "Dikkat" from this single overdue order.
        m_repository->dashboard.overdueCount = 1;
        testing::runTask(m_controller->loadDashboard());
        QCOMPARE(dashboard->cards()[4]->badge(), u"Dikkat"_s);
        // No workload or recent orders were set, so both lists show their placeholder text.
        QCOMPARE(texts(dashboard.get(), u"workloadEmpty"_s),
            QStringList { u"Aktif saha personeli bulunmuyor."_s });
        QCOMPARE(texts(dashboard.get(), u"recentEmpty"_s),
            QStringList { u"Henüz iş emri kaydı bulunmuyor."_s });
    }

    void listsOfTheFigures()
    {
        m_repository->dashboard.employeeWorkload
            = { EmployeeWorkloadItem { u"P-001"_s, u"Ayşe Demir"_s, 3, 1, 7 } };
        // The three orders cover the subtitle's cases: nobody assigned, a team only, and both,
        // where the employee's name wins over the team's. A missing customer or site leaves its
        // place empty but keeps the separator.
        m_repository->dashboard.recent = {
            recentOrder(u"{\"customerName\":\"Işık\",\"siteName\":\"Merkez\"}"_s),
            recentOrder(u"{\"siteName\":\"Depo\",\"assignedTeamName\":\"Kamera Ekibi\","
                        "\"priority\":\"urgent\",\"status\":\"onTheWay\"}"_s),
            recentOrder(u"{\"assignedEmployeeName\":\"Ayşe\",\"assignedTeamName\":\"Ekip\"}"_s),
        };
        testing::runTask(m_controller->loadDashboard());
        auto dashboard = page(900);
        QCOMPARE(
            texts(dashboard.get(), u"workloadName"_s), QStringList { u"P-001 · Ayşe Demir"_s });
        QCOMPARE(texts(dashboard.get(), u"workloadCounts"_s),
            QStringList { u"Açık: 3 · Devam: 1 · Tamam: 7"_s });
        QCOMPARE(texts(dashboard.get(), u"recentSubtitle"_s),
            (QStringList {
                u"Işık · Merkez · Atanmadı"_s, u" · Depo · Kamera Ekibi"_s, u" ·  · Ayşe"_s }));
        // Neither the number nor the title is given above; both come from the fixture behind
        // recentOrder().
        QCOMPARE(texts(dashboard.get(), u"recentTitle"_s).first(), u"IS-wo-1 · Kamera arızası"_s);
        QCOMPARE(texts(dashboard.get(), u"recentChip"_s)[1], u"Acil · Yolda"_s);
    }

    // Spinner and failure only while there are no figures; afterwards the last ones stay.
    void views()
    {
        // Set before the first load, so the page has no earlier figures to fall back on.
        m_repository->dashboardFailure
            = std::make_exception_ptr(StateFailure(u"Şirket oturumu sona erdi."_s));
        auto dashboard = page(1000);
        QCoro::Task<void> loading = m_controller->loadDashboard();
        testing::runTask(std::move(loading));
        QCOMPARE(shownView(*dashboard), 1);
        QCOMPARE(dashboard->findChild<QLabel *>(u"dashboardError"_s)->text(),
            u"Operasyon verileri yüklenemedi: Bad state: Şirket oturumu sona erdi."_s);
        // Cleared before the click, because the retry button starts another load from the same
        // fake.
        m_repository->dashboardFailure = nullptr;
        m_repository->dashboard.todayCount = 9;
        dashboard->findChild<QPushButton *>(u"dashboardRetry"_s)->click();
        // The click gives no task to wait for, so the view is polled until the load has finished.
        QTRY_COMPARE(shownView(*dashboard), 2);
        QCOMPARE(dashboard->cards()[0]->value(), u"9"_s);
        // With figures already on screen a failed reload changes neither the view nor the values.
        m_repository->dashboardFailure = std::make_exception_ptr(StateFailure(u"x"_s));
        testing::runTask(m_controller->loadDashboard());
        QCOMPARE(shownView(*dashboard), 2);
        QCOMPARE(dashboard->cards()[0]->value(), u"9"_s);
    }

    void shortcutsOnlyWhenGiven()
    {
        int created = 0;
        int opened = 0;
        // Without callbacks the buttons are not created at all, rather than hidden or disabled.
        auto without = page(1000);
        QVERIFY(!without->findChild<QPushButton *>(u"dashboardCreateWorkOrder"_s));
        QVERIFY(!without->findChild<QPushButton *>(u"openServiceButton"_s));
        // The lambdas hold references to the counters, which are declared before the page and so
        // outlive it.
        auto with = page(
            1000, [&created] { ++created; }, [&opened] { ++opened; });
        with->findChild<QPushButton *>(u"dashboardCreateWorkOrder"_s)->click();
        with->findChild<QPushButton *>(u"openServiceButton"_s)->click();
        QCOMPARE(created, 1);
        QCOMPARE(opened, 1);
    }
};

// Creates the QApplication that qApp and the widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestOperationsDashboard)
#include "tst_operations_dashboard.moc"
