/*
 * Drives the sites page, the site detail page and the sites tab of a customer as a user would,
 * with clicks, typing and menu entries, and compares what the widgets show with the controllers
 * behind them. Each test gets new data from SiteScreenFixture, and most then call showPage(),
 * which puts a SitesPage into a PageNavigator and waits until it is on screen. Further pages are
 * pushed onto that navigator. Changes made straight through a controller must reach pages that are
 * already open. Widgets are found by object name, so renaming one breaks the lookup.
 */
#include "core/widgets/message_bar.h"
#include "core/widgets/outside_click_dialog.h"
#include "core/widgets/row_menu_button.h"
#include "core/widgets/state_badge.h"
#include "core/widgets/summary_card.h"
#include "core/widgets/table_columns.h"
#include "features/customers/presentation/pages/customer_detail_page.h"
#include "features/sites/presentation/pages/customer_sites_tab.h"
#include "features/sites/presentation/pages/site_detail_page.h"
#include "features/sites/presentation/pages/site_form_dialog.h"
#include "features/sites/presentation/pages/sites_page.h"
#include "features/sites/presentation/widgets/customer_picker.h"
#include "features/sites/presentation/widgets/site_table.h"
#include "site_screen_fixture.h"
#include "support/page_contexts.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;
using testing::child;
using testing::screenSites;

namespace {

QTableView *viewOf(QWidget *root)
{
    return child<QTableView>(root, u"siteTableView"_s);
}

// Reads the text the model gives for display. Rows count within the page of the list now shown,
// and cells drawn by a widget, such as the state badge, have to be read through indexWidget
// instead.
QString cell(QWidget *root, int row, int column)
{
    return viewOf(root)->model()->index(row, column).data().toString();
}

QStringList column(QWidget *root, int column)
{
    QStringList texts;
    for (int row = 0; row < viewOf(root)->model()->rowCount(); ++row)
        texts << cell(root, row, column);
    return texts;
}

// Column 8 holds the row's menu button as an index widget. The result is null when the row has no
// such button, and the callers do not check for that.
RowMenuButton *rowMenu(QWidget *root, int row)
{
    QTableView *view = viewOf(root);
    return qobject_cast<RowMenuButton *>(view->indexWidget(view->model()->index(row, 8)));
}

QStringList menuEntries(QWidget *root, int row)
{
    RowMenuButton *button = rowMenu(root, row);
    button->openMenu();
    QStringList texts;
    for (QAction *action : button->actionsMenu()->actions())
        texts << action->text();
    // Hides the menu after reading it, so the next step does not start with an open popup.
    button->actionsMenu()->hide();
    return texts;
}

void choose(QWidget *root, int row, const QString &entry)
{
    RowMenuButton *button = rowMenu(root, row);
    button->openMenu();
    for (QAction *action : button->actionsMenu()->actions()) {
        // The texts must match exactly. The function returns right after the trigger, so at most
        // one entry is run and the loop does not go on over a menu that the action may have
        // changed.
        if (action->text() == entry) {
            action->trigger();
            button->actionsMenu()->hide();
            return;
        }
    }
    QFAIL("no such entry");
}

// findText compares exactly and by case by default, so İstanbul and istanbul are two different
// entries for this helper.
void pick(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user. It is
    // emitted by hand so that code listening for a user's choice runs.
    Q_EMIT combo->activated(index);
}

// Clicks the viewport, where a header receives its mouse events, 10 pixels in from the left edge
// of the section and halfway down. sectionViewportPosition takes scrolling into account.
void clickHeader(QWidget *root, int section)
{
    QHeaderView *header = viewOf(root)->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(section) + 10, header->height() / 2));
}

} // namespace

class TestSitesPage : public QObject {
    Q_OBJECT

private:
    // Must outlive the navigator, whose pages hold plain pointers to the controllers in here.
    std::unique_ptr<testing::SiteScreenFixture> m_data;
    std::unique_ptr<PageNavigator> m_navigator;
    // Handed to the navigator in showPage() and not deleted here. It is null until the first call
    // and must not be used after cleanup().
    SitesPage *m_page = nullptr;
    // Site ids passed to the work-order link, in call order. A request without a site is logged as
    // an empty text.
    QList<QString> m_workOrders;

