/*
 * Drives the employee detail page against the staff fixture and reads the result back from its
 * widgets, found by object name. Every test gets a fresh fixture and navigator; open() pushes a
 * page for one employee id, and cardOf() flattens the card of a tab into text that can be compared
 * whole. The page takes its data from the employee and team controllers, so a test loads those
 * first, or holds the load back on purpose to see the waiting state. The page points into the
 * fixture, so the navigator has to go before it.
 */
#include "core/navigation/page_navigator.h"
#include "core/widgets/state_badge.h"
#include "features/employees/presentation/pages/employee_detail_page.h"
#include "features/employees/presentation/widgets/employee_form_dialog.h"
#include "staff_page_fixture.h"
#include "support/open_dialog.h"
#include "support/widget_lookup.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

using Pairs = QList<QPair<QString, QString>>;

// The title and the label and value pairs of the card of a tab, in their order.
QPair<QString, Pairs> cardOf(QWidget *page, const QString &cardTitle)
{
    // All cards share one object name, so the cardTitle property tells them apart. The first match
    // wins.
    for (auto *card : page->findChildren<QFrame *>(u"detailCard"_s)) {
        if (card->property("cardTitle").toString() != cardTitle)
            continue;
        // The cast is unchecked: a card found here must be laid out by a QGridLayout.
        auto *grid = static_cast<QGridLayout *>(card->layout());
        QString title;
        Pairs pairs;
        for (int row = 0; row < grid->rowCount(); ++row) {
            // Gives nullopt for an empty cell or a widget that is no label, which keeps those
            // apart from a label whose text is empty.
            const auto text = [&](int column) {
                QLayoutItem *item = grid->itemAtPosition(row, column);
                auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
                return label ? std::optional(label->text()) : std::nullopt;
            };
            // Row 0 holds the title. Any other row counts only when both columns hold labels, so
            // spacers and separators leave no pair.
            if (row == 0)
                title = text(0).value_or(QString());
            else if (text(0) && text(1))
                pairs.append({ *text(0), *text(1) });
        }
        return { title, pairs };
    }
    // A missing card has no pairs, just like a card without rows. Only the returned title
    // separates the two, and it names the card in a failed comparison.
    return { u"no card "_s + cardTitle, {} };
}

} // namespace

class TestEmployeeDetailPage : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::StaffScreens> m_staff;
    // Declared after m_staff, so it would also be destroyed first if cleanup() did not run.
    std::unique_ptr<PageNavigator> m_navigator;

    EmployeeDetailPage *open(const QString &id)
    {
        auto *page = new EmployeeDetailPage(m_staff->employees.get(), m_staff->teams.get(), id);
        m_navigator->push(page);
        return page;
    }

