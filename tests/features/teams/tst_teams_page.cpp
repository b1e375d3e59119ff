/*
 * Drives the teams list page inside a real navigator window, with repositories whose data, delays
 * and failures the tests set. Each test acts through the widgets a user would touch, then checks
 * the cells, cards, menus or messages shown and the log of write calls. Pages, controllers and
 * repositories are built anew for each test and data row, so changes to the sample teams do not
 * leak. Many results arrive through the event loop, which is why checks after an action mostly
 * retry until a timeout.
 */
#include "core/navigation/page_navigator.h"
#include "core/utils/failures.h"
#include "core/widgets/outside_click_dialog.h"
#include "core/widgets/row_menu_button.h"
#include "core/widgets/state_badge.h"
#include "core/widgets/table_columns.h"
#include "features/teams/domain/team_failures.h"
#include "features/teams/presentation/pages/team_detail_page.h"
#include "features/teams/presentation/pages/teams_page.h"
#include "features/teams/presentation/widgets/team_form_dialog.h"
#include "features/teams/presentation/widgets/team_table.h"
#include "features/teams/presentation/widgets/team_table_model.h"
#include "support/open_dialog.h"
#include "support/widget_lookup.h"
#include "team_page_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;

class TestTeamsPage : public QObject {
    Q_OBJECT

private:
    // The page is built on raw pointers to controllers held here, so this object has to outlive
    // the navigator and its page.
    std::unique_ptr<testing::TeamScreens> m_screens;
    std::unique_ptr<PageNavigator> m_navigator;
    TeamsPage *m_page = nullptr;

