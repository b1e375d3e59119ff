/*
 * Tests the shared widgets one at a time, with shown windows and real clicks where it matters who
 * receives an event, and with direct layout calls where only sizes count. Message bar and dialog
 * tests build a main window first and hang the widget under test on it. An awaited dialog's result
 * arrives through a coroutine, so the test waits for a variable to be filled. The message bar and
 * its display time are shared by the whole process, which is why cleanup() resets both. The flow,
 * grid and column tests run over tables of widths.
 */
#include "core/theme/app_theme.h"
#include "core/widgets/card_grid_layout.h"
#include "core/widgets/dialog_result.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/form_field.h"
#include "core/widgets/input_blocker.h"
#include "core/widgets/message_bar.h"
#include "core/widgets/outside_click_dialog.h"
#include "core/widgets/pagination_bar.h"
#include "core/widgets/row_menu_button.h"
#include "core/widgets/spinner.h"
#include "core/widgets/table_columns.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace tavrino;

namespace {

// Clicks through the window system, so that modality and the widget under the pointer decide
// who gets the click (QTest's widget overloads deliver straight to the named widget).
void clickInWindow(QWidget *widget, QPoint position)
{
    // The widget's window must be shown already, since windowHandle() is null until a native
    // window exists. The position is given in the widget's own coordinates and mapped to the
    // window's.
    QWidget *window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, position));
}

// A QCoro task starts running at once, so calling this also opens the dialog; the returned task
// may be dropped and the coroutine still finishes when the dialog does. The result pointer must
// outlive the wait. Until then the optional stays empty, which is how a test tells waiting from a
// result.
QCoro::Task<> storeResult(QDialog *dialog, std::optional<int> *result)
{
    *result = co_await awaitDialog(dialog);
}

// A shown main window with room for dialogs and message bars.
struct Window {
    // A dialog built on the stack with this widget as its parent must be declared after the
    // Window: it is then destroyed first, and the parent does not try to delete it as its child.
    Window()
    {
        widget.resize(800, 600);
        widget.show();
    }
    QWidget widget;
};

} // namespace

class SharedWidgetsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void messageBarShowsPlainTextAtBottomCentre();
    void messageBarReplacesAndExpires();
    void messageBarStaysAboveModalDialog_data();
    void messageBarStaysAboveModalDialog();

    void dialogCloses_data();
    void dialogCloses();
    void dialogKeepsOpenWhenDismissalIsOff();
    void dialogCoversItsWindow();
    void awaitedDialogMayBeDeleted();

    void inputBlockerEatsClicksWithoutDisabling();
    void paginationBarReportsOnlyUserChoices();
    void flowLayoutWraps_data();
    void flowLayoutWraps();
    void cardGridFitsItsWidth_data();
    void cardGridFitsItsWidth();
    void tableColumnsFillTheirWidth_data();
    void tableColumnsFillTheirWidth();
    void tableRedrawsOnceForNewRowsAndWidths();
    void measuredTextWidthsFollowTheCells();
    void formFieldShowsMessageInsteadOfHelper();
    void rowMenuRunsCallbackAfterMenuCloses();
    void spinnerRunsOnlyWhileShown();
};

void SharedWidgetsTest::initTestCase()
{
    AppTheme::light().apply(*qApp);
}

// Runs after each test function and each of its data rows. messageBarReplacesAndExpires() shortens
// the display time for the whole process, and a bar left over would still be current() in the next
// test; deleting null does nothing.
void SharedWidgetsTest::cleanup()
{
    MessageBar::setDisplayDuration(4000ms);
    delete MessageBar::current();
}

