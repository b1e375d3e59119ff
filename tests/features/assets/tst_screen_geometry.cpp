// What the record screens look like at real window sizes: tables that never cut codes, phones,
// addresses and badges, form dialogs that follow their window, and the smaller look of the
// filter bars, badges and detail headers.
#include "asset_screens_fixture.h"
#include "core/theme/app_theme.h"
#include "core/utils/detached.h"
#include "core/widgets/outside_click_dialog.h"
#include "core/widgets/row_menu_button.h"
#include "core/widgets/state_badge.h"
#include "core/widgets/table_columns.h"
#include "features/assets/presentation/pages/asset_detail_page.h"
#include "features/assets/presentation/pages/assets_page.h"
#include "features/assets/presentation/widgets/asset_form_dialog.h"
#include "features/assets/presentation/widgets/asset_table.h"
#include "features/assets/presentation/widgets/asset_table_model.h"
#include "features/assets/presentation/widgets/bulk_asset_dialog.h"
#include "features/customers/presentation/pages/customer_form_dialog.h"
#include "features/customers/presentation/widgets/customer_table.h"
#include "features/customers/presentation/widgets/customer_table_model.h"
#include "features/sites/presentation/pages/site_form_dialog.h"
#include "features/sites/presentation/widgets/customer_picker.h"
#include "features/sites/presentation/widgets/site_filter_bar.h"
#include "features/sites/presentation/widgets/site_table.h"
#include "features/sites/presentation/widgets/site_table_model.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>

using namespace Qt::StringLiterals;
using namespace tavrino;
using namespace testing;

namespace {

// Long names beside short codes, phones and addresses, as real companies have them.
struct WideScreens {
    // The fakes are held here as well as by the controllers, so a test can change a repository
    // after the controllers were built, as the failing writes below do through writeDelayMs and
    // writeFailure.
    std::shared_ptr<FakeCustomerRepository> customerRepository
        = std::make_shared<FakeCustomerRepository>();
    std::shared_ptr<FakeSiteRepository> siteRepository = std::make_shared<FakeSiteRepository>();
    std::shared_ptr<FakeAssetRepository> assetRepository = std::make_shared<FakeAssetRepository>();
    std::unique_ptr<CustomerController> customers;
    std::unique_ptr<SiteController> sites;
    std::unique_ptr<AssetController> assets;

