/*
 * Drives the skill catalogue and its edit dialog through real clicks and keys, against a fake
 * repository. Before each test init() fills the repository, loads the controllers and shows the
 * catalogue in a window; cleanup() takes them down in the opposite order. An action passes from a
 * widget through the employees controller to the repository, which notes the call in a log and can
 * be told to throw. The tests then compare three things: the log, the rows on screen and the
 * message shown to the user. Results that arrive through the event loop are polled with the QTRY
 * macros.
 */
#include "core/widgets/state_badge.h"
#include "features/employees/domain/employee_failures.h"
#include "features/employees/presentation/widgets/employee_skill_catalog.h"
#include "features/employees/presentation/widgets/employee_skill_dialog.h"
#include "staff_page_fixture.h"
#include "support/open_dialog.h"
#include "support/widget_lookup.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;

// QtTest needs the type registered before a data column can hold a function that throws.
Q_DECLARE_METATYPE(std::function<void()>)

class TestEmployeeSkillDialog : public QObject {
    Q_OBJECT

private:
    // The controllers and repositories behind the widgets. They must outlive the window, since the
    // catalogue is handed a pointer to the employees controller.
    std::unique_ptr<testing::StaffScreens> m_staff;
    std::unique_ptr<QWidget> m_window;
    // Not owned through this pointer: each init() sets it anew, with m_window passed as the
    // parent, and cleanup() deletes that window.
    EmployeeSkillCatalog *m_catalog = nullptr;

