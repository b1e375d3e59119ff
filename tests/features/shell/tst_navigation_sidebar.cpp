/*
 * Shows a real sidebar window and checks it from outside: which entries are visible and where,
 * which one looks selected, what a click emits, and what moves when the list scrolls. Each test
 * builds its own sidebar, sets its size and state, shows it and waits for it to be exposed before
 * reading geometry or pixels. The theme and icon font are set up once beforehand and shared by all
 * tests.
 */
#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "features/shell/presentation/navigation_sidebar.h"
#include "features/shell/presentation/shell_destinations.h"
#include "features/shell/presentation/sidebar_entry.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;

class TestNavigationSidebar : public QObject {
    Q_OBJECT

private:
    // The colour the sidebar shows at a point of an entry, as the user sees it.
    static QColor colourAt(NavigationSidebar &sidebar, SidebarEntry *entry, QPoint point)
    {
        // grab() renders at the device pixel ratio while widget positions are logical, so the
        // point is scaled before the pixel is read. With a ratio of 1.5, the point (10, 20) is
        // read at (15, 30).
        const QImage image = sidebar.grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        const QPoint inSidebar = entry->mapTo(&sidebar, point);
        return image.pixelColor(
            QPoint(qRound(inSidebar.x() * ratio), qRound(inSidebar.y() * ratio)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A failed check in initTestCase keeps the remaining tests from running, so none of them
        // runs without the icon font.
        AppTheme::light().apply(*qApp);
        QVERIFY(registerMaterialIconFont());
    }

    void showsEnabledEntriesInIndexOrder_data()
    {
        QTest::addColumn<QList<int>>("enabled");
        // Rows list their indexes in ascending order because the test collects visible entries in
        // that order and compares the lists directly.
        QTest::newRow("operations centre alone") << QList<int> { 0 };
        QTest::newRow("dashboard and service") << QList<int> { 0, 4 };
        QTest::newRow("every destination") << QList<int> { 0, 1, 2, 3, 4, 5, 6 };
    }
    void showsEnabledEntriesInIndexOrder()
    {
        QFETCH(QList<int>, enabled);
        NavigationSidebar sidebar;
        sidebar.resize(260, 900);
        sidebar.setState(0, QSet<int>(enabled.cbegin(), enabled.cend()));
        sidebar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sidebar));

        QList<int> shown;
        // Starts below zero so that a first entry at y 0 still counts as lower than the previous
        // one.
        int lastTop = -1;
        for (int index = 0; index < destination::count; ++index) {
            SidebarEntry *entry = sidebar.entry(index);
            // An entry must exist, with its label, even for a destination that isn't enabled;
            // being disabled only hides it.
            QVERIFY(entry);
            QCOMPARE(entry->text(), destinationInfo(index).label);
            if (!entry->isVisible())
                continue;
            shown.append(index);
            QVERIFY(entry->y() > lastTop);
            lastTop = entry->y();
        }
        QCOMPARE(shown, enabled);
        // Hidden entries take no room: the shown ones follow each other 46 + 5 apart.
        if (shown.size() > 1)
            QCOMPARE(sidebar.entry(shown.at(1))->y() - sidebar.entry(shown.at(0))->y(), 51);
    }

    void marksOnlyTheSelectedEntry()
    {
        NavigationSidebar sidebar;
        sidebar.resize(260, 900);
        sidebar.setState(4, { 0, 1, 4 });
        sidebar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sidebar));

        const QColor navy = QColor::fromRgba(palette::navy);
        const QColor accent = QColor::fromRgba(palette::sidebarAccent);
        for (int index : { 0, 1, 4 }) {
            SidebarEntry *entry = sidebar.entry(index);
            const bool selected = index == 4;
            QCOMPARE(entry->isSelected(), selected);
            QCOMPARE(entry->font().weight(), selected ? QFont::DemiBold : QFont::Medium);
            const QColor marker = colourAt(sidebar, entry, entry->markerRect().center());
            // Sampled near the top edge at half width, away from the marker's centre. The tint
            // only has to differ from navy, while the marker has to match its accent colour
            // exactly.
            const QColor tint = colourAt(sidebar, entry, QPoint(entry->width() / 2, 3));
            if (selected) {
                QCOMPARE(marker, accent);
                QVERIFY2(tint != navy, "the selected entry has its teal tint");
            } else {
                QCOMPARE(marker, navy);
                QCOMPARE(tint, navy);
            }
        }
    }

    void aClickAsksWithoutSelecting()
    {
        NavigationSidebar sidebar;
        sidebar.resize(260, 900);
        sidebar.setState(0, { 0, 1, 4 });
        sidebar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sidebar));
        // The spy records only what is emitted after it is connected, so it has to exist before
        // the click.
        QSignalSpy clicked(&sidebar, &NavigationSidebar::destinationClicked);

        QTest::mouseClick(sidebar.entry(4), Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toInt(), 4);
        // The shell decides; until it does, the old entry stays marked.
        QCOMPARE(sidebar.selectedIndex(), 0);
        QVERIFY(sidebar.entry(0)->isSelected());
        QVERIFY(!sidebar.entry(4)->isSelected());
    }

    void entriesScrollWhileBrandAndFooterStay()
    {
        NavigationSidebar sidebar;
        // Short on purpose: seven entries of 46 with six gaps of 5 need 352 pixels, which don't
        // fit in 420 together with the brand, caption and footer.
        sidebar.resize(260, 420);
        sidebar.setState(6, { 0, 1, 2, 3, 4, 5, 6 });
        sidebar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sidebar));

        QScrollBar *bar = sidebar.entryList()->verticalScrollBar();
        // The scroll range may be settled only after further layout events, so it is polled for up
        // to a second.
        QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 0, 1000);
        auto *brand = sidebar.findChild<QWidget *>(u"sidebarBrand"_s);
        auto *caption = sidebar.findChild<QWidget *>(u"sidebarCaption"_s);
        auto *footer = sidebar.findChild<QWidget *>(u"sidebarFooter"_s);
        QVERIFY(brand && caption && footer);
        const QPoint brandAt = brand->mapTo(&sidebar, QPoint());
        const QPoint captionAt = caption->mapTo(&sidebar, QPoint());
        // QRect::bottom() is the last row inside the rectangle, so a footer flush with the
        // window's lower edge gives 419 for a height of 420.
        QCOMPARE(footer->geometry().bottom(), sidebar.height() - 1);

        bar->setValue(bar->maximum());
        QCOMPARE(brand->mapTo(&sidebar, QPoint()), brandAt);
        QCOMPARE(caption->mapTo(&sidebar, QPoint()), captionAt);
        QCOMPARE(footer->geometry().bottom(), sidebar.height() - 1);
        // The last entry is reachable and drawn inside the list.
        SidebarEntry *last = sidebar.entry(6);
        const QRect shown = sidebar.entryList()->viewport()->rect();
        // Mapped after scrolling and compared with the whole viewport rectangle, so an entry that
        // is cut off by even one pixel fails.
        const QRect lastInViewport(
            last->mapTo(sidebar.entryList()->viewport(), QPoint()), last->size());
        QVERIFY(shown.contains(lastInViewport));
    }
};

// Widgets need a QApplication, which the guiless variant of this macro doesn't create.
QTEST_MAIN(TestNavigationSidebar)
#include "tst_navigation_sidebar.moc"
