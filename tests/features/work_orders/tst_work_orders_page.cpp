/*
 * The work orders page is shown in a real window over a fake repository and a fixed clock, then
 * clicked and typed into like a user would. init builds the repository, controller, page and
 * navigator and loads the demo orders; cleanup takes them down in the opposite direction. A load
 * takes its answer from the repository's queue, so tests put the answer there before the action
 * that starts the load. The create and assign dialogs are replaced by functions that record the
 * call and return m_dialogAnswer. Local times are those of New York, set once before the first
 * test.
 */
#include "core/navigation/page_navigator.h"
#include "core/theme/app_theme.h"
#include "core/utils/detached.h"
#include "core/utils/failures.h"
#include "core/widgets/message_bar.h"
#include "core/widgets/outside_click_dialog.h"
#include "core/widgets/state_badge.h"
#include "fake_work_order_repository.h"
#include "features/work_orders/application/work_order_controller.h"
#include "features/work_orders/presentation/pages/work_order_detail_page.h"
#include "features/work_orders/presentation/pages/work_orders_page.h"
#include "features/work_orders/presentation/widgets/work_order_table_delegate.h"
#include "features/work_orders/presentation/widgets/work_order_table_model.h"
#include "support/open_dialog.h"
#include "support/widget_lookup.h"
#include "work_order_fixtures.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <ctime>

using namespace Qt::StringLiterals;
using namespace tavrino;
using testing::orderWith;
using Column = WorkOrderTableModel::Column;

namespace {

// New York: west of UTC, so that a late evening is the next day in UTC.
const QDateTime kNow(QDate(2025, 3, 4), QTime(10, 15), Qt::LocalTime);

// Each order covers a case: wo-1 is urgent with employee and team, wo-2 is completed with nobody
// assigned, wo-3 has only a team, and wo-4 is archived. In New York they start at 23:30, 09:00,
// 08:00 and 10:00 on 4 March, so the server's order differs from the order by time.
QList<WorkOrder> demoOrders()
{
    return {
        orderWith(
            { { u"workOrderCode"_s, u"IS-0001"_s }, { u"title"_s, u"Kamera arızası"_s },
                { u"customerName"_s, u"IŞIK Elektronik"_s }, { u"siteName"_s, u"Merkez Depo"_s },
                { u"priority"_s, u"urgent"_s }, { u"serviceType"_s, u"fault"_s },
                { u"assignedEmployeeName"_s, u"Ayşe Kaya"_s },
                { u"assignedTeamName"_s, u"Saha Ekibi"_s },
                { u"plannedStartAt"_s, u"2025-03-05T04:30:00Z"_s } },
            u"wo-1"_s),
        orderWith({ { u"workOrderCode"_s, u"IS-0002"_s }, { u"title"_s, u"Bakım"_s },
                      { u"customerName"_s, u"Deniz Market"_s }, { u"status"_s, u"completed"_s },
                      { u"serviceType"_s, u"maintenance"_s },
                      { u"plannedStartAt"_s, u"2025-03-04T14:00:00Z"_s } },
            u"wo-2"_s),
        orderWith({ { u"workOrderCode"_s, u"IS-0003"_s }, { u"title"_s, u"Keşif"_s },
                      { u"customerName"_s, u"Işıklar Otel"_s }, { u"status"_s, u"planned"_s },
                      { u"assignedTeamName"_s, u"Gece Ekibi"_s },
                      { u"plannedStartAt"_s, u"2025-03-04T13:00:00Z"_s } },
            u"wo-3"_s),
        orderWith({ { u"workOrderCode"_s, u"IS-0004"_s }, { u"title"_s, u"Eski iş"_s },
                      { u"archivedAt"_s, u"2025-03-02T08:00:00Z"_s },
                      { u"plannedStartAt"_s, u"2025-03-04T15:00:00Z"_s } },
            u"wo-4"_s),
    };
}

// Types as a keyboard would, also letters that have no key of their own here.
void typeText(QWidget *widget, const QString &text)
{
    // The line edit inserts the text carried by the event, so the key code doesn't matter.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QStringList labelTexts(const QList<QLabel *> &labels)
{
    QStringList texts;
    for (const QLabel *label : labels)
        texts << label->text();
    return texts;
}

} // namespace

class TestWorkOrdersPage : public QObject {
    Q_OBJECT

private:
    // Shared with the controller. The tests keep their own hold on it to queue answers in loads
    // and to read from loadsAsked what was requested.
    std::shared_ptr<testing::FakeWorkOrderRepository> m_repository;
    std::unique_ptr<WorkOrderController> m_controller;
    std::unique_ptr<PageNavigator> m_navigator;
    // Borrowed: the page belongs to the navigator and is gone once the navigator is.
    WorkOrdersPage *m_page = nullptr;
    // Ids of the orders for which the assign dialog was asked, in order of the clicks.
    QList<QString> m_assigned;
    int m_formsOpened = 0;
    // What either dialog returns. None stands for a dialog closed without a result.
    std::optional<WorkOrder> m_dialogAnswer;