    // The width decides the layout: the default shows the table, while 700 makes the list switch
    // to cards. Call it after any controller state the page should find when it is built.
    void showPage(int width = 1280)
    {
        // As the shell lends it: the work-order path and the customer's page of another area.
        PageLinks links;
        links.createWorkOrder = [this](QWidget *, const WorkOrderPreselection &chosen) {
            m_workOrders << chosen.siteId.value_or(QString());
        };
        links.buildDetailPage
            = [this](RecordKind kind, const QString &id, const PageContext &context) -> QWidget * {
            // Only the customer page is lent. For every other kind of record nullptr says that
            // there is no page to open.
            if (kind != RecordKind::customer)
                return nullptr;
            return new CustomerDetailPage(m_data->customers.get(), id, context);
        };
        m_page = new SitesPage(m_data->screens(), testing::contextOf(std::move(links)));
        m_navigator = std::make_unique<PageNavigator>(m_page);
        m_navigator->resize(width, 900);
        m_navigator->show();
        // Positions and visibility can be relied on once the window is exposed; isVisible stays
        // false for children of a window that was never shown.
        QVERIFY(QTest::qWaitForWindowExposed(m_navigator.get()));
    }
    QString rangeText() { return child<QLabel>(m_page, u"rangeLabel"_s)->text(); }

private Q_SLOTS:
    void init()
    {
        // The display time is a static setting of MessageBar, so it is made short here before each
        // test.
        MessageBar::setDisplayDuration(std::chrono::milliseconds(200));
        m_data = std::make_unique<testing::SiteScreenFixture>();
        m_workOrders.clear();
    }
    void cleanup()
    {
        // The navigator goes first because its pages still point to the controllers that m_data
        // owns.
        m_navigator.reset();
        m_data.reset();
    }

    void listShowsTheCurrentPageWithCustomerNames()
    {
        showPage();
        QCOMPARE(column(m_page, 0),
            (QStringList { u"TES-01"_s, u"TES-02"_s, u"TES-03"_s, u"TES-05"_s, u"TES-06"_s }));
        QCOMPARE(cell(m_page, 0, 2), u"Işık Elektronik"_s);
        // The location joins city and district when both are set. Row 2 has only a district and
        // shows it alone, and row 3 has neither and shows a dash.
        QCOMPARE(cell(m_page, 0, 4), u"İstanbul / Şişli"_s);
        QCOMPARE(cell(m_page, 2, 4), u"Ümraniye"_s);
        QCOMPARE(cell(m_page, 3, 2), u"Müşteri bulunamadı"_s);
        QCOMPARE(cell(m_page, 3, 4), u"—"_s);
        QCOMPARE(cell(m_page, 1, 3), u"Depo"_s);
        QCOMPARE(rangeText(), u"1–5 / 5 tesis"_s);
        QCOMPARE(child<QLabel>(child<SummaryCard>(m_page, u"siteSummaryTotal"_s), u"summaryValue"_s)
                     ->text(),
            u"5"_s);
        // The five sites belong to c1, c2, c3 and the unknown id gone, which counts as a customer
        // of its own, so the card shows 4.
        QCOMPARE(
            child<QLabel>(child<SummaryCard>(m_page, u"siteSummaryCustomers"_s), u"summaryValue"_s)
                ->text(),
            u"4"_s);
        // The third entry depends on the state: row 0 is active and can be deactivated, row 1 is
        // inactive and can be activated.
        QCOMPARE(menuEntries(m_page, 0),
            (QStringList { u"Detay"_s, u"Düzenle"_s, u"Pasife al"_s, u"Arşivle"_s }));
        QCOMPARE(menuEntries(m_page, 1),
            (QStringList { u"Detay"_s, u"Düzenle"_s, u"Aktifleştir"_s, u"Arşivle"_s }));
    }