private Q_SLOTS:
    void initTestCase() { testing::setUpScreens(); }
    // The plain widget is the root page, which makes the depth 1 before open() pushes anything.
    // Waiting for exposure matters because the tests check isVisible() and send mouse clicks.
    void init()
    {
        m_staff = std::make_unique<testing::StaffScreens>();
        m_navigator = std::make_unique<PageNavigator>(new QWidget);
        m_navigator->resize(1200, 800);
        m_navigator->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_navigator.get()));
    }
    void cleanup()
    {
        // The pages hold raw pointers to the controllers of m_staff, so they are destroyed before
        // it.
        m_navigator.reset();
        m_staff.reset();
    }

    void showsTheRecordInItsTabs()
    {
        m_staff->load();
        EmployeeDetailPage *page = open(u"e1"_s);
        FIND_CHILD(QLabel, name, page, u"employeeDetailName"_s);
        FIND_CHILD(QLabel, code, page, u"employeeDetailCode"_s);
        FIND_CHILD(QLabel, task, page, u"employeeDetailTask"_s);
        FIND_CHILD(StateBadge, role, page, u"employeeRoleBadge"_s);
        FIND_CHILD(StateBadge, availability, page, u"employeeAvailabilityBadge"_s);
        FIND_CHILD(StateBadge, state, page, u"employeeStateBadge"_s);
        QCOMPARE(name->text(), u"Ayşe Yılmaz"_s);
        QCOMPARE(code->text(), u"PER-001"_s);
        // The header falls back on the department; the "Görev" row does not.
        QCOMPARE(task->text(), u"Saha"_s);
        QCOMPARE(role->text(), u"Teknisyen"_s);
        QCOMPARE(availability->text(), u"Müsait"_s);
        QCOMPARE(state->text(), u"Aktif"_s);

        FIND_CHILD(QTabWidget, tabs, page, u"employeeTabs"_s);
        QStringList titles;
        for (int i = 0; i < tabs->count(); ++i)
            titles << tabs->tabText(i);
        QCOMPARE(titles,
            (QStringList { u"Genel Bilgiler"_s, u"Uzmanlıklar"_s, u"Ekipler"_s,
                u"Çalışma Programı"_s, u"Atanan Servisler"_s, u"Servis Geçmişi"_s, u"Performans"_s,
                u"Belgeler"_s }));
        // Of the eight tabs, four show the cards checked below and the other four still hold a
        // placeholder.
        QCOMPARE(page->findChildren<QWidget *>(u"employeeTabPlaceholder"_s).size(), 4);

        const auto general = cardOf(page, u"Personel bilgileri"_s);
        QCOMPARE(general.first, u"Personel bilgileri"_s);
        // The rows are checked by position, so a row added or moved changes the indexes below as
        // well as this count.
        QCOMPARE(general.second.size(), 11);
        QCOMPARE(general.second[2], (QPair { u"Görev"_s, u"—"_s }));
        QCOMPARE(general.second[3], (QPair { u"Departman"_s, u"Saha"_s }));
        QCOMPARE(general.second[9], (QPair { u"Personel kaydı"_s, u"Aktif"_s }));
        // The id the catalog lacks gets no row.
        QCOMPARE(cardOf(page, u"Uzmanlıklar"_s).second,
            (Pairs { { u"Kamera"_s, u"Atanmış uzmanlık"_s } }));
        QCOMPARE(
            cardOf(page, u"Ekipler"_s).second, (Pairs { { u"Kuzey Ekibi"_s, u"Aktif üye"_s } }));
        // Unlike an unknown skill, a value that is not set keeps its row and shows a dash.
        QCOMPARE(cardOf(page, u"Çalışma programı"_s).second,
            (Pairs { { u"Çalışma günleri"_s, u"Pzt, Çar, Cum"_s },
                { u"Çalışma saatleri"_s, u"—"_s }, { u"İşe giriş"_s, u"—"_s },
                { u"İşten ayrılış"_s, u"—"_s }, { u"Müsaitlik"_s, u"Müsait"_s } }));
    }

    void archivedSkillsNoTeamsNoDays()
    {
        m_staff->load();
        EmployeeDetailPage *page = open(u"e2"_s);
        QCOMPARE(cardOf(page, u"Uzmanlıklar"_s).second,
            (Pairs { { u"Eski kablo"_s, u"Arşiv · geçmiş ilişki korunuyor"_s } }));
        const auto teams = cardOf(page, u"Ekipler"_s);
        // The title is checked first because an empty pair list alone would also fit a missing
        // card.
        QCOMPARE(teams.first, u"Ekipler"_s);
        QVERIFY(teams.second.isEmpty());
        QCOMPARE(cardOf(page, u"Çalışma programı"_s).second.first(),
            (QPair { u"Çalışma günleri"_s, u"—"_s }));
        FIND_CHILD(StateBadge, state, page, u"employeeStateBadge"_s);
        QCOMPARE(state->text(), u"Pasif"_s);
    }

    // Follows one open page through loading, shown, changed and gone, without ever opening it
    // again.
    void waitsForTheListThenFollowsIt()
    {
        // The delay keeps the load pending while the page is opened. The task is held in a
        // variable and only run to its end once the spinner has been checked.
        m_staff->employeeRepository->delayMs = 40;
        auto loading = m_staff->employees->load();
        EmployeeDetailPage *page = open(u"e1"_s);
        FIND_CHILD(QWidget, spinner, page, u"employeeDetailSpinner"_s);
        FIND_CHILD(QLabel, notFound, page, u"employeeNotFound"_s);
        QVERIFY(spinner->isVisible());
        QVERIFY(!notFound->isVisible());
        testing::runTask(std::move(loading));
        testing::runTask(m_staff->teams->load());
        FIND_CHILD(QLabel, name, page, u"employeeDetailName"_s);
        QVERIFY(name->isVisible());
        // A membership read again changes the teams tab without a staff change.
        m_staff->teamRepository->memberships.clear();
        // Clearing the repository alone changes nothing on the page; the controller has to read it
        // again.
        testing::runTask(m_staff->teams->load());
        QVERIFY(cardOf(page, u"Ekipler"_s).second.isEmpty());

        m_staff->employeeRepository->delayMs = 0;
        // Takes away e1, the record on show. After the next load the page must say so rather than
        // spin, since the list is there and only the record is missing.
        m_staff->employeeRepository->employees.removeFirst();
        testing::runTask(m_staff->employees->load());
        QVERIFY(notFound->isVisible());
        QCOMPARE(notFound->text(), u"Personel kaydı bulunamadı."_s);
        QVERIFY(!spinner->isVisible());
    }

    void editOpensTheFormAndTheHeaderFollows()
    {
        m_staff->load();
        EmployeeDetailPage *page = open(u"e1"_s);
        FIND_CHILD(QPushButton, edit, page, u"employeeEditButton"_s);
        QTest::mouseClick(edit, Qt::LeftButton);
        auto *dialog = testing::openDialog<EmployeeFormDialog>();
        QVERIFY(dialog);
        QVERIFY(!dialog->closeOnOutsideClick());
        auto *job = dialog->findChild<QLineEdit *>(u"employeeJobTitleField"_s);
        // The job title of e1 is empty, so the typed text becomes the whole value and no clearing
        // is needed.
        QTest::keyClicks(job, u"Usta"_s);
        QTest::mouseClick(
            dialog->findChild<QPushButton *>(u"employeeSaveButton"_s), Qt::LeftButton);
        // The save runs asynchronously, so both the closing of the dialog and the new header text
        // are polled for.
        QTRY_VERIFY(testing::noDialogShown<EmployeeFormDialog>());
        FIND_CHILD(QLabel, task, page, u"employeeDetailTask"_s);
        QTRY_COMPARE(task->text(), u"Usta"_s);

        FIND_CHILD(QPushButton, back, page, u"employeeBackButton"_s);
        QCOMPARE(back->text(), u"Personel listesine dön"_s);
        // The root and the detail page make two; the form was a dialog and never counted as a
        // page.
        QCOMPARE(m_navigator->depth(), 2);
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(m_navigator->depth(), 1);
    }
};

// The Q_OBJECT class is defined in a .cpp, so its moc output is included at the end, after the
// class.
QTEST_MAIN(TestEmployeeDetailPage)
#include "tst_employee_detail_page.moc"
