/*
 * Tests the list view and the page frame that list screens are built from, through small probe
 * subclasses that give them names, texts and counters. The list view holds a table, cards and an
 * empty state in one stack, and its width and whether it has rows decide which of them shows. The
 * page frame stacks a heading, added widgets and a card, and swaps the list for a spinner or an
 * error. Parts are found by object name, so the names in the looks must match those the tests ask
 * for.
 */
#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/widgets/list_page_frame.h"
#include "core/widgets/pagination_bar.h"
#include "core/widgets/record_list_view.h"
#include "core/widgets/state_badge.h"
#include "support/widget_lookup.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

RecordListLook probeLook(bool pagination)
{
    RecordListLook look;
    // The limit belongs to the table: a list 600 wide shows the table, one of 599 shows the cards.
    look.tableFrom = 600;
    look.viewName = u"probeView"_s;
    look.cardsName = u"probeCards"_s;
    look.emptyName = u"probeEmpty"_s;
    look.emptyTitle = u"Eşleşen kayıt bulunamadı"_s;
    look.emptyHint = u"Arama veya filtrelerinizi değiştirebilirsiniz."_s;
    look.emptyIcon = u"location_off"_s;
    look.pagination = pagination;
    return look;
}

// A list view as an area's table uses it: it counts the calls an area redraws on.
class ProbeList : public RecordListView {
public:
    explicit ProbeList(bool pagination = true)
        : RecordListView(probeLook(pagination))
    {
    }
    // Hides QWidget::show(), so a test that wants the list on screen has to call
    // list.QWidget::show() by its full name.
    void show(bool rows) { showRows(rows); }
    using RecordListView::badgeCell;
    using RecordListView::showSortArrow;
    QString shown() const { return findChild<QStackedWidget *>()->currentWidget()->objectName(); }
    int fits = 0;
    int switches = 0;

protected:
    void tableWidthChanged() override { ++fits; }
    void cardsModeChanged() override
    {
        // The base version still runs after the count, so overriding the hook does not take away
        // what the view itself does on a crossing.
        ++switches;
        RecordListView::cardsModeChanged();
    }
};

// A list page as the areas build theirs.
class ProbePage : public ListPageFrame {
public:
    ProbePage()
        : ListPageFrame(look())
    {
        auto *button = new QPushButton(u"Yeni"_s, heading());
        button->setObjectName(u"probeNewButton"_s);
        addHeadingAction(button, Qt::AlignRight);
        auto *first = new QLabel(u"first"_s, column());
        first->setObjectName(u"probeFirst"_s);
        auto *second = new QLabel(u"second"_s, column());
        second->setObjectName(u"probeSecond"_s);
        // The order of these two calls is what pageFramePutsItsPartsInOrder() reads back: first at
        // index 1, second at index 2.
        addAboveList(first);
        addAboveList(second);
        auto *filters = new QLabel(u"filters"_s, listCard());
        filters->setObjectName(u"probeFilters"_s);
        setFilterBar(filters);
        list = new QLabel(u"list"_s, listParent());
        list->setObjectName(u"probeList"_s);
        setList(list);
    }
    // Static because the constructor passes its result to the base class, at a time when no member
    // of ProbePage exists yet.
    static ListPageLook look()
    {
        ListPageLook look;
        look.scrollName = u"probeScroll"_s;
        look.listCardName = u"probeCard"_s;
        look.maxContentWidth = 1000;
        look.headingSideBySideFrom = 500;
        look.title = u"Başlık"_s;
        look.subtitle = u"Alt başlık"_s;
        look.stateNames
            = { u"probeSpinner"_s, u"probeError"_s, u"probeErrorText"_s, u"probeRetry"_s };
        look.errorIcon = { u"cloud_off"_s, Qt::gray, 40 };
        return look;
    }
    using ListPageFrame::headingSideBySide;
    using ListPageFrame::showListState;
    QLabel *list = nullptr;
};