    QTableView *view() { return m_page->findChild<QTableView *>(u"teamTableView"_s); }
    TeamTable *table() { return m_page->findChild<TeamTable *>(); }
    QStringList shownNames()
    {
        QStringList names;
        for (int row = 0; row < view()->model()->rowCount(); ++row)
            names << cell(row, TeamTableModel::Name);
        return names;
    }
    // Gives the text the model supplies for display. A row or column out of range gives an empty
    // string, not a failure.
    QString cell(int row, int column)
    {
        return view()->model()->index(row, column).data().toString();
    }
    // Gives null when the cell holds no such button. Tests ask for the button again after each
    // action instead of keeping the pointer, since a list update may replace the cell widgets.
    RowMenuButton *rowMenu(int row)
    {
        return qobject_cast<RowMenuButton *>(
            view()->indexWidget(view()->model()->index(row, TeamTableModel::Actions)));
    }
    void search(const QString &text)
    {
        QLineEdit *field = m_page->findChild<QLineEdit *>(u"teamSearchField"_s);
        field->clear();
        // Typed as a keyboard layout would insert it (the test keys know only ASCII).
        field->insert(text);
    }
    void showArchived() { m_page->findChild<QPushButton *>(u"teamShowArchivedChip"_s)->click(); }
    // The table's own width, which decides between table and cards.
    void setTableWidth(int width)
    {
        // Everything around the table is taken to keep its width while the window changes. If the
        // window is 1100 wide and the table 1040, the rest is 60, so asking for 750 resizes the
        // window to 810.
        const int outside = m_navigator->width() - table()->width();
        m_navigator->resize(width + outside, m_navigator->height());
        // A failed check returns from this helper only. The calling test is marked failed but
        // still runs on.
        QTRY_COMPARE(table()->width(), width);
    }

private Q_SLOTS:
    void initTestCase() { testing::setUpScreens(); }
    // Runs before each test and each data row, and a failed check here skips that test.
    void init()
    {
        m_screens = std::make_unique<testing::TeamScreens>();
        m_page = new TeamsPage(m_screens->teams.get(), m_screens->employees.get(), {});
        m_navigator = std::make_unique<PageNavigator>(m_page);
        // Wide enough for the table form, which the cell and menu helpers need. Tests of narrower
        // layouts shrink it themselves.
        m_navigator->resize(1100, 800);
        m_navigator->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_navigator.get()));
        // The helpers use the view without a null check, so a missing one is caught here.
        QVERIFY2(view(), "no child teamTableView");
    }
    void cleanup()
    {
        // Let slowed calls that still run end before their fakes go.
        if (const int delay = m_screens->teamRepository->delayMs)
            QTest::qWait(delay * 3);
        // Windows go first, because their widgets still point at the controllers that the next
        // line destroys.
        m_navigator.reset();
        m_screens.reset();
    }

    void searchLowerCasesWithoutFolding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        // Plain lower-casing turns the name's "I" into "i" (as it does the typed text's), and
        // leaves "ı" and "i" apart.
        QTest::newRow("as written") << u"Işık"_s << QStringList { u"Işık Montaj"_s };
        QTest::newRow("lower-cased alike") << u"işık"_s << QStringList { u"Işık Montaj"_s };
        QTest::newRow("no folding of i to ı") << u"isik"_s << QStringList {};
        QTest::newRow("dotless ı is not i") << u"ışık"_s << QStringList {};
        // Lower-casing the typed text gives "işik", while the name gives "işık". The last vowel
        // differs, so nothing matches.
        QTest::newRow("capitals lower-cased") << u"IŞIK"_s << QStringList {};
        QTest::newRow("trimmed") << u"  montaj "_s << QStringList { u"Işık Montaj"_s };
        QTest::newRow("department only") << u"aydınlatma"_s << QStringList { u"Işık Montaj"_s };
        QTest::newRow("code") << u"ekp-003"_s << QStringList { u"Ağ Destek"_s };
        QTest::newRow("leader not searched") << u"ayşe"_s << QStringList {};
        // "Eski Kamera" contains the text as well, but it is archived and the chip is off, so one
        // name is left.
        QTest::newRow("archived hidden though it matches")
            << u"kamera"_s << QStringList { u"Kamera Ekibi"_s };
    }
    void searchLowerCasesWithoutFolding()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        search(text);
        // An empty result must also bring up the empty state with a label in it. The name
        // comparison below runs in both cases.
        if (names.isEmpty()) {
            FIND_CHILD(QWidget, empty, m_page, u"teamEmptyState"_s);
            QTRY_VERIFY(empty->isVisible());
            QVERIFY(empty->findChild<QLabel *>() != nullptr);
        }
        QCOMPARE(shownNames(), names);
    }

    void staffSearchFoldsWhereTeamSearchDoesNot()
    {
        // The same text goes to both searches: the team filter must find nothing, while the staff
        // filter must find "Işık Demir".
        search(u"isik"_s);
        QCOMPARE(shownNames(), QStringList {});
        m_screens->employees->setSearchQuery(u"isik"_s);
        QStringList staff;
        for (const Employee &employee : m_screens->employees->filteredEmployees())
            staff << employee.fullName();
        QVERIFY2(staff.contains(u"Işık Demir"_s), qPrintable(staff.join(u", "_s)));
    }

    void archivedChipShowsAllInControllerOrder()
    {
        // The lists are compared in order, and this order is not alphabetical. "Ağ Destek" is
        // inactive yet listed, so the chip hides archived teams only.
        QCOMPARE(
            shownNames(), (QStringList { u"Kamera Ekibi"_s, u"Işık Montaj"_s, u"Ağ Destek"_s }));
        showArchived();
        QCOMPARE(shownNames(),
            (QStringList {
                u"Kamera Ekibi"_s, u"Işık Montaj"_s, u"Ağ Destek"_s, u"Eski Kamera"_s }));
        // The chip stays on while the search narrows the list, so both filters apply together and
        // the archived match now appears.
        search(u"kamera"_s);
        QCOMPARE(shownNames(), (QStringList { u"Kamera Ekibi"_s, u"Eski Kamera"_s }));
    }

    void tableRowsShowLeaderCountsAndStatus()
    {
        showArchived();
        QCOMPARE(cell(0, TeamTableModel::Code), u"EKP-001"_s);
        QCOMPARE(cell(0, TeamTableModel::Leader), u"Ayşe Yılmaz"_s);
        // Current members e1, e2 and the inactive e3; only e1 is active and available.
        QCOMPARE(cell(0, TeamTableModel::Members), u"3"_s);
        QCOMPARE(cell(0, TeamTableModel::Available), u"1"_s);
        QCOMPARE(cell(1, TeamTableModel::Leader), u"—"_s);
        QCOMPARE(cell(1, TeamTableModel::Members), u"1"_s);
        // Expected states by row. The fourth row exists only because archived teams were switched
        // on above.
        const QStringList states = { u"Aktif"_s, u"Aktif"_s, u"Pasif"_s, u"Arşiv"_s };
        for (int row = 0; row < states.size(); ++row) {
            // The status is a badge widget placed on the cell, so its text is read from that
            // widget and not from the model.
            QWidget *chipCell
                = view()->indexWidget(view()->model()->index(row, TeamTableModel::Status));
            QVERIFY(chipCell);
            auto *badge = chipCell->findChild<StateBadge *>();
            QVERIFY(badge);
            QCOMPARE(badge->text(), states[row]);
        }
    }

    void tableFromWidth750CardsBelow()
    {
        // Tests both sides of the limit: 750 still gives the table, and one pixel less gives
        // cards.
        setTableWidth(750);
        QVERIFY(!table()->showsCards());
        QVERIFY(view()->isVisible());
        setTableWidth(749);
        QTRY_VERIFY(table()->showsCards());
        QVERIFY(!view()->isVisible());
        const QList<QFrame *> cards = m_page->findChildren<QFrame *>(u"teamCard"_s);
        QCOMPARE(cards.size(), 3);
        // Cards keep their own height in a tall page.
        for (QFrame *card : cards)
            QVERIFY(card->height() <= card->sizeHint().height() + 2);
        // The cards follow the table's order, so the second one is team t2. Its counts line joins
        // code, members and available members.
        QFrame *second = cards[1];
        QCOMPARE(second->findChild<QLabel *>(u"teamCardName"_s)->text(), u"Işık Montaj"_s);
        QCOMPARE(second->findChild<QLabel *>(u"teamCardCounts"_s)->text(),
            u"EKP-002 · 1 üye · 1 müsait"_s);
        QCOMPARE(
            second->findChild<QLabel *>(u"teamCardLeader"_s)->text(), u"Ekip lideri: atanmamış"_s);
        QCOMPARE(cards[0]->findChild<QLabel *>(u"teamCardLeader"_s)->text(),
            u"Ekip lideri: Ayşe Yılmaz"_s);

        // A tap on the card's texts opens the details.
        QTest::mouseClick(second->findChild<QLabel *>(u"teamCardName"_s)->parentWidget(),
            Qt::LeftButton, {}, QPoint(4, 4));
        QTRY_COMPARE(m_navigator->depth(), 2);
        auto *detail = qobject_cast<TeamDetailPage *>(m_navigator->top());
        QVERIFY(detail);
        QCOMPARE(detail->teamId(), u"t2"_s);
    }

    void columnsShowCodesWholeAndScrollSideways()
    {
        // A long leader name and a long code at the narrowest table width.
        m_screens->staffRepository->employees[0] = testing::makeEmployee({ .id = u"e1"_s,
            .first = u"Ayşegül Nur Şebnem"_s,
            .last = u"Karaosmanoğlu Çağlayangil"_s });
        m_screens->teamRepository->teams[0] = testing::teamWith(
            u"t1"_s, u"EKP-2025-GÜVENLİK-0001"_s, u"Kamera Ekibi"_s, u"Güvenlik"_s, u"e1"_s);
        m_screens->load();
        setTableWidth(750);
        int total = 0;
        for (int column = 0; column < TeamTableModel::ColumnCount; ++column) {
            total += view()->columnWidth(column);
            // Name and leader may be narrower than their contents. The other columns must fit
            // theirs in full, codes included.
            if (column != TeamTableModel::Name && column != TeamTableModel::Leader)
                QVERIFY2(view()->columnWidth(column) >= columnContentWidth(view(), column),
                    qPrintable(QString::number(column)));
        }
        // The scroll bar's range may settle after the resize, so this waits until either the
        // columns fit or sideways scrolling is possible.
        QTRY_VERIFY(
            total <= view()->viewport()->width() || view()->horizontalScrollBar()->maximum() > 0);
        // Checks both directions: columns of 900 in a viewport of 740 must scroll, and columns of
        // 700 must not.
        QCOMPARE(view()->horizontalScrollBar()->maximum() > 0, total > view()->viewport()->width());
    }

    void menuEntriesFollowTheTeamsState_data()
    {
        // Row numbers count with archived teams shown. These come last, so rows 0 to 2 are the
        // same teams with the chip off.
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("active") << 0
                                << QStringList { u"Detay"_s, u"Düzenle"_s, u"Pasife al"_s,
                                       u"Arşivle"_s };
        QTest::newRow("inactive") << 2
                                  << QStringList { u"Detay"_s, u"Düzenle"_s, u"Aktifleştir"_s,
                                         u"Arşivle"_s };
        QTest::newRow("archived") << 3
                                  << QStringList { u"Detay"_s, u"Düzenle"_s,
                                         u"Arşivden geri yükle"_s };
    }
    void menuEntriesFollowTheTeamsState()
    {
        QFETCH(int, row);
        QFETCH(QStringList, entries);
        showArchived();
        QCOMPARE(rowMenu(row)->toolTip(), u"Ekip işlemleri"_s);
        QCOMPARE(testing::menuTexts(rowMenu(row)), entries);
    }

    void statusActionsGoThroughTheController()
    {
        showArchived();
        QVERIFY(testing::chooseEntry(rowMenu(0), u"Pasife al"_s));
        // The whole log is compared, so a repeated or additional write would fail as well.
        QTRY_COMPARE(m_screens->writes(), QStringList { u"teams.setActive(t1,false)"_s });
        // Waiting for the new menu also makes sure the first action has ended. Another status
        // action is refused while one is running.
        QTRY_COMPARE(testing::menuTexts(rowMenu(0)),
            (QStringList { u"Detay"_s, u"Düzenle"_s, u"Aktifleştir"_s, u"Arşivle"_s }));
        QVERIFY(testing::chooseEntry(rowMenu(3), u"Arşivden geri yükle"_s));
        QTRY_COMPARE(m_screens->writes(),
            (QStringList { u"teams.setActive(t1,false)"_s, u"teams.restore(t4)"_s }));
        // The restored team offers "Pasife al", so it came back as active and not merely as
        // unarchived.
        QTRY_COMPARE(testing::menuTexts(rowMenu(3)),
            (QStringList { u"Detay"_s, u"Düzenle"_s, u"Pasife al"_s, u"Arşivle"_s }));
    }

    void nothingIsSentTwiceWhileAnActionRuns()
    {
        // Keeps the first write running long enough for the checks on another row to happen during
        // it.
        m_screens->teamRepository->delayMs = 80;
        QVERIFY(testing::chooseEntry(rowMenu(0), u"Pasife al"_s));
        QTRY_COMPARE(m_screens->writes().size(), 1);
        // The lock covers the whole list: an action on team t1 also blocks the status and archive
        // entries of team t2.
        QVERIFY(!testing::chooseEntry(rowMenu(1), u"Pasife al"_s));
        QVERIFY(!testing::chooseEntry(rowMenu(1), u"Arşivle"_s));
        // Details and edit stay open to use.
        QVERIFY(testing::menuTexts(rowMenu(1)).contains(u"Detay"_s));
        // Once the first call has ended, the entry refused above is accepted without reloading the
        // page by hand.
        QTRY_VERIFY(testing::chooseEntry(rowMenu(1), u"Pasife al"_s));
        QTRY_COMPARE(m_screens->writes(),
            (QStringList { u"teams.setActive(t1,false)"_s, u"teams.setActive(t2,false)"_s }));
    }

    // Opens the same dialog three times: it is cancelled, then dismissed by a click outside, then
    // confirmed. Only the last may write.
    void archiveOnlyAfterConfirmation()
    {
        QVERIFY(testing::chooseEntry(rowMenu(0), u"Arşivle"_s));
        auto *dialog = testing::openDialog<OutsideClickDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), u"teamArchiveConfirmDialog"_s);
        QCOMPARE(dialog->title(), u"Ekibi arşivle?"_s);
        QVERIFY(dialog->findChild<QLabel *>() != nullptr);
        FIND_CHILD(QPushButton, cancel, dialog, u"teamArchiveCancelButton"_s);
        cancel->click();
        QTRY_VERIFY(testing::noDialogShown<OutsideClickDialog>());

        QVERIFY(testing::chooseEntry(rowMenu(0), u"Arşivle"_s));
        dialog = testing::openDialog<OutsideClickDialog>();
        QVERIFY(dialog);
        // A point 3 pixels in from the dialog widget's corner lies outside its visible panel, so
        // the click must dismiss it.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
        QTRY_VERIFY(testing::noDialogShown<OutsideClickDialog>());
        // Gives a wrongly started write time to reach the log. Without the pause, the empty
        // comparison could pass too early.
        QTest::qWait(20);
        QCOMPARE(m_screens->writes(), QStringList {});

        QVERIFY(testing::chooseEntry(rowMenu(0), u"Arşivle"_s));
        dialog = testing::openDialog<OutsideClickDialog>();
        QVERIFY(dialog);
        FIND_CHILD(QPushButton, confirm, dialog, u"teamArchiveConfirmButton"_s);
        QCOMPARE(confirm->text(), u"Arşivle"_s);
        confirm->click();
        QTRY_COMPARE(m_screens->writes(), QStringList { u"teams.archive(t1)"_s });
        // With the chip off, an archived team leaves the list, so only two names remain.
        QTRY_COMPARE(shownNames(), (QStringList { u"Işık Montaj"_s, u"Ağ Destek"_s }));
    }

    void failedActionShowsItsTextAndKeepsTheList_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        // The first column is just a label that picks the exception to throw, and no HTTP status
        // is involved. The message expected is a fixed prefix followed by the text of that
        // exception.
        QTest::newRow("validation") << u"409"_s
                                    << u"Ekip işlemi tamamlanamadı: Arşivlenmiş ekip "
                                       u"aktifleştirilemez."_s;
        QTest::newRow("not found")
            << u"404"_s << u"Ekip işlemi tamamlanamadı: Instance of 'TeamNotFoundException'"_s;
        QTest::newRow("state")
            << u"state"_s << u"Ekip işlemi tamamlanamadı: Bad state: Şirket oturumu sona erdi."_s;
    }
    void failedActionShowsItsTextAndKeepsTheList()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        // Failures are keyed by the name of the repository call, and the callback throws in its
        // place. It keeps its own copy of the label.
        m_screens->teamRepository->failures[u"teams.setActive"_s] = [kind] {
            if (kind == u"409"_s)
                throw TeamValidationException(
                    FieldErrors { { u"isActive"_s, u"Arşivlenmiş ekip aktifleştirilemez."_s } });
            if (kind == u"404"_s)
                throw TeamNotFoundException(u"t3"_s);
            // Reached by the "state" row, and by any other label that the two checks above do not
            // know.
            throw StateFailure(u"Şirket oturumu sona erdi."_s);
        };
        // Row 2 is the inactive team t3, whose menu offers activation, and this leads to the call
        // set up to fail.
        QVERIFY(testing::chooseEntry(rowMenu(2), u"Aktifleştir"_s));
        QTRY_COMPARE(testing::shownMessage(), message);
        // A failed action must neither empty nor reorder the list.
        QCOMPARE(
            shownNames(), (QStringList { u"Kamera Ekibi"_s, u"Işık Montaj"_s, u"Ağ Destek"_s }));
        QCOMPARE(cell(2, TeamTableModel::Code), u"EKP-003"_s);
    }

    void unknownOutcomeSaysSoAfterTheReload()
    {
        m_screens->teamRepository->failures[u"teams.archive"_s]
            = [] { throw ConnectionFailure(u"Bağlantı kesildi."_s, true); };
        QVERIFY(testing::chooseEntry(rowMenu(0), u"Arşivle"_s));
        auto *dialog = testing::openDialog<OutsideClickDialog>();
        QVERIFY(dialog);
        dialog->findChild<QPushButton *>(u"teamArchiveConfirmButton"_s)->click();
        // This wording differs from the usual failure prefix, because after a lost connection the
        // archive may or may not have taken place.
        QTRY_VERIFY(testing::shownMessage().startsWith(u"İşlemin sonucu bilinmiyor"_s));
        // The list was read again before the message, and the actions are open again.
        QVERIFY(m_screens->log->calls.contains(u"teams.getAll"_s));
        // Choosing an entry on another row proves that the failed call did not leave the actions
        // locked.
        QVERIFY(testing::chooseEntry(rowMenu(1), u"Pasife al"_s));
    }

    void nameCellOpensTheDetailPage()
    {
        const QModelIndex name = view()->model()->index(1, TeamTableModel::Name);
        // A table view receives its mouse events through the viewport, and the cell's rectangle is
        // given in viewport coordinates.
        QTest::mouseClick(
            view()->viewport(), Qt::LeftButton, {}, view()->visualRect(name).center());
        QTRY_COMPARE(m_navigator->depth(), 2);
        auto *detail = qobject_cast<TeamDetailPage *>(m_navigator->top());
        QVERIFY(detail);
        QCOMPARE(detail->teamId(), u"t2"_s);
    }

    void editOpensTheFormWithTheTeam()
    {
        QVERIFY(testing::chooseEntry(rowMenu(1), u"Düzenle"_s));
        auto *form = testing::openDialog<TeamFormDialog>();
        QVERIFY(form);
        QCOMPARE(form->title(), u"Ekibi düzenle"_s);
        auto *name = form->findChild<QLineEdit *>(u"teamNameField"_s);
        // The form must start with the current name of team t2 before the test replaces it.
        QCOMPARE(name->text(), u"Işık Montaj"_s);
        name->clear();
        name->insert(u"Işık Kurulum"_s);
        form->findChild<QPushButton *>(u"teamSaveButton"_s)->click();
        // One update is expected, for the same team id. The dialog must then close by itself.
        QTRY_COMPARE(m_screens->writes(), QStringList { u"teams.update(t2)"_s });
        QTRY_VERIFY(testing::noDialogShown<TeamFormDialog>());
    }

    void loadStatesAndRetry()
    {
        // Without a delay the load could finish before the spinner was checked.
        m_screens->teamRepository->delayMs = 30;
        // The coroutine starts at once and runs to its first suspension, so the loading state can
        // be checked before the event loop turns. The task is kept and then run to its end below.
        QCoro::Task<void> loading = m_screens->teams->load();
        FIND_CHILD(QWidget, spinner, m_page, u"teamListSpinner"_s);
        QVERIFY(spinner->isVisible());
        QVERIFY(!view()->isVisible());
        testing::runTask(std::move(loading));
        QTRY_VERIFY(view()->isVisible());

        // Stays in place for later reads as well, so it has to be cleared before the retry can
        // succeed.
        m_screens->teamRepository->failures[u"teams.getAll"_s] = [] { throw HttpFailure(500); };
        testing::runTask(m_screens->teams->load());
        FIND_CHILD(QLabel, error, m_page, u"teamLoadErrorText"_s);
        QTRY_VERIFY(error->isVisible());
        QVERIFY(error->text().contains(u"HttpException: HTTP 500"_s));
        // The filter row stays usable.
        QVERIFY(m_page->findChild<QLineEdit *>(u"teamSearchField"_s)->isEnabled());

        m_screens->teamRepository->failures.clear();
        m_screens->teamRepository->delayMs = 0;
        FIND_CHILD(QPushButton, retry, m_page, u"teamRetryButton"_s);
        QCOMPARE(retry->text(), u"Yeniden dene"_s);
        // The retry goes through the page's own button, not a direct load, and must bring the
        // table back with the three unarchived teams.
        retry->click();
        QTRY_VERIFY(view()->isVisible());
        QCOMPARE(shownNames().size(), 3);
    }
};

// These tests show real widgets, so they need the full application object, unlike tests of plain
// records.
QTEST_MAIN(TestTeamsPage)
#include "tst_teams_page.moc"