    // The first call creates the navigator around the page; a later one puts a new page in its
    // place over the same controller. pageBuiltAnewShowsTheControllersFiltersAndDay depends on the
    // second case.
    void buildPage()
    {
        auto *page = new WorkOrdersPage(WorkOrderScreens { m_controller.get() }, PageContext());
        // The same fixed time as the controller's, so that "today" means one day for both.
        page->setClock([] { return kNow; });
        // Neither function waits for anything, so the call is recorded by the time the click
        // returns. The answer is read at that moment and has to be set before the click.
        page->setDialogOpeners(
            [this](QWidget *, WorkOrderScreens) -> QCoro::Task<std::optional<WorkOrder>> {
                ++m_formsOpened;
                const std::optional<WorkOrder> answer = m_dialogAnswer;
                co_return answer;
            },
            [this](QWidget *, WorkOrderScreens,
                WorkOrder order) -> QCoro::Task<std::optional<WorkOrder>> {
                m_assigned << order->id;
                const std::optional<WorkOrder> answer = m_dialogAnswer;
                co_return answer;
            });
        if (m_navigator)
            m_navigator->setRoot(page);
        else
            m_navigator = std::make_unique<PageNavigator>(page);
        m_page = page;
    }

    // Looked up anew on each call, so it also finds the table of a page that was built later.
    QTableView *view() { return m_page->findChild<QTableView *>(u"workOrderTableView"_s); }
    QString cell(int row, int column)
    {
        return view()->model()->index(row, column).data().toString();
    }
    // The codes from top to bottom show at once which orders pass the filters and how they are
    // sorted.
    QStringList codes()
    {
        QStringList list;
        for (int row = 0; row < view()->model()->rowCount(); ++row)
            list << cell(row, Column::Code);
        return list;
    }
    // The place comes from the delegate's own actionRect inside the cell. visualRect is in
    // viewport coordinates, so clicks at this point must go to the viewport and not to the view.
    QPoint actionPoint(int row, WorkOrderTableDelegate::Action action)
    {
        const QModelIndex index = view()->model()->index(row, Column::Actions);
        return WorkOrderTableDelegate::actionRect(view()->visualRect(index), action).center();
    }
    // The answer is queued before load() asks for it. Waiting until isLoading() is false lets the
    // event loop finish the detached task.
    void load(QList<WorkOrder> orders)
    {
        m_repository->loads.push_back({ std::move(orders) });
        runDetached(m_controller->load());
        QTRY_VERIFY(!m_controller->isLoading());
    }
    // The page can hold tiles that are hidden, so those are left out. Visibility is asked relative
    // to planTiles, which makes the answer independent of the tab in front.
    QStringList tileTitles()
    {
        QStringList titles;
        for (QWidget *tile : m_page->findChildren<QWidget *>(u"planTile"_s)) {
            if (tile->isVisibleTo(m_page->findChild<QWidget *>(u"planTiles"_s)))
                titles << tile->findChild<QLabel *>(u"planTileTitle"_s)->text();
        }
        return titles;
    }
    // The plan is the second tab. Pending events are processed so that the tiles are laid out
    // before they are read or clicked.
    void showPlan()
    {
        m_page->findChild<QTabWidget *>(u"workOrderTabs"_s)->setCurrentIndex(1);
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    // The zone has to be in place before the page turns any time into local time; tzset makes the
    // C library read the variable again.
    void initTestCase()
    {
        qputenv("TZ", "America/New_York");
        tzset();
        // A minute, so that a message can't vanish before its text and colour are checked.
        MessageBar::setDisplayDuration(std::chrono::milliseconds(60000));
        AppTheme::light().apply(*qApp);
    }

    void init()
    {
        m_repository = std::make_shared<testing::FakeWorkOrderRepository>();
        // With a fixed clock the plan opens on 4 March 2025, the day of the demo orders.
        m_controller = std::make_unique<WorkOrderController>(m_repository, [] { return kNow; });
        m_assigned.clear();
        m_formsOpened = 0;
        m_dialogAnswer.reset();
        buildPage();
        m_navigator->resize(1400, 800);
        m_navigator->show();
        // Cell rectangles and clicks need a window that is really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_navigator.get()));
        load(demoOrders());
    }

    void cleanup()
    {
        // With its long display time a message could reach into the next test. Deleting null does
        // nothing, so no check is needed.
        delete MessageBar::current();
        // The page holds a plain pointer to the controller, so the navigator and its pages go
        // first.
        m_navigator.reset();
        m_page = nullptr;
        m_controller.reset();
    }

    void tableShowsOrdersInServerOrder()
    {
        // The fake also returned the archived IS-0004, which is left out because archived orders
        // were not asked for. IS-0002 stays before IS-0003 although it starts an hour later.
        QCOMPARE(codes(), (QStringList { u"IS-0001"_s, u"IS-0002"_s, u"IS-0003"_s }));
        QStringList titles;
        // Goes up to ColumnCount, so a new column also needs its title in the list below.
        for (int c = 0; c < Column::ColumnCount; ++c)
            titles << view()->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles,
            (QStringList { u"İŞ EMRİ NO"_s, u"BAŞLIK"_s, u"MÜŞTERİ / TESİS"_s, u"TÜR / ÖNCELİK"_s,
                u"GÖREVLİ"_s, u"PLANLANAN"_s, u"DURUM"_s, u"İŞLEMLER"_s }));
    }

