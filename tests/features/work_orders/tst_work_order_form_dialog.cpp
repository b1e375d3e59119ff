/*
 * Exercises the work order form as a user would, with real clicks and keystrokes, and checks what
 * reaches the fixture's order repository. A test builds a fixture, opens the form through
 * OpenForm, finds widgets by object name, and then compares widget state, the recorded create or
 * update inputs, or the answer handed back to the opener. Saving and the date and time pickers run
 * asynchronously, so those steps are awaited with QTRY macros or findPicker before the next one.
 * Fee parsing and formatting are tested directly, without a dialog.
 */
#include "core/widgets/date_time_fields.h"
#include "core/widgets/form_field.h"
#include "features/work_orders/presentation/widgets/work_order_form.h"
#include "features/work_orders/presentation/widgets/work_order_form_dialog.h"
#include "features/work_orders/presentation/widgets/work_order_form_values.h"
#include "work_order_screens_fixture.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;
using namespace testing;

namespace {

// The form opened over a window, awaited as every opener does.
struct OpenForm {
    QWidget window;
    // Two levels tell three states apart: an empty outer optional means the form has not answered
    // yet, an outer value with nothing inside means it was cancelled, and both set means an order
    // was saved.
    std::optional<std::optional<WorkOrder>> result;
    // Becomes null by itself when the dialog is deleted. Tests check it right after construction,
    // because everything else dereferences it.
    QPointer<WorkOrderFormDialog> dialog;

    // Passing no order opens the form in create mode, passing one opens it for editing. The
    // fixture is only borrowed, so it has to be declared before the OpenForm in a test and thereby
    // outlive it.
    OpenForm(const WorkOrderScreensFixture &fixture, std::optional<WorkOrder> order,
        WorkOrderPreselection preselection = {})
    {
        window.resize(1100, 900);
        window.show();
        // The callback writes into this object through the captured pointer, with the window as
        // its context. The answer arrives later through the event loop, so tests wait for the
        // outer optional to fill.
        QCoro::connect(showWorkOrderForm(
                           &window, fixture.screens(), std::move(order), std::move(preselection)),
            &window, [this](std::optional<WorkOrder> saved) { result = std::move(saved); });
        dialog = openDialog<WorkOrderFormDialog>();
    }
};

// A missing or hidden label reads as an empty text, so comparing with an empty string means that
// no error is shown. Visibility is asked relative to the dialog, which makes it independent of
// whether the dialog itself is on screen.
QString errorText(QWidget *dialog)
{
    auto *label = dialog->findChild<QLabel *>(u"workOrderFormError"_s);
    return label && label->isVisibleTo(dialog) ? label->text() : QString();
}

QString titleMessage(QWidget *dialog)
{
    auto *edit = dialog->findChild<QLineEdit *>(u"workOrderTitleField"_s);
    // The message belongs to the FormField wrapped around the edit, so it is reached through the
    // parent. The placeholder text keeps a missing field from passing as a field without a
    // message.
    auto *field = edit ? qobject_cast<FormField *>(edit->parentWidget()) : nullptr;
    return field ? field->message() : u"<no field>"_s;
}

// Returns the ids in the order findChildren yields the chips, and callers compare whole lists, so
// the order of the chips is tested along with their presence. With checkedOnly set, only pressed
// chips count.
QStringList chipIds(QWidget *dialog, bool checkedOnly = false)
{
    QStringList ids;
    for (auto *chip : dialog->findChildren<QPushButton *>(u"workOrderAssetChip"_s)) {
        if (!checkedOnly || chip->isChecked())
            ids << chip->property("assetId").toString();
    }
    return ids;
}

// Returns null when no chip carries the id, that is, when the device is not offered for the chosen
// site.
QPushButton *chip(QWidget *dialog, const QString &assetId)
{
    for (auto *chip : dialog->findChildren<QPushButton *>(u"workOrderAssetChip"_s)) {
        if (chip->property("assetId").toString() == assetId)
            return chip;
    }
    return nullptr;
}

} // namespace

class TestWorkOrderFormDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, also when a check failed and
    // returned early. A dialog left open would otherwise be there for the next test's search for
    // dialogs.
    void cleanup() { closeDialogs(); }

    void feeEntries_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("kurus"); // -1: no fee
        QTest::newRow("whole") << u"15"_s << true << qint64(1500);
        // A comma works as the decimal separator: 12,5 is 12.5 lira, times 100 gives 1250 kuruş.
        QTest::newRow("comma") << u"12,5"_s << true << qint64(1250);
        QTest::newRow("zero") << u"0"_s << true << qint64(0);
        QTest::newRow("blanks around") << u" 2.50 "_s << true << qint64(250);
        QTest::newRow("exponent") << u"1e2"_s << true << qint64(10000);
        // 0.125 is exact in binary, so times 100 it is a true tie at 12.5 kuruş. Rounding half to
        // even would give 12; the expected 13 pins rounding away from zero.
        QTest::newRow("half away from zero") << u"0.125"_s << true << qint64(13);
        // An empty entry is valid and means no fee, which differs from the zero row above, where a
        // fee of 0 kuruş is stored.
        QTest::newRow("empty") << u""_s << true << qint64(-1);
        QTest::newRow("blank") << u"   "_s << true << qint64(-1);
        QTest::newRow("negative") << u"-5"_s << false << qint64(-1);
        // A dot and a comma together are rejected instead of being read as a thousands separator
        // and a decimal one.
        QTest::newRow("grouped") << u"1.500,50"_s << false << qint64(-1);
        QTest::newRow("letters") << u"abc"_s << false << qint64(-1);
        QTest::newRow("NaN") << u"NaN"_s << false << qint64(-1);
        QTest::newRow("Infinity") << u"Infinity"_s << false << qint64(-1);
        QTest::newRow("-Infinity") << u"-Infinity"_s << false << qint64(-1);
        // 1e17 lira would be 1e19 kuruş, far above 2^53 (about 9.007e15), the limit up to which a
        // double holds every whole number exactly.
        QTest::newRow("beyond 2^53 kuruş") << u"1e17"_s << false << qint64(-1);
    }
    void feeEntries()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(qint64, kurus);
        const FeeEntry entry = parseFeeEntry(text);
        QCOMPARE(entry.valid, valid);
        // The -1 of the table is turned into an empty optional here, so rejected entries must also
        // carry no amount, not merely be flagged invalid.
        QCOMPARE(entry.kurus, kurus < 0 ? std::nullopt : std::optional<qint64>(kurus));
    }

    void feeFieldTexts_data()
    {
        QTest::addColumn<qint64>("kurus");
        QTest::addColumn<QString>("text");
        QTest::newRow("250") << qint64(250) << u"2.50"_s;
        // Amounts under one lira keep the leading zero and two decimals: 5 kuruş is 0.05, not 0.5.
        QTest::newRow("5") << qint64(5) << u"0.05"_s;
        QTest::newRow("100000") << qint64(100000) << u"1000.00"_s;
        QTest::newRow("0") << qint64(0) << u"0.00"_s;
    }
    void feeFieldTexts()
    {
        QFETCH(qint64, kurus);
        QFETCH(QString, text);
        QCOMPARE(feeFieldText(kurus), text);
        // Formatting and parsing must be inverse, otherwise opening an order and saving it
        // untouched would change its fee.
        QCOMPARE(parseFeeEntry(text).kurus, kurus);
        QCOMPARE(feeFieldText(std::nullopt), QString());
    }

    void createModeOffersOnlyWhatMayBeChosen()
    {
        WorkOrderScreensFixture fixture;
        OpenForm form(fixture, std::nullopt);
        QVERIFY(form.dialog);
        QCOMPARE(form.dialog->title(), u"Yeni İş Emri"_s);
        FIND_CHILD(QComboBox, customers, form.dialog, u"workOrderCustomerPicker"_s);
        FIND_CHILD(QComboBox, sites, form.dialog, u"workOrderSitePicker"_s);
        FIND_CHILD(QComboBox, employees, form.dialog, u"workOrderEmployeePicker"_s);
        FIND_CHILD(QComboBox, teams, form.dialog, u"workOrderTeamPicker"_s);
        // Customer B is passive; no site offered before a customer is chosen; no devices either.
        QCOMPARE(comboTexts(customers),
            QStringList({ u"MUS-A · Alfa Güvenlik"_s, u"MUS-C · Ceta Enerji"_s }));
        // The customer picker starts with nothing chosen, unlike the employee picker below, whose
        // first entry stands for nobody assigned and is selected from the start.
        QCOMPARE(customers->currentIndex(), -1);
        QCOMPARE(sites->count(), 0);
        QVERIFY(chipIds(form.dialog).isEmpty());
        // The chip container exists from the beginning and is merely hidden while there are no
        // devices to offer, hence the lookup without a null check.
        QVERIFY(
            !form.dialog->findChild<QWidget *>(u"workOrderAssetChips"_s)->isVisibleTo(form.dialog));

        chooseEntry(customers, u"A"_s);
        QCOMPARE(
            comboTexts(sites), QStringList({ u"TES-A1 · Alfa Merkez"_s, u"TES-A2 · Alfa Depo"_s }));
        chooseEntry(sites, u"A1"_s);
        // The inactive device is offered, the archived one is not.
        QCOMPARE(chipIds(form.dialog), QStringList({ u"D1"_s, u"D2"_s }));

        // Only available team leaders and technicians; only open teams.
        QCOMPARE(comboTexts(employees),
            QStringList({ u"Atanmadı"_s, u"PER-1 · Ali Kaya"_s, u"PER-2 · Ayşe Demir"_s }));
        QCOMPARE(employees->currentIndex(), 0);
        QCOMPARE(comboTexts(teams), QStringList({ u"Atanmadı"_s, u"T1 · Kuzey Ekibi"_s }));
        // The actual fee and the work performed have no fields at all in create mode; the lookups
        // must return null, not just hidden widgets.
        QVERIFY(!form.dialog->findChild<QLineEdit *>(u"workOrderActualFeeField"_s));
        QVERIFY(!form.dialog->findChild<QPlainTextEdit *>(u"workOrderWorkPerformedField"_s));
    }

    // Covers the dependency chain of customer, site and devices: a choice higher up resets what
    // was chosen below it.
    void deviceSelectionFollowsCustomerAndSite()
    {
        WorkOrderScreensFixture fixture;
        OpenForm form(fixture, std::nullopt,
            { .customerId = u"A"_s, .siteId = u"A1"_s, .assetIds = { u"D1"_s } });
        QVERIFY(form.dialog);
        FIND_CHILD(QComboBox, customers, form.dialog, u"workOrderCustomerPicker"_s);
        FIND_CHILD(QComboBox, sites, form.dialog, u"workOrderSitePicker"_s);
        QCOMPARE(customers->currentData().toString(), u"A"_s);
        QCOMPARE(sites->currentData().toString(), u"A1"_s);
        QCOMPARE(chipIds(form.dialog, true), QStringList({ u"D1"_s }));

        // Chips add at the end in the order chosen and remove on a second press.
        QTest::mouseClick(chip(form.dialog, u"D2"_s), Qt::LeftButton);
        // D1 came from the preselection and D2 was clicked, giving D1, D2. Pressing D1 again takes
        // it out and leaves D2.
        QCOMPARE(form.dialog->selectedAssetIds(), QStringList({ u"D1"_s, u"D2"_s }));
        QTest::mouseClick(chip(form.dialog, u"D1"_s), Qt::LeftButton);
        QCOMPARE(form.dialog->selectedAssetIds(), QStringList({ u"D2"_s }));

        chooseEntry(sites, u"A2"_s);
        // The devices belong to the site, so switching from A1 to A2 drops D2 from the selection
        // and offers only D4.
        QVERIFY(form.dialog->selectedAssetIds().isEmpty());
        QCOMPARE(chipIds(form.dialog), QStringList({ u"D4"_s }));
        // Selects a device again, so that the empty selection checked after the customer is chosen
        // shows a real reset.
        QTest::mouseClick(chip(form.dialog, u"D4"_s), Qt::LeftButton);

        // Choosing the customer already chosen still starts over below it.
        chooseEntry(customers, u"A"_s);
        QCOMPARE(sites->currentIndex(), -1);
        QVERIFY(form.dialog->selectedAssetIds().isEmpty());
        QVERIFY(chipIds(form.dialog).isEmpty());
    }

    // Fills in the form from preselection to notes and compares the create input field by field.
    // Texts are typed with surrounding blanks and are expected to arrive trimmed.
    void createSendsWhatWasChosen()
    {
        WorkOrderScreensFixture fixture;
        OpenForm form(fixture, std::nullopt,
            { .customerId = u"A"_s, .siteId = u"A1"_s, .assetIds = { u"D2"_s } });
        QVERIFY(form.dialog);
        QTest::mouseClick(chip(form.dialog, u"D1"_s), Qt::LeftButton);
        QTest::keyClicks(form.dialog->findChild<QLineEdit *>(u"workOrderTitleField"_s),
            u"  Kamera goruntusu yok  "_s);
        QTest::keyClicks(
            form.dialog->findChild<QPlainTextEdit *>(u"workOrderFaultField"_s), u" Gece "_s);
        chooseEntry(
            form.dialog->findChild<QComboBox *>(u"workOrderServiceTypePicker"_s), u"Bakım"_s);
        chooseEntry(form.dialog->findChild<QComboBox *>(u"workOrderPriorityPicker"_s), u"Acil"_s);
        chooseEntry(form.dialog->findChild<QComboBox *>(u"workOrderEmployeePicker"_s), u"e2"_s);
        chooseEntry(form.dialog->findChild<QComboBox *>(u"workOrderTeamPicker"_s), u"t1"_s);
        QTest::keyClicks(
            form.dialog->findChild<QLineEdit *>(u"workOrderEstimatedFeeField"_s), u"12,5"_s);
        QTest::keyClicks(
            form.dialog->findChild<QPlainTextEdit *>(u"workOrderNotesField"_s), u" kapi kodu "_s);
        QTest::mouseClick(
            form.dialog->findChild<QPushButton *>(u"workOrderSaveButton"_s), Qt::LeftButton);

        // Saving is asynchronous, so the recorded input is read only after the form has answered.
        QTRY_VERIFY(form.result.has_value());
        QVERIFY(form.result->has_value());
        QCOMPARE((**form.result)->workOrderCode, u"IS-0042"_s);
        QCOMPARE(fixture.orderRepository->created.size(), 1);
        const CreateWorkOrderInput &sent = fixture.orderRepository->created.first();
        QCOMPARE(sent.customerId, u"A"_s);
        QCOMPARE(sent.siteId, u"A1"_s);
        // The order is that of selection, not of the chips: D2 was preselected and D1 clicked
        // afterwards, although the chips list D1 first.
        QCOMPARE(sent.assetIds, QStringList({ u"D2"_s, u"D1"_s }));
        QCOMPARE(sent.title, u"Kamera goruntusu yok"_s);
        QCOMPARE(sent.faultDescription, u"Gece"_s);
        QCOMPARE(sent.serviceType, WorkOrderServiceType::maintenance);
        QCOMPARE(sent.priority, WorkOrderPriority::urgent);
        QCOMPARE(sent.assignedEmployeeId, std::optional(u"e2"_s));
        QCOMPARE(sent.assignedTeamId, std::optional(u"t1"_s));
        QCOMPARE(sent.internalNotes, u"kapi kodu"_s);
        // The typed 12,5 goes through the same conversion as in the fee table and arrives as 1250
        // kuruş.
        QCOMPARE(sent.estimatedFeeKurus, std::optional<qint64>(1250));
        // Neither planned time was picked, so both are sent as absent rather than as some default
        // date.
        QVERIFY(!sent.plannedStartAt);
        QVERIFY(!sent.plannedEndAt);
    }

    // Customer B is passive and therefore not in the picker, yet a preselection naming it must
    // still be saved. The chosen ids thus cannot be taken from the pickers' current entries alone.
    void unofferedPreselectionStillCounts()
    {
        WorkOrderScreensFixture fixture;
        OpenForm form(fixture, std::nullopt, { .customerId = u"B"_s, .siteId = u"B1"_s });
        QVERIFY(form.dialog);
        FIND_CHILD(QComboBox, customers, form.dialog, u"workOrderCustomerPicker"_s);
        QCOMPARE(customers->currentIndex(), -1);
        QTest::keyClicks(form.dialog->findChild<QLineEdit *>(u"workOrderTitleField"_s), u"Kesif"_s);
        QTest::mouseClick(
            form.dialog->findChild<QPushButton *>(u"workOrderSaveButton"_s), Qt::LeftButton);
        QTRY_VERIFY(form.result.has_value());
        QCOMPARE(fixture.orderRepository->created.size(), 1);
        QCOMPARE(fixture.orderRepository->created.first().customerId, u"B"_s);
        QCOMPARE(fixture.orderRepository->created.first().siteId, u"B1"_s);
        // The fee field was left empty, so no fee is sent, as opposed to a fee of zero.
        QVERIFY(!fixture.orderRepository->created.first().estimatedFeeKurus);
    }

    // Each row breaks a single rule, so the message can be traced to it. A title problem shows at
    // the title field, the others in the form's error label; an empty expected text means that
    // place stays silent.
    void checksStopTheSave_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("withSite");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QString>("titleMessage");
        QTest::addColumn<QString>("error");
        QTest::newRow("blank title")
            << u"   "_s << true << u""_s << u"Başlık zorunludur."_s << u""_s;
        // Customer A is still preselected in this row and only the site is missing, which is
        // enough for the combined customer and site message.
        QTest::newRow("no site") << u"Is"_s << false << u""_s << u""_s
                                 << u"Müşteri ve tesis seçimi zorunludur."_s;
        QTest::newRow("bad fee") << u"Is"_s << true << u"abc"_s << u""_s
                                 << u"Geçerli bir servis ücreti girin."_s;
        QTest::newRow("negative fee")
            << u"Is"_s << true << u"-5"_s << u""_s << u"Geçerli bir servis ücreti girin."_s;
    }
    void checksStopTheSave()
    {
        QFETCH(QString, title);
        QFETCH(bool, withSite);
        QFETCH(QString, fee);
        QFETCH(QString, titleMessage);
        QFETCH(QString, error);
        WorkOrderScreensFixture fixture;
        WorkOrderPreselection preselection { .customerId = u"A"_s };
        if (withSite)
            preselection.siteId = u"A1"_s;
        OpenForm form(fixture, std::nullopt, preselection);
        QVERIFY(form.dialog);
        QTest::keyClicks(form.dialog->findChild<QLineEdit *>(u"workOrderTitleField"_s), title);
        QTest::keyClicks(form.dialog->findChild<QLineEdit *>(u"workOrderEstimatedFeeField"_s), fee);
        QTest::mouseClick(
            form.dialog->findChild<QPushButton *>(u"workOrderSaveButton"_s), Qt::LeftButton);
        // Something that must not happen cannot be awaited, so the event loop gets a fixed 20 ms
        // in which a wrongly started save could reach the repository.
        QTest::qWait(20);
        // The fetched column hides the helper of the same name, so the helper has to be called
        // with the global scope prefix.
        QCOMPARE(::titleMessage(form.dialog), titleMessage);
        QCOMPARE(errorText(form.dialog), error);
        QVERIFY(fixture.orderRepository->created.isEmpty());
        QVERIFY(form.dialog->isVisible());
    }

    // Opens an existing order, changes nothing, and saves twice: first into a conflict, then
    // successfully. Both updates must carry the order's values exactly as they were when the form
    // opened.
    void editSendsTheOrderAsOpened()
    {
        WorkOrderScreensFixture fixture;
        // D3 is listed before D1 on purpose: it is archived and gets no chip, so a form rebuilding
        // the list from its chips would lose it or its place.
        const WorkOrder order = orderWith({ { u"customerId"_s, u"A"_s }, { u"siteId"_s, u"A1"_s },
            { u"assetIds"_s, QJsonArray { u"D3"_s, u"D1"_s } }, { u"title"_s, u"Kamera"_s },
            { u"estimatedFeeKurus"_s, 250 }, { u"plannedEndAt"_s, u"2025-05-06T11:30:00Z"_s },
            { u"version"_s, 7 }, { u"assignedEmployeeId"_s, u"e1"_s },
            { u"serviceType"_s, u"warranty"_s } });
        OpenForm form(fixture, order);
        QVERIFY(form.dialog);
        QCOMPARE(form.dialog->title(), u"İş Emrini Düzenle"_s);
        // Customer and site are shown but locked while editing, and the employee picker is missing
        // altogether, even though this order has an employee assigned.
        QVERIFY(!form.dialog->findChild<QComboBox *>(u"workOrderCustomerPicker"_s)->isEnabled());
        QVERIFY(!form.dialog->findChild<QComboBox *>(u"workOrderSitePicker"_s)->isEnabled());
        QVERIFY(!form.dialog->findChild<QComboBox *>(u"workOrderEmployeePicker"_s));
        QCOMPARE(form.dialog->findChild<QLineEdit *>(u"workOrderEstimatedFeeField"_s)->text(),
            u"2.50"_s);
        QCOMPARE(
            form.dialog->findChild<QLineEdit *>(u"workOrderActualFeeField"_s)->text(), QString());
        QCOMPARE(form.dialog->findChild<QPushButton *>(u"workOrderPlannedStartButton"_s)->text(),
            u"Planlanan Başlangıç"_s);
        // The expected text is made with the formatting function itself, so the check does not
        // depend on the time zone of the machine.
        QCOMPARE(form.dialog->findChild<QPushButton *>(u"workOrderPlannedEndButton"_s)->text(),
            plannedDateTimeText(QDateTime(QDate(2025, 5, 6), QTime(11, 30), Qt::UTC)));
        // The archived device stays linked though it has no chip.
        QCOMPARE(chipIds(form.dialog, true), QStringList({ u"D1"_s }));

        // The failure applies to the next write only: the second save below succeeds without the
        // test clearing it.
        fixture.orderRepository->writeFailure = std::make_exception_ptr(StateFailure(
            u"İş emri durumu veya sürümü çakıştı. Listeyi yenileyip tekrar deneyin."_s));
        auto *save = form.dialog->findChild<QPushButton *>(u"workOrderSaveButton"_s);
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE(errorText(form.dialog),
            u"Bad state: İş emri durumu veya sürümü çakıştı. Listeyi yenileyip tekrar deneyin."_s);
        QVERIFY(form.dialog->isVisible());
        // After a failed save the form stays open with its button usable, so the user can try
        // again without entering anything anew.
        QVERIFY(save->isEnabled());

        // Keeps the second save in flight long enough for the busy label and the disabled buttons
        // to be checked straight after the click.
        fixture.orderRepository->writeDelayMs = 50;
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(save->text(), u"Kaydediliyor…"_s);
        QVERIFY(!save->isEnabled());
        QVERIFY(!form.dialog->findChild<QPushButton *>(u"workOrderCancelButton"_s)->isEnabled());
        QTRY_VERIFY(form.result.has_value());
        QVERIFY(form.result->has_value());

        // The repository records an attempt even when it fails, so both the conflicting and the
        // successful save are counted.
        QCOMPARE(fixture.orderRepository->updated.size(), 2);
        for (const UpdateWorkOrderInput &sent : std::as_const(fixture.orderRepository->updated)) {
            QCOMPARE(sent.id, u"wo-1"_s);
            // The version sent is the one the order was opened with, on the retry as well; a
            // failed attempt must not raise it.
            QCOMPARE(sent.expectedVersion, qint64(7));
            QCOMPARE(sent.assetIds, QStringList({ u"D3"_s, u"D1"_s }));
            QCOMPARE(sent.serviceType, WorkOrderServiceType::warranty);
            QCOMPARE(sent.estimatedFeeKurus, std::optional<qint64>(250));
            // Value and clear flag come in pairs: the filled estimated fee is sent as 250 with its
            // flag down, while the empty actual fee is sent as no value with its flag up. The
            // planned times below follow the same pattern.
            QVERIFY(!sent.clearEstimatedFee);
            QVERIFY(!sent.actualFeeKurus);
            QVERIFY(sent.clearActualFee);
            QVERIFY(!sent.plannedStartAt);
            QVERIFY(sent.clearPlannedStartAt);
            // An untouched planned time goes back as the server wrote it.
            QCOMPARE(sent.plannedEndAt, order->plannedEndAt);
            QVERIFY(!sent.clearPlannedEndAt);
        }
    }

    // Walks through the two-step picker, first date and then time, including a cancel at either
    // step. The steps build on each other: the end picker's defaults come from the start set
    // before it.
    void plannedTimesArePickedDateThenTime()
    {
        WorkOrderScreensFixture fixture;
        OpenForm form(fixture, std::nullopt);
        QVERIFY(form.dialog);
        auto *start = form.dialog->findChild<QPushButton *>(u"workOrderPlannedStartButton"_s);
        auto *end = form.dialog->findChild<QPushButton *>(u"workOrderPlannedEndButton"_s);

        // Without a planned start the end starts at today.
        QTest::mouseClick(end, Qt::LeftButton);
        // The picker opens as its own top-level window and possibly only after some event
        // processing, so it is waited for rather than looked up once among the form's children.
        auto *dateDialog = findPicker(u"datePickerDialog"_s);
        QVERIFY(dateDialog);
        auto *calendar = dateDialog->findChild<QCalendarWidget *>(u"datePickerCalendar"_s);
        QCOMPARE(calendar->selectedDate(), QDate::currentDate());
        QCOMPARE(calendar->minimumDate(), QDate(2024, 1, 1));
        QCOMPARE(calendar->maximumDate(), QDate(2035, 1, 1));
        QTest::mouseClick(
            dateDialog->findChild<QPushButton *>(u"datePickerCancel"_s), Qt::LeftButton);
        // Gone once the form has taken the answer.
        QTRY_VERIFY(pickersGone());
        // Cancelling the date step leaves the time unset; the button still shows its caption and
        // no time dialog is needed.
        QCOMPARE(end->text(), u"Planlanan Bitiş"_s);

        // A date whose time is cancelled stands at 09:00.
        QTest::mouseClick(start, Qt::LeftButton);
        dateDialog = findPicker(u"datePickerDialog"_s);
        QVERIFY(dateDialog);
        dateDialog->findChild<QCalendarWidget *>(u"datePickerCalendar"_s)
            ->setSelectedDate(QDate(2025, 5, 6));
        QTest::mouseClick(
            dateDialog->findChild<QPushButton *>(u"datePickerConfirm"_s), Qt::LeftButton);
        auto *timeDialog = findPicker(u"timePickerDialog"_s);
        QVERIFY(timeDialog);
        QTest::mouseClick(
            timeDialog->findChild<QPushButton *>(u"timePickerCancel"_s), Qt::LeftButton);
        QTRY_COMPARE(start->text(), u"06.05.2025 09:00"_s);

        // The end opens at the planned start, and takes the time chosen.
        QTest::mouseClick(end, Qt::LeftButton);
        dateDialog = findPicker(u"datePickerDialog"_s);
        QVERIFY(dateDialog);
        QCOMPARE(dateDialog->findChild<QCalendarWidget *>(u"datePickerCalendar"_s)->selectedDate(),
            QDate(2025, 5, 6));
        QTest::mouseClick(
            dateDialog->findChild<QPushButton *>(u"datePickerConfirm"_s), Qt::LeftButton);
        timeDialog = findPicker(u"timePickerDialog"_s);
        QVERIFY(timeDialog);
        // The hour is prefilled from the planned start as well, which stands at 09:00 after its
        // time step was cancelled.
        QCOMPARE(timeDialog->findChild<QSpinBox *>(u"timePickerHour"_s)->value(), 9);
        timeDialog->findChild<QSpinBox *>(u"timePickerHour"_s)->setValue(14);
        timeDialog->findChild<QSpinBox *>(u"timePickerMinute"_s)->setValue(30);
        QTest::mouseClick(
            timeDialog->findChild<QPushButton *>(u"timePickerConfirm"_s), Qt::LeftButton);
        QTRY_COMPARE(end->text(), u"06.05.2025 14:30"_s);

        QTest::keyClicks(form.dialog->findChild<QLineEdit *>(u"workOrderTitleField"_s), u"X"_s);
        // The customer has to be chosen before the site, since the site picker is empty until
        // then. Title, customer and site are the fields without which the save would be stopped.
        chooseEntry(form.dialog->findChild<QComboBox *>(u"workOrderCustomerPicker"_s), u"A"_s);
        chooseEntry(form.dialog->findChild<QComboBox *>(u"workOrderSitePicker"_s), u"A1"_s);
        QTest::mouseClick(
            form.dialog->findChild<QPushButton *>(u"workOrderSaveButton"_s), Qt::LeftButton);
        QTRY_COMPARE(fixture.orderRepository->created.size(), 1);
        const CreateWorkOrderInput &sent = fixture.orderRepository->created.first();
        // QDateTime built from a date and a time alone is in local time, so the picked values are
        // meant as the user's wall clock, not as UTC.
        QCOMPARE(sent.plannedStartAt->toDateTime(), QDateTime(QDate(2025, 5, 6), QTime(9, 0)));
        QCOMPARE(sent.plannedEndAt->toDateTime(), QDateTime(QDate(2025, 5, 6), QTime(14, 30)));
    }

    void cancelAnswersNothing()
    {
        WorkOrderScreensFixture fixture;
        OpenForm form(fixture, std::nullopt);
        QVERIFY(form.dialog);
        // A click beside the dialog must not close it, which would throw away what had been typed.
        QVERIFY(!form.dialog->closeOnOutsideClick());
        QTest::mouseClick(
            form.dialog->findChild<QPushButton *>(u"workOrderCancelButton"_s), Qt::LeftButton);
        QTRY_VERIFY(form.result.has_value());
        // The outer optional is set and the inner one empty: the opener does get an answer, and
        // the answer is that no order was saved.
        QVERIFY(!form.result->has_value());
        QVERIFY(fixture.orderRepository->created.isEmpty());
    }

private:
    // Looks for existence, not visibility, so a picker that is closed but not yet deleted still
    // counts. Waiting on this keeps the next step from starting before the form has dealt with the
    // previous answer.
    static bool pickersGone()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == u"datePickerDialog"_s
                || w->objectName() == u"timePickerDialog"_s)
                return false;
        }
        return true;
    }
    // Returns the visible top-level widget with the given name, or null once waitMs has passed. A
    // wait of zero looks exactly once.
    static QWidget *findPicker(const QString &name, int waitMs = 2000)
    {
        QWidget *found = nullptr;
        const auto look = [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->objectName() == name && w->isVisible())
                    found = w;
            }
            return found != nullptr;
        };
        // The wait's own result is dropped because the lambda stores its find in the captured
        // pointer, which is still null after a timeout.
        if (!look() && waitMs > 0)
            (void)QTest::qWaitFor(look, waitMs);
        return found;
    }
};

// Provides main with the application object the widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestWorkOrderFormDialog)
#include "tst_work_order_form_dialog.moc"