    // Finds rows at any depth, hidden ones included, so callers filter by visibility. A replaced
    // row still waiting for deletion is found too, which is why settle() comes first after a
    // change.
    QList<QWidget *> rows() { return m_catalog->findChildren<QWidget *>(u"skillRow"_s); }
    QStringList shownNames()
    {
        // The names come in the order of the child widgets, not by their position on screen.
        // isVisibleTo() asks whether a row would show once the catalogue does, so the answer does
        // not hang on the window itself.
        QStringList names;
        for (QWidget *row : rows()) {
            if (row->isVisibleTo(m_catalog))
                names << row->findChild<QLabel *>(u"skillRowName"_s)->text();
        }
        return names;
    }
    // Gives null when no visible row has the name. The pointer holds until the list is rebuilt;
    // look the row up again after an action that changes the skills.
    QWidget *rowNamed(const QString &name)
    {
        for (QWidget *row : rows()) {
            if (row->isVisibleTo(m_catalog)
                && row->findChild<QLabel *>(u"skillRowName"_s)->text() == name)
                return row;
        }
        return nullptr;
    }
    // Carries out pending deleteLater() calls at once. Without it, replaced rows could live on
    // until the event loop runs and be mixed up with the new ones.
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private Q_SLOTS:
    void initTestCase() { testing::setUpScreens(); }
    void init()
    {
        // Messages stay up for two seconds, which leaves the polling checks time to read them.
        MessageBar::setDisplayDuration(std::chrono::milliseconds(2000));
        m_staff = std::make_unique<testing::StaffScreens>();
        // The list must be in place before load(), which reads it. It covers a lower-case name, a
        // non-ASCII first letter, an inactive skill (s4) and an archived one (s5).
        m_staff->employeeRepository->skills = { testing::makeSkill(u"s1"_s, u"kablo"_s),
            testing::makeSkill(u"s2"_s, u"Zil"_s), testing::makeSkill(u"s3"_s, u"Şebeke"_s),
            testing::makeSkill(u"s4"_s, u"Alarm"_s, false),
            testing::makeSkill(u"s5"_s, u"Eski"_s, true, true) };
        m_staff->load();
        m_window = std::make_unique<QWidget>();
        m_catalog = new EmployeeSkillCatalog(m_staff->employees.get(), m_window.get());
        m_window->resize(900, 700);
        m_catalog->resize(900, 700);
        m_window->show();
        // Focus, clicks and visibility checks need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup()
    {
        // The window goes first, so no widget is left pointing at a controller that is already
        // gone.
        m_window.reset();
        m_staff.reset();
    }

    void sortsByCharacterCodesAndHidesArchived()
    {
        // Upper case before lower case, "Ş" after both.
        QCOMPARE(shownNames(), (QStringList { u"Alarm"_s, u"Zil"_s, u"kablo"_s, u"Şebeke"_s }));
        // Alarm is inactive but not archived, so it stays in the list and offers archiving like
        // the others.
        QWidget *alarm = rowNamed(u"Alarm"_s);
        QCOMPARE(alarm->findChild<QLabel *>(u"skillRowDescription"_s)->text(),
            u"Açıklama eklenmemiş."_s);
        QCOMPARE(alarm->findChild<QPushButton *>(u"skillArchiveButton"_s)->text(), u"Arşivle"_s);
        // The chip is not merely hidden for such a skill: no such child exists in the row.
        QVERIFY(!alarm->findChild<StateBadge *>(u"skillArchivedChip"_s));

        FIND_CHILD(QPushButton, showArchived, m_catalog, u"showArchivedSkillsChip"_s);
        QCOMPARE(showArchived->text(), u"Arşivlenenleri göster"_s);
        QTest::mouseClick(showArchived, Qt::LeftButton);
        settle();
        QCOMPARE(shownNames(),
            (QStringList { u"Alarm"_s, u"Eski"_s, u"Zil"_s, u"kablo"_s, u"Şebeke"_s }));
        // The same button serves both directions; its text tells which one applies.
        QWidget *archived = rowNamed(u"Eski"_s);
        QVERIFY(archived->findChild<StateBadge *>(u"skillArchivedChip"_s));
        QCOMPARE(archived->findChild<StateBadge *>(u"skillArchivedChip"_s)->text(), u"Arşiv"_s);
        QCOMPARE(
            archived->findChild<QPushButton *>(u"skillArchiveButton"_s)->text(), u"Geri yükle"_s);
        QCOMPARE(archived->findChild<QToolButton *>(u"skillEditButton"_s)->toolTip(), u"Düzenle"_s);
    }

    // A search on the staff tab redraws the staff, not the catalogue: its rows stay (an open
    // menu or a focused button in them survives); a change of the skills rebuilds them.
    void aStaffSearchKeepsTheRows()
    {
        // A QPointer turns null when its widget is deleted, so it tells a kept row from a new one
        // with the same name.
        const QPointer<QWidget> alarm = rowNamed(u"Alarm"_s);
        QVERIFY(alarm);
        m_staff->employees->setSearchQuery(u"ahmet"_s);
        // Forces out pending deletions, so that a row still alive afterwards was really kept and
        // not just waiting its turn.
        settle();
        QVERIFY(alarm);
        QCOMPARE(shownNames(), (QStringList { u"Alarm"_s, u"Zil"_s, u"kablo"_s, u"Şebeke"_s }));

        m_staff->employeeRepository->skills = { testing::makeSkill(u"s4"_s, u"Alarm"_s, false),
            testing::makeSkill(u"s6"_s, u"Bariyer"_s) };
        testing::runTask(m_staff->employees->load());
        settle();
        // A skill named Alarm is in the new list as well, but its row is a new widget; the old one
        // must be gone.
        QVERIFY(!alarm);
        QCOMPARE(shownNames(), (QStringList { u"Alarm"_s, u"Bariyer"_s }));
    }

    void nothingToShow()
    {
        // The one skill left is archived, and archived skills are hidden by default. The empty
        // text therefore answers to what is shown, not to what exists.
        m_staff->employeeRepository->skills
            = { testing::makeSkill(u"s5"_s, u"Eski"_s, true, true) };
        testing::runTask(m_staff->employees->load());
        settle();
        FIND_CHILD(QLabel, empty, m_catalog, u"skillsEmptyText"_s);
        QCOMPARE(empty->text(), u"Gösterilecek uzmanlık yok."_s);
        QVERIFY(shownNames().isEmpty());
    }

    void createChecksTheNameAndLandsInItsPlace()
    {
        FIND_CHILD(QPushButton, create, m_catalog, u"newSkillButton"_s);
        QTest::mouseClick(create, Qt::LeftButton);
        auto *dialog = testing::openDialog<EmployeeSkillDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), u"Yeni uzmanlık"_s);
        QCOMPARE(dialog->cardGeometry().width(), 430);
        FIND_CHILD(QLineEdit, name, dialog, u"skillNameField"_s);
        // Focus arrives through the event loop, so it is polled and not checked once.
        QTRY_VERIFY(name->hasFocus());
        FIND_CHILD(QPushButton, save, dialog, u"skillSaveButton"_s);
        // A name of blanks counts as empty. The dialog stays open, the message appears at the
        // field, and no call reaches the repository.
        QTest::keyClicks(name, u"   "_s);
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        QVERIFY(m_staff->log->calls.isEmpty());
        QVERIFY(dialog->findChild<QLabel *>(u"fieldMessage"_s));
        QCOMPARE(
            dialog->findChild<QLabel *>(u"fieldMessage"_s)->text(), u"Uzmanlık adı zorunludur."_s);