    void tableCells_data()
    {
        // Row numbers are positions in demoOrders(): 0 is wo-1, 1 is wo-2 and 2 is wo-3.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        // Both assignees in the table; the plan tile shows only the employee.
        QTest::newRow("employee and team")
            << 0 << int(Column::Assignee) << u"Ayşe Kaya / Saha Ekibi"_s;
        QTest::newRow("team only") << 2 << int(Column::Assignee) << u"Gece Ekibi"_s;
        QTest::newRow("nobody") << 1 << int(Column::Assignee) << u"Atanmadı"_s;
        QTest::newRow("customer over site")
            << 0 << int(Column::CustomerSite) << u"IŞIK Elektronik\nMerkez Depo"_s;
        // The dash keeps the second line in place when there is no site.
        QTest::newRow("no site") << 1 << int(Column::CustomerSite) << u"Deniz Market\n—"_s;
        QTest::newRow("type and priority") << 0 << int(Column::TypePriority) << u"Arıza · Acil"_s;
        // 04:30 UTC is 23:30 of the day before in New York.
        QTest::newRow("planned, local") << 0 << int(Column::Planned) << u"04.03 23:30"_s;
        QTest::newRow("status") << 1 << int(Column::Status) << u"Tamamlandı"_s;
    }

    void tableCells()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        QCOMPARE(cell(row, column), text);
    }

    // An order without a start still has its row in the table, but neither the controller's day
    // list nor the tiles may contain it.
    void orderWithoutPlannedStartShowsADashAndIsNeverPlanned()
    {
        load({ orderWith({ { u"workOrderCode"_s, u"IS-0009"_s } }, u"wo-9"_s) });
        QCOMPARE(cell(0, Column::Planned), u"—"_s);
        QVERIFY(m_controller->dailyScheduleOrders().isEmpty());
        showPlan();
        QVERIFY(tileTitles().isEmpty());
        FIND_CHILD(QLabel, empty, m_page, u"planEmptyText"_s);
        QVERIFY(empty->isVisible());
        QCOMPARE(empty->text(), u"Seçili gün için planlı iş emri yok."_s);
    }

