/*
 * Tests the employee form dialog for new and existing records, from its opening state to the
 * record it hands over. Create tests give the dialog a recording submit action, so they can
 * inspect what was sent, while the edit and controller failure tests go through openEmployeeForm()
 * and the fixture's repository. Input is refused at two levels: the form's own checks put a
 * message under the field and send nothing, whereas errors thrown by the submit action appear in
 * the message bar and leave the form open. Window, fixture and recorder are renewed before each
 * test.
 */
#include "core/widgets/field_grid.h"
#include "core/widgets/form_field.h"
#include "features/employees/domain/employee_failures.h"
#include "features/employees/domain/services/employee_validation_service.h"
#include "features/employees/presentation/widgets/employee_form_dialog.h"
#include "features/employees/presentation/widgets/employee_form_opener.h"
#include "staff_page_fixture.h"
#include "support/open_dialog.h"
#include "support/widget_lookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;

// Lets a test data column hold a std::function, since QTest needs column types known to the
// meta-type system.
Q_DECLARE_METATYPE(std::function<void()>)

namespace {

// Saves as the repository would: its checks first, then a pause that stands for the request.
struct RecordingSubmit {
    // Holds every record handed over, including those the validation then refuses.
    QList<Employee> sent;
    // Read when a save runs, so a test sets it before it clicks save. A longer value keeps the
    // dialog in its saving state.
    int delayMs = 0;

    // The returned action captures this, so the struct must stay at its address for as long as a
    // dialog may call it. As a member of the test class that is reset by assignment, it does.
    EmployeeFormDialog::Submit action()
    {
        return [this](Employee employee) -> QCoro::Task<void> {
            sent.append(employee);
            const FieldErrors errors = EmployeeValidationService().validate(employee);
            // Thrown inside a coroutine, the exception is kept in the task and reaches the dialog
            // when it awaits that task, as a failed request would.
            if (!errors.isEmpty())
                throw EmployeeValidationException(errors);
            QCoro::Task<void> waited = testing::pause(delayMs);
            co_await std::move(waited);
        };
    }
};

// Relies on the input being a direct child of its FormField. Otherwise the fallback text turns up
// in the failed comparison instead of a crash.
QString messageUnder(QWidget *input)
{
    auto *field = qobject_cast<FormField *>(input->parentWidget());
    return field ? field->message() : u"no form field"_s;
}

// The chips of a group share one object name, so tests pick them by position. For the day chips
// position 0 is day 1 and position 4 is day 5.
QList<QPushButton *> chips(QWidget *dialog, const QString &name)
{
    return dialog->findChildren<QPushButton *>(name);
}

} // namespace

