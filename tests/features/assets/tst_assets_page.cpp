/*
 * Drives the assets page in a real window the way a user does, by clicks, keys and drop-down
 * choices. Before each test init() builds new demo devices, a page and a navigator, and cleanup()
 * takes them down again. The tests find widgets by object name, act on them, and then compare what
 * the page shows with the controller's state and the calls noted by the repository. Many effects
 * arrive through the event loop, so those checks use the QTRY macros, which keep it running while
 * they wait.
 */
#include "asset_screens_fixture.h"
#include "core/utils/detached.h"
#include "core/widgets/outside_click_dialog.h"
#include "core/widgets/pagination_bar.h"
#include "core/widgets/row_menu_button.h"
#include "core/widgets/state_badge.h"
#include "core/widgets/summary_card.h"
#include "core/widgets/table_columns.h"
#include "features/assets/presentation/pages/asset_detail_page.h"
#include "features/assets/presentation/pages/assets_page.h"
#include "features/assets/presentation/widgets/asset_form_dialog.h"
#include "features/assets/presentation/widgets/asset_table.h"
#include "features/assets/presentation/widgets/bulk_asset_dialog.h"
#include "support/page_contexts.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

using namespace Qt::StringLiterals;
using namespace tavrino;
using namespace testing;

namespace {

// 23 devices at A1, A2 and B1; device 0 inactive and faulty, 1 archived, 2 with a brand only,
// 3 with neither brand nor model.
QList<Asset> demoDevices()
{
    QList<Asset> list;
    for (int i = 0; i < 23; ++i) {
        // Two digits make text order equal number order: "02" sorts before "10", where "2" would
        // come after it.
        const QString n = QString::number(i).rightJustified(2, u'0');
        AssetSample sample { .id = u"d"_s + n,
            .code = u"CHZ-"_s + n,
            .site = i % 3 == 0 ? u"A1"_s
                : i % 3 == 1   ? u"A2"_s
                               : u"B1"_s,
            .name = u"Kamera "_s + n,
            .brand = u"Hikvision"_s,
            .model = u"DS-2CD"_s,
            .ip = u"10.0.0."_s + QString::number(i + 1) };
        if (i == 0) {
            sample.active = false;
            sample.status = AssetStatus::faulty;
        }
        // One archived device out of 23 leaves the 22 that the range label and the summary card
        // are expected to show.
        sample.archived = i == 1;
        if (i == 2)
            sample.model.clear();
        if (i == 3) {
            sample.brand.clear();
            sample.model.clear();
        }
        list << makeAsset(sample);
    }
    return list;
}

} // namespace

// Only the private slots run as tests. The plain member functions above them are helpers and must
// not become slots.
class TestAssetsPage : public QObject {
    Q_OBJECT

private:
    // Holds the controller and repository that the page works with, so it has to outlive the page.
    std::unique_ptr<AssetScreens> m_screens;
    std::unique_ptr<PageNavigator> m_navigator;
    // Set anew by init() for each test. The page is handed to the navigator and not deleted
    // through this pointer.
    AssetsPage *m_page = nullptr;
    // Receives the device ids passed to the work order callback that init() installs.
    QList<QString> m_workOrders;