void SharedWidgetsTest::messageBarShowsPlainTextAtBottomCentre()
{
    Window main;
    QVERIFY(QTest::qWaitForWindowExposed(&main.widget));
    auto *inner = new QLabel(&main.widget);

    MessageBar::show(inner, u"<b>Kaydedildi</b>"_s);

    auto *bar = main.widget.findChild<MessageBar *>(u"messageBar"_s);
    QVERIFY(bar);
    QVERIFY(bar->isVisible());
    auto *text = bar->findChild<QLabel *>(u"messageBarText"_s);
    QVERIFY(text);
    QCOMPARE(text->textFormat(), Qt::PlainText);
    QCOMPARE(text->text(), u"<b>Kaydedildi</b>"_s);
    QCOMPARE(bar->background(), QColor::fromRgba(palette::navy));

    const QRect area = main.widget.rect();
    QVERIFY(area.contains(bar->geometry()));
    // The centre may be one pixel off because of rounding. In the 600 high window the bar's lower
    // edge must lie below 540.
    QVERIFY(std::abs(bar->geometry().center().x() - area.center().x()) <= 1);
    QVERIFY(bar->geometry().bottom() > area.height() - 60);

    // A message that fits the bar's width stands on one line; a long one wraps within it.
    const QString oneLine = u"Parola sıfırlandı ve aktif oturumlar sonlandırıldı."_s;
    MessageBar::show(inner, oneLine);
    // Each show() replaces the bar with a new one, so both pointers are fetched again; the old
    // ones are dangling by now.
    bar = MessageBar::current();
    text = bar->findChild<QLabel *>(u"messageBarText"_s);
    QVERIFY(text->fontMetrics().horizontalAdvance(oneLine) <= text->width());
    QVERIFY(text->height() < 2 * text->fontMetrics().lineSpacing());
    MessageBar::show(inner, oneLine + u' ' + oneLine + u' ' + oneLine);
    bar = MessageBar::current();
    QCOMPARE(bar->width(), 640);
    QVERIFY(area.contains(bar->geometry()));
}

void SharedWidgetsTest::messageBarReplacesAndExpires()
{
    Window main;
    MessageBar::setDisplayDuration(80ms);

    MessageBar::show(&main.widget, u"Birinci"_s);
    QPointer<MessageBar> first = MessageBar::current();
    MessageBar::show(&main.widget, u"İkinci"_s, QColor::fromRgba(palette::warning));

    // No event loop has run since the second show(), so the first bar must be deleted at once and
    // not by a deferred delete.
    QVERIFY(first.isNull());
    QCOMPARE(main.widget.findChildren<MessageBar *>().size(), 1);
    QPointer<MessageBar> second = MessageBar::current();
    QCOMPARE(second->text(), u"İkinci"_s);
    QCOMPARE(second->background(), QColor::fromRgba(palette::warning));

    QTRY_VERIFY_WITH_TIMEOUT(second.isNull(), 2000);
    QVERIFY(!MessageBar::current());
}

void SharedWidgetsTest::messageBarStaysAboveModalDialog_data()
{
    QTest::addColumn<int>("contentHeight");
    QTest::addColumn<int>("grownHeight");
    QTest::newRow("small card") << 120 << 120;
    QTest::newRow("card grows to the window's edge") << 120 << 400;
    QTest::newRow("card down to the window's edge") << 400 << 400;
}

void SharedWidgetsTest::messageBarStaysAboveModalDialog()
{
    QFETCH(int, contentHeight);
    QFETCH(int, grownHeight);
    Window main;
    QVERIFY(QTest::qWaitForWindowExposed(&main.widget));
    auto *dialog = new OutsideClickDialog(&main.widget, u"Yeni müşteri"_s);
    auto *filler = new QWidget;
    filler->setMinimumHeight(contentHeight);
    dialog->contentLayout()->addWidget(filler);
    dialog->setContentWidth(300);
    dialog->addRejectButton(u"Vazgeç"_s);
    dialog->open();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));

    // The page under the dialog reports a failure while the dialog stays open.
    MessageBar::show(&main.widget, u"Müşteri kaydedilemedi: HTTP 409"_s);

    MessageBar *bar = MessageBar::current();
    QVERIFY(bar);
    // The bar was asked for on the main window but must sit in the dialog: the dialog covers that
    // window and would hide it.
    QCOMPARE(bar->window(), dialog);
    QVERIFY(bar->isVisible());
    QVERIFY(dialog->rect().contains(bar->geometry()));
    QWidget *onTop = dialog->childAt(bar->geometry().center());
    QVERIFY(onTop == bar || bar->isAncestorOf(onTop));
    // Wholly below the card or wholly inside it above the buttons, never across its edge, also
    // after the card has grown under it.
    QCOMPARE(dialog->height(), main.widget.height());
    // Reads the rectangles anew at each call, because card and bar may both have moved after the
    // content grew.
    const auto clearOfTheEdge = [dialog, bar] {
        const QRect card = dialog->cardGeometry();
        return bar->geometry().top() > card.bottom()
            || dialog->messageArea().contains(bar->geometry());
    };
    QVERIFY(clearOfTheEdge());
    // The higher minimum only takes effect when the layout runs again, so the test waits for the
    // card to grow before it looks at the bar.
    filler->setMinimumHeight(grownHeight);
    QTRY_COMPARE(dialog->cardGeometry().height() >= grownHeight, true);
    QVERIFY(clearOfTheEdge());

    // When the dialog closes, the message carries on in the window below.
    dialog->reject();
    // The same bar object must move over to the main window; left as a child of the dialog it
    // would be deleted with it below.
    QCOMPARE(MessageBar::current(), bar);
    QCOMPARE(bar->window(), &main.widget);
    QVERIFY(bar->isVisible());
    delete dialog;
}