    void filtersSearchAndSortGoThroughTheController()
    {
        showPage();
        auto *search = child<QLineEdit>(m_page, u"siteSearchField"_s);
        search->setFocus();
        // Plain ISIK has to find Işık Elektronik, so dotless ı and ş are folded as well as case.
        // Keys are typed one by one, and the focus check makes sure that no list update in between
        // takes the cursor from the field.
        QTest::keyClicks(search, u"ISIK"_s);
        QCOMPARE(column(m_page, 0), (QStringList { u"TES-01"_s, u"TES-02"_s }));
        QVERIFY(search->hasFocus());
        search->clear();

        pick(child<QComboBox>(m_page, u"siteCityFilter"_s), u"istanbul"_s);
        QCOMPARE(column(m_page, 0), (QStringList { u"TES-01"_s, u"TES-02"_s }));
        pick(child<QComboBox>(m_page, u"siteCityFilter"_s), u"Tüm iller"_s);
        pick(child<QComboBox>(m_page, u"siteCustomerFilter"_s), u"Çamlık Evleri"_s);
        QCOMPARE(m_data->sites->customerFilter(), std::optional<QString>(u"c2"_s));
        // The customer filter is still c2, so s4 is the one archived site left. Its menu offers a
        // restore in place of editing and state changes.
        pick(child<QComboBox>(m_page, u"siteStatusFilter"_s), u"Arşivlendi"_s);
        QCOMPARE(column(m_page, 0), QStringList { u"TES-04"_s });
        QCOMPARE(menuEntries(m_page, 0), (QStringList { u"Detay"_s, u"Geri yükle"_s }));
        pick(child<QComboBox>(m_page, u"siteStatusFilter"_s), u"Arşiv dışı"_s);
        pick(child<QComboBox>(m_page, u"siteTypeFilter"_s), u"Apartman"_s);
        QVERIFY(child<QWidget>(m_page, u"siteEmptyState"_s)->isVisible());
        // An empty result has a fixed form: the range reads 0–0, the page label still says 1 / 1
        // and there is no next page.
        QCOMPARE(rangeText(), u"0–0 / 0 tesis"_s);
        QCOMPARE(child<QLabel>(m_page, u"pageLabel"_s)->text(), u"1 / 1"_s);
        QVERIFY(!child<QWidget>(m_page, u"nextPageButton"_s)->isEnabled());
        pick(child<QComboBox>(m_page, u"siteTypeFilter"_s), u"Tüm türler"_s);
        pick(child<QComboBox>(m_page, u"siteCustomerFilter"_s), u"Tüm müşteriler"_s);

        clickHeader(m_page, 2);
        QCOMPARE(m_data->sites->sortField(), SiteSortField::customer);
        QCOMPARE(viewOf(m_page)->horizontalHeader()->sortIndicatorSection(), 2);
        // The site without a customer record comes first because it sorts with an empty name, not
        // with the text shown in its cell.
        QCOMPARE(cell(m_page, 0, 2), u"Müşteri bulunamadı"_s);
        clickHeader(m_page, 8); // "İŞLEMLER" sorts nothing
        QCOMPARE(m_data->sites->sortField(), SiteSortField::customer);
        QCOMPARE(viewOf(m_page)->horizontalHeader()->sortIndicatorSection(), 2);
    }

    // Beside the sidebar of a 1280-wide window the table fits its card, and every title, the
    // sorted one with its arrow, keeps its whole width.
    void tableFitsItsCardAndKeepsEveryTitle()
    {
        showPage(1280 - 260);
        QTableView *view = viewOf(m_page);
        QHeaderView *header = view->horizontalHeader();
        // Tried repeatedly because column widths may settle only after the window has been laid
        // out. length() is the sum of all sections, and contentsRect() leaves out the frame.
        QTRY_VERIFY(header->length() <= view->contentsRect().width());
        for (int sorted : { 0, 2 }) {
            clickHeader(m_page, sorted);
            QTRY_COMPARE(header->sortIndicatorSection(), sorted);
            for (int section = 0; section < header->count(); ++section) {
                // The last argument asks for the minimum of a sorted section, which also needs
                // room for the arrow. Both an outer and an inner column are sorted in turn, since
                // the arrow moves the extra width.
                QVERIFY2(header->sectionSize(section)
                        >= headerSectionMinimum(header, section, section == sorted),
                    qPrintable(u"column %1 narrower than its title"_s.arg(section)));
            }
            QVERIFY(header->length() <= view->contentsRect().width());
        }
    }