        name->clear();
        // Blanks around both texts are typed on purpose: the log shows "Kamera" and the stored
        // description "IP kamera", both trimmed.
        QTest::keyClicks(name, u" Kamera "_s);
        QTest::keyClicks(
            dialog->findChild<QPlainTextEdit *>(u"skillDescriptionField"_s), u" IP kamera "_s);
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(testing::noDialogShown<EmployeeSkillDialog>());
        QCOMPARE(m_staff->log->calls, QStringList { u"employees.saveSkill(Kamera)"_s });
        settle();
        // By character code K (0x4B) falls between A (0x41) and Z (0x5A), while the k of "kablo"
        // (0x6B) comes after them. The new skill thus lands second, not next to "kablo".
        QCOMPARE(shownNames(),
            (QStringList { u"Alarm"_s, u"Kamera"_s, u"Zil"_s, u"kablo"_s, u"Şebeke"_s }));
        QCOMPARE(m_staff->employees->skillById(u"sk-new"_s)->description(), u"IP kamera"_s);
    }

    void aNameInUseKeepsWhatWasTyped()
    {
        // Failures are keyed by the bare call name, without the argument that the log adds in
        // brackets.
        m_staff->employeeRepository->failures.insert(
            u"employees.saveSkill"_s, [] { throw EmployeeSkillConflictException(u"Zil"_s); });
        // No skill is passed, so the dialog opens for a new one.
        m_catalog->openDialog(std::nullopt);
        auto *dialog = testing::openDialog<EmployeeSkillDialog>();
        QVERIFY(dialog);
        FIND_CHILD(QLineEdit, name, dialog, u"skillNameField"_s);
        QTest::keyClicks(name, u"Zil"_s);
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"skillSaveButton"_s), Qt::LeftButton);
        QTRY_COMPARE(testing::shownMessage(),
            u"Uzmanlık işlemi tamamlanamadı: Instance of 'EmployeeSkillConflictException'"_s);
        QVERIFY(dialog->isVisible());
        QCOMPARE(name->text(), u"Zil"_s);
        // The saving state must end with the failure, or the second attempt below could not start.
        QVERIFY(!dialog->isSaving());
        // Corrected, it saves.
        m_staff->employeeRepository->failures.clear();
        // The keys are added to the text that was kept, so "Zil" becomes "Zil 2".
        QTest::keyClicks(name, u" 2"_s);
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"skillSaveButton"_s), Qt::LeftButton);
        QTRY_VERIFY(testing::noDialogShown<EmployeeSkillDialog>());
        // Searches the log instead of comparing it whole, since the refused attempt may stand in
        // it too.
        QVERIFY(m_staff->log->calls.contains(u"employees.saveSkill(Zil 2)"_s));
    }

    void editingTheDescriptionKeepsNameAndFlag()
    {
        QWidget *alarm = rowNamed(u"Alarm"_s);
        QTest::mouseClick(alarm->findChild<QToolButton *>(u"skillEditButton"_s), Qt::LeftButton);
        auto *dialog = testing::openDialog<EmployeeSkillDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), u"Uzmanlığı düzenle"_s);
        FIND_CHILD(QLineEdit, name, dialog, u"skillNameField"_s);
        QCOMPARE(name->text(), u"Alarm"_s);
        QTest::keyClicks(
            dialog->findChild<QPlainTextEdit *>(u"skillDescriptionField"_s), u"  Hirsiz alarmi "_s);
        // Reads the skill out of the form before saving. Id, name and the inactive flag come from
        // the skill being edited, because just the description was typed.
        const EmployeeSkill built = dialog->builtSkill();
        QCOMPARE(built.id(), u"s4"_s);
        QCOMPARE(built.name(), u"Alarm"_s);
        QCOMPARE(built.description(), u"Hirsiz alarmi"_s);
        QVERIFY(!built.isActive());
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"skillSaveButton"_s), Qt::LeftButton);
        QTRY_VERIFY(testing::noDialogShown<EmployeeSkillDialog>());
        QCOMPARE(m_staff->log->calls, QStringList { u"employees.saveSkill(Alarm)"_s });
        // Takes a copy, so the checks below do not depend on the controller's own object.
        const EmployeeSkill saved = *m_staff->employees->skillById(u"s4"_s);
        QCOMPARE(saved.description(), u"Hirsiz alarmi"_s);
        QVERIFY(!saved.isActive());
    }

    void anOutsideClickClosesWithoutResult()
    {
        m_catalog->openDialog(std::nullopt);
        auto *dialog = testing::openDialog<EmployeeSkillDialog>();
        QVERIFY(dialog);
        QTest::keyClicks(dialog->findChild<QLineEdit *>(u"skillNameField"_s), u"Yeni"_s);
        // The dialog widget reaches beyond its card, so a point three pixels from its corner is
        // outside the card and counts as a click beside it.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
        QTRY_VERIFY(testing::noDialogShown<EmployeeSkillDialog>());
        // A call that must not happen cannot be polled for; the short wait gives a late one the
        // chance to show up in the log.
        QTest::qWait(20);
        QVERIFY(m_staff->log->calls.isEmpty());
    }

    void followsTheWindowWhileOpen()
    {
        m_catalog->openDialog(std::nullopt);
        auto *dialog = testing::openDialog<EmployeeSkillDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->card()->width(), 430);
        m_window->resize(400, 700);
        // With 14 pixels kept free on both sides, a window 400 wide leaves 372 for the card. Once
        // there is room again, the card returns to its full 430.
        QTRY_COMPARE(dialog->card()->width(), 400 - 2 * 14);
        QVERIFY(dialog->card()->geometry().right() < dialog->width());
        m_window->resize(900, 700);
        QTRY_COMPARE(dialog->card()->width(), 430);
        dialog->reject();
    }

    void archiveAndRestoreAtOnce_data()
    {
        QTest::addColumn<QString>("skill");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("archivedAfter");
        QTest::newRow("archive") << u"Zil"_s << u"employees.archiveSkill(s2)"_s << u"s2"_s << true;
        QTest::newRow("restore") << u"Eski"_s << u"employees.restoreSkill(s5)"_s << u"s5"_s
                                 << false;
    }
    void archiveAndRestoreAtOnce()
    {
        QFETCH(QString, skill);
        QFETCH(QString, call);
        QFETCH(QString, id);
        QFETCH(bool, archivedAfter);
        // With archived skills shown, "Eski" has a row to restore from, and "Zil" keeps its row
        // after it is archived.
        QTest::mouseClick(
            m_catalog->findChild<QPushButton *>(u"showArchivedSkillsChip"_s), Qt::LeftButton);
        settle();
        QWidget *row = rowNamed(skill);
        QVERIFY(row);
        QTest::mouseClick(row->findChild<QPushButton *>(u"skillArchiveButton"_s), Qt::LeftButton);
        QTRY_COMPARE(m_staff->log->calls, QStringList { call });
        // Archiving a skill asks no question, unlike archiving an employee.
        QVERIFY(testing::noDialogShown<OutsideClickDialog>());
        QTRY_COMPARE(m_staff->employees->skillById(id)->isArchived(), archivedAfter);
        // The row is looked up again because the change may have replaced it.
        QCOMPARE(rowNamed(skill)->findChild<QPushButton *>(u"skillArchiveButton"_s)->text(),
            archivedAfter ? u"Geri yükle"_s : u"Arşivle"_s);
    }

    void failuresShowAfterThePrefix_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<std::function<void()>>("failure");
        QTest::addColumn<QString>("shown");
        // The lambda is wrapped explicitly: a row's value must have exactly the column's type, and
        // a lambda has a type of its own.
        QTest::newRow("skill gone") << u"employees.archiveSkill"_s << std::function<void()>([] {
            throw EmployeeSkillNotFoundException(u"s2"_s);
        }) << u"Uzmanlık işlemi tamamlanamadı: Instance of 'EmployeeSkillNotFoundException'"_s;
        QTest::newRow("permission") << u"employees.archiveSkill"_s << std::function<void()>([] {
            throw StateFailure(u"Bu işlem için yetkiniz bulunmuyor."_s);
        }) << u"Uzmanlık işlemi tamamlanamadı: Bad state: Bu işlem için yetkiniz bulunmuyor."_s;
    }
    void failuresShowAfterThePrefix()
    {
        QFETCH(QString, call);
        QFETCH(std::function<void()>, failure);
        QFETCH(QString, shown);
        // Set after init() has loaded, so the initial load is not touched.
        m_staff->employeeRepository->failures.insert(call, failure);
        QTest::mouseClick(
            rowNamed(u"Zil"_s)->findChild<QPushButton *>(u"skillArchiveButton"_s), Qt::LeftButton);
        QTRY_COMPARE(testing::shownMessage(), shown);
        settle();
        // A failed archive leaves the list as it was, with "Zil" still in it.
        QCOMPARE(shownNames(), (QStringList { u"Alarm"_s, u"Zil"_s, u"kablo"_s, u"Şebeke"_s }));
    }

    void loadStates()
    {
        FIND_CHILD(QWidget, spinner, m_catalog, u"skillListSpinner"_s);
        FIND_CHILD(QPushButton, retry, m_catalog, u"skillRetryButton"_s);
        FIND_CHILD(QLabel, errorText, m_catalog, u"skillLoadErrorText"_s);
        // The delay keeps the load pending long enough for the spinner to be seen before the task
        // is run to its end.
        m_staff->employeeRepository->delayMs = 40;
        // The load starts with the call itself: the spinner shows before runTask() takes over.
        auto running = m_staff->employees->load();
        QVERIFY(spinner->isVisible());
        testing::runTask(std::move(running));
        QVERIFY(!spinner->isVisible());
        m_staff->employeeRepository->delayMs = 0;
        // Just the reading of the skills fails here, which is enough for the catalogue to show the
        // error text.
        m_staff->employeeRepository->failures.insert(
            u"employees.getSkills"_s, [] { throw HttpFailure(500); });
        testing::runTask(m_staff->employees->load());
        QVERIFY(errorText->isVisible());
        QVERIFY(errorText->text().startsWith(u"Personel verileri yüklenemedi: "_s));
        // The failure is lifted before the click, so the retry loads normally and the error text
        // disappears.
        m_staff->employeeRepository->failures.clear();
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_VERIFY(!m_staff->employees->isLoading());
        QVERIFY(!errorText->isVisible());
        // Four of the five skills are back; the archived one stays hidden.
        QCOMPARE(shownNames().size(), 4);
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestEmployeeSkillDialog)
#include "tst_employee_skill_dialog.moc"