void SharedWidgetsTest::dialogCloses_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    // Four of the five ways end as Rejected, so the result alone cannot tell an outside click from
    // the others; this column checks the flag for it.
    QTest::addColumn<bool>("byOutsideClick");

    QTest::newRow("click beside the card") << u"outside"_s << int(QDialog::Rejected) << true;
    QTest::newRow("İptal") << u"cancel"_s << int(QDialog::Rejected) << false;
    QTest::newRow("Güncelle") << u"accept"_s << int(QDialog::Accepted) << false;
    QTest::newRow("Escape") << u"escape"_s << int(QDialog::Rejected) << false;
    QTest::newRow("close icon") << u"closeIcon"_s << int(QDialog::Rejected) << false;
}

void SharedWidgetsTest::dialogCloses()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    QFETCH(bool, byOutsideClick);

    Window main;
    QVERIFY(QTest::qWaitForWindowExposed(&main.widget));
    OutsideClickDialog dialog(&main.widget, u"Parola Değiştir"_s);
    dialog.setContentWidth(360);
    dialog.contentLayout()->addWidget(new QLineEdit);
    dialog.setCloseButtonVisible(true);
    QPushButton *cancel = dialog.addRejectButton(u"İptal"_s);
    QPushButton *accept = dialog.addAcceptButton(u"Güncelle"_s);

    std::optional<int> outcome;
    storeResult(&dialog, &outcome);
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.isModal());

    // A click on the card itself, away from any control, never closes it.
    clickInWindow(&dialog, dialog.cardGeometry().topLeft() + QPoint(6, 6));
    QVERIFY(dialog.isVisible());

    // The dialog window is as large as the main window, with the card in its middle, so (4, 4) is
    // inside the dialog but beside the card.
    if (how == u"outside")
        clickInWindow(&dialog, QPoint(4, 4));
    else if (how == u"cancel")
        clickInWindow(cancel, cancel->rect().center());
    else if (how == u"accept")
        clickInWindow(accept, accept->rect().center());
    else if (how == u"escape")
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        clickInWindow(dialog.closeButton(), dialog.closeButton()->rect().center());

    QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 2000);
    QCOMPARE(*outcome, result);
    QCOMPARE(dialog.closedByOutsideClick(), byOutsideClick);
    QVERIFY(!dialog.isVisible());
}

void SharedWidgetsTest::dialogKeepsOpenWhenDismissalIsOff()
{
    Window main;
    OutsideClickDialog dialog(&main.widget, u"Yeni tesis"_s);
    dialog.setContentWidth(380);
    QPushButton *cancel = dialog.addRejectButton(u"Vazgeç"_s);
    dialog.setCloseOnOutsideClick(false);
    dialog.setCloseOnEscape(false);
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    clickInWindow(&dialog, QPoint(4, 4));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    // close() is refused as well, not just the click and the key, and none of the three attempts
    // may send the finished signal.
    dialog.close();
    QVERIFY(dialog.isVisible());
    QCOMPARE(finished.size(), 0);
    QVERIFY(!dialog.closedByOutsideClick());

    // Its own buttons still close it.
    clickInWindow(cancel, cancel->rect().center());
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Rejected));
}