    QTableView *view() { return child<QTableView>(m_page, u"assetTableView"_s); }
    QString cell(int row, int column)
    {
        return view()->model()->index(row, column).data().toString();
    }
    // Finds a device by the code in column 0 and gives -1 if the model has no such row. Rows move
    // with sorting, filters and writes, so look the row up again after each of them.
    int rowOf(const QString &code)
    {
        for (int row = 0; row < view()->model()->rowCount(); ++row) {
            if (cell(row, 0) == code)
                return row;
        }
        return -1;
    }
    QString rangeText() { return child<QLabel>(m_page, u"rangeLabel"_s)->text(); }
    // The button is a widget placed over column 9, not model data. The result is null if the cell
    // holds no such widget.
    RowMenuButton *rowMenu(int row)
    {
        return qobject_cast<RowMenuButton *>(view()->indexWidget(view()->model()->index(row, 9)));
    }
    // Opens the menu before reading its entries and hides it afterwards, so that no popup is left
    // over the page for the next click.
    QStringList menuEntries(int row)
    {
        RowMenuButton *button = rowMenu(row);
        button->openMenu();
        QStringList texts;
        for (QAction *action : button->actionsMenu()->actions())
            texts << action->text();
        button->actionsMenu()->hide();
        return texts;
    }
    // Triggers the entry directly instead of clicking on the popup. Without a match QFAIL marks
    // the test as failed and returns from this helper.
    void choose(int row, const QString &entry)
    {
        RowMenuButton *button = rowMenu(row);
        button->openMenu();
        for (QAction *action : button->actionsMenu()->actions()) {
            if (action->text() == entry) {
                action->trigger();
                button->actionsMenu()->hide();
                return;
            }
        }
        QFAIL("no such entry");
    }
    void pick(const QString &comboName, const QString &text)
    {
        auto *combo = child<QComboBox>(m_page, comboName);
        const int index = combo->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        combo->setCurrentIndex(index);
        // setCurrentIndex() does not emit activated(), which Qt keeps for choices made by the
        // user, so the signal is sent by hand.
        Q_EMIT combo->activated(index);
    }

private Q_SLOTS:
    void init()
    {
        // The data comes first because the page takes the controller in its constructor.
        m_screens = std::make_unique<AssetScreens>(demoDevices());
        m_workOrders.clear();
        m_page = new AssetsPage(m_screens->assets.get(),
            testing::workOrderContext(
                [this](const WorkOrderPreselection &chosen) { m_workOrders << chosen.assetIds; }));
        m_navigator = std::make_unique<PageNavigator>(m_page);
        m_navigator->resize(1500, 1000);
        m_navigator->show();
        // Clicks and size checks need a window that is really on screen and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(m_navigator.get()));
    }

    // The table fits its card when the titles allow it, and every title keeps its whole width,
    // the sorted one with room for its arrow ("CIHAZ KODU" first).
    void tableKeepsEveryTitleAndFitsItsCard()
    {
        m_navigator->resize(1120, 1000); // just wide enough for the table, not for its wishes
        QTRY_VERIFY(view()->isVisible());
        QHeaderView *header = view()->horizontalHeader();
        // Code is the initial sort column. Going on to status moves the arrow, so another column
        // now needs the extra room.
        for (AssetSortField field : { AssetSortField::code, AssetSortField::status }) {
            m_screens->assets->sortBy(field);
            const int sorted = header->sortIndicatorSection();
            for (int section = 0; section < header->count(); ++section) {
                // Only the sorted section is measured with the arrow included, hence the last
                // argument.
                QVERIFY2(header->sectionSize(section)
                        >= headerSectionMinimum(header, section, section == sorted),
                    qPrintable(u"column %1 narrower than its title"_s.arg(section)));
            }
            // The columns together must not be wider than the view, or the table would have to
            // scroll sideways.
            QVERIFY(header->length() <= view()->contentsRect().width());
        }
    }
    void cleanup()
    {
        // The navigator with its page goes first, because the page still points to the controller
        // inside m_screens.
        m_navigator.reset();
        m_screens.reset();
    }