    // Fills the repositories first, then builds the controllers on them and runs their loads, so a
    // screen made right after construction already has its rows.
    WideScreens()
    {
        // Message bars go away quickly, so one test's bar does not stand long into the next. A
        // test that must look at a bar later sets a longer time itself.
        MessageBar::setDisplayDuration(std::chrono::milliseconds(200));
        customerRepository->server = {
            makeCustomer({ .id = u"A"_s,
                .code = u"MUS-2024-000123"_s,
                .name = u"Marmara Entegre Güvenlik Sistemleri Sanayi ve Ticaret A.Ş."_s,
                .type = CustomerType::corporate,
                .contact = u"Ayşe Yılmaz Karaosmanoğlu"_s,
                .phone = u"0212 101 22 33"_s }),
            makeCustomer({ .id = u"B"_s,
                .code = u"MUS-2024-000124"_s,
                .name = u"Ege Yapı"_s,
                .active = false,
                .phone = u"+90 232 555 44 33"_s }),
        };
        // S2 has no contact, and S3 has neither district, contact nor phone, so the tables are
        // also measured with empty cells beside full ones.
        siteRepository->server = {
            makeSite({ .id = u"S1"_s,
                .code = u"TES-2024-000045"_s,
                .customerId = u"A"_s,
                .name = u"Merkez"_s,
                .city = u"İstanbul"_s,
                .district = u"Kadıköy"_s,
                .contact = u"Mehmet Öztürk"_s,
                .phone = u"0212 101 22 33"_s }),
            makeSite({ .id = u"S2"_s,
                .code = u"TES-2024-000046"_s,
                .customerId = u"A"_s,
                .name = u"Depo"_s,
                .active = false,
                .city = u"Kocaeli"_s,
                .district = u"Gebze"_s,
                .phone = u"+90 262 555 44 33"_s }),
            makeSite({ .id = u"S3"_s,
                .code = u"TES-2024-000047"_s,
                .customerId = u"A"_s,
                .name = u"Ar-Ge"_s,
                .city = u"İzmir"_s }),
        };
        // d1 is inactive and of unknown status at once, which gives the longest status badge the
        // device table is tested with. d2 leaves brand, model and location empty.
        assetRepository->server = {
            makeAsset({ .id = u"d1"_s,
                .code = u"CHZ-2024-000101"_s,
                .site = u"S1"_s,
                .name = u"Giriş kamerası"_s,
                .brand = u"Hikvision"_s,
                .model = u"DS-2CD2143G2-IS"_s,
                .ip = u"192.168.100.200"_s,
                .location = u"Ana giriş, sol sütun"_s,
                .status = AssetStatus::unknown,
                .active = false }),
            makeAsset({ .id = u"d2"_s,
                .code = u"CHZ-2024-000102"_s,
                .site = u"S3"_s,
                .name = u"Kayıt cihazı"_s,
                .ip = u"10.0.0.254"_s }),
        };
        customers = std::make_unique<CustomerController>(customerRepository);
        sites = std::make_unique<SiteController>(siteRepository, customerRepository);
        // The asset controller gets plain pointers to the other two controllers, so both must
        // outlive it.
        assets = std::make_unique<AssetController>(assetRepository, customers.get(), sites.get());
        runTask(customers->load());
        runTask(sites->load());
        runTask(assets->load());
    }
    ~WideScreens()
    {
        // Teardown runs against the order of construction: assets goes first because it points at
        // sites and customers.
        assets.reset();
        sites.reset();
        customers->dispose();
        customers.reset();
    }
};

// How wide a text cell must be to show `text` whole: the text in the cell's font, the cell's
// padding from the style sheet (8 on each side) and the style's own text margin.
int wholeTextWidth(const QTableView *view, const QModelIndex &index)
{
    // A column may give its cells their own font, so the width is measured in that font; the
    // view's font counts only when the model returns none.
    const QVariant font = index.data(Qt::FontRole);
    const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : view->font());
    // Qt's common style draws item text with the focus frame margin plus one pixel on each side,
    // and the same sum is used here.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    // With a text 100 pixels wide and a margin of 3, the cell needs 100 + 16 + 6 = 122 pixels. An
    // empty text still needs the 22 around it.
    return metrics.horizontalAdvance(index.data().toString()) + 2 * 8 + 2 * margin;
}

// Every listed column of every row shows its text, badge or menu whole.
void verifyUncut(const QTableView *view, const QList<int> &columns)
{
    // A failed check in this helper returns from the helper only. The test is marked as failed,
    // but its caller goes on with the next statement.
    const QHeaderView *header = view->horizontalHeader();
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        for (int column : columns) {
            const QModelIndex index = view->model()->index(row, column);
            const int section = header->sectionSize(column);
            // Cells that hold a widget are measured by that widget's size hint, the others by
            // their text; a cell is never measured both ways.
            if (const QWidget *cell = view->indexWidget(index)) {
                QVERIFY2(cell->sizeHint().width() <= cell->width(),
                    qPrintable(u"row %1 column %2: cell widget cut"_s.arg(row).arg(column)));
                // QRect::right() is the last pixel inside the rectangle, hence the strict
                // comparison: in a section of 100, a badge at 10 with a width of 90 ends at 99 and
                // passes, while a width of 91 ends at 100 and fails.
                if (const auto *badge = cell->findChild<StateBadge *>()) {
                    QVERIFY2(badge->geometry().left() >= 0 && badge->geometry().right() < section,
                        qPrintable(badge->text()));
                    // The badge has exactly its wanted width, so a badge stretched over the cell
                    // fails just as a squeezed one does.
                    QCOMPARE(badge->width(), badge->sizeHint().width());
                }
                continue;
            }
            const int needed = wholeTextWidth(view, index);
            QVERIFY2(needed <= section,
                qPrintable(u"row %1 column %2: \"%3\" needs %4, has %5"_s.arg(row)
                               .arg(column)
                               .arg(index.data().toString())
                               .arg(needed)
                               .arg(section)));
        }
    }
}

// The table either fits its view or scrolls sideways; it never runs past the view unseen.
void verifyFitsOrScrolls(const QTableView *view)
{
    // The length is the sum of all visible sections, which may be more than the viewport shows.
    const int length = view->horizontalHeader()->length();
    if (length <= view->viewport()->width())
        return;
    QVERIFY2(view->horizontalScrollBar()->isVisible(), "wider than its view without a scroll bar");
    // The range of the scroll bar must equal the hidden part, or the last column could not be
    // reached: columns of 1100 in a viewport of 880 need a maximum of 220. This counts on
    // scrolling by pixels; scrolling by items would count columns.
    QCOMPARE(view->horizontalScrollBar()->maximum(), length - view->viewport()->width());
}