void SharedWidgetsTest::dialogCoversItsWindow()
{
    Window main;
    // Moved off the screen's corner so that global and window coordinates differ; with both at (0,
    // 0) a mix-up of the two would pass.
    main.widget.move(40, 30);
    QVERIFY(QTest::qWaitForWindowExposed(&main.widget));
    auto *field = new QLabel(&main.widget);
    OutsideClickDialog dialog(field, u"Parola Sıfırla"_s);
    dialog.setContentWidth(360);
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    const auto windowArea
        = [&] { return QRect(main.widget.mapToGlobal(QPoint(0, 0)), main.widget.size()); };
    QCOMPARE(dialog.geometry(), windowArea());
    QVERIFY(dialog.rect().contains(dialog.cardGeometry()));
    QVERIFY((dialog.cardGeometry().center() - dialog.rect().center()).manhattanLength() <= 2);

    main.widget.resize(1000, 700);
    QTRY_COMPARE(dialog.geometry(), windowArea());
}

void SharedWidgetsTest::awaitedDialogMayBeDeleted()
{
    Window main;
    // Deleted while awaited: the wait ends as a rejection instead of hanging.
    auto *dropped = new OutsideClickDialog(&main.widget);
    std::optional<int> droppedResult;
    storeResult(dropped, &droppedResult);
    delete dropped;
    QTRY_VERIFY_WITH_TIMEOUT(droppedResult.has_value(), 2000);
    QCOMPARE(*droppedResult, int(QDialog::Rejected));

    // The caller deletes the dialog as soon as the wait ends, still inside its button's click.
    auto *dialog = new OutsideClickDialog(&main.widget);
    QPushButton *accept = dialog->addAcceptButton(u"Oluştur"_s);
    bool done = false;
    // A lambda without captures, with everything passed as parameters: the parameters are copied
    // into the coroutine's frame, while the lambda object is gone at the end of this statement and
    // any captures would go with it.
    [](OutsideClickDialog *d, bool *flag) -> QCoro::Task<> {
        const int result = co_await awaitDialog(d);
        delete d;
        *flag = result == QDialog::Accepted;
    }(dialog, &done);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    clickInWindow(accept, accept->rect().center());
    QTRY_VERIFY_WITH_TIMEOUT(done, 2000);
}

void SharedWidgetsTest::inputBlockerEatsClicksWithoutDisabling()
{
    QWidget window;
    window.resize(300, 200);
    auto *shell = new QWidget(&window);
    shell->setGeometry(0, 0, 300, 200);
    auto *button = new QPushButton(u"Müşteriler"_s, shell);
    button->setGeometry(20, 20, 120, 40);
    QSignalSpy clicked(button, &QPushButton::clicked);
    InputBlocker blocker(shell);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    blocker.setBlocking(true);
    // The click goes to whatever widget lies on top at that spot, so the blocker gets it even
    // though the button stays enabled.
    clickInWindow(button, button->rect().center());
    QCOMPARE(clicked.size(), 0);
    QVERIFY(button->isEnabled());

    // It follows the widget it covers.
    shell->resize(260, 150);
    QCOMPARE(blocker.geometry(), shell->rect());
    // A control added while blocking is covered too.
    auto *late = new QPushButton(u"Sonradan"_s, shell);
    late->setGeometry(150, 20, 100, 40);
    // A child added to a visible parent stays hidden until shown, and it is stacked above its
    // siblings, so the blocker has to come to the top again. The button spans x 150 to 249, inside
    // the shell's new width of 260.
    late->show();
    QSignalSpy lateClicked(late, &QPushButton::clicked);
    clickInWindow(late, late->rect().center());
    QCOMPARE(lateClicked.size(), 0);

    blocker.setBlocking(false);
    clickInWindow(button, button->rect().center());
    QCOMPARE(clicked.size(), 1);
}