    void tableCellsHeadersAndBadges()
    {
        // Titles are compared letter for letter: CIHAZ has a plain I, while KATEGORİ ends in a
        // dotted one.
        QCOMPARE(view()->model()->headerData(0, Qt::Horizontal).toString(), u"CIHAZ KODU"_s);
        QCOMPARE(view()->model()->headerData(1, Qt::Horizontal).toString(), u"CIHAZ ADI"_s);
        QCOMPARE(view()->model()->headerData(2, Qt::Horizontal).toString(), u"KATEGORİ"_s);
        const int inactive = rowOf(u"CHZ-00"_s);
        QVERIFY(inactive >= 0);
        QCOMPARE(cell(inactive, 4), u"Alfa Güvenlik"_s);
        QCOMPARE(cell(inactive, 5), u"Alfa Merkez"_s);
        QCOMPARE(cell(inactive, 6), u"—"_s);
        // The status is drawn by a badge widget over column 8, so the text is read from that
        // widget and not from the model.
        auto *badge
            = view()->indexWidget(view()->model()->index(inactive, 8))->findChild<StateBadge *>();
        QCOMPARE(badge->text(), u"Pasif · Arızalı"_s);
        QCOMPARE(menuEntries(inactive),
            (QStringList {
                u"Detay"_s, u"Düzenle"_s, u"Durum değiştir"_s, u"Aktifleştir"_s, u"Arşivle"_s }));
        // Brand and model share column 3: a brand alone stands without a slash, neither gives a
        // dash, and both are joined by " / ".
        QCOMPARE(cell(rowOf(u"CHZ-02"_s), 3), u"Hikvision"_s);
        QCOMPARE(cell(rowOf(u"CHZ-03"_s), 3), u"—"_s);
        QCOMPARE(cell(rowOf(u"CHZ-04"_s), 3), u"Hikvision / DS-2CD"_s);
        // Archived devices stay out of "Arşiv dışı" and keep details, edit and status.
        QCOMPARE(rowOf(u"CHZ-01"_s), -1);
        pick(u"assetActiveFilter"_s, u"Arşivlendi"_s);
        // Device 1 is the only archived one, so its row is now row 0.
        QCOMPARE(view()->model()->rowCount(), 1);
        QCOMPARE(menuEntries(0),
            (QStringList {
                u"Detay"_s, u"Düzenle"_s, u"Durum değiştir"_s, u"Arşivden geri yükle"_s }));
        // Still 22 although the filter shows a single device: the card counts the devices that are
        // not archived, whatever the table shows.
        QCOMPARE(child<SummaryCard>(m_page, u"assetSummaryTotal"_s)->value(), u"22"_s);
    }

