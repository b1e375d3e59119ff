/*
 * Drives the staff page as a user would, with its table, filters, paging, row menus, tabs and
 * dialogs, on top of fake repositories. Before each test init() loads the fixture and places the
 * page in a navigator; cleanup() removes the widgets before the controllers. Clicks and picks
 * reach the controllers, which call the repositories, and the tests compare the call log, the
 * table's model and the texts on screen. The helpers at the top read cells, open row menus and set
 * exact widths. Much of what follows a write arrives through the event loop, so it is polled.
 */
#include "core/navigation/page_navigator.h"
#include "core/widgets/outside_click_dialog.h"
#include "core/widgets/row_menu_button.h"
#include "core/widgets/state_badge.h"
#include "core/widgets/summary_card.h"
#include "features/employees/domain/employee_failures.h"
#include "features/employees/presentation/pages/employee_detail_page.h"
#include "features/employees/presentation/pages/employees_page.h"
#include "features/employees/presentation/widgets/employee_filter_bar.h"
#include "features/employees/presentation/widgets/employee_form_dialog.h"
#include "features/employees/presentation/widgets/employee_summary_cards.h"
#include "features/employees/presentation/widgets/employee_table.h"
#include "features/employees/presentation/widgets/employee_table_model.h"
#include "features/teams/presentation/pages/teams_page.h"
#include "features/teams/presentation/widgets/team_form_dialog.h"
#include "staff_page_fixture.h"
#include "support/open_dialog.h"
#include "support/widget_lookup.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;

// Lets a data column carry the function that throws the failure under test.
Q_DECLARE_METATYPE(std::function<void()>)

class TestEmployeesPage : public QObject {
    Q_OBJECT

private:
    // Must outlive the pages, which are handed pointers to its controllers.
    std::unique_ptr<testing::StaffScreens> m_staff;
    std::unique_ptr<PageNavigator> m_navigator;
    // The navigator's first page; set anew by each init() and not owned through this pointer.
    EmployeesPage *m_page = nullptr;

    QTableView *view() { return m_page->findChild<QTableView *>(u"employeeTableView"_s); }
    // Reads the model's display text, so it also works while the table is hidden. Columns drawn by
    // a widget, such as the state badge, need indexWidget() instead.
    QString cell(int row, int column)
    {
        return view()->model()->index(row, column).data().toString();
    }
    QStringList column(int column)
    {
        QStringList texts;
        for (int row = 0; row < view()->model()->rowCount(); ++row)
            texts << cell(row, column);
        return texts;
    }
    QString rangeText()
    {
        auto *label = m_page->findChild<QLabel *>(u"rangeLabel"_s);
        // A missing label gives a telltale text, so the comparison fails with a clear message
        // instead of a crash.
        return label ? label->text() : u"no child rangeLabel"_s;
    }
    // Gives -1 when no row of the shown page has the name. Rows move when names are added or
    // sorted, so tests look them up just before use.
    int rowOf(const QString &name) { return int(column(EmployeeTableModel::Name).indexOf(name)); }
    RowMenuButton *rowMenu(int row)
    {
        // The menu button is a widget set on the cell, not model data; the cast gives null when
        // the cell has none.
        return qobject_cast<RowMenuButton *>(
            view()->indexWidget(view()->model()->index(row, EmployeeTableModel::Actions)));
    }
    QStringList menuEntries(int row)
    {
        RowMenuButton *button = rowMenu(row);
        // The menu is opened first, so the entries read are those a user would see at that moment.
        button->openMenu();
        QStringList texts;
        for (QAction *action : button->actionsMenu()->actions())
            texts << action->text();
        button->actionsMenu()->hide();
        return texts;
    }
    void choose(int row, const QString &entry)
    {
        RowMenuButton *button = rowMenu(row);
        QVERIFY(button);
        button->openMenu();
        for (QAction *action : button->actionsMenu()->actions()) {
            if (action->text() == entry) {
                // The menu is hidden before the action runs. The action may open a dialog or
                // rebuild the rows along with this button, so neither is used after trigger().
                button->actionsMenu()->hide();
                action->trigger();
                return;
            }
        }
        QFAIL("no such entry");
    }
    static void pick(QComboBox *combo, const QString &text)
    {
        const int index = combo->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        // setCurrentIndex() does not emit activated(), which Qt keeps for choices made by the
        // user. It is emitted by hand, so that the page sees a real pick.
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }
    static QStringList items(QComboBox *combo)
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }
    // Widens or narrows the window until `target` is exactly `width` wide.
    void makeWidth(QWidget *target, int width)
    {
        // Resizes the window by the difference: with a window of 1400 and a target of 1000, asking
        // for 940 gives 1340. A resize can shift the layout inside, so up to four attempts are
        // made, with time for events after each.
        for (int attempt = 0; attempt < 4 && target->width() != width; ++attempt) {
            m_navigator->resize(m_navigator->width() + width - target->width(), 900);
            QTest::qWait(20);
        }
        // The threshold tests hang on a single pixel, so a width that was not reached is a failure
        // here and not a confusing one later.
        QCOMPARE(target->width(), width);
    }
    void reloadWith(QList<Employee> employees)
    {
        // The repository is filled before the load that reads it.
        m_staff->employeeRepository->employees = std::move(employees);
        m_staff->load();
    }