void SharedWidgetsTest::paginationBarReportsOnlyUserChoices()
{
    PaginationBar bar;
    bar.resize(600, 50);
    QSignalSpy chosen(&bar, &PaginationBar::pageSizeChosen);
    QSignalSpy previous(&bar, &PaginationBar::previousClicked);
    QSignalSpy next(&bar, &PaginationBar::nextClicked);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));

    auto *combo = bar.findChild<QComboBox *>(u"pageSizeCombo"_s);
    auto *back = bar.findChild<QToolButton *>(u"previousPageButton"_s);
    auto *forward = bar.findChild<QToolButton *>(u"nextPageButton"_s);
    QVERIFY(combo && back && forward && bar.findChild<QLabel *>(u"rangeLabel"_s));

    bar.setPageSize(20);
    QCOMPARE(combo->currentText(), u"20"_s);
    bar.setPageSize(0);
    bar.setPageSize(33);
    QCOMPARE(bar.pageSize(), 20);
    QCOMPARE(chosen.size(), 0);

    combo->setFocus();
    // A key press in the combo counts as the user's choice: one step down from 20 is 50.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.at(0).at(0).toInt(), 50);

    bar.setCanGoBack(false);
    bar.setCanGoForward(true);
    clickInWindow(back, back->rect().center());
    clickInWindow(forward, forward->rect().center());
    QCOMPARE(previous.size(), 0);
    QCOMPARE(next.size(), 1);
    QCOMPARE(back->toolTip(), u"Önceki sayfa"_s);
    QCOMPARE(forward->toolTip(), u"Sonraki sayfa"_s);
}

void SharedWidgetsTest::flowLayoutWraps_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QPoint>("fourthItemAt");

    // Five items of 100 × 30 with 10 between them.
    QTest::newRow("one row") << 1000 << 30 << QPoint(330, 0);
    QTest::newRow("three per row") << 340 << 70 << QPoint(0, 40);
    QTest::newRow("exactly three") << 320 << 70 << QPoint(0, 40);
    QTest::newRow("two per row") << 319 << 110 << QPoint(110, 40);
    // An item wider than the layout still gets a row of its own: 5 × 30 + 4 × 10 = 190, the fourth
    // at 3 × 40 = 120.
    QTest::newRow("narrower than an item") << 60 << 190 << QPoint(0, 120);
}

void SharedWidgetsTest::flowLayoutWraps()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QPoint, fourthItemAt);

    QWidget host;
    auto *flow = new FlowLayout(&host, 10, 10);
    QList<QWidget *> items;
    for (int i = 0; i < 5; ++i) {
        auto *item = new QWidget;
        item->setFixedSize(100, 30);
        flow->addWidget(item);
        items.append(item);
    }
    QVERIFY(flow->hasHeightForWidth());
    QCOMPARE(flow->heightForWidth(width), height);

    flow->setGeometry(QRect(0, 0, width, height));
    QCOMPARE(items.at(3)->geometry().topLeft(), fourthItemAt);
}

void SharedWidgetsTest::cardGridFitsItsWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("cardWidth");

    // Four cards 210 to 400 wide, 16 apart; up to four from a 1120 window, two from 650.
    QTest::newRow("four fit") << 1000 << 1400 << 4 << 238;
    QTest::newRow("exactly four") << 888 << 1400 << 4 << 210;
    // One pixel less would still hold three, but four cards in three columns leave one alone, so
    // two columns are used; (887 - 16) / 2 = 435 is cut to the upper limit of 400.
    QTest::newRow("three fit: two and two") << 887 << 1400 << 2 << 400;
    QTest::newRow("window allows two") << 1000 << 1100 << 2 << 400;
    QTest::newRow("two fit") << 436 << 1400 << 2 << 210;
    QTest::newRow("one fits") << 435 << 1400 << 1 << 400;
    QTest::newRow("window allows one") << 640 << 640 << 1 << 400;
    QTest::newRow("narrower than a card") << 150 << 1400 << 1 << 150;
}