    void pageBuiltAgainShowsTheControllersSearch()
    {
        // Set before the page exists, so the field can only get the text from the controller. blok
        // also matches B Blok, but that site is archived and stays hidden.
        m_data->sites->setSearchQuery(u"blok"_s);
        showPage();
        QCOMPARE(child<QLineEdit>(m_page, u"siteSearchField"_s)->text(), u"blok"_s);
        QCOMPARE(column(m_page, 0), QStringList { u"TES-03"_s });
    }

    void narrowPageShowsCards()
    {
        showPage(700);
        auto *table = child<SiteTable>(m_page, u"siteTable"_s);
        QTRY_VERIFY(table->showsCards());
        QList<QFrame *> cards;
        // findChildren also returns hidden widgets, so only the visible cards are counted.
        for (QFrame *card : m_page->findChildren<QFrame *>(u"siteCard"_s)) {
            if (card->isVisible())
                cards << card;
        }
        QCOMPARE(cards.size(), 5);
        // The fourth card is s5, the site with an unknown customer and no location. A card spells
        // the missing location out where the table shows a dash.
        QCOMPARE(child<QLabel>(cards[3], u"siteCardCustomer"_s)->text(), u"Müşteri bulunamadı"_s);
        QCOMPARE(child<QWidget>(cards[3], u"siteCardLocation"_s)
                     ->findChildren<QLabel *>()
                     .last()
                     ->text(),
            u"Konum belirtilmedi"_s);
    }

    void loadingAndFailureKeepTheListAndOfferRetry()
    {
        showPage();
        // The queued failure serves one load only. The retry further down takes the next queued
        // answer.
        m_data->siteRepository->loads.push_back(
            { {}, 0, std::make_exception_ptr(HttpFailure(503)) });
        testing::runTask(m_data->sites->load());
        QCOMPARE(child<QLabel>(m_page, u"siteLoadErrorText"_s)->text(),
            u"Tesis verileri yüklenemedi: HttpException: HTTP 503"_s);
        QVERIFY(!viewOf(m_page)->isVisible());
        // The cards still count the list the controller kept.
        QCOMPARE(child<QLabel>(child<SummaryCard>(m_page, u"siteSummaryTotal"_s), u"summaryValue"_s)
                     ->text(),
            u"5"_s);
        QVERIFY(child<QPushButton>(m_page, u"newSiteButton"_s)->isEnabled());
        // The delay keeps the load open long enough for the spinner to be seen right after the
        // click.
        m_data->siteRepository->loads.push_back({ screenSites(), 40 });
        QTest::mouseClick(child<QPushButton>(m_page, u"siteRetryButton"_s), Qt::LeftButton);
        QVERIFY(child<QWidget>(m_page, u"siteListSpinner"_s)->isVisible());
        QTRY_VERIFY(viewOf(m_page)->isVisible());
    }

    void rowActionsChangeTheRecordOrSayWhy()
    {
        showPage();
        choose(m_page, 0, u"Pasife al"_s);
        QTRY_VERIFY(!m_data->sites->siteById(u"s1"_s)->isActive());
        // The state in column 7 is drawn by a badge widget, so it is read from there. The row
        // keeps its place because the list hides archived sites, not inactive ones.
        QCOMPARE(
            child<StateBadge>(
                viewOf(m_page)->indexWidget(viewOf(m_page)->model()->index(0, 7)), u"stateBadge"_s)
                ->text(),
            u"Pasif"_s);
        // From here on writes fail, so the second choice has to leave the record inactive and show
        // the reason in the message bar.
        m_data->siteRepository->writeFailure = std::make_exception_ptr(HttpFailure(409));
        choose(m_page, 0, u"Aktifleştir"_s);
        QTRY_VERIFY(MessageBar::current());
        QCOMPARE(MessageBar::current()->text(), u"İşlem tamamlanamadı: HttpException: HTTP 409"_s);
        QVERIFY(!m_data->sites->siteById(u"s1"_s)->isActive());
    }