// Gives the position of a named widget in the column's box layout, or -1 when the widget sits
// deeper down and is not an item of that layout itself. The column must have a QVBoxLayout.
int columnIndexOf(QWidget *column, const QString &name)
{
    auto *layout = qobject_cast<QVBoxLayout *>(column->layout());
    return layout->indexOf(column->findChild<QWidget *>(name));
}

} // namespace

class TestListScreenParts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        AppTheme::light().apply(*qApp);
        // A failure in initTestCase() ends the run, so no test goes on without the icon font.
        QVERIFY(registerMaterialIconFont());
    }

    void listViewShowsTableCardsOrEmptyByWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("rows");
        QTest::addColumn<QString>("shown");
        // The first two rows sit on both sides of the limit, and the two without rows show that
        // the empty state wins at either width.
        QTest::newRow("wide with rows") << 600 << true << u"probeView"_s;
        QTest::newRow("narrow with rows") << 599 << true << u"probeCards"_s;
        QTest::newRow("wide without rows") << 900 << false << u"probeEmpty"_s;
        QTest::newRow("narrow without rows") << 300 << false << u"probeEmpty"_s;
    }
    void listViewShowsTableCardsOrEmptyByWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, rows);
        QFETCH(QString, shown);
        ProbeList list;
        list.show(rows);
        list.resize(width, 300);
        list.QWidget::show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QCOMPARE(list.shown(), shown);
        QCOMPARE(list.showsCards(), width < 600);
        // Only the shown pane takes height, so the list is as high as what it shows.
        for (QWidget *pane : list.findChild<QStackedWidget *>()->findChildren<QWidget *>(
                 QString(), Qt::FindDirectChildrenOnly)) {
            // Both sides are booleans: a pane ignores its height exactly when it is not the one
            // shown. Otherwise a tall hidden pane would still stretch the list.
            QCOMPARE(pane->sizePolicy().verticalPolicy() == QSizePolicy::Ignored,
                pane->objectName() != shown);
        }
    }

    void listViewTellsItsTableOfWidthChangesAndCrossings()
    {
        ProbeList list;
        list.show(true);
        list.resize(800, 300);
        list.QWidget::show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Showing the list already asks for fits, so the count so far is the baseline and only a
        // rise above it is checked.
        const int fitsBefore = list.fits;
        QVERIFY(fitsBefore > 0);
        list.resize(700, 300);
        QTRY_VERIFY(list.fits > fitsBefore);
        QCOMPARE(list.switches, 0);
        list.resize(500, 300);
        QTRY_COMPARE(list.switches, 1);
        QCOMPARE(list.shown(), u"probeCards"_s);
        // 500 to 450 stays in cards mode. That nothing happens cannot be waited for as a
        // condition, so a short fixed wait gives a late call time to show up.
        list.resize(450, 300);
        QTest::qWait(20);
        QCOMPARE(list.switches, 1);
        list.resize(650, 300);
        QTRY_COMPARE(list.switches, 2);
        QCOMPARE(list.shown(), u"probeView"_s);
    }

    void listViewEmptyStateAndPagination()
    {
        ProbeList paged;
        QVERIFY(paged.paginationBar());
        FIND_CHILD(QWidget, empty, &paged, u"probeEmpty"_s);
        QStringList texts;
        int icons = 0;
        for (QLabel *label : empty->findChildren<QLabel *>()) {
            // A label with a pixmap is the icon; the others are gathered as texts in child order,
            // so the title must come before the hint.
            if (label->pixmap().isNull())
                texts << label->text();
            else
                ++icons;
        }
        QCOMPARE(texts,
            (QStringList { u"Eşleşen kayıt bulunamadı"_s,
                u"Arama veya filtrelerinizi değiştirebilirsiniz."_s }));
        QCOMPARE(icons, 1);
        ProbeList unpaged(false);
        QVERIFY(!unpaged.paginationBar());
        QVERIFY(!unpaged.findChild<PaginationBar *>());
    }

    // A badge cell is made once and kept; a sort arrow that moves refits the columns, one that
    // stays does not.
    void listViewBadgeCellsAndSortArrow()
    {
        ProbeList list;
        QStandardItemModel model(2, 3);
        list.tableView()->setModel(&model);
        StateBadge *badge = list.badgeCell(model.index(1, 2));
        QVERIFY(badge);
        QCOMPARE(list.badgeCell(model.index(1, 2)), badge);
        QVERIFY(list.badgeCell(model.index(0, 2)) != badge);

        // The list is not shown in this test, so no resize adds to the count: the arrow arriving
        // at column 1 makes 1, turning it round there adds nothing, and moving it to column 2
        // makes 2.
        list.showSortArrow(1, Qt::AscendingOrder);
        QCOMPARE(list.fits, 1);
        list.showSortArrow(1, Qt::DescendingOrder);
        QCOMPARE(list.fits, 1);
        QCOMPARE(list.tableView()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        list.showSortArrow(2, Qt::AscendingOrder);
        QCOMPARE(list.fits, 2);
    }

    void pageFramePutsItsPartsInOrder()
    {
        ProbePage page;
        page.resize(900, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        FIND_CHILD(QWidget, card, &page, u"probeCard"_s);
        QWidget *column = card->parentWidget();
        // The heading, what stands above the list in the order it was added, then the card.
        QCOMPARE(columnIndexOf(column, u"probeFirst"_s), 1);
        QCOMPARE(columnIndexOf(column, u"probeSecond"_s), 2);
        QCOMPARE(columnIndexOf(column, u"probeCard"_s), 3);
        FIND_CHILD(QLabel, filters, card, u"probeFilters"_s);
        QCOMPARE(qobject_cast<QVBoxLayout *>(card->layout())->indexOf(filters), 0);
        QVERIFY(page.headingSideBySide());
        // 24 on each side: 548 leaves 500 for the heading, 547 does not.
        page.resize(548, 700);
        QTRY_VERIFY(page.headingSideBySide());
        page.resize(547, 700);
        QTRY_VERIFY(!page.headingSideBySide());
    }

    void pageFrameShowsLoadingFailureOrList()
    {
        ProbePage page;
        page.resize(900, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QSignalSpy retries(&page, &ListPageFrame::retryClicked);

        int redraws = 0;
        const auto redraw = [&redraws] { ++redraws; };
        // Loading wins over an error given at the same time: the spinner shows and the redraw
        // callback is not called.
        page.showListState(true, u"ignored while loading"_s, redraw);
        FIND_CHILD(QWidget, spinner, &page, u"probeSpinner"_s);
        QVERIFY(spinner->isVisible());
        QVERIFY(!page.list->isVisible());

        page.showListState(false, u"Müşteriler yüklenemedi: <b>500</b>"_s, redraw);
        FIND_CHILD(QLabel, error, &page, u"probeErrorText"_s);
        QVERIFY(error->isVisible());
        QCOMPARE(error->text(), u"Müşteriler yüklenemedi: <b>500</b>"_s);
        QCOMPARE(error->textFormat(), Qt::PlainText);
        FIND_CHILD(QPushButton, retry, &page, u"probeRetry"_s);
        QCOMPARE(retry->text(), u"Yeniden dene"_s);
        QTest::mouseClick(retry, Qt::LeftButton);
        QCOMPARE(retries.count(), 1);

        // Only a list that is shown is redrawn.
        QCOMPARE(redraws, 0);
        // Neither loading nor an error means the list. The callback has run by the time the call
        // returns, so the count is read without waiting.
        page.showListState(false, std::nullopt, redraw);
        QCOMPARE(redraws, 1);
        QVERIFY(page.list->isVisible());
        QVERIFY(!error->isVisible());
    }
};

QTEST_MAIN(TestListScreenParts)
#include "tst_list_screen_parts.moc"