void SharedWidgetsTest::cardGridFitsItsWidth()
{
    QFETCH(int, width);
    QFETCH(int, windowWidth);
    QFETCH(int, columns);
    QFETCH(int, cardWidth);

    QWidget window;
    // The breakpoints are measured on this window, while the grid gets its own width further down;
    // keeping the two apart lets a data row test each limit alone.
    window.resize(windowWidth, 600);
    auto *host = new QWidget(&window);
    auto *grid = new CardGridLayout(host);
    grid->setSpacing(16);
    grid->setItemWidthRange(210, 400);
    grid->setBreakpoints({ { 650, 2 }, { 1120, 4 } }, CardGridLayout::Measure::WindowWidth);
    QList<QWidget *> cards;
    for (int i = 0; i < 4; ++i) {
        auto *card = new QWidget;
        card->setFixedHeight(80);
        grid->addWidget(card);
        cards.append(card);
    }
    // Rounds up: 4 cards in 4, 2 or 1 columns make 1, 2 or 4 rows. Two rows are 2 × 80 + 16 = 176
    // high.
    const int rows = (4 + columns - 1) / columns;
    QCOMPARE(grid->heightForWidth(width), rows * 80 + (rows - 1) * 16);

    grid->setGeometry(QRect(0, 0, width, grid->heightForWidth(width)));
    QCOMPARE(grid->columns(), columns);
    QCOMPARE(cards.at(0)->width(), cardWidth);
    QCOMPARE(cards.at(columns - 1)->geometry().top(), 0);
    QCOMPARE(cards.at(3)->geometry().top(), (rows - 1) * 96);
    for (QWidget *card : std::as_const(cards))
        QVERIFY(card->geometry().right() < width);
    QCOMPARE(grid->minimumSize().width(), 210);
}

void SharedWidgetsTest::tableColumnsFillTheirWidth_data()
{
    QTest::addColumn<int>("available");
    QTest::addColumn<QList<int>>("widths");

    // Two fixed columns (preferred 100 and 150, at least 80 and 90) around a flexible one that
    // needs 60.
    QTest::newRow("room to spare") << 500 << QList<int> { 100, 250, 150 };
    QTest::newRow("exactly preferred") << 310 << QList<int> { 100, 60, 150 };
    QTest::newRow("the fixed ones give up evenly") << 290 << QList<int> { 90, 60, 140 };
    // 70 are lacking: the first column can give only 20 down to 80, so the other gives 50 and ends
    // at 100.
    QTest::newRow("one reaches its minimum first") << 240 << QList<int> { 80, 60, 100 };
    // The minimums add up to 80 + 60 + 90 = 230, so at 200 the columns overflow and the returned
    // total is 230.
    QTest::newRow("all at their minimums") << 200 << QList<int> { 80, 60, 90 };
}

void SharedWidgetsTest::tableColumnsFillTheirWidth()
{
    QFETCH(int, available);
    QFETCH(QList<int>, widths);

    QStandardItemModel model(1, 3);
    QHeaderView header(Qt::Horizontal);
    header.setModel(&model);
    // Kept below the widths under test, or the header's own lower limit could override them.
    header.setMinimumSectionSize(10);
    const QList<ColumnWidth> columns = { { 100, 80, false }, { 0, 60, true }, { 150, 90, false } };
    const int total = fitColumns(&header, columns, available);
    QList<int> sizes;
    for (int i = 0; i < 3; ++i)
        sizes << header.sectionSize(i);
    QCOMPARE(sizes, widths);
    QCOMPARE(total, std::max(available, 230));
}

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // The filter is not removed by hand: Qt drops a destroyed filter object from the widget's
    // list. Returning false below lets the event go on to the widget, which still paints.
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

} // namespace