// Returns a top-level window without a parent, so the caller owns it. The tests keep it in a
// unique_ptr.
QWidget *shownWindow(int width, int height)
{
    auto *window = new QWidget;
    window->resize(width, height);
    window->show();
    (void)QTest::qWaitForWindowExposed(window);
    return window;
}

} // namespace

// Qt Test runs init() and cleanup() around each data row, not just around each function, so every
// width or dialog kind starts with new repositories and controllers.
class TestScreenGeometry : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<WideScreens> m_screens;

private Q_SLOTS:
    // The theme goes on once, before any widget exists, because the measured widths depend on the
    // fonts and paddings it sets.
    void initTestCase() { AppTheme::light().apply(*qApp); }
    void init() { m_screens = std::make_unique<WideScreens>(); }
    void cleanup()
    {
        // Dialogs are closed before the controllers go away, since some of them were given plain
        // pointers to those controllers.
        closeDialogs();
        m_screens.reset();
    }

    void siteTableSizesColumnsToContent_data()
    {
        // 1600 must fit, 900 must scroll, and 1200 may do either as long as nothing is cut or
        // hidden.
        QTest::addColumn<int>("width");
        QTest::newRow("1600") << 1600;
        QTest::newRow("1200") << 1200;
        QTest::newRow("900") << 900;
    }
    // Codes, types, phones and badges are never cut; customers, places and contacts are not
    // cut while the name has room to spare; a narrow table scrolls sideways instead.
    void siteTableSizesColumnsToContent()
    {
        QFETCH(int, width);
        SiteTable table(m_screens->sites.get(), {}, {});
        table.setRows(m_screens->sites->sites());
        table.resize(width, 400);
        table.show();
        auto *view = child<QTableView>(&table, u"siteTableView"_s);
        // The columns are measured only after the layout has given the view its real width. Up to
        // 60 pixels are allowed for what surrounds the viewport, so at 900 it must be wider than
        // 840.
        QTRY_VERIFY(view->isVisible() && view->viewport()->width() > width - 60);
        using M = SiteTableModel;
        verifyUncut(view, { M::Code, M::Type, M::Phone, M::State, M::Actions });
        const int name = view->horizontalHeader()->sectionSize(M::Name);
        // The name column has room to spare once it is more than 124 pixels above its minimum;
        // with a minimum of 140 that begins at 265. At or below the limit the customer, place and
        // contact columns may be cut, so they are not checked.
        if (name > headerSectionMinimum(view->horizontalHeader(), M::Name, false) + 124)
            verifyUncut(view, { M::Customer, M::Location, M::Contact });
        verifyFitsOrScrolls(view);
        // Stricter than verifyFitsOrScrolls, which also accepts columns that end short of the
        // view: here they must fill the viewport to the pixel.
        if (width >= 1600) {
            QCOMPARE(view->horizontalHeader()->length(), view->viewport()->width());
            QVERIFY(!view->horizontalScrollBar()->isVisible());
        }
        if (width <= 900)
            QVERIFY(view->horizontalScrollBar()->isVisible());
    }

    void deviceTableSizesColumnsToContent_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("2000") << 2000;
        QTest::newRow("1440") << 1440;
        QTest::newRow("1100") << 1100;
    }
    // "192.168.100.200" and "Pasif · Durumu Bilinmiyor" stand whole at every width.
    void deviceTableSizesColumnsToContent()
    {
        QFETCH(int, width);
        AssetTable table(m_screens->assets.get(), {});
        // No rows are handed over as with the site table; refresh() is called on a table that was
        // given the controller.
        table.refresh();
        table.resize(width, 400);
        table.show();
        auto *view = child<QTableView>(&table, u"assetTableView"_s);
        QTRY_VERIFY(view->isVisible() && view->viewport()->width() > width - 60);
        using M = AssetTableModel;
        verifyUncut(view, { M::Code, M::IpAddress, M::Status, M::Actions });
        verifyFitsOrScrolls(view);
        // The badge texts are collected to prove that the long badge was among the cells measured
        // above. Without this, a change of the fixture or of the label could leave only short
        // badges, and the width check would pass without testing the hard case.
        QStringList badges;
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            badges << view->indexWidget(view->model()->index(row, M::Status))
                          ->findChild<StateBadge *>()
                          ->text();
        }
        QVERIFY(badges.contains(u"Pasif · Durumu Bilinmiyor"_s));
    }

    void customerTableSizesColumnsToContent_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1600") << 1600;
        QTest::newRow("800") << 800;
    }
    // Neither width demands a scroll bar or its absence; the table only has to keep the listed
    // columns whole and any overflow reachable.
    void customerTableSizesColumnsToContent()
    {
        QFETCH(int, width);
        CustomerTable table(m_screens->customers.get(), {});
        table.refresh();
        table.resize(width, 400);
        table.show();
        auto *view = child<QTableView>(&table, u"customerTableView"_s);
        QTRY_VERIFY(view->isVisible() && view->viewport()->width() > width - 60);
        using M = CustomerTableModel;
        verifyUncut(view, { M::Code, M::Type, M::Phone, M::State, M::Actions });
        verifyFitsOrScrolls(view);
    }

    // On the devices page, between 1380 and 1440 wide, the menu column stays inside the card or
    // the table scrolls to it.
    void devicePageKeepsTheMenuColumnReachable()
    {
        auto *page = new AssetsPage(m_screens->assets.get(), {}, {});
        PageNavigator navigator(page);
        navigator.resize(1380, 900);
        navigator.show();
        QVERIFY(QTest::qWaitForWindowExposed(&navigator));
        auto *view = child<QTableView>(page, u"assetTableView"_s);
        // One window is resized through all three widths, so the table must adapt while open and
        // not just when first laid out.
        for (int width : { 1380, 1410, 1440 }) {
            navigator.resize(width, 900);
            QTRY_VERIFY(view->isVisible());
            // The view is still visible from the width before, so the wait above can end at once.
            // This pause lets the new layout arrive before anything is measured.
            QTest::qWait(20);
            // The view is nested in the page, so its corner is mapped to the window. A view that
            // itself stands past the window would still pass verifyFitsOrScrolls: one starting at
            // 300 with a width of 1100 ends beyond a window of 1380, whatever its scroll bar says.
            const QRect inWindow(view->mapTo(&navigator, QPoint(0, 0)), view->size());
            QVERIFY2(QRect(QPoint(0, 0), navigator.size()).contains(inWindow),
                qPrintable(u"at %1 the table stands past the window"_s.arg(width)));
            verifyFitsOrScrolls(view);
            verifyUncut(view, { AssetTableModel::Actions, AssetTableModel::Status });
        }
    }

    void formDialogsFollowTheirWindow_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<int>("margin");
        QTest::addColumn<QString>("saveButton");
        QTest::newRow("Yeni Müşteri") << u"customer"_s << 820 << 16 << u"customerSaveButton"_s;
        QTest::newRow("Yeni Tesis") << u"site"_s << 860 << 14 << u"siteSaveButton"_s;
        QTest::newRow("Yeni Cihaz") << u"device"_s << 980 << 14 << u"assetSaveButton"_s;
        // The empty button name makes the test skip the check for a named save button in this
        // dialog; its visible action buttons are still checked.
        QTest::newRow("Toplu Cihaz Ekle") << u"bulk"_s << 1180 << 14 << QString();
    }
    // Shrunk from 1280 to 700 and grown again while open, the dialog keeps its margin on every
    // side and its buttons inside the window, and grows back to its full width.
    void formDialogsFollowTheirWindow()
    {
        QFETCH(QString, kind);
        QFETCH(int, maxWidth);
        QFETCH(int, margin);
        QFETCH(QString, saveButton);
        std::unique_ptr<QWidget> window(shownWindow(1280, 800));
        OutsideClickDialog *dialog = nullptr;
        if (kind == u"customer")
            dialog = new CustomerFormDialog(std::nullopt, {}, window.get());
        else if (kind == u"site")
            dialog = new SiteFormDialog(
                m_screens->sites->customers(), {}, std::nullopt, std::nullopt, window.get());
        else if (kind == u"device")
            dialog = new AssetFormDialog(
                m_screens->assets.get(), {}, std::nullopt, std::nullopt, window.get());
        else
            dialog = new BulkAssetDialog(m_screens->assets.get(), {}, std::nullopt, window.get());
        dialog->open();
        QTRY_VERIFY(dialog->isVisible());

        // Checks within this lambda return from the lambda only, so after a failed size the later
        // sizes are still tried.
        const auto verifyFitted = [&](int width, int height) {
            window->resize(width, height);
            // The dialog itself covers the whole window and the visible form is the card inside
            // it. Resizing arrives through events, so both sizes are waited for.
            QTRY_COMPARE(dialog->size(), window->size());
            // The card takes the smaller of its maximum and the window less both margins. For the
            // site dialog, 1280 gives min(860, 1252) = 860 and 700 gives min(860, 672) = 672.
            const int expectedWidth = std::min(maxWidth, width - 2 * margin);
            QTRY_COMPARE(dialog->cardGeometry().width(), expectedWidth);
            const QRect card = dialog->cardGeometry();
            // Since right() is the last pixel inside, a card of 672 at left 14 in a window of 700
            // ends at 685. The limit of 687 leaves one pixel of play for rounding.
            QVERIFY2(card.left() >= margin && card.right() < width - margin + 1,
                qPrintable(u"%1 wide: card from %2 to %3"_s.arg(width)
                               .arg(card.left())
                               .arg(card.right())));
            // The card is centred: 860 in 1280 starts at 210 and ends at 1069, which leaves 1279 -
            // 1069 = 210 at the right. One pixel of difference is allowed for an odd remainder.
            QVERIFY(std::abs(card.left() - (width - 1 - card.right())) <= 1);
            QVERIFY2(card.top() >= margin && card.bottom() < height - margin + 1,
                qPrintable(u"%1 high: card from %2 to %3"_s.arg(height)
                               .arg(card.top())
                               .arg(card.bottom())));
            // The fields and the dialog's buttons stand whole inside the card.
            QWidget *content = dialog->content();
            // cardGeometry() is compared in the dialog's coordinates, so the nested content is
            // mapped to the dialog first; its own geometry is relative to its parent.
            QVERIFY2(card.contains(QRect(content->mapTo(dialog, QPoint(0, 0)), content->size())),
                qPrintable(u"%1 wide: content %2 wide in a card of %3"_s.arg(width)
                               .arg(content->width())
                               .arg(card.width())));
            // The dialog's buttons stand whole inside the card.
            for (QPushButton *button :
                child<QWidget>(dialog, u"dialogActions"_s)->findChildren<QPushButton *>()) {
                // Hidden buttons may hold any old geometry, so only those on screen are compared
                // with the card.
                if (!button->isVisible())
                    continue;
                const QRect shown(button->mapTo(dialog, QPoint(0, 0)), button->size());
                QVERIFY2(card.contains(shown), qPrintable(button->text()));
            }
            if (!saveButton.isEmpty())
                QVERIFY(child<QPushButton>(dialog, saveButton)->isVisible());
            // A form that scrolls takes all the height the window gives it.
            auto *body = content->findChild<QScrollArea *>();
            // Each of the four forms must keep its fields in a scroll area, even at sizes where
            // nothing needs to scroll.
            QVERIFY(body && body->widget());
            // Only a form taller than its viewport is held to the full height; a short form may
            // leave the card lower. In a window 420 high with a margin of 14 the card must then be
            // 392 high, give or take one pixel.
            if (body->widget()->height() > body->viewport()->height())
                QTRY_VERIFY(std::abs(dialog->cardGeometry().height() - (height - 2 * margin)) <= 1);
        };
        // The order matters: the same open dialog shrinks in width, then in height, and must
        // return to its first size. The last step goes past every maximum width, so the card must
        // stop growing there.
        verifyFitted(1280, 800);
        verifyFitted(700, 600);
        verifyFitted(700, 420);
        verifyFitted(1280, 800);
        verifyFitted(2000, 1000);
        // The dialog is deleted while the window it was opened on still exists.
        delete dialog;
    }

    // While the sites load runs, and after it failed, the two list drop-downs offer their
    // "all" entry.
    void siteFilterBarOffersAllWhileTheListIsMissing()
    {
        // The fixture's controllers have finished loading by now, so this test builds its own,
        // with one failing load queued.
        auto siteRepository = std::make_shared<FakeSiteRepository>();
        auto customerRepository = std::make_shared<FakeCustomerRepository>();
        siteRepository->loads.push_back(
            { {}, 150, std::make_exception_ptr(StateFailure(u"bağlantı yok"_s)) });
        SiteController sites(siteRepository, customerRepository);
        // Started without waiting for its end, so the filter bar below is built while the load is
        // still under way.
        runDetached(sites.load());
        QVERIFY(sites.isLoading());
        SiteFilterBar bar(&sites);
        // The bar is refreshed on each change of the controller, so the checks after the failure
        // see the lists as refilled and not as first built.
        QObject::connect(&sites, &SiteController::changed, &bar, &SiteFilterBar::refresh);
        auto *customer = child<QComboBox>(&bar, u"siteCustomerFilter"_s);
        auto *city = child<QComboBox>(&bar, u"siteCityFilter"_s);
        QCOMPARE(customer->currentText(), u"Tüm müşteriler"_s);
        QCOMPARE(city->currentText(), u"Tüm iller"_s);
        QTRY_VERIFY(!sites.isLoading());
        QVERIFY(sites.errorMessage().has_value());
        // The count shows that the "all" entry stands alone; the current text would look the same
        // with a repeated or leftover entry behind it.
        QCOMPARE(customer->count(), 1);
        QCOMPARE(customer->currentText(), u"Tüm müşteriler"_s);
        QCOMPARE(city->count(), 1);
        QCOMPARE(city->currentText(), u"Tüm iller"_s);
    }

    // The badges' backgrounds are the named colours, not tints of their texts.
    void siteBadgesUseTheirNamedBackgrounds()
    {
        // The fixture has no archived site, so one is added to this copy of the rows. The
        // controller's own list stays as it was.
        QList<CustomerSite> rows = m_screens->sites->sites();
        rows.append(makeSite({ .id = u"S9"_s,
            .code = u"TES-9"_s,
            .customerId = u"A"_s,
            .name = u"Eski"_s,
            .archived = true }));
        SiteTable table(m_screens->sites.get(), {}, {});
        table.setRows(rows);
        table.resize(1400, 400);
        table.show();
        auto *view = child<QTableView>(&table, u"siteTableView"_s);
        // Keyed by badge text, so two active sites share one entry. A text that never appeared
        // gives an invalid colour, which equals none of the expected ones, so a missing badge
        // fails too.
        QHash<QString, QColor> backgrounds;
        for (int row = 0; row < rows.size(); ++row) {
            const auto *badge = view->indexWidget(view->model()->index(row, SiteTableModel::State))
                                    ->findChild<StateBadge *>();
            backgrounds.insert(badge->text(), badge->background());
        }
        // fromRgb() drops the alpha part and gives an opaque colour, so a translucent tint does
        // not match even with the same red, green and blue.
        QCOMPARE(backgrounds.value(u"Aktif"_s), QColor::fromRgb(0xFFE7F5EF));
        QCOMPARE(backgrounds.value(u"Pasif"_s), QColor::fromRgb(0xFFF0F2F5));
        QCOMPARE(backgrounds.value(u"Arşivlendi"_s), QColor::fromRgb(0xFFF0EBF8));
    }

    // A save without a customer outlines the picker's field in the error colour.
    void customerPickerOutlinedRedWhenItsCheckFails()
    {
        std::unique_ptr<QWidget> window(shownWindow(1280, 900));
        auto *dialog = new SiteFormDialog(
            m_screens->sites->customers(), {}, std::nullopt, std::nullopt, window.get());
        dialog->open();
        QTRY_VERIFY(dialog->isVisible());
        QLineEdit *field = dialog->customerPicker()->lineEdit();
        // Draws the field and reads one pixel at half height, one in from the left edge, where the
        // outline runs clear of the corners and the text.
        const auto leftEdge = [field] {
            const QImage image = field->grab().toImage();
            return QColor(image.pixel(1, image.height() / 2));
        };
        const QColor before = leftEdge();
        QTest::mouseClick(child<QPushButton>(dialog, u"siteSaveButton"_s), Qt::LeftButton);
        QTRY_VERIFY(!dialog->messageOf(u"siteCustomerField"_s).isEmpty());
        // The property shows only that the field was marked. The pixel read afterwards shows that
        // the mark also reached the screen.
        QVERIFY(field->property("error").toBool());
        const QColor after = leftEdge();
        QVERIFY2(after != before, "the outline did not change");
        // Each channel may differ by up to 39, which leaves room for blending at the edge: an
        // expected 200 accepts 161 to 239.
        const QColor error = QColor::fromRgba(palette::error);
        QVERIFY2(std::abs(after.red() - error.red()) < 40
                && std::abs(after.green() - error.green()) < 40
                && std::abs(after.blue() - error.blue()) < 40,
            qPrintable(after.name()));
        delete dialog;
    }

    // A chosen customer whose name holds an override shows without it and stays chosen while
    // its shown name stands in the field.
    void customerPickerShowsNamesWithoutDirectionControls()
    {
        // U+202E turns the text after it to run from right to left. It has no shape of its own, so
        // it would go unnoticed in the field.
        const QString name = QChar(0x202E) + u"tluser"_s;
        CustomerPicker picker(
            { makeCustomer({ .id = u"X"_s, .code = u"MUS-X"_s, .name = name }) }, u"X"_s);
        QCOMPARE(picker.lineEdit()->text(), u"tluser"_s);
        // Setting a QLineEdit's text from code does not emit textEdited, so the signal is sent by
        // hand, as if the user had typed the shown name. That name differs from the stored one by
        // the override; a comparison with the stored name would drop the choice.
        Q_EMIT picker.lineEdit()->textEdited(picker.lineEdit()->text());
        QCOMPARE(picker.selectedId(), std::optional<QString>(u"X"_s));
        // The first check covers the name set at construction, this one the name set by choosing a
        // customer later.
        picker.choose(u"X"_s);
        QCOMPARE(picker.lineEdit()->text(), u"tluser"_s);
    }

    // The four header buttons stand at the right and wrap, each row at the right; the pairs of
    // the QR tab stand at the top of their row.
    void deviceDetailHeaderAndQrTab()
    {
        auto *page = new AssetDetailPage(m_screens->assets.get(), u"d1"_s, {}, {});
        // The navigator starts with an empty page, and the detail page is pushed on top of it.
        PageNavigator navigator(new QWidget);
        navigator.push(page);
        navigator.resize(1300, 900);
        navigator.show();
        QVERIFY(QTest::qWaitForWindowExposed(&navigator));
        auto *actions = child<QWidget>(page, u"assetHeaderActions"_s);
        const QList<QPushButton *> buttons = {
            child<QPushButton>(page, u"assetCustomerButton"_s),
            child<QPushButton>(page, u"assetSiteButton"_s),
            child<QPushButton>(page, u"assetTransferButton"_s),
            child<QPushButton>(page, u"assetEditButton"_s),
        };
        // The right edge of each row of buttons, by the row's top.
        const auto rowRights = [&] {
            // Buttons with the same top form a row, and the largest right edge is kept: four at
            // top 0 ending at 120, 250, 380 and 510 give the single entry 0 to 510.
            QMap<int, int> rightOfRow;
            for (QPushButton *button : buttons) {
                const QRect g = button->geometry();
                rightOfRow[g.top()] = std::max(rightOfRow.value(g.top(), 0), g.right());
            }
            return rightOfRow;
        };
        // Button geometry is relative to the header's button area, so a button flush right ends at
        // that area's width less one.
        QTRY_COMPARE(buttons.last()->geometry().right(), actions->width() - 1);
        QCOMPARE(rowRights().size(), 1);
        navigator.resize(430, 900);
        // The last button standing lower than the first is the sign that the row has wrapped; only
        // then are the rows measured.
        QTRY_VERIFY(buttons.last()->geometry().top() > buttons.first()->geometry().top());
        const QMap<int, int> wrapped = rowRights();
        QVERIFY(wrapped.size() >= 2);
        for (int right : wrapped)
            QCOMPARE(right, actions->width() - 1);

        navigator.resize(800, 900);
        auto *tabs = child<QTabWidget>(page, u"assetTabs"_s);
        // The tab is chosen by position, so a tab added or moved before it changes what this
        // opens. The wait for the identifier label catches that.
        tabs->setCurrentIndex(7);
        auto *identifier = child<QLabel>(page, u"assetInfo_4_QR kimliği"_s);
        auto *usage = child<QLabel>(page, u"assetInfo_4_Kullanım"_s);
        QTRY_VERIFY(identifier->isVisible());
        // The usage text wraps onto more lines than the identifier needs, beside it.
        QTRY_VERIFY(usage->height() > identifier->height());
        // The tops are compared in the page's coordinates. The unequal heights awaited above give
        // the check its force: centred in one row, labels of 20 and 60 would start 20 pixels
        // apart, while equal heights would hide the difference.
        const auto topIn = [page](QWidget *w) { return w->mapTo(page, QPoint(0, 0)).y(); };
        QCOMPARE(topIn(identifier), topIn(usage));
        // The identifier keeps the height its own text needs and is not stretched to the height of
        // its taller neighbour.
        QCOMPARE(identifier->height(), identifier->heightForWidth(identifier->width()));
    }

    void failedActionReportsOnlyWhileItsPageIsShown_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::newRow("still shown") << false;
        QTest::newRow("left") << true;
    }
    // A row action of the devices page and a transfer of the detail page that fail after their
    // page was left show no message bar; while the page is shown they do.
    void failedActionReportsOnlyWhileItsPageIsShown()
    {
        QFETCH(bool, leave);
        // Long enough to be seen after the wait below.
        MessageBar::setDisplayDuration(std::chrono::milliseconds(5000));
        // The delay keeps the write pending long enough for the page to be hidden before the
        // failure arrives. Both settings stay in force for the transfer in the second half.
        m_screens->assetRepository->writeDelayMs = 150;
        m_screens->assetRepository->writeFailure
            = std::make_exception_ptr(StateFailure(u"olmadı"_s));

        auto *page = new AssetsPage(m_screens->assets.get(), {}, {});
        {
            PageNavigator navigator(page);
            navigator.resize(1500, 900);
            navigator.show();
            QVERIFY(QTest::qWaitForWindowExposed(&navigator));
            auto *view = child<QTableView>(page, u"assetTableView"_s);
            auto *menu = qobject_cast<RowMenuButton *>(
                view->indexWidget(view->model()->index(0, AssetTableModel::Actions)));
            QVERIFY(menu);
            menu->openMenu();
            QAction *toggle = nullptr;
            for (QAction *action : menu->actionsMenu()->actions()) {
                // The label depends on whether the device in the first row is active, so either
                // one is accepted and the test does not rely on the order of rows.
                if (action->text() == u"Aktifleştir"_s || action->text() == u"Pasife al"_s)
                    toggle = action;
            }
            QVERIFY(toggle);
            toggle->trigger();
            // Triggering an action from code does not close its menu as a click would, so the menu
            // is hidden by hand.
            menu->actionsMenu()->hide();
            if (leave)
                page->hide();
            if (leave) {
                // The write fails after about 150 ms. With the fixture's display time of 200 a bar
                // shown by mistake would be gone by about 350, and the check at 600 would miss it;
                // with 5000 it is still there to be found.
                QTest::qWait(600); // well past the failed write
                QVERIFY(messageBarText().isEmpty());
            } else {
                QTRY_VERIFY(messageBarText().startsWith(u"İşlem tamamlanamadı: "_s));
            }
        }
        // A bar left over from the first half would be taken for one of the second, so it must be
        // gone before the transfer starts.
        QTRY_VERIFY(!MessageBar::current());

        auto *detail = new AssetDetailPage(m_screens->assets.get(), u"d1"_s, {}, {});
        PageNavigator navigator(new QWidget);
        navigator.push(detail);
        navigator.resize(1300, 900);
        navigator.show();
        QVERIFY(QTest::qWaitForWindowExposed(&navigator));
        QTest::mouseClick(child<QPushButton>(detail, u"assetTransferButton"_s), Qt::LeftButton);
        auto *dialog = openDialog<OutsideClickDialog>();
        QVERIFY(dialog);
        QPushButton *accept = nullptr;
        for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
            if (button->text() == u"Aktar"_s)
                accept = button;
        }
        QVERIFY(accept);
        QTest::mouseClick(accept, Qt::LeftButton);
        // The dialog closes without waiting for the delayed write, which leaves time to hide the
        // page before the failure.
        QTRY_VERIFY(noDialogShown<OutsideClickDialog>());
        if (leave)
            detail->hide();
        if (leave) {
            QTest::qWait(600);
            QVERIFY(messageBarText().isEmpty());
        } else {
            QTRY_VERIFY(messageBarText().startsWith(u"Transfer tamamlanamadı: "_s));
        }
        // The display time is shared by all message bars, so it is put back. If a check fails
        // first, this line is not reached, and the next WideScreens sets the same 200.
        MessageBar::setDisplayDuration(std::chrono::milliseconds(200));
    }
};

// Creates the application object that initTestCase() needs for the theme. The moc output is
// included below because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(TestScreenGeometry)
#include "tst_screen_geometry.moc"