    void assignIsOfferedOnlyForOpenOrders_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("archived");
        QTest::addColumn<bool>("offered");
        QTest::newRow("new") << u"new"_s << false << true;
        QTest::newRow("waiting for parts") << u"waitingForParts"_s << false << true;
        QTest::newRow("completed") << u"completed"_s << false << false;
        QTest::newRow("cancelled") << u"cancelled"_s << false << false;
        // inProgress alone would allow assigning, so only the archive mark can be the reason for
        // the refusal.
        QTest::newRow("archived") << u"inProgress"_s << true << false;
    }

    void assignIsOfferedOnlyForOpenOrders()
    {
        QFETCH(QString, status);
        QFETCH(bool, archived);
        QFETCH(bool, offered);
        QJsonObject members { { u"status"_s, status } };
        if (archived) {
            members.insert(u"archivedAt"_s, u"2025-03-01T09:00:00Z"_s);
            // Archived orders are hidden by default. Without this the row would be missing and
            // there would be nothing to click.
            runDetached(m_controller->setIncludeArchived(true));
        }
        load({ orderWith(members, u"wo-7"_s) });
        QCOMPARE(view()->model()->rowCount(), 1);

        // The click goes to the place of the button even when it is not offered, and must then do
        // nothing.
        QTest::mouseClick(
            view()->viewport(), Qt::LeftButton, {}, actionPoint(0, WorkOrderTableDelegate::Assign));
        QCOMPARE(m_assigned, offered ? QList<QString> { u"wo-7"_s } : QList<QString> {});
        // The text for screen readers has to name the same actions that a click can reach.
        QCOMPARE(view()->model()->index(0, Column::Actions).data(Qt::AccessibleTextRole).toString(),
            offered ? u"Detay, Görevlendir"_s : u"Detay"_s);

        // "Detay" is there for every order.
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {},
            actionPoint(0, WorkOrderTableDelegate::Details));
        // Depth 1 is the list page alone; the detail page on top of it makes 2.
        QCOMPARE(m_navigator->depth(), 2);
        QVERIFY(qobject_cast<WorkOrderDetailPage *>(m_navigator->top()));
    }

    void codeAndTitleOpenTheDetailPage_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("opens");
        QTest::newRow("code") << int(Column::Code) << true;
        QTest::newRow("title") << int(Column::Title) << true;
        QTest::newRow("assignee") << int(Column::Assignee) << false;
    }

    void codeAndTitleOpenTheDetailPage()
    {
        QFETCH(int, column);
        QFETCH(bool, opens);
        // Clicks the middle of the cell in the second row. Only the code and title columns act as
        // links.
        const QRect rect = view()->visualRect(view()->model()->index(1, column));
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(m_navigator->depth(), opens ? 2 : 1);
        QVERIFY(m_assigned.isEmpty());
    }

    void filtersGoToTheControllerAndKeepTheServerOrder()
    {
        FIND_CHILD(QLineEdit, search, m_page, u"workOrderSearchField"_s);
        QCOMPARE(search->placeholderText(), u"Kod, başlık, müşteri veya tesis"_s);
        // The Turkish folding: "ışık" finds "IŞIK" and "Işıklar".
        typeText(search, u"ışık"_s);
        QCOMPARE(m_controller->searchQuery(), u"ışık"_s);
        // Both matches are by customer name, and they keep the server's order.
        QCOMPARE(codes(), (QStringList { u"IS-0001"_s, u"IS-0003"_s }));

        FIND_CHILD(QComboBox, status, m_page, u"workOrderStatusFilter"_s);
        // The 13 statuses plus "Tümü" in front, so the last one sits at index 13.
        QCOMPARE(status->count(), 14);
        QCOMPARE(status->itemText(0), u"Tümü"_s);
        QCOMPARE(status->itemText(13), u"İptal Edildi"_s);
        status->setCurrentIndex(status->findText(u"Planlandı"_s));
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
        // signal is sent by hand.
        Q_EMIT status->activated(status->currentIndex());
        QCOMPARE(m_controller->statusFilter(), std::optional(WorkOrderStatus::planned));
        // The search is still in force: of the two orders it found, only IS-0003 is planned.
        QCOMPARE(codes(), QStringList { u"IS-0003"_s });

        // Search and status are cleared so that the next result comes from the priority alone.
        search->clear();
        status->setCurrentIndex(0);
        Q_EMIT status->activated(0);
        FIND_CHILD(QComboBox, priority, m_page, u"workOrderPriorityFilter"_s);
        QCOMPARE(priority->count(), 5);
        priority->setCurrentIndex(priority->findText(u"Acil"_s));
        Q_EMIT priority->activated(priority->currentIndex());
        QCOMPARE(m_controller->priorityFilter(), std::optional(WorkOrderPriority::urgent));
        QCOMPARE(codes(), QStringList { u"IS-0001"_s });

        // Nothing matches: the empty text instead of the table.
        typeText(search, u"yok böyle"_s);
        FIND_CHILD(QWidget, empty, m_page, u"workOrderEmptyState"_s);
        QVERIFY(empty->isVisible());
        QVERIFY(!view()->isVisible());
    }

    void archivedChipReloadsWithAndWithoutArchived()
    {
        FIND_CHILD(QPushButton, chip, m_page, u"workOrderArchivedChip"_s);
        QVERIFY(!chip->isChecked());
        // The one entry so far is the load from init, made without archived orders.
        QCOMPARE(m_repository->loadsAsked, QList<bool> { false });
        QList<WorkOrder> withArchived = demoOrders();
        // The click starts the load at once, so its answer has to be waiting.
        m_repository->loads.push_back({ withArchived });
        QTest::mouseClick(chip, Qt::LeftButton);
        QTRY_VERIFY(!m_controller->isLoading());
        QCOMPARE(m_repository->loadsAsked, (QList<bool> { false, true }));
        QVERIFY(chip->isChecked());
        QCOMPARE(codes(), (QStringList { u"IS-0001"_s, u"IS-0002"_s, u"IS-0003"_s, u"IS-0004"_s }));

        // The first three orders, as a server would answer when archived ones are not wanted.
        m_repository->loads.push_back({ demoOrders().mid(0, 3) });
        QTest::mouseClick(chip, Qt::LeftButton);
        QTRY_VERIFY(!m_controller->isLoading());
        QCOMPARE(m_repository->loadsAsked, (QList<bool> { false, true, false }));
        QVERIFY(!chip->isChecked());
        QCOMPARE(codes().size(), 3);
    }

    // The filters, the archive switch and the chosen day live in the controller. A new page must
    // take them over when it is built instead of starting from its own defaults.
    void pageBuiltAnewShowsTheControllersFiltersAndDay()
    {
        m_controller->setSearchQuery(u"kamera"_s);
        m_controller->setStatusFilter(WorkOrderStatus::newOrder);
        m_controller->setPriorityFilter(WorkOrderPriority::urgent);
        m_controller->stepScheduleDay(1);
        // Changing the archive switch asks for a reload, which needs an answer.
        m_repository->loads.push_back({ demoOrders() });
        runDetached(m_controller->setIncludeArchived(true));
        QTRY_VERIFY(!m_controller->isLoading());

        buildPage();
        FIND_CHILD(QLineEdit, search, m_page, u"workOrderSearchField"_s);
        QCOMPARE(search->text(), u"kamera"_s);
        FIND_CHILD(QComboBox, status, m_page, u"workOrderStatusFilter"_s);
        QCOMPARE(status->currentText(), u"Yeni"_s);
        FIND_CHILD(QComboBox, priority, m_page, u"workOrderPriorityFilter"_s);
        QCOMPARE(priority->currentText(), u"Acil"_s);
        FIND_CHILD(QPushButton, chip, m_page, u"workOrderArchivedChip"_s);
        QVERIFY(chip->isChecked());
        FIND_CHILD(QPushButton, date, m_page, u"planDateButton"_s);
        // One day after the clock's 4 March.
        QCOMPARE(date->text(), u"05.03.2025"_s);
        // IS-0001 passes all three filters: "kamera" is in its title, it has no status and so is
        // new, and it is urgent.
        QCOMPARE(codes(), QStringList { u"IS-0001"_s });
        QCOMPARE(m_repository->loadsAsked.size(), 2); // the page itself loads nothing
    }

    void loadingShowsTheSpinnerAndAFailureOffersRetry()
    {
        // This answer carries an exception, so the reload fails with it.
        m_repository->loads.push_back({ {}, 50, std::make_exception_ptr(HttpFailure(500)) });
        FIND_CHILD(QToolButton, refresh, m_page, u"workOrdersRefreshButton"_s);
        QCOMPARE(refresh->toolTip(), u"Yenile"_s);
        refresh->click();
        FIND_CHILD(QWidget, spinner, m_page, u"workOrderListSpinner"_s);
        // Has to be checked before the wait below, while the load is still running.
        QVERIFY(spinner->isVisible());
        QTRY_VERIFY(!m_controller->isLoading());

        FIND_CHILD(QLabel, error, m_page, u"workOrderLoadErrorText"_s);
        QVERIFY(error->isVisible());
        // Compared with the controller's message, so the page may not make up a text of its own.
        QCOMPARE(error->text(), *m_controller->errorMessage());
        QVERIFY(!view()->isVisible());
        // The filter row stays usable, and the plan keeps the orders the controller holds.
        FIND_CHILD(QLineEdit, search, m_page, u"workOrderSearchField"_s);
        QVERIFY(search->isEnabled() && search->isVisible());
        showPlan();
        QCOMPARE(tileTitles(),
            (QStringList {
                u"IS-0003 · Keşif"_s, u"IS-0002 · Bakım"_s, u"IS-0001 · Kamera arızası"_s }));

        m_page->findChild<QTabWidget *>(u"workOrderTabs"_s)->setCurrentIndex(0);
        // A single order, so the table can only look like this if the retry brought the new list.
        m_repository->loads.push_back({ demoOrders().mid(0, 1) });
        FIND_CHILD(QPushButton, retry, m_page, u"workOrderRetryButton"_s);
        QCOMPARE(retry->text(), u"Yeniden dene"_s);
        retry->click();
        QTRY_VERIFY(!m_controller->isLoading());
        QVERIFY(view()->isVisible());
        QCOMPARE(codes(), QStringList { u"IS-0001"_s });
    }

    void dailyPlanShowsTheDaysOrdersEarliestFirst()
    {
        showPlan();
        FIND_CHILD(QPushButton, date, m_page, u"planDateButton"_s);
        QCOMPARE(date->text(), u"04.03.2025"_s);
        FIND_CHILD(QLabel, count, m_page, u"planCountLabel"_s);
        QCOMPARE(count->text(), u"3 planlı iş emri"_s);
        // The archived order is left out; 04:30 UTC on the 5th is 23:30 on the 4th here.
        QCOMPARE(tileTitles(),
            (QStringList {
                u"IS-0003 · Keşif"_s, u"IS-0002 · Bakım"_s, u"IS-0001 · Kamera arızası"_s }));

        QList<QWidget *> tiles;
        // Hidden tiles are left out, because the checks below go by position.
        for (QWidget *tile : m_page->findChildren<QWidget *>(u"planTile"_s)) {
            if (tile->isVisible())
                tiles << tile;
        }
        // Checked before tiles[1] and tiles[2] are used.
        QCOMPARE(tiles.size(), 3);
        // Takes the label of the given name from each tile and returns their texts in tile order.
        const auto texts = [&](const QString &name) {
            QList<QLabel *> labels;
            for (QWidget *tile : tiles)
                labels << tile->findChild<QLabel *>(name);
            return labelTexts(labels);
        };
        // New York is five hours behind UTC on this date: 13:00, 14:00 and 04:30 become 08:00,
        // 09:00 and 23:30 of the day before.
        QCOMPARE(texts(u"planTileTime"_s), (QStringList { u"08:00"_s, u"09:00"_s, u"23:30"_s }));
        QCOMPARE(
            texts(u"planTilePriority"_s), (QStringList { u"Normal"_s, u"Normal"_s, u"Acil"_s }));
        // Only the employee on the tile, the team when there is none; an absent site is empty.
        QCOMPARE(texts(u"planTileSubtitle"_s),
            (QStringList { u"Işıklar Otel ·  · Gece Ekibi"_s, u"Deniz Market ·  · Atanmadı"_s,
                u"IŞIK Elektronik · Merkez Depo · Ayşe Kaya"_s }));
        QCOMPARE(tiles[1]->findChild<StateBadge *>()->text(), u"Tamamlandı"_s);

        // The whole tile is the link to the detail page.
        QTest::mouseClick(tiles[2], Qt::LeftButton);
        QCOMPARE(m_navigator->depth(), 2);
    }

    // Days are calendar days: the autumn day is 25 hours long, the spring day 23.
    void dayButtonsStepByCalendarDay_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("shown");
        // Adding 24 hours to midnight would end at 23:00 on the same 2 November, and the date
        // would not change.
        QTest::newRow("next over the long day")
            << QDate(2025, 11, 2) << u"planNextDayButton"_s << u"03.11.2025"_s;
        // Taking 24 hours from midnight on the 10th would land at 23:00 on the 8th and skip the
        // 9th.
        QTest::newRow("previous over the short day")
            << QDate(2025, 3, 10) << u"planPreviousDayButton"_s << u"09.03.2025"_s;
        QTest::newRow("previous into the year before")
            << QDate(2025, 1, 1) << u"planPreviousDayButton"_s << u"31.12.2024"_s;
    }

    void dayButtonsStepByCalendarDay()
    {
        QFETCH(QDate, from);
        QFETCH(QString, button);
        QFETCH(QString, shown);
        m_controller->setScheduleDate(QDateTime(from, QTime(0, 0)));
        showPlan();
        FIND_CHILD(QToolButton, step, m_page, button);
        step->click();
        FIND_CHILD(QPushButton, date, m_page, u"planDateButton"_s);
        QCOMPARE(date->text(), shown);
        // The date stays at local midnight, so repeated steps can't drift by an hour.
        QCOMPARE(m_controller->scheduleDate().time(), QTime(0, 0));
    }

    void todayAndThePickerSetTheDay()
    {
        // Far from the clock's date, so that the button has something to change.
        m_controller->setScheduleDate(QDateTime(QDate(2026, 7, 1), QTime(0, 0)));
        showPlan();
        FIND_CHILD(QPushButton, today, m_page, u"planTodayButton"_s);
        today->click();
        QCOMPARE(m_controller->scheduleDay(), kNow.date());

        FIND_CHILD(QPushButton, date, m_page, u"planDateButton"_s);
        date->click();
        auto *picker = testing::openDialog<OutsideClickDialog>();
        QVERIFY(picker);
        FIND_CHILD(QCalendarWidget, calendar, picker, u"planDateCalendar"_s);
        // The picker opens on the day the plan shows, not on a fixed date.
        QCOMPARE(calendar->selectedDate(), kNow.date());
        QCOMPARE(calendar->minimumDate(), QDate(2024, 1, 1));
        QCOMPARE(calendar->maximumDate(), QDate(2035, 1, 1));
        calendar->setSelectedDate(QDate(2025, 3, 20));
        FIND_CHILD(QPushButton, cancel, picker, u"planDateCancelButton"_s);
        // Becomes null when the dialog is deleted. Waiting for that keeps the second openDialog
        // from meeting the first dialog.
        const QPointer<OutsideClickDialog> closing(picker);
        cancel->click();
        QTRY_VERIFY(!closing);
        // The day picked in the calendar is dropped on cancel.
        QCOMPARE(m_controller->scheduleDay(), kNow.date());

        date->click();
        picker = testing::openDialog<OutsideClickDialog>();
        QVERIFY(picker);
        // The second dialog is a new one with its own calendar; the earlier pointer went with the
        // first.
        calendar = picker->findChild<QCalendarWidget *>(u"planDateCalendar"_s);
        calendar->setSelectedDate(QDate(2025, 3, 20));
        picker->findChild<QPushButton *>(u"planDateConfirmButton"_s)->click();
        // The choice reaches the controller only after the dialog has closed, so both checks wait
        // for it.
        QTRY_COMPARE(m_controller->scheduleDay(), QDate(2025, 3, 20));
        QTRY_COMPARE(date->text(), u"20.03.2025"_s);
    }

    void returnedOrdersShowTheirScheduleWarnings_data()
    {
        // Tells which dialog returns the order: the one for a new order or the one for assigning.
        QTest::addColumn<bool>("create");
        QTest::addColumn<QStringList>("warnings");
        QTest::newRow("created, two warnings")
            << true << QStringList { u"Ayşe bu saatte başka işte."_s, u"Ekip dolu."_s };
        QTest::newRow("created, none") << true << QStringList {};
        QTest::newRow("assigned, one warning") << false << QStringList { u"Çakışma var."_s };
    }

    void returnedOrdersShowTheirScheduleWarnings()
    {
        QFETCH(bool, create);
        QFETCH(QStringList, warnings);
        m_dialogAnswer = orderWith(
            { { u"scheduleWarnings"_s, QJsonArray::fromStringList(warnings) } }, u"wo-new"_s);
        if (create) {
            FIND_CHILD(QPushButton, newButton, m_page, u"newWorkOrderButton"_s);
            QCOMPARE(newButton->text(), u"Yeni İş Emri"_s);
            newButton->click();
            QCOMPARE(m_formsOpened, 1);
        } else {
            QTest::mouseClick(view()->viewport(), Qt::LeftButton, {},
                actionPoint(0, WorkOrderTableDelegate::Assign));
            // Row 0 is the urgent new order, for which assigning is offered.
            QCOMPARE(m_assigned, QList<QString> { u"wo-1"_s });
        }
        if (warnings.isEmpty()) {
            // Gives a message the chance to appear before its absence is checked.
            QCoreApplication::processEvents();
            QVERIFY(!MessageBar::current());
            return;
        }
        QTRY_VERIFY(MessageBar::current());
        // Several warnings share one message, joined by a space.
        QCOMPARE(MessageBar::current()->text(), warnings.join(u' '));
        QCOMPARE(MessageBar::current()->background(), QColor::fromRgba(palette::warning));
    }

    // The content column stops at 1550; below that the table keeps its codes, dates and chips
    // whole and scrolls sideways.
    void widthsAtBothSides_data()
    {
        // The window is tried well above, one pixel above, at and below the limit of 1550.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("column");
        QTest::newRow("wide") << 2000 << 1550;
        QTest::newRow("just wider") << 1551 << 1550;
        QTest::newRow("exactly") << 1550 << 1550;
        QTest::newRow("narrower") << 1200 << 1200;
    }

    void widthsAtBothSides()
    {
        QFETCH(int, width);
        QFETCH(int, column);
        m_navigator->resize(width, 800);
        FIND_CHILD(QWidget, content, m_page, u"workOrdersColumn"_s);
        // Layout follows the resize through events, so the width is waited for.
        QTRY_COMPARE(content->width(), column);
    }

    // Widths are measured once per order received: a reloaded copy with longer texts, and the
    // rows left after a search, still fit.
    void columnsFollowReloadedOrdersAndSearches()
    {
        const QString longCode = u"IS-2025-000000000001-EK"_s;
        QList<WorkOrder> reloaded = demoOrders();
        // The id stays wo-3 while code and status label get longer. A width remembered by id alone
        // would now be too small.
        reloaded[2] = orderWith({ { u"workOrderCode"_s, longCode }, { u"title"_s, u"Onay"_s },
                                    { u"status"_s, u"awaitingApproval"_s } },
            u"wo-3"_s);
        load(reloaded);
        // Compares the column's width with the delegate's own size hint in each row, so one row
        // that is cut makes it false.
        const auto fits = [this](int column) {
            QStyleOptionViewItem option;
            // Takes over the view's font and style, without which the hint would be measured with
            // other letter widths.
            option.initFrom(view());
            for (int row = 0; row < view()->model()->rowCount(); ++row) {
                const QModelIndex index = view()->model()->index(row, column);
                if (view()->columnWidth(column)
                    < view()->itemDelegate()->sizeHint(option, index).width())
                    return false;
            }
            return true;
        };
        QCOMPARE(cell(2, Column::Code), longCode);
        QVERIFY(fits(Column::Code));
        QVERIFY(fits(Column::Status));
        // Kept for the last check: once the search hides the long code, the column has to become
        // narrower again.
        const int wide = view()->columnWidth(Column::Code);

        m_controller->setSearchQuery(u"kamera"_s);
        QCOMPARE(codes(), QStringList { u"IS-0001"_s });
        QVERIFY(fits(Column::Code));
        QVERIFY(view()->columnWidth(Column::Code) < wide);
    }

    void narrowTableScrollsSidewaysInsteadOfCutting()
    {
        m_navigator->resize(600, 800);
        // A maximum above 0 means that the columns together are wider than the visible part.
        QTRY_VERIFY(view()->horizontalScrollBar()->maximum() > 0);
        auto *delegate = view()->itemDelegate();
        QStyleOptionViewItem option;
        option.initFrom(view());
        // These columns may not be cut. Title, customer and assignee are not held to it.
        for (int column : { int(Column::Code), int(Column::Planned), int(Column::Status),
                 int(Column::TypePriority) }) {
            for (int row = 0; row < view()->model()->rowCount(); ++row) {
                const QModelIndex index = view()->model()->index(row, column);
                QVERIFY2(view()->columnWidth(column) >= delegate->sizeHint(option, index).width(),
                    qPrintable(u"column %1 row %2"_s.arg(column).arg(row)));
            }
        }
        // The actions column is measured against the width of its buttons, not against a text.
        QVERIFY(view()->columnWidth(Column::Actions) >= WorkOrderTableDelegate::actionsWidth());
    }
};

// The tests use widgets and qApp, so they need the full application object that this macro
// creates.
QTEST_MAIN(TestWorkOrdersPage)
#include "tst_work_orders_page.moc"