// New rows of other widths (fewer of them, longer texts) lay the view out at once: its cell
// widgets stand in their new columns before the event loop runs, and it repaints once, not a
// second time when its own layout timers fire.
void SharedWidgetsTest::tableRedrawsOnceForNewRowsAndWidths()
{
    QStandardItemModel model(6, 3);
    QTableView view;
    view.setModel(&model);
    view.resize(700, 400);
    const QList<ColumnRule> rules
        = { { ColumnFit::Whole }, { ColumnFit::Slack, 100 }, { ColumnFit::Whole } };
    auto fill = [&](int rows, const QString &code) {
        for (int row = 0; row < rows; ++row) {
            model.setData(model.index(row, 0), code + QString::number(row));
            model.setData(model.index(row, 1), u"Ad"_s);
            // Cell widgets only on the rows that stay: a removed row's widget is deleted
            // later, and its place repainted then.
            if (row < 3 && !view.indexWidget(model.index(row, 2)))
                view.setIndexWidget(model.index(row, 2), new QLabel(u"Menü"_s));
        }
    };
    fill(6, u"K-"_s);
    fitColumnsToContent(&view, rules, -1);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Lets the layouts and paints that belong to the first showing pass, so the counter starts
    // from a quiet view.
    QTest::qWait(50);
    const int codeBefore = view.horizontalHeader()->sectionSize(0);

    PaintCounter counter(view.viewport());
    model.removeRows(3, 3);
    fill(3, u"ÇOK-DAHA-UZUN-KOD-"_s);
    fitColumnsToContent(&view, rules, -1);
    QVERIFY(view.horizontalHeader()->sectionSize(0) > codeBefore);
    // No event loop has run since the new texts, so the widgets must have been moved by the time
    // fitColumnsToContent() returned.
    for (int row = 0; row < 3; ++row) {
        const QRect cell = view.visualRect(model.index(row, 2));
        const QRect widget = view.indexWidget(model.index(row, 2))->geometry();
        QVERIFY2(cell.contains(widget), qPrintable(u"row %1's widget left behind"_s.arg(row)));
    }
    // Gives the view's delayed layout timers time to fire; a second repaint would be counted here.
    QTest::qWait(100);
    QCOMPARE(counter.paints, 1);
}

// Remembered widths are the widths the cells would be measured at: for texts seen before and new
// ones, after a change of font, and for a cell with an icon (never remembered).
void SharedWidgetsTest::measuredTextWidthsFollowTheCells()
{
    QStandardItemModel model(3, 1);
    QTableView view;
    view.setModel(&model);
    CellTextWidths known;
    auto texts = [&](const QStringList &values) {
        for (int row = 0; row < values.size(); ++row)
            model.setData(model.index(row, 0), values[row]);
    };
    // The cell as measured afresh, and as the remembered widths give it.
    int fresh = 0;
    int kept = 0;
    auto measure = [&] {
        fresh = columnContentWidth(&view, 0);
        kept = columnContentWidth(&view, 0, &known);
    };
    texts({ u"kısa"_s, u"orta uzunlukta"_s, u"çok daha uzun bir metin"_s });
    measure();
    QCOMPARE(kept, fresh);
    const int plain = fresh;
    texts({ u"kısa"_s, u"başka, en uzun metin burada duruyor"_s, u"orta uzunlukta"_s });
    measure();
    QCOMPARE(kept, fresh);
    QVERIFY(fresh > plain);
    // The longest text is gone again, so the result must shrink back to the first width and not
    // stay at the largest one remembered.
    texts({ u"kısa"_s, u"orta uzunlukta"_s, u"çok daha uzun bir metin"_s });
    measure();
    QCOMPARE(kept, plain);
    // The texts stay the same and only the font grows, so a width remembered by text alone would
    // come out too small.
    QFont larger = view.font();
    larger.setPointSize(larger.pointSize() * 2);
    larger.setBold(true);
    for (int row = 0; row < 3; ++row)
        model.setData(model.index(row, 0), larger, Qt::FontRole);
    measure();
    QCOMPARE(kept, fresh);
    QVERIFY(fresh > plain);
    QPixmap icon(40, 40);
    icon.fill(Qt::red);
    // The icon goes to the row with the longest text, so it adds to the widest cell; a width known
    // for the text alone would leave it out.
    model.setData(model.index(2, 0), icon, Qt::DecorationRole);
    measure();
    QCOMPARE(kept, fresh);
}