    void pagingSortingAndFilters()
    {
        // Ten devices to a page make three pages out of 22, the last with two rows. Two clicks on
        // the next button reach it.
        QCOMPARE(rangeText(), u"1–10 / 22 cihaz"_s);
        auto *next = child<QWidget>(m_page, u"nextPageButton"_s);
        auto *previous = child<QWidget>(m_page, u"previousPageButton"_s);
        QVERIFY(!previous->isEnabled());
        QTest::mouseClick(next, Qt::LeftButton);
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(rangeText(), u"21–22 / 22 cihaz"_s);
        QVERIFY(!next->isEnabled());

        QHeaderView *header = view()->horizontalHeader();
        // Clicks the viewport, where the header receives its mouse events. Ten pixels in from the
        // left edge keeps clear of the border between sections, where a press could start a
        // resize.
        const auto clickHeader = [header](int section) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                QPoint(header->sectionViewportPosition(section) + 10, header->height() / 2));
        };
        // The table is already sorted by code, ascending, so a click on the same title turns the
        // direction round.
        clickHeader(0);
        QCOMPARE(m_screens->assets->sortAscending(), false);
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        // Page numbers start at 0, so 2 is the third page: changing the direction does not lead
        // back to the first.
        QCOMPARE(m_screens->assets->page(), 2);
        clickHeader(8);
        QCOMPARE(m_screens->assets->sortField(), AssetSortField::status);
        QCOMPARE(header->sortIndicatorSection(), 8);
        // Columns that sort nothing leave the arrow where the controller sorts.
        clickHeader(7);
        QCOMPARE(header->sortIndicatorSection(), 8);

        // The site drop-down follows the customer filter.
        pick(u"assetCustomerFilter"_s, u"Alfa Güvenlik"_s);
        auto *siteCombo = child<QComboBox>(m_page, u"assetSiteFilter"_s);
        QStringList siteEntries;
        for (int i = 0; i < siteCombo->count(); ++i)
            siteEntries << siteCombo->itemText(i);
        QCOMPARE(siteEntries,
            (QStringList { u"Tüm tesisler"_s, u"Alfa Merkez"_s, u"Alfa Depo"_s, u"Alfa Eski"_s }));
        pick(u"assetSiteFilter"_s, u"Alfa Depo"_s);
        QCOMPARE(rangeText(), u"1–7 / 7 cihaz"_s); // the eighth is archived

        auto *search = child<QLineEdit>(m_page, u"assetSearchField"_s);
        search->setFocus();
        QTest::keyClicks(search, u"zzz"_s);
        QCOMPARE(rangeText(), u"0–0 / 0 cihaz"_s);
        QVERIFY(child<QWidget>(m_page, u"assetEmptyState"_s)->isVisible());
        QVERIFY(!next->isEnabled());
        QVERIFY(!previous->isEnabled());
        // Typing refreshes the list with each key, and the field must keep the focus or the
        // following keys would be lost.
        QVERIFY(search->hasFocus());
    }

    // Runs several writes on device 04 one after the other: a status choice, a cancelled archive,
    // a failing write and at last a confirmed archive.
    void statusChoiceArchiveAndFailures()
    {
        const int row = rowOf(u"CHZ-04"_s);
        choose(row, u"Durum değiştir"_s);
        auto *dialog = openDialog<OutsideClickDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), u"Cihaz durumunu seçin"_s);
        const QList<QPushButton *> choices
            = dialog->findChildren<QPushButton *>(u"assetStatusChoice"_s);
        QCOMPARE(choices.size(), 6);
        // The current status is sent again all the same.
        QCOMPARE(choices[0]->text(), u"Çalışıyor"_s);
        QTest::mouseClick(choices[0], Qt::LeftButton);
        QTRY_VERIFY(m_screens->assetRepository->calls.contains(u"status d04 operational"_s));

        choose(rowOf(u"CHZ-04"_s), u"Arşivle"_s);
        dialog = openDialog<OutsideClickDialog>();
        QVERIFY(dialog);
        QVERIFY(child<QLabel>(dialog, u"assetArchiveText"_s)
                    ->text()
                    .startsWith(u"Kamera 04 arşive taşınacak."_s));
        QTest::mouseClick(
            child<QPushButton>(dialog, u"assetArchiveCancelButton"_s), Qt::LeftButton);
        // Waits until the dialog has gone before checking that no archive call was made.
        QTRY_VERIFY(noDialogShown<OutsideClickDialog>());
        QVERIFY(!m_screens->assetRepository->calls.contains(u"archive d04"_s));

        // Makes writes fail until it is cleared again below. Without that reset the archive at the
        // end could not succeed.
        m_screens->assetRepository->writeFailure = std::make_exception_ptr(HttpFailure(500));
        choose(rowOf(u"CHZ-04"_s), u"Pasife al"_s);
        QTRY_COMPARE(messageBarText(), u"İşlem tamamlanamadı: HttpException: HTTP 500"_s);
        m_screens->assetRepository->writeFailure = nullptr;

        choose(rowOf(u"CHZ-04"_s), u"Arşivle"_s);
        dialog = openDialog<OutsideClickDialog>();
        QTest::mouseClick(
            child<QPushButton>(dialog, u"assetArchiveConfirmButton"_s), Qt::LeftButton);
        QTRY_VERIFY(m_screens->assetRepository->calls.contains(u"archive d04"_s));
        // An archived device no longer passes the default filter, so its row disappears.
        QTRY_COMPARE(rowOf(u"CHZ-04"_s), -1);
    }

    void reloadShowsSpinnerThenFailure()
    {
        // Queues two replies, first a list and then an error. The loads below run one after the
        // other to meet them in this order.
        m_screens->assetRepository->loads.push_back({ demoDevices(), 100, {} });
        m_screens->assetRepository->loads.push_back(
            { {}, 0, std::make_exception_ptr(StateFailure(u"bağlantı yok"_s)) });
        // Started without waiting for the result, so that the spinner can be seen while the load
        // is under way.
        runDetached(m_screens->assets->load());
        QTRY_VERIFY(child<QWidget>(m_page, u"assetListSpinner"_s)->isVisible());
        QVERIFY(!view()->isVisible());
        QTRY_VERIFY(!m_screens->assets->isLoading());
        runDetached(m_screens->assets->load());
        QTRY_VERIFY(child<QWidget>(m_page, u"assetLoadError"_s)->isVisible());
        QCOMPARE(child<QLabel>(m_page, u"assetLoadErrorText"_s)->text(),
            u"Cihaz verileri yüklenemedi: Bad state: bağlantı yok"_s);
        // The summary still counts the list held.
        QCOMPARE(child<SummaryCard>(m_page, u"assetSummaryTotal"_s)->value(), u"22"_s);
        // Retry loads once more, and success has to bring the table back in place of the error.
        QTest::mouseClick(child<QPushButton>(m_page, u"assetRetryButton"_s), Qt::LeftButton);
        QTRY_VERIFY(view()->isVisible());
    }

    void detailsFormAndBulkOpenFromThePage()
    {
        QTest::mouseClick(child<QPushButton>(m_page, u"newAssetButton"_s), Qt::LeftButton);
        auto *form = openDialog<AssetFormDialog>();
        QVERIFY(form);
        QCOMPARE(form->title(), u"Yeni cihaz"_s);
        // A stray click beside the form must not throw away what was typed.
        QVERIFY(!form->closeOnOutsideClick());
        form->reject();
        QTRY_VERIFY(noDialogShown<AssetFormDialog>());
        QTest::mouseClick(child<QPushButton>(m_page, u"bulkAssetButton"_s), Qt::LeftButton);
        auto *bulk = openDialog<BulkAssetDialog>();
        QVERIFY(bulk);
        bulk->reject();

        const int row = rowOf(u"CHZ-04"_s);
        // visualRect() gives viewport coordinates, so the click is sent to the viewport as well.
        // Column 1 holds the name.
        const QRect nameCell = view()->visualRect(view()->model()->index(row, 1));
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, nameCell.center());
        // Two pages deep: the list below and the details on top.
        QCOMPARE(m_navigator->depth(), 2);
        auto *detail = qobject_cast<AssetDetailPage *>(m_navigator->top());
        QVERIFY(detail);
        QCOMPARE(detail->assetId(), u"d04"_s);
        QTest::mouseClick(child<QPushButton>(detail, u"assetWorkOrderButton"_s), Qt::LeftButton);
        // The id comes back through the callback from init(), which shows that the details page
        // passes on its own device.
        QCOMPARE(m_workOrders, QList<QString> { u"d04"_s });
    }

    // Uses a table of its own, outside the page, so that its width can be set to the pixel on both
    // sides of the limit: one below kTableFrom gives cards, kTableFrom itself gives the table.
    void cardsBelowTheTableWidth()
    {
        AssetTable table(m_screens->assets.get(), {});
        table.resize(AssetTable::kTableFrom - 1, 600);
        table.show();
        QTRY_VERIFY(table.showsCards());
        QVERIFY(child<QWidget>(&table, u"assetCards"_s)->isVisible());
        // One card for each device on the first page, ten out of 22.
        QCOMPARE(table.findChildren<QFrame *>(u"assetCard"_s).size(), 10);
        table.resize(AssetTable::kTableFrom, 600);
        QTRY_VERIFY(!table.showsCards());
        QVERIFY(table.tableView()->isVisible());
    }
};

// Widgets need a full QApplication, which this macro sets up.
QTEST_MAIN(TestAssetsPage)
#include "tst_assets_page.moc"