    void archiveNeedsAnExplicitYes()
    {
        showPage();
        choose(m_page, 0, u"Arşivle"_s);
        auto *dialog = testing::openDialog<OutsideClickDialog>();
        QVERIFY(dialog);
        QCOMPARE(child<QLabel>(dialog, u"siteArchiveConfirmText"_s)->text(),
            u"Şişli Merkez arşive taşınacak. Kalıcı olarak silinmeyecek."_s);
        // A click beside the card closes the question and archives nothing.
        QPointer<OutsideClickDialog> guard(dialog);
        // The dialog reaches beyond its card, so a point near its corner counts as a click
        // outside.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
        // The dialog goes once the question is answered, right before an archive would start.
        QTRY_VERIFY(!guard);
        QVERIFY(!m_data->siteRepository->calls.contains(u"archive s1"_s));

        choose(m_page, 0, u"Arşivle"_s);
        dialog = testing::openDialog<OutsideClickDialog>();
        QVERIFY(dialog);
        QTest::mouseClick(
            child<QPushButton>(dialog, u"siteArchiveConfirmButton"_s), Qt::LeftButton);
        QTRY_VERIFY(m_data->sites->siteById(u"s1"_s)->isArchived());
        // Once archived, s1 leaves the default list and TES-02 moves up to the first row.
        QCOMPARE(column(m_page, 0).first(), u"TES-02"_s);
    }