class TestEmployeeFormDialog : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::StaffScreens> m_staff;
    // Parent of the dialogs, so destroying it also deletes any dialog a test left open.
    std::unique_ptr<QWidget> m_window;
    RecordingSubmit m_submit;

    // Opens an empty form, as no employee is passed, and returns the dialog that is found on
    // screen. The result can be null and callers check it themselves, because QVERIFY returns
    // without a value and cannot be used in a function that returns a pointer.
    EmployeeFormDialog *openCreate()
    {
        auto *dialog = new EmployeeFormDialog(
            m_staff->employees.get(), std::nullopt, m_submit.action(), m_window.get());
        dialog->open();
        return testing::openDialog<EmployeeFormDialog>();
    }
    EmployeeFormDialog *openEdit(const Employee &employee)
    {
        auto *dialog = new EmployeeFormDialog(
            m_staff->employees.get(), employee, m_submit.action(), m_window.get());
        dialog->open();
        return testing::openDialog<EmployeeFormDialog>();
    }
    // Clears the field first because key clicks add to what is there: "0900-1800" typed into the
    // default hours would give "09:00-18:000900-1800". A failed check leaves only this helper, not
    // the calling test.
    static void type(QWidget *dialog, const QString &name, const QString &text)
    {
        auto *edit = dialog->findChild<QLineEdit *>(name);
        QVERIFY2(edit, qPrintable(name));
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    static void clickSave(QWidget *dialog)
    {
        FIND_CHILD(QPushButton, save, dialog, u"employeeSaveButton"_s);
        QTest::mouseClick(save, Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase() { testing::setUpScreens(); }
    void init()
    {
        // Keeps a message on show for two seconds, long enough for the polling checks to read it.
        MessageBar::setDisplayDuration(std::chrono::milliseconds(2000));
        // Drops the records and the delay of the test before. The object stays in place, so only
        // its contents change.
        m_submit = {};
        m_staff = std::make_unique<testing::StaffScreens>();
        // The skills the form offers come from the controller, so it is loaded before any dialog
        // opens.
        m_staff->load();
        m_window = std::make_unique<QWidget>();
        m_window->resize(1200, 900);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup()
    {
        // Dialogs inside the window hold a pointer to the employee controller, so the window goes
        // first.
        m_window.reset();
        m_staff.reset();
    }

    // Covers a whole create: the defaults, the choices offered, then the record that is sent.
    void createStartsWithDefaultsAndSendsTrimmedRecord()
    {
        EmployeeFormDialog *dialog = openCreate();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), u"Yeni personel"_s);
        FIND_CHILD(QLineEdit, hours, dialog, u"employeeWorkingHoursField"_s);
        FIND_CHILD(QComboBox, role, dialog, u"employeeRoleField"_s);
        FIND_CHILD(QComboBox, availability, dialog, u"employeeAvailabilityField"_s);
        FIND_CHILD(QCheckBox, active, dialog, u"employeeActiveSwitch"_s);
        QCOMPARE(hours->text(), u"09:00-18:00"_s);
        QCOMPARE(role->currentText(), u"Teknisyen"_s);
        QCOMPARE(availability->currentText(), u"Müsait"_s);
        QVERIFY(active->isChecked());
        // The counts pin the full choice lists, so a new role or availability has to be reflected
        // here.
        QCOMPARE(role->count(), 8);
        QCOMPARE(availability->count(), 5);
        // Archived skills the new record lacks are not offered.
        QStringList offered;
        for (QPushButton *chip : chips(dialog, u"skillChip"_s))
            offered << chip->text();
        QCOMPARE(offered, (QStringList { u"Kamera"_s, u"Alarm"_s }));

        type(dialog, u"employeeFirstNameField"_s, u"  Ali "_s);
        type(dialog, u"employeeLastNameField"_s, u"Veli"_s);
        type(dialog, u"employeeStartDateField"_s, u"2025-02-03"_s);
        // The chips are clicked in reverse on purpose. Skills s2 then s1 must arrive in that
        // order, while days 5 then 1 must arrive as 1, 5; clicking from left to right would not
        // show the difference.
        chips(dialog, u"skillChip"_s)[1]->click();
        chips(dialog, u"skillChip"_s)[0]->click();
        chips(dialog, u"dayChip"_s)[4]->click();
        chips(dialog, u"dayChip"_s)[0]->click();
        clickSave(dialog);
        // A dialog built without the opener is only hidden when it closes, so the pointer can
        // still be polled.
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(m_submit.sent.size(), 1);
        const Employee &sent = m_submit.sent[0];
        // A new record is sent with an empty id.
        QCOMPARE(sent.id(), QString());
        QCOMPARE(sent.firstName(), u"Ali"_s);
        // Skills in the order they were chosen; days sorted by the record.
        QCOMPARE(sent.skillIds(), (QStringList { u"s2"_s, u"s1"_s }));
        QCOMPARE(sent.workingDays(), (QList<int> { 1, 5 }));
        // The form takes a date without a time, so the record holds midnight of that day. The
        // untouched end date stays unset rather than becoming an invalid date.
        QCOMPARE(sent.employmentStartDate()->date(), QDate(2025, 2, 3));
        QCOMPARE(sent.employmentStartDate()->time(), QTime(0, 0));
        QVERIFY(!sent.employmentEndDate());
        QVERIFY(sent.isActive());
    }

    // Each row spoils one field. "12 34 56" is eight characters long but has six digits, so spaces
    // must not help a number pass. "2025-13-01" has the right shape but no such month, while
    // "01.02.2025" is a real date in the wrong format.
    void fieldChecksStopTheSave_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank first name")
            << u"employeeFirstNameField"_s << u"   "_s << u"Bu alan zorunludur."_s;
        QTest::newRow("six-digit phone")
            << u"employeePhoneField"_s << u"123456"_s << u"Geçerli telefon girin."_s;
        QTest::newRow("six-digit alternative phone")
            << u"employeeAlternativePhoneField"_s << u"12 34 56"_s << u"Geçerli telefon girin."_s;
        QTest::newRow("phone with letters")
            << u"employeePhoneField"_s << u"0555 abc 1234"_s << u"Geçerli telefon girin."_s;
        QTest::newRow("mail without domain dot")
            << u"employeeEmailField"_s << u"ali@ornek"_s << u"Geçerli e-posta adresi girin."_s;
        QTest::newRow("impossible date") << u"employeeStartDateField"_s << u"2025-13-01"_s
                                         << u"YYYY-AA-GG biçiminde tarih girin."_s;
        QTest::newRow("day first") << u"employeeEndDateField"_s << u"01.02.2025"_s
                                   << u"YYYY-AA-GG biçiminde tarih girin."_s;
    }
    void fieldChecksStopTheSave()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        EmployeeFormDialog *dialog = openCreate();
        QVERIFY(dialog);
        // Both names are filled in first, so the field of the row is the only one at fault. In the
        // blank name row the spaces replace this value.
        type(dialog, u"employeeFirstNameField"_s, u"Ali"_s);
        type(dialog, u"employeeLastNameField"_s, u"Veli"_s);
        type(dialog, field, text);
        clickSave(dialog);
        // No polling is needed: the form checks its fields within the click itself.
        QCOMPARE(messageUnder(dialog->findChild<QLineEdit *>(field)), message);
        // An empty list shows that the submit action was never called, which sets these checks
        // apart from those of the repository.
        QVERIFY(m_submit.sent.isEmpty());
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->isSaving());
    }

    // These inputs pass the checks of the form and are refused only once the record has been
    // handed over, so their messages go to the bar and not under a field.
    void repositoryChecksShowInTheBarAndKeepTheInput_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("hours end before start")
            << u"employeeWorkingHoursField"_s << u"18:00-09:00"_s
            << u"Bitiş saati başlangıçtan sonra olmalıdır."_s;
        QTest::newRow("hours without colon") << u"employeeWorkingHoursField"_s << u"0900-1800"_s
                                             << u"Saatleri SS:DD-SS:DD biçiminde girin."_s;
        QTest::newRow("end date before start")
            << u"employeeEndDateField"_s << u"2024-01-01"_s
            << u"İşten ayrılış tarihi işe girişten önce olamaz."_s;
    }
    void repositoryChecksShowInTheBarAndKeepTheInput()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        EmployeeFormDialog *dialog = openCreate();
        QVERIFY(dialog);
        type(dialog, u"employeeFirstNameField"_s, u"Ali"_s);
        type(dialog, u"employeeLastNameField"_s, u"Veli"_s);
        // The end date row depends on this start date: 2024-01-01 is refused because it lies
        // before 2025-01-01.
        type(dialog, u"employeeStartDateField"_s, u"2025-01-01"_s);
        type(dialog, field, text);
        clickSave(dialog);
        QTRY_COMPARE(testing::shownMessage(), u"Personel kaydedilemedi: "_s + message);
        // The recorder stores a record before validating it, so a refused save still counts as
        // one.
        QCOMPARE(m_submit.sent.size(), 1);
        QVERIFY(dialog->isVisible());
        // The saving state has to end after a failure too, or the user could not correct the input
        // and try again.
        QVERIFY(!dialog->isSaving());
        QCOMPARE(dialog->findChild<QLineEdit *>(field)->text(), text);
        QCOMPARE(dialog->findChild<QLineEdit *>(u"employeeFirstNameField"_s)->text(), u"Ali"_s);
        FIND_CHILD(QPushButton, save, dialog, u"employeeSaveButton"_s);
        QVERIFY(save->isEnabled());
    }

    void editShowsTheRecordAndLocksArchivedSkills()
    {
        // Taken apart into fields so that values makeEmployee() is not given here, such as the
        // user id and the hours, can be set before the record is rebuilt.
        EmployeeFields f = testing::makeEmployee({ .id = u"e2"_s,
                                                     .code = u"PER-002"_s,
                                                     .first = u"Mehmet"_s,
                                                     .last = u"Kaya"_s,
                                                     .role = EmployeeRole::dispatcher,
                                                     .availability = EmployeeAvailability::busy,
                                                     .skillIds = { u"s3"_s, u"s1"_s },
                                                     .days = { 0, 2, 9 },
                                                     .active = false })
                               .fields();
        f.userId = u"user-7"_s;
        f.employmentStartDate = QDateTime(QDate(2024, 3, 9), QTime(0, 0));
        f.workingHours = u"08:30-17:30"_s;
        // Index 1 is e2 in the fixture. init() has already loaded the list, so the controller must
        // load again to see the replaced record.
        m_staff->employeeRepository->employees[1] = Employee(f);
        m_staff->load();
        // As the staff page opens it: out-of-range working days left out.
        QVERIFY(openEmployeeForm(m_window.get(), m_staff->employees.get(), u"e2"_s));
        auto *dialog = testing::openDialog<EmployeeFormDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), u"Personeli düzenle"_s);
        QCOMPARE(
            dialog->findChild<QLineEdit *>(u"employeeStartDateField"_s)->text(), u"2024-03-09"_s);
        QCOMPARE(dialog->findChild<QLineEdit *>(u"employeeEndDateField"_s)->text(), QString());
        QCOMPARE(dialog->findChild<QComboBox *>(u"employeeRoleField"_s)->currentText(),
            employeeRoleLabel(EmployeeRole::dispatcher));
        QVERIFY(!dialog->findChild<QCheckBox *>(u"employeeActiveSwitch"_s)->isChecked());

        QStringList selected;
        QPushButton *archived = nullptr;
        for (QPushButton *chip : chips(dialog, u"skillChip"_s)) {
            if (chip->isChecked())
                selected << chip->property("skillId").toString();
            if (chip->property("skillId") == u"s3"_s)
                archived = chip;
        }
        // The chips follow the order of the catalog, so s1 comes first here although the record
        // lists s3 first. The saved record below must still have the order s3, s1.
        QCOMPARE(selected, (QStringList { u"s1"_s, u"s3"_s }));
        QVERIFY(archived);
        QCOMPARE(archived->text(), u"Eski kablo · Arşiv"_s);
        QVERIFY(!archived->isEnabled());
        // A click on the locked chip must change nothing, so the archived skill stays assigned.
        QTest::mouseClick(archived, Qt::LeftButton);
        QVERIFY(archived->isChecked());
        QStringList days;
        for (QPushButton *chip : chips(dialog, u"dayChip"_s)) {
            if (chip->isChecked())
                days << chip->text();
        }
        // Of the days 0, 2 and 9 only 2 has a chip; the save below then stores just that day.
        QCOMPARE(days, QStringList { u"Sal"_s });

        // A QPointer turns null when the dialog is deleted, whereas polling the plain pointer
        // would read freed memory.
        const QPointer<EmployeeFormDialog> guard(dialog);
        clickSave(dialog);
        // The opener's dialog deletes itself once it closed.
        QTRY_VERIFY(!guard);
        QCOMPARE(m_staff->log->calls.first(), u"employees.update(e2)"_s);
        const Employee saved = *m_staff->employees->byId(u"e2"_s);
        // The loaded record had a user id; the saved one has none.
        QVERIFY(!saved.userId());
        QCOMPARE(saved.skillIds(), (QStringList { u"s3"_s, u"s1"_s }));
        QCOMPARE(saved.workingDays(), QList<int> { 2 });
        QCOMPARE(saved.workingHours(), u"08:30-17:30"_s);
        QCOMPARE(saved.employeeCode(), u"PER-002"_s);
    }

    void aSecondSaveWhileSavingDoesNothing()
    {
        // Holds the first save open for 150 ms, so the locked state can be checked and the button
        // pressed again meanwhile.
        m_submit.delayMs = 150;
        EmployeeFormDialog *dialog = openCreate();
        QVERIFY(dialog);
        type(dialog, u"employeeFirstNameField"_s, u"Ali"_s);
        type(dialog, u"employeeLastNameField"_s, u"Veli"_s);
        FIND_CHILD(QPushButton, save, dialog, u"employeeSaveButton"_s);
        FIND_CHILD(QPushButton, cancel, dialog, u"employeeCancelButton"_s);
        FIND_CHILD(QWidget, close, dialog, u"employeeCloseButton"_s);
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY(dialog->isSaving());
        QCOMPARE(save->text(), u"Kaydediliyor"_s);
        QVERIFY(!save->isEnabled());
        QVERIFY(!cancel->isEnabled());
        QVERIFY(!close->isEnabled());
        // Enabled or not, a second press reaches the slot only through the keyboard or a click.
        QMetaObject::invokeMethod(save, "click");
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(!dialog->isVisible());
        // Three presses in all, yet a single record was sent.
        QCOMPARE(m_submit.sent.size(), 1);
    }

    // Each failure is a function that throws when the fake repository reaches the named call. The
    // key must match the name of that call exactly, or the save would succeed.
    void failuresOfTheControllerShowTheirText_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<std::function<void()>>("failure");
        QTest::addColumn<QString>("shown");
        QTest::newRow("record gone")
            << u"employees.update"_s
            << std::function<void()>([] { throw EmployeeNotFoundException(u"e1"_s); })
            << u"Personel kaydedilemedi: Instance of "
               u"'EmployeeNotFoundException'"_s;
        QTest::newRow("server error")
            << u"employees.update"_s << std::function<void()>([] { throw HttpFailure(500); })
            << u"Personel kaydedilemedi: HttpException: HTTP 500"_s;
    }
    void failuresOfTheControllerShowTheirText()
    {
        QFETCH(QString, call);
        QFETCH(std::function<void()>, failure);
        QFETCH(QString, shown);
        m_staff->employeeRepository->failures.insert(call, failure);
        // Uses the opener and not the recorder, so that the error travels through the controller
        // and its text is the one shown.
        QVERIFY(openEmployeeForm(m_window.get(), m_staff->employees.get(), u"e1"_s));
        auto *dialog = testing::openDialog<EmployeeFormDialog>();
        QVERIFY(dialog);
        type(dialog, u"employeeJobTitleField"_s, u"Usta"_s);
        clickSave(dialog);
        QTRY_COMPARE(testing::shownMessage(), shown);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->findChild<QLineEdit *>(u"employeeJobTitleField"_s)->text(), u"Usta"_s);
    }

    void sectionsTakeTwoColumnsFrom640()
    {
        EmployeeFormDialog *dialog = openCreate();
        QVERIFY(dialog);
        const QList<FieldGrid *> grids = dialog->findChildren<FieldGrid *>();
        QVERIFY(!grids.isEmpty());
        // Only the first section is brought to the asked width; the check then covers all of them,
        // which relies on the sections being equally wide.
        FieldGrid *grid = grids.first();
        // The window is narrowed until the section itself is exactly as wide as asked.
        const auto makeGridWidth = [&](int width) {
            // Margins around the section make its width differ from that of the window, so each
            // pass corrects the window by the gap. With a window of 1200 and a section of 700,
            // asking for 640 gives 1140. Several passes are allowed because the margins may change
            // with the width.
            for (int attempt = 0; attempt < 6 && grid->width() != width; ++attempt) {
                m_window->resize(m_window->width() + width - grid->width(), 1000);
                // Lets the event loop apply the new layout before the width is read again.
                QTest::qWait(20);
            }
            QCOMPARE(grid->width(), width);
        };
        // Checks both sides of the limit: 640 still gives two columns, 639 gives one.
        makeGridWidth(640);
        for (FieldGrid *each : grids)
            QCOMPARE(each->columns(), 2);
        makeGridWidth(639);
        for (FieldGrid *each : grids)
            QCOMPARE(each->columns(), 1);
    }

    void outsideClickKeepsItAndItFollowsTheWindow()
    {
        EmployeeFormDialog *dialog = openCreate();
        QVERIFY(dialog);
        QVERIFY(dialog->cardGeometry().width() <= 920);
        // A point close to the corner, meant to land outside the card.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(dialog->isVisible());
        m_window->resize(600, 500);
        // The card has to leave 28 pixels in each direction, so a window of 600 by 500 allows at
        // most 572 by 472. The height needs no polling, as the wait for the width has already let
        // the resize through.
        QTRY_VERIFY(dialog->cardGeometry().width() <= 600 - 28);
        QVERIFY(dialog->cardGeometry().height() <= 500 - 28);
        m_window->resize(1400, 1000);
        // With room to spare the card grows back, but only to its limit of 920 and not with the
        // window.
        QTRY_COMPARE(dialog->cardGeometry().width(), 920);
    }
};

QTEST_MAIN(TestEmployeeFormDialog)
#include "tst_employee_form_dialog.moc"