private Q_SLOTS:
    void initTestCase() { testing::setUpScreens(); }
    void init()
    {
        MessageBar::setDisplayDuration(std::chrono::milliseconds(2000));
        m_staff = std::make_unique<testing::StaffScreens>();
        // The controllers are loaded before the page is built, so the page starts with its data in
        // place.
        m_staff->load();
        m_page = new EmployeesPage(m_staff->employees.get(), m_staff->teams.get(), {});
        m_navigator = std::make_unique<PageNavigator>(m_page);
        m_navigator->resize(1400, 900);
        m_navigator->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_navigator.get()));
        // The tests use the table without checking it. When init() fails, QtTest skips the test
        // function, so a missing table is reported here.
        QVERIFY2(view(), "no child employeeTableView");
    }
    void cleanup()
    {
        // The pages go before the controllers they point to.
        m_navigator.reset();
        m_staff.reset();
    }

    void tableShowsTheShownPage()
    {
        QVERIFY(view()->isVisible());
        // Archived employees are left out by default; Zeynep Demir appears only under the archive
        // filter used in the next test.
        QCOMPARE(view()->model()->rowCount(), 3);
        QCOMPARE(rangeText(), u"1–3 / 3 personel"_s);
        QCOMPARE(cell(0, EmployeeTableModel::Code), u"PER-001"_s);
        QCOMPARE(cell(0, EmployeeTableModel::Name), u"Ayşe Yılmaz"_s);
        // No job title: the department stands in for it.
        QCOMPARE(cell(0, EmployeeTableModel::Task), u"Saha"_s);
        QCOMPARE(cell(0, EmployeeTableModel::Role), u"Teknisyen"_s);
        QCOMPARE(cell(0, EmployeeTableModel::Teams), u"Kuzey Ekibi"_s);
        // An id the catalog lacks is left out.
        QCOMPARE(cell(0, EmployeeTableModel::Skills), u"Kamera"_s);
        // An empty phone is shown as a dash and not as a blank cell.
        QCOMPARE(cell(0, EmployeeTableModel::Phone), u"—"_s);
        QCOMPARE(cell(0, EmployeeTableModel::Availability), u"Müsait"_s);
        // Sorted by name; an ended membership names no team.
        QCOMPARE(column(EmployeeTableModel::Name),
            (QStringList { u"Ayşe Yılmaz"_s, u"Can Öztürk"_s, u"Mehmet Kaya"_s }));
        QCOMPARE(cell(1, EmployeeTableModel::Teams), QString());
        // The state is drawn by a badge set on the cell, so its text is read from that widget.
        QStringList badges;
        for (int row = 0; row < 3; ++row)
            badges << view()
                          ->indexWidget(view()->model()->index(row, EmployeeTableModel::State))
                          ->findChild<StateBadge *>()
                          ->text();
        QCOMPARE(badges, (QStringList { u"Aktif"_s, u"Aktif"_s, u"Pasif"_s }));
        // The third entry follows the state: an active employee can be made passive, a passive one
        // active.
        QCOMPARE(menuEntries(0),
            (QStringList { u"Detay"_s, u"Düzenle"_s, u"Pasife al"_s, u"Arşivle"_s }));
        QCOMPARE(menuEntries(2),
            (QStringList { u"Detay"_s, u"Düzenle"_s, u"Aktifleştir"_s, u"Arşivle"_s }));

        // The total counts the same three people as the table. One team is counted as active
        // although the team filter offers two.
        FIND_CHILD(SummaryCard, total, m_page, u"summaryTotal"_s);
        FIND_CHILD(SummaryCard, technicians, m_page, u"summaryAvailableTechnicians"_s);
        FIND_CHILD(SummaryCard, teams, m_page, u"summaryActiveTeams"_s);
        QCOMPARE(total->value(), u"3"_s);
        QCOMPARE(technicians->value(), u"1"_s);
        QCOMPARE(teams->value(), u"1"_s);
    }

    void searchAndFiltersGoThroughTheController()
    {
        FIND_CHILD(QLineEdit, search, m_page, u"employeeSearchField"_s);
        FIND_CHILD(QComboBox, team, m_page, u"employeeTeamFilter"_s);
        FIND_CHILD(QComboBox, skill, m_page, u"employeeSkillFilter"_s);
        FIND_CHILD(QComboBox, status, m_page, u"employeeStatusFilter"_s);
        FIND_CHILD(QComboBox, role, m_page, u"employeeRoleFilter"_s);
        // Passive teams are offered, archived ones not; only offered skills.
        QCOMPARE(
            items(team), (QStringList { u"Tüm ekipler"_s, u"Kuzey Ekibi"_s, u"Gece Ekibi"_s }));
        QCOMPARE(items(skill), (QStringList { u"Tüm uzmanlıklar"_s, u"Kamera"_s, u"Alarm"_s }));
        // Eight roles and the entry for all of them.
        QCOMPARE(role->count(), 9);
        QCOMPARE(items(status),
            (QStringList { u"Aktif ve pasif"_s, u"Aktif"_s, u"Pasif"_s, u"Arşiv"_s }));

        search->setFocus();
        // "kuzey" is no part of her name; the search also looks at the names of the teams.
        QTest::keyClicks(search, u"kuzey"_s);
        QCOMPARE(column(EmployeeTableModel::Name), QStringList { u"Ayşe Yılmaz"_s });
        // The list is redrawn while the user types, and that must not take the focus from the
        // field.
        QVERIFY(search->hasFocus());
        search->clear();

        pick(team, u"Kuzey Ekibi"_s);
        QCOMPARE(m_staff->employees->teamFilter(), std::optional(u"t1"_s));
        QCOMPARE(column(EmployeeTableModel::Name), QStringList { u"Ayşe Yılmaz"_s });
        // The first entry clears the filter: the controller then holds no value, not an empty id.
        pick(team, u"Tüm ekipler"_s);
        QCOMPARE(m_staff->employees->teamFilter(), std::nullopt);

        pick(status, u"Arşiv"_s);
        QCOMPARE(column(EmployeeTableModel::Name), QStringList { u"Zeynep Demir"_s });
        // An archived employee can be restored, but neither switched between active and passive
        // nor archived again.
        QCOMPARE(
            menuEntries(0), (QStringList { u"Detay"_s, u"Düzenle"_s, u"Arşivden geri yükle"_s }));

        // The archive filter is still set, so the two filters work together and leave nobody.
        pick(skill, u"Alarm"_s);
        FIND_CHILD(QWidget, empty, m_page, u"employeeEmptyState"_s);
        QVERIFY(empty->isVisible());
        QVERIFY(!view()->isVisible());
        // Without rows the range starts at 0, not at 1, and both paging buttons are disabled.
        QCOMPARE(rangeText(), u"0–0 / 0 personel"_s);
        FIND_CHILD(QWidget, previous, m_page, u"previousPageButton"_s);
        FIND_CHILD(QWidget, next, m_page, u"nextPageButton"_s);
        QVERIFY(!previous->isEnabled());
        QVERIFY(!next->isEnabled());
    }

    void pagingAndSorting()
    {
        QList<Employee> many;
        for (int i = 0; i < 25; ++i) {
            // The padding keeps text order and number order the same: "02" sorts before "10",
            // while "2" would not.
            const QString n = QString::number(i).rightJustified(2, u'0');
            many << testing::makeEmployee({ .id = u"p"_s + n,
                .code = u"PER-1"_s + n,
                .first = u"Kişi"_s,
                .last = n,
                .department = i % 2 ? u"Bakım"_s : u"Arıza"_s });
        }
        reloadWith(many);
        // Ten to a page makes three pages for 25 people, and the last one holds 21 to 25.
        QCOMPARE(rangeText(), u"1–10 / 25 personel"_s);
        FIND_CHILD(QWidget, next, m_page, u"nextPageButton"_s);
        QTest::mouseClick(next, Qt::LeftButton);
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(rangeText(), u"21–25 / 25 personel"_s);
        QVERIFY(!next->isEnabled());
        FIND_CHILD(QLabel, pageLabel, m_page, u"pageLabel"_s);
        QCOMPARE(pageLabel->text(), u"3 / 3"_s);

        QHeaderView *header = view()->horizontalHeader();
        // Clicks ten pixels inside the section, away from the border where a press would start
        // resizing the column.
        const auto clickTitle = [&](int section) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                QPoint(header->sectionViewportPosition(section) + 10, header->height() / 2));
        };
        clickTitle(EmployeeTableModel::Task);
        // The task column shows the department when there is no job title, and a click on its
        // title sorts by department.
        QCOMPARE(m_staff->employees->sortField(), EmployeeSortField::department);
        QCOMPARE(header->sortIndicatorSection(), int(EmployeeTableModel::Task));
        FIND_CHILD(QComboBox, sizes, m_page, u"pageSizeCombo"_s);
        // The third entry is 50 to a page. As in pick(), activated() must be emitted by hand.
        sizes->setCurrentIndex(2);
        Q_EMIT sizes->activated(2);
        QCOMPARE(m_staff->employees->pageSize(), 50);
        // All 25 rows now fit on one page, so the first and last row show the ends of the whole
        // sorted list.
        const QStringList tasks = column(EmployeeTableModel::Task);
        QCOMPARE(tasks.first(), u"Arıza"_s);
        QCOMPARE(tasks.last(), u"Bakım"_s);
        // "EKİPLER" sorts nothing: the arrow stays where the controller sorts.
        clickTitle(EmployeeTableModel::Teams);
        QCOMPARE(m_staff->employees->sortField(), EmployeeSortField::department);
        QCOMPARE(header->sortIndicatorSection(), int(EmployeeTableModel::Task));
        clickTitle(EmployeeTableModel::Availability);
        QCOMPARE(m_staff->employees->sortField(), EmployeeSortField::availability);
    }

    void rowActionsRunAtOnceOrAfterTheQuestion()
    {
        choose(0, u"Pasife al"_s);
        QTRY_VERIFY(m_staff->log->calls.contains(u"employees.setActive(e1,false)"_s));
        // Emptied so that the checks below cannot match a call from an earlier step.
        m_staff->log->calls.clear();
        // The menu itself has to change, which shows that the table was redrawn with the new
        // state.
        QTRY_COMPARE(menuEntries(0),
            (QStringList { u"Detay"_s, u"Düzenle"_s, u"Aktifleştir"_s, u"Arşivle"_s }));
        choose(rowOf(u"Mehmet Kaya"_s), u"Aktifleştir"_s);
        QTRY_VERIFY(m_staff->log->calls.contains(u"employees.setActive(e2,true)"_s));
        // The reads after the write end before the next question.
        QTRY_VERIFY(!m_staff->employees->isLoading() && !m_staff->teams->isLoading());
        // The wait lets work queued behind the reads finish as well, so nothing of it lands in the
        // log after it is cleared.
        QTest::qWait(50);

        m_staff->log->calls.clear();
        // Archiving an employee asks first, since it also ends memberships and team leadership.
        choose(rowOf(u"Can Öztürk"_s), u"Arşivle"_s);
        auto *question = testing::openDialog<OutsideClickDialog>();
        QVERIFY(question);
        QCOMPARE(question->title(), u"Personeli arşivle?"_s);
        FIND_CHILD(QLabel, text, question, u"archiveConfirmText"_s);
        QCOMPARE(text->text(),
            u"Aktif ekip üyelikleri sona erdirilir, ekip liderliği kaldırılır ve üyelik geçmişi "
            u"korunur."_s);
        FIND_CHILD(QPushButton, cancel, question, u"archiveCancelButton"_s);
        QTest::mouseClick(cancel, Qt::LeftButton);
        QTRY_VERIFY(testing::noDialogShown<OutsideClickDialog>());
        // Gives a call wrongly started by the cancelled question time to appear in the log.
        QTest::qWait(30);
        QVERIFY(m_staff->log->calls.isEmpty());

        choose(rowOf(u"Can Öztürk"_s), u"Arşivle"_s);
        // A second question is a new dialog; the pointer to the first one must not be used again.
        question = testing::openDialog<OutsideClickDialog>();
        QVERIFY(question);
        FIND_CHILD(QPushButton, confirm, question, u"archiveConfirmButton"_s);
        QTest::mouseClick(confirm, Qt::LeftButton);
        QTRY_VERIFY(m_staff->log->calls.contains(u"employees.archive(e4)"_s));
        QVERIFY(m_staff->log->calls.indexOf(u"teams.endActiveMemberships(e4)"_s)
            < m_staff->log->calls.indexOf(u"employees.archive(e4)"_s));
        // The archived employee leaves the default list, so three rows become two.
        QTRY_COMPARE(view()->model()->rowCount(), 2);
    }

    void failedActionsShowTheirPrefix_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("call");
        QTest::addColumn<std::function<void()>>("failure");
        QTest::addColumn<QString>("shown");
        QTest::newRow("deactivate")
            << u"Pasife al"_s << u"employees.setActive"_s << std::function<void()>([] {
                   // The message carries both parts: the prefix of the action, then the text of
                   // the failure after "Bad state: ".
                   throw StateFailure(u"Arşivlenmiş personel durumu değiştirilemez."_s);
               })
            << u"Personel durumu değiştirilemedi: Bad state: Arşivlenmiş personel durumu "
               u"değiştirilemez."_s;
        QTest::newRow("archive") << u"Arşivle"_s << u"employees.archive"_s
                                 << std::function<void()>([] { throw HttpFailure(500); })
                                 << u"Personel arşivlenemedi: HttpException: HTTP 500"_s;
    }
    void failedActionsShowTheirPrefix()
    {
        QFETCH(QString, entry);
        QFETCH(QString, call);
        QFETCH(std::function<void()>, failure);
        QFETCH(QString, shown);
        m_staff->employeeRepository->failures.insert(call, failure);
        choose(0, entry);
        // Archiving reaches the repository only after the question is confirmed, while making
        // someone passive runs at once.
        if (entry == u"Arşivle") {
            auto *question = testing::openDialog<OutsideClickDialog>();
            QVERIFY(question);
            QTest::mouseClick(
                question->findChild<QPushButton *>(u"archiveConfirmButton"_s), Qt::LeftButton);
        }
        QTRY_COMPARE(testing::shownMessage(), shown);
    }

    void restoreFailureShowsItsPrefix()
    {
        m_staff->employeeRepository->failures.insert(
            u"employees.restore"_s, [] { throw EmployeeNotFoundException(u"e3"_s); });
        FIND_CHILD(QComboBox, status, m_page, u"employeeStatusFilter"_s);
        // Restoring is offered for archived employees, so the filter has to show them before the
        // menu is opened.
        pick(status, u"Arşiv"_s);
        choose(0, u"Arşivden geri yükle"_s);
        QTRY_COMPARE(testing::shownMessage(),
            u"Personel geri yüklenemedi: Instance of 'EmployeeNotFoundException'"_s);
    }

    void loadFailureStaysInTheStaffTab()
    {
        FIND_CHILD(QWidget, spinner, m_page, u"staffListSpinner"_s);
        FIND_CHILD(QLabel, errorText, m_page, u"staffLoadErrorText"_s);
        FIND_CHILD(QPushButton, retry, m_page, u"staffRetryButton"_s);
        FIND_CHILD(QWidget, summary, m_page, u"employeeSummaryCards"_s);
        // The delay keeps the load unfinished, so the spinner can be seen before the task is run
        // to its end.
        m_staff->employeeRepository->delayMs = 40;
        auto running = m_staff->employees->load();
        QVERIFY(spinner->isVisible());
        testing::runTask(std::move(running));
        QVERIFY(view()->isVisible());
        // Set after the first load has succeeded, so the table is seen giving way to the error
        // text.
        m_staff->employeeRepository->failures.insert(
            u"employees.getAll"_s, [] { throw HttpFailure(503); });
        testing::runTask(m_staff->employees->load());
        QVERIFY(!view()->isVisible());
        QVERIFY(errorText->isVisible());
        QCOMPARE(errorText->text(), u"Personel verileri yüklenemedi: HttpException: HTTP 503"_s);
        // The summary cards stay although the list failed.
        QVERIFY(summary->isVisible());
        // The teams tab is not the staff list's: it shows its content, not the failure.
        m_page->showTab(EmployeesPage::TeamsTab);
        QVERIFY(!errorText->isVisible());
        FIND_CHILD(QWidget, filterBar, m_page, u"employeeFilterBar"_s);
        QVERIFY(!filterBar->isVisible());
        m_page->showTab(EmployeesPage::StaffTab);
        // The failure belongs to the staff tab and is still there after a visit to another one.
        QVERIFY(errorText->isVisible());
        m_staff->employeeRepository->failures.clear();
        // Cleared so that the first entry is the retry's own first call, the one reading the
        // staff.
        m_staff->log->calls.clear();
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_VERIFY(view()->isVisible());
        QCOMPARE(m_staff->log->calls.first(), u"employees.getAll"_s);
    }

    void tabsAndDetailPage()
    {
        FIND_CHILD(QTabBar, tabs, m_page, u"employeeTabBar"_s);
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), u"Personeller"_s);
        QCOMPARE(tabs->tabText(1), u"Ekipler"_s);
        QCOMPARE(tabs->tabText(2), u"Uzmanlık Alanları"_s);
        tabs->setCurrentIndex(2);
        FIND_CHILD(QWidget, catalog, m_page, u"employeeSkillCatalog"_s);
        QVERIFY(catalog->isVisible());
        tabs->setCurrentIndex(0);

        // Mouse events go to the viewport, and visualRect() gives the cell in the viewport's
        // coordinates.
        const QRect name = view()->visualRect(view()->model()->index(0, EmployeeTableModel::Name));
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, name.center());
        // The detail page is pushed on top of the list, so the depth goes from 1 to 2 and back
        // again with the back button.
        QCOMPARE(m_navigator->depth(), 2);
        auto *detail = qobject_cast<EmployeeDetailPage *>(m_navigator->currentWidget());
        QVERIFY(detail);
        QCOMPARE(detail->employeeId(), u"e1"_s);
        FIND_CHILD(QPushButton, back, detail, u"employeeBackButton"_s);
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(m_navigator->depth(), 1);
        // The menu entry leads to the same place as a click on the name.
        choose(1, u"Detay"_s);
        QTRY_COMPARE(m_navigator->depth(), 2);
    }

    void teamsTabAndNewTeam()
    {
        auto *teamsPage = m_page->findChild<TeamsPage *>();
        QVERIFY(teamsPage);
        // The teams page exists from the start and is just hidden until its tab is chosen.
        QVERIFY(!teamsPage->isVisible());
        m_page->showTab(EmployeesPage::TeamsTab);
        QVERIFY(teamsPage->isVisible());

        FIND_CHILD(QPushButton, newTeam, m_page, u"newTeamButton"_s);
        QCOMPARE(newTeam->text(), u"Yeni Ekip"_s);
        QTest::mouseClick(newTeam, Qt::LeftButton);
        auto *dialog = testing::openDialog<TeamFormDialog>();
        QVERIFY(dialog);
        // Unlike the staff form, the team form closes on a click beside it.
        QVERIFY(dialog->closeOnOutsideClick());
        // Near the corner of the dialog widget, outside its card. Closing this way saves nothing,
        // as the empty log shows.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
        QTRY_VERIFY(testing::noDialogShown<TeamFormDialog>());
        QVERIFY(m_staff->log->calls.isEmpty());
    }

    void newAndEditOpenTheForm()
    {
        FIND_CHILD(QPushButton, create, m_page, u"newEmployeeButton"_s);
        QTest::mouseClick(create, Qt::LeftButton);
        auto *dialog = testing::openDialog<EmployeeFormDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), u"Yeni personel"_s);
        // A click beside the form must not throw away what was typed.
        QVERIFY(!dialog->closeOnOutsideClick());
        // First and last name are enough to save; the other fields are left as the form sets them.
        QTest::keyClicks(dialog->findChild<QLineEdit *>(u"employeeFirstNameField"_s), u"Ali"_s);
        QTest::keyClicks(dialog->findChild<QLineEdit *>(u"employeeLastNameField"_s), u"Veli"_s);
        QTest::mouseClick(
            dialog->findChild<QPushButton *>(u"employeeSaveButton"_s), Qt::LeftButton);
        QTRY_VERIFY(testing::noDialogShown<EmployeeFormDialog>());
        QVERIFY(m_staff->log->calls.contains(u"employees.create(Ali)"_s));
        QTRY_COMPARE(rangeText(), u"1–4 / 4 personel"_s);

        // Looked up by name because "Ali Veli" now sorts before "Ayşe Yılmaz" and has moved her
        // down a row.
        choose(rowOf(u"Ayşe Yılmaz"_s), u"Düzenle"_s);
        dialog = testing::openDialog<EmployeeFormDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), u"Personeli düzenle"_s);
        QCOMPARE(dialog->findChild<QLineEdit *>(u"employeeFirstNameField"_s)->text(), u"Ayşe"_s);
        dialog->reject();
    }

    void layoutThresholds()
    {
        auto *table = m_page->findChild<EmployeeTable *>();
        auto *summary = m_page->findChild<EmployeeSummaryCards *>();
        auto *filters = m_page->findChild<EmployeeFilterBar *>();
        QVERIFY(table && summary && filters);
        // The limits belong to the widgets' own widths, not to the window's. Each pair checks both
        // sides: the table stays at 940 and gives way to cards at 939.
        makeWidth(table, 940);
        QVERIFY(!table->showsCards());
        QVERIFY(view()->isVisible());
        makeWidth(table, 939);
        QVERIFY(table->showsCards());
        FIND_CHILD(QWidget, card, m_page, u"employeeCard"_s);
        QVERIFY(card->isVisible());

        makeWidth(summary, 650);
        QCOMPARE(summary->columns(), 5);
        // One pixel less takes the summary from five columns straight to two.
        makeWidth(summary, 649);
        QCOMPARE(summary->columns(), 2);

        FIND_CHILD(QToolButton, fold, m_page, u"employeeFiltersToggle"_s);
        FIND_CHILD(QWidget, drops, m_page, u"employeeFilterDrops"_s);
        makeWidth(filters, 600);
        QVERIFY(!filters->foldsFilters());
        QVERIFY(!fold->isVisible());
        QVERIFY(drops->isVisible());
        // Below 600 the filters fold behind a button and start closed; the click below opens them.
        makeWidth(filters, 599);
        QVERIFY(filters->foldsFilters());
        QVERIFY(fold->isVisible());
        QCOMPARE(fold->text(), u"Filtreler"_s);
        QVERIFY(!drops->isVisible());
        QTest::mouseClick(fold, Qt::LeftButton);
        QVERIFY(drops->isVisible());
    }

    void headingStandsSideBySideFrom620()
    {
        FIND_CHILD(QWidget, column, m_page, u"employeesColumn"_s);
        FIND_CHILD(QLabel, title, m_page, u"employeesTitle"_s);
        QPushButton *newEmployee = nullptr;
        for (QPushButton *button : m_page->findChildren<QPushButton *>())
            if (button->text() == u"Yeni Personel"_s)
                newEmployee = button;
        QVERIFY(newEmployee);
        // The heading gets the page's width less the column's margins, so these are added to reach
        // exactly 620 inside.
        const QMargins margins = column->layout()->contentsMargins();
        // Side by side means that the button's top lies above the title's bottom edge. Both are
        // measured in the page's coordinates, since the two may have different parents.
        const auto beside = [&] {
            return newEmployee->mapTo(m_page, QPoint(0, 0)).y()
                < title->mapTo(m_page, QPoint(0, title->height())).y();
        };
        makeWidth(m_page, 620 + margins.left() + margins.right());
        // Polled because the new arrangement may come a moment after the resize.
        QTRY_VERIFY(beside());
        makeWidth(m_page, 619 + margins.left() + margins.right());
        QTRY_VERIFY(!beside());
    }

    void wideTableScrollsSidewaysInsteadOfCutting()
    {
        QList<Employee> long_;
        EmployeeFields f = testing::makeEmployee(
            { .id = u"x1"_s, .code = u"PER-2025-000001"_s, .first = u"Uzun"_s, .last = u"İsim"_s })
                               .fields();
        // A long code, phone and job title together ask for more width than usual and put the
        // columns under pressure.
        f.phone = u"+90 (555) 123-45-67"_s;
        f.jobTitle = u"Kıdemli saha teknisyeni ve bölge sorumlusu"_s;
        long_ << Employee(f);
        reloadWith(long_);
        auto *table = m_page->findChild<EmployeeTable *>();
        // 940 is the narrowest width at which the table is still shown and not the cards, so space
        // is tightest here.
        makeWidth(table, 940);
        QHeaderView *header = view()->horizontalHeader();
        const QFontMetrics metrics(view()->font());
        // Code and phone must fit whole: a number cut short cannot be used. The section has to be
        // at least as wide as the text in the table's own font.
        for (const int column : { int(EmployeeTableModel::Code), int(EmployeeTableModel::Phone) })
            QVERIFY2(header->sectionSize(column) >= metrics.horizontalAdvance(cell(0, column)),
                qPrintable(cell(0, column)));
    }
};

// The page is made of widgets, so a full QApplication is needed.
QTEST_MAIN(TestEmployeesPage)
#include "tst_employees_page.moc"