    void detailPageFollowsTheControllerAndGoesBack()
    {
        showPage();
        QTableView *view = viewOf(m_page);
        // visualRect gives viewport coordinates, which is why the click below goes to the viewport
        // and not to the view. A click on the name opens the detail page.
        const QRect nameCell = view->visualRect(view->model()->index(0, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, nameCell.center());
        QCOMPARE(m_navigator->depth(), 2);
        auto *detail = qobject_cast<SiteDetailPage *>(m_navigator->top());
        QVERIFY(detail);
        QCOMPARE(child<QPushButton>(detail, u"siteBackButton"_s)->text(), u"Tesis listesine dön"_s);
        auto *workOrder = child<QPushButton>(detail, u"siteWorkOrderButton"_s);
        QVERIFY(workOrder->isVisible());
        QTest::mouseClick(workOrder, Qt::LeftButton);
        QCOMPARE(m_workOrders, QList<QString> { u"s1"_s });
        // The whole number 41 keeps one decimal. The location below puts the district before the
        // city, the other way round than in the table.
        QCOMPARE(child<QLabel>(detail, u"siteGeneralValue_8"_s)->text(), u"41.0, 28.9784"_s);
        QCOMPARE(child<QLabel>(detail, u"siteGeneralValue_7"_s)->text(), u"Şişli, İstanbul"_s);
        QCOMPARE(child<QLabel>(detail, u"siteGeneralValue_6"_s)->text(), u"Belirtilmedi"_s);

        // Deactivated anywhere: the state and the shortcut follow while the page stays open.
        detail->tabs()->setCurrentIndex(5);
        testing::runTask(m_data->sites->deactivate(u"s1"_s));
        QCOMPARE(child<StateBadge>(detail, u"siteStateBadge"_s)->text(), u"Pasif"_s);
        // The work-order shortcut is meant for active sites and goes away with the deactivation,
        // without the page being opened again.
        QVERIFY(!workOrder->isVisible());
        QCOMPARE(detail->tabs()->currentIndex(), 5);
        testing::runTask(m_data->sites->archive(u"s1"_s));
        QCOMPARE(child<StateBadge>(detail, u"siteStateBadge"_s)->text(), u"Arşivlendi"_s);
        QVERIFY(child<QPushButton>(detail, u"siteEditButton"_s)->isEnabled());

        QTest::mouseClick(child<QPushButton>(detail, u"siteBackButton"_s), Qt::LeftButton);
        QCOMPARE(m_navigator->depth(), 1);
    }

    void detailPageWithoutItsCustomerOrSite()
    {
        showPage();
        // Opens the page through the actions object, with no row to click, so the test does not
        // depend on where the site stands in the list.
        m_page->actions().openDetails(m_data->sites->siteById(u"s3"_s).value());
        auto *detail = qobject_cast<SiteDetailPage *>(m_navigator->top());
        QVERIFY(detail);
        // A latitude without a longitude shows no coordinates.
        QCOMPARE(child<QLabel>(detail, u"siteGeneralValue_8"_s)->text(), u"Belirtilmedi"_s);
        auto *customer = child<QPushButton>(detail, u"siteCustomerButton"_s);
        QCOMPARE(customer->text(), u"Çamlık Evleri"_s);
        QTest::mouseClick(customer, Qt::LeftButton);
        auto *customerPage = qobject_cast<CustomerDetailPage *>(m_navigator->top());
        QVERIFY(customerPage);
        QVERIFY(!child<QWidget>(customerPage, u"customerWorkOrderButton"_s)->isVisible());
        // Two pages lie above the list, the customer's and the site's, so two pops are needed to
        // get back to it.
        m_navigator->pop();
        m_navigator->pop();

        m_page->actions().openDetails(m_data->sites->siteById(u"s5"_s).value());
        detail = qobject_cast<SiteDetailPage *>(m_navigator->top());
        customer = child<QPushButton>(detail, u"siteCustomerButton"_s);
        QCOMPARE(customer->text(), u"Müşteri bulunamadı"_s);
        // There is no customer page to open for an unknown id, so the button shows the fallback
        // text but takes no clicks.
        QVERIFY(!customer->isEnabled());

        // Gone after a reload: the page says so instead of failing; a spinner while loading.
        m_data->siteRepository->loads.push_back({ screenSites().mid(0, 2), 40 });
        // The load starts here and stays open through the checks below. Its answer holds only s1
        // and s2, so s5, shown by the open detail page, will be gone when it ends.
        QCoro::Task<void> loading = m_data->sites->load();
        m_navigator->push(new SiteDetailPage(m_data->screens(), u"nope"_s, {}, u"Geri"_s));
        // While a load runs, an id that is not found may still arrive, so the page shows a spinner
        // and not yet the message that the site is missing.
        QVERIFY(child<QWidget>(m_navigator->top(), u"siteDetailSpinner"_s)->isVisible());
        m_navigator->pop();
        // The page under it still has its old record for s5 and keeps showing that during the
        // load; the message comes once the new list is in.
        QVERIFY(!child<QWidget>(detail, u"siteDetailSpinner"_s)->isVisible());
        testing::runTask(std::move(loading));
        QVERIFY(child<QLabel>(detail, u"siteNotFound"_s)->isVisible());
    }

    void customerTabListsOneCustomerInNameOrder()
    {
        showPage();
        DetailTab tab;
        tab.title = u"Tesisler ve Şubeler"_s;
        SiteScreens screens = m_data->screens();
        // The lambda captures screens by value, so the tab it builds does not depend on the local
        // variable. The customer page passes in the id and the parent.
        tab.build = [screens](const QString &id, QWidget *parent) -> QWidget * {
            return new CustomerSitesTab(screens, id, {}, parent);
        };
        auto *customerPage = new CustomerDetailPage(m_data->customers.get(), u"c1"_s,
            testing::lendingContext(RecordKind::customer, { tab }));
        m_navigator->push(customerPage);
        auto *tabs = child<QTabWidget>(customerPage, u"customerTabs"_s);
        // The lent tab stands at index 1, after the page's own first tab. It is opened before its
        // widget is looked up.
        tabs->setCurrentIndex(1);
        auto *sitesTab = child<CustomerSitesTab>(customerPage, u"customerSitesTab"_s);
        QCOMPARE(column(sitesTab, 1), (QStringList { u"Hadımköy Depo"_s, u"Şişli Merkez"_s }));
        QCOMPARE(child<QLabel>(sitesTab, u"customerSitesCaption"_s)->text(),
            u"Yalnızca MUS-1 müşterisine bağlı tesisler."_s);
        QVERIFY(!child<QWidget>(sitesTab, u"customerSitesNotice"_s)->isVisible());
        QVERIFY(child<QPushButton>(sitesTab, u"newCustomerSiteButton"_s)->isEnabled());
        QCOMPARE(
            child<QLabel>(child<SummaryCard>(sitesTab, u"siteSummaryInactive"_s), u"summaryValue"_s)
                ->text(),
            u"1"_s);

        // Its headers neither sort the tab nor touch the sites page's sort.
        clickHeader(sitesTab, 0);
        // A fresh controller sorts by code in ascending order. If the click had reached it, the
        // same field would now be descending.
        QCOMPARE(m_data->sites->sortField(), SiteSortField::code);
        QVERIFY(m_data->sites->sortAscending());
        QCOMPARE(column(sitesTab, 1), (QStringList { u"Hadımköy Depo"_s, u"Şişli Merkez"_s }));

        // The detail page opened from here offers no work order and goes back to the tab.
        sitesTab->actions().openDetails(m_data->sites->siteById(u"s1"_s).value());
        auto *detail = qobject_cast<SiteDetailPage *>(m_navigator->top());
        QCOMPARE(
            child<QPushButton>(detail, u"siteBackButton"_s)->text(), u"Müşteri tesislerine dön"_s);
        QVERIFY(!child<QPushButton>(detail, u"siteWorkOrderButton"_s)->isVisible());
        m_navigator->pop();

        // The customer deactivated elsewhere: no new sites, the notice, the rows and their menus.
        testing::runTask(m_data->customers->setActive(u"c1"_s, false));
        QVERIFY(!child<QPushButton>(sitesTab, u"newCustomerSiteButton"_s)->isEnabled());
        QVERIFY(child<QWidget>(sitesTab, u"customerSitesNotice"_s)->isVisible());
        QCOMPARE(menuEntries(sitesTab, 1),
            (QStringList { u"Detay"_s, u"Düzenle"_s, u"Pasife al"_s, u"Arşivle"_s }));
    }

    void customerTabCreatesForItsCustomer()
    {
        showPage();
        // The tab is pushed as a page of its own here, without the customer page around it, which
        // its constructor allows.
        auto *sitesTab = new CustomerSitesTab(m_data->screens(), u"c2"_s, {});
        m_navigator->push(sitesTab);
        // One active and one archived site: the archived one is listed and counted nowhere.
        QCOMPARE(column(sitesTab, 1), (QStringList { u"A Blok"_s, u"B Blok"_s }));
        QCOMPARE(
            child<QLabel>(child<SummaryCard>(sitesTab, u"siteSummaryTotal"_s), u"summaryValue"_s)
                ->text(),
            u"1"_s);
        QTest::mouseClick(child<QPushButton>(sitesTab, u"newCustomerSiteButton"_s), Qt::LeftButton);
        auto *dialog = testing::openDialog<SiteFormDialog>();
        QVERIFY(dialog);
        // The form opens with the tab's customer already chosen. The text and the selected id are
        // checked apart, because a text alone would not say which record is meant.
        QCOMPARE(dialog->customerPicker()->lineEdit()->text(), u"Çamlık Evleri"_s);
        QCOMPARE(dialog->customerPicker()->selectedId(), std::optional<QString>(u"c2"_s));
        // The name starts with a digit so that it sorts before A Blok, and a site merely added at
        // the end of the list would be noticed.
        QTest::keyClicks(child<QLineEdit>(dialog, u"siteNameField"_s), u"0 Kat Otopark"_s);
        QTest::keyClicks(child<QPlainTextEdit>(dialog, u"siteAddressField"_s), u"Cadde 1"_s);
        // Turns null when the dialog is deleted, which is how the test learns that saving has
        // finished and the form has closed.
        const QPointer<SiteFormDialog> guard(dialog);
        QTest::mouseClick(child<QPushButton>(dialog, u"siteSaveButton"_s), Qt::LeftButton);
        QTRY_VERIFY(!guard);
        // Saved into this list at its place in name order.
        QCOMPARE(
            column(sitesTab, 1), (QStringList { u"0 Kat Otopark"_s, u"A Blok"_s, u"B Blok"_s }));
        QCOMPARE(m_data->siteRepository->sent.last().customerId(), u"c2"_s);
    }
};

// Widgets need a full application object, which this macro creates before it runs the tests.
QTEST_MAIN(TestSitesPage)
#include "tst_sites_page.moc"
