/*
 * Checks the assign dialog from the caller's side. A test builds a fixture with a fake repository,
 * and Opened shows a window, starts the dialog coroutine over it and finds the dialog that
 * appears. The test then works the pickers, note and buttons by object name and compares two
 * results: what the repository recorded as assigned, and what the awaiting caller received. The
 * fixture is declared before Opened, so it outlives window and dialog. After each test, cleanup
 * closes dialogs and delivers posted events.
 */
#include "features/work_orders/presentation/widgets/work_order_action_dialogs.h"
#include "features/work_orders/presentation/widgets/work_order_assign_dialog.h"
#include "work_order_screens_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;
using namespace testing;

namespace {

using Show = QCoro::Task<std::optional<WorkOrder>> (*)(QWidget *, WorkOrderScreens, WorkOrder);

// One of the two dialogs opened over a window and awaited as the pages do.
template <typename Dialog> struct Opened {
    // Parent for the dialog and context for the callback below, so the callback is dropped once
    // the window is gone.
    QWidget window;
    // Two levels: the outer optional is empty while the coroutine is still waiting, the inner one
    // is empty when it ended without an order.
    std::optional<std::optional<WorkOrder>> result;
    // Turns null when the dialog is deleted, so a test can check it instead of holding a dangling
    // pointer.
    QPointer<Dialog> dialog;

    // The coroutine runs up to its first suspension inside show(), and only then is the dialog
    // looked up. The callback captures this, so an Opened must stay where it was built; the tests
    // keep it as a local.
    Opened(const WorkOrderScreensFixture &fixture, Show show, const WorkOrder &order)
    {
        window.resize(1000, 800);
        window.show();
        QCoro::connect(show(&window, fixture.screens(), order), &window,
            [this](std::optional<WorkOrder> answer) { result = std::move(answer); });
        dialog = openDialog<Dialog>();
    }
};

using OpenedAssign = Opened<WorkOrderAssignDialog>;

// A missing label and a hidden one both give an empty string, so text left in a hidden label does
// not count as an error. Visibility is asked relative to the dialog, not to the screen.
QString assignError(QWidget *dialog)
{
    auto *label = dialog->findChild<QLabel *>(u"assignError"_s);
    return label && label->isVisibleTo(dialog) ? label->text() : QString();
}

// Fixes the two values the tests read back: the code shown in the title and version 4, which must
// return as expectedVersion. The id is left to orderWith.
WorkOrder assignedOrder(const QJsonObject &members)
{
    return orderWith(
        withMembers({ { u"workOrderCode"_s, u"IS-0007"_s }, { u"version"_s, 4 } }, members));
}

} // namespace

class TestWorkOrderActionDialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A dialog that went with its window resumes its caller through a queued call: run it, so that
    // no awaiting frame is left behind by the last test.
    void cleanup()
    {
        closeDialogs();
        QCoreApplication::sendPostedEvents();
    }

    // An order without assignees opens with both pickers on entry 0, the "Seçilmedi" entry that
    // stands for no choice.
    void assignOffersFieldStaffAndOpenTeams()
    {
        WorkOrderScreensFixture fixture;
        OpenedAssign opened(fixture, &showAssignDialog, assignedOrder({}));
        QVERIFY(opened.dialog);
        QCOMPARE(opened.dialog->title(), u"Görevlendirme · IS-0007"_s);
        FIND_CHILD(QComboBox, staff, opened.dialog, u"assignEmployeePicker"_s);
        FIND_CHILD(QComboBox, teams, opened.dialog, u"assignTeamPicker"_s);
        // Availability does not restrict the offer; role, state and archive do.
        QCOMPARE(comboTexts(staff),
            QStringList({ u"Seçilmedi"_s, u"PER-1 · Ali Kaya (Müsait)"_s,
                u"PER-2 · Ayşe Demir (Müsait)"_s, u"PER-3 · Can Öz (Meşgul)"_s }));
        QCOMPARE(comboTexts(teams), QStringList({ u"Seçilmedi"_s, u"T1 · Kuzey Ekibi"_s }));
        QCOMPARE(staff->currentIndex(), 0);
        QCOMPARE(teams->currentIndex(), 0);

        // Nothing chosen: nothing sent, the dialog stays.
        QTest::mouseClick(
            opened.dialog->findChild<QPushButton *>(u"assignSubmitButton"_s), Qt::LeftButton);
        // Compared right after the click with no waiting, so the refusal has to happen within the
        // click itself.
        QCOMPARE(assignError(opened.dialog), u"En az bir personel veya ekip seçin."_s);
        QVERIFY(fixture.orderRepository->assigned.isEmpty());
        QVERIFY(opened.dialog->isVisible());
    }

    // Each row gives the assignees the order holds, an optional pick, the texts then shown and the
    // ids then sent. Shown and sent are separate columns because a label may carry a name or state
    // while only the id is sent.
    void assignSendsWhatItShows_data()
    {
        QTest::addColumn<QJsonObject>("held");
        QTest::addColumn<QString>("pickStaff"); // empty: untouched
        QTest::addColumn<QString>("shownStaff");
        QTest::addColumn<QString>("shownTeam");
        QTest::addColumn<QString>("sentEmployee"); // empty: none
        QTest::addColumn<QString>("sentTeam");
        QTest::newRow("team only") << QJsonObject { { u"assignedTeamId"_s, u"t1"_s } } << u""_s
                                   << u"Seçilmedi"_s << u"T1 · Kuzey Ekibi"_s << u""_s << u"t1"_s;
        // Picking "Seçilmedi" must remove the held e1 from the request and leave the untouched t1
        // in it.
        QTest::newRow("employee dropped, team kept")
            << QJsonObject { { u"assignedEmployeeId"_s, u"e1"_s },
                   { u"assignedTeamId"_s, u"t1"_s } }
            << u"Seçilmedi"_s << u"Seçilmedi"_s << u"T1 · Kuzey Ekibi"_s << u""_s << u"t1"_s;
        // A held assignee that is no longer offered shows as what will be sent.
        QTest::newRow("archived employee held")
            << QJsonObject { { u"assignedEmployeeId"_s, u"e6"_s },
                   { u"assignedEmployeeName"_s, u"Fatih Er"_s } }
            << u""_s << u"Fatih Er (mevcut atama)"_s << u"Seçilmedi"_s << u"e6"_s << u""_s;
        // The order carries no team name, so the kept entry is labelled with the id itself, "t3
        // (mevcut atama)". The employee e3 is busy but still on offer, and so has the ordinary
        // label.
        QTest::newRow("archived team held") << QJsonObject { { u"assignedEmployeeId"_s, u"e3"_s },
            { u"assignedTeamId"_s, u"t3"_s } }
                                            << u""_s << u"PER-3 · Can Öz (Meşgul)"_s
                                            << u"t3 (mevcut atama)"_s << u"e3"_s << u"t3"_s;
        // Once e2 is picked, the held e6 must not be sent, although it was the starting choice.
        QTest::newRow("another employee picked")
            << QJsonObject { { u"assignedEmployeeId"_s, u"e6"_s } } << u"e2"_s
            << u"PER-2 · Ayşe Demir (Müsait)"_s << u"Seçilmedi"_s << u"e2"_s << u""_s;
    }
    void assignSendsWhatItShows()
    {
        QFETCH(QJsonObject, held);
        QFETCH(QString, pickStaff);
        QFETCH(QString, shownStaff);
        QFETCH(QString, shownTeam);
        QFETCH(QString, sentEmployee);
        QFETCH(QString, sentTeam);
        WorkOrderScreensFixture fixture;
        OpenedAssign opened(fixture, &showAssignDialog, assignedOrder(held));
        QVERIFY(opened.dialog);
        FIND_CHILD(QComboBox, staff, opened.dialog, u"assignEmployeePicker"_s);
        FIND_CHILD(QComboBox, teams, opened.dialog, u"assignTeamPicker"_s);
        if (!pickStaff.isEmpty())
            chooseEntry(staff, pickStaff);
        QCOMPARE(staff->currentText(), shownStaff);
        QCOMPARE(teams->currentText(), shownTeam);
        // The blanks around the note are typed on purpose: "  acil  " must arrive as "acil".
        QTest::keyClicks(
            opened.dialog->findChild<QPlainTextEdit *>(u"assignNoteField"_s), u"  acil  "_s);
        QTest::mouseClick(
            opened.dialog->findChild<QPushButton *>(u"assignSubmitButton"_s), Qt::LeftButton);
        // The write is asynchronous, so wait for the coroutine to end first; the next check tells
        // a returned order from a dialog that was merely closed.
        QTRY_VERIFY(opened.result.has_value());
        QVERIFY(opened.result->has_value());
        QCOMPARE(fixture.orderRepository->assigned.size(), 1);
        const auto &sent = fixture.orderRepository->assigned.first();
        QCOMPARE(sent.id, u"wo-1"_s);
        QCOMPARE(sent.expectedVersion, qint64(4));
        QCOMPARE(sent.note, u"acil"_s);
        // No choice must be sent as nullopt. An empty string would be a different value and fail
        // here.
        QCOMPARE(sent.employeeId,
            sentEmployee.isEmpty() ? std::nullopt : std::optional<QString>(sentEmployee));
        QCOMPARE(sent.teamId, sentTeam.isEmpty() ? std::nullopt : std::optional<QString>(sentTeam));
    }

    void assignFailureStaysOpen()
    {
        WorkOrderScreensFixture fixture;
        // The delay keeps the write pending long enough for the busy state to be checked; without
        // it the failure could arrive before the button text is read.
        fixture.orderRepository->writeDelayMs = 50;
        fixture.orderRepository->writeFailure = std::make_exception_ptr(
            StateFailure(u"İş emri bilgileri veya görevlendirme uygunluğu geçersiz."_s));
        OpenedAssign opened(
            fixture, &showAssignDialog, assignedOrder({ { u"assignedTeamId"_s, u"t1"_s } }));
        QVERIFY(opened.dialog);
        auto *submit = opened.dialog->findChild<QPushButton *>(u"assignSubmitButton"_s);
        QTest::mouseClick(submit, Qt::LeftButton);
        QCOMPARE(submit->text(), u"Atanıyor…"_s);
        QVERIFY(!submit->isEnabled());
        QVERIFY(!opened.dialog->findChild<QPushButton *>(u"assignCancelButton"_s)->isEnabled());
        // A second click while the button is disabled must do nothing; the count of 1 below proves
        // it.
        QTest::mouseClick(submit, Qt::LeftButton);
        // The shown text is the failure's own message behind the "Bad state: " prefix.
        QTRY_COMPARE(assignError(opened.dialog),
            u"Bad state: İş emri bilgileri veya görevlendirme uygunluğu geçersiz."_s);
        QCOMPARE(fixture.orderRepository->assigned.size(), 1);
        QVERIFY(opened.dialog->isVisible());
        QVERIFY(submit->isEnabled());
        QCOMPARE(submit->text(), u"Görevlendir"_s);
        // The choice survives the failure, so the user can submit again without picking the team
        // anew.
        QCOMPARE(opened.dialog->findChild<QComboBox *>(u"assignTeamPicker"_s)->currentData(),
            QVariant(u"t1"_s));
        // The caller is still waiting: a failed write must not end the coroutine, not even with an
        // empty answer.
        QVERIFY(!opened.result.has_value());
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestWorkOrderActionDialogs)
#include "tst_work_order_action_dialogs.moc"