void SharedWidgetsTest::formFieldShowsMessageInsteadOfHelper()
{
    FormField field(u"Yeni Parola (en az 8 karakter)"_s);
    field.setHelperText(u"Harf ve rakam kullanın."_s);
    field.setPasswordMode(true);
    field.show();
    auto *message = field.findChild<QLabel *>(u"fieldMessage"_s);
    auto *helper = field.findChild<QLabel *>(u"fieldHelper"_s);
    QVERIFY(message && helper && field.lineEdit());
    QCOMPARE(field.lineEdit()->accessibleName(), u"Yeni Parola (en az 8 karakter)"_s);
    QCOMPARE(field.lineEdit()->echoMode(), QLineEdit::Password);
    QVERIFY(helper->isVisible());
    QVERIFY(!message->isVisible());

    field.setMessage(u"<i>Parola en az 8 karakter olmalı.</i>"_s);
    QVERIFY(message->isVisible());
    QVERIFY(!helper->isVisible());
    QCOMPARE(message->textFormat(), Qt::PlainText);
    QVERIFY(field.lineEdit()->property("error").toBool());

    field.clearMessage();
    QVERIFY(!message->isVisible());
    QVERIFY(helper->isVisible());
    QVERIFY(!field.lineEdit()->property("error").toBool());

    // A wrapped drop-down takes the same label and message.
    FormField typeField(new QComboBox, u"Müşteri türü"_s);
    // A field around a drop-down has no line edit, so callers must allow for null and use input()
    // instead. This field is not shown, which is why the property is checked and not visibility.
    QVERIFY(!typeField.lineEdit());
    typeField.setMessage(u"Tür seçin."_s);
    QVERIFY(typeField.input()->property("error").toBool());
    QCOMPARE(typeField.input()->accessibleName(), u"Müşteri türü"_s);
}

void SharedWidgetsTest::rowMenuRunsCallbackAfterMenuCloses()
{
    QWidget row;
    auto *button = new RowMenuButton(u"Müşteri işlemleri"_s, &row);
    // Turns null when the button is deleted, which both the delete action and the last check rely
    // on.
    QPointer<RowMenuButton> guard(button);
    int opened = 0;
    bool archiveEnabled = true;
    // The button is also the context object, so the connection ends with it. The flag is read when
    // the menu opens: it is set to false only after connecting, and the entry still comes up
    // disabled.
    QObject::connect(button, &RowMenuButton::aboutToShowMenu, button, [&] {
        // Entries are built each time the menu opens.
        button->clear();
        button->addAction(u"Detay"_s, u"visibility"_s, [&] { ++opened; });
        button->addAction(
            u"Arşivle"_s, u"archive"_s, [] {}, archiveEnabled);
        // The row is rebuilt by the action, deleting the button that offered it.
        button->addAction(u"Sil"_s, QString(), [&] { delete guard.data(); });
    });
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));

    archiveEnabled = false;
    clickInWindow(button, button->rect().center());
    QMenu *menu = button->actionsMenu();
    QTRY_VERIFY(menu->isVisible());
    const QList<QAction *> actions = menu->actions();
    QCOMPARE(actions.size(), 3);
    QVERIFY(!actions.at(1)->isEnabled());

    actions.at(0)->trigger();
    QCOMPARE(opened, 0); // not inside the menu's own signal
    QTRY_COMPARE(opened, 1);

    button->openMenu();
    button->actionsMenu()->actions().at(2)->trigger();
    // The callback runs after the menu's signal has ended, so it may delete the very button the
    // menu was opened from.
    QTRY_VERIFY(guard.isNull());
}

void SharedWidgetsTest::spinnerRunsOnlyWhileShown()
{
    QWidget page;
    auto *spinner = new Spinner(&page, 24);
    QCOMPARE(spinner->sizeHint(), QSize(24, 24));
    // Spinning follows being shown and hidden, and both take effect before the calls return, so no
    // wait is needed. Showing the page is enough to start it.
    QVERIFY(!spinner->isSpinning());
    page.show();
    QVERIFY(spinner->isSpinning());
    spinner->hide();
    QVERIFY(!spinner->isSpinning());
}

QTEST_MAIN(SharedWidgetsTest)
#include "tst_shared_widgets.moc"
