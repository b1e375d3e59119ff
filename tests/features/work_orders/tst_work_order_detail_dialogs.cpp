/*
 * Checks the item, payment, void and status dialogs together with the functions that read their
 * texts. The readers are tested directly with tables of input, covering rounding, limits and
 * refusals. The dialogs are started as background coroutines by start(), found with openDialog,
 * worked through child widgets looked up by name, and judged by the answer stored in Running.
 * Refused input must leave a dialog open with its coroutine waiting. The dialogs share one window
 * and there is no cleanup slot, so each dialog test ends by closing what it opened.
 */
#include "core/widgets/form_field.h"
#include "core/widgets/outside_click_dialog.h"
#include "features/work_orders/presentation/widgets/work_order_detail_status_dialog.h"
#include "features/work_orders/presentation/widgets/work_order_item_dialog.h"
#include "features/work_orders/presentation/widgets/work_order_payment_dialogs.h"
#include "support/coro_test.h"
#include "support/open_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace tavrino;
using namespace testing;

namespace {

// Runs a dialog coroutine to its end in the background; `result` holds its answer once done.
template <typename T> struct Running {
    // Shared because both the test and the coroutine use it, and a Running is returned by value.
    // The outer optional is empty while the dialog is open; the inner one is empty when it was
    // cancelled.
    std::shared_ptr<std::optional<std::optional<T>>> result
        = std::make_shared<std::optional<std::optional<T>>>();
    QCoro::Task<void> task;
};

template <typename T> Running<T> start(QCoro::Task<std::optional<T>> dialog)
{
    Running<T> running;
    // Dialog and target are passed as parameters, not captured: parameters are moved into the
    // coroutine frame, while captures would die with the temporary lambda at the end of this
    // statement, before the dialog is answered.
    running.task = [](QCoro::Task<std::optional<T>> inner,
                       std::shared_ptr<std::optional<std::optional<T>>> into) -> QCoro::Task<void> {
        *into = co_await std::move(inner);
    }(std::move(dialog), running.result);
    return running;
}

// Stops the whole test program when the child is missing, which lets callers use the result
// without a null check.
template <typename W> W *in(QWidget *root, const QString &name)
{
    W *found = root->findChild<W *>(name);
    if (!found)
        qFatal("no child %s", qPrintable(name));
    return found;
}

} // namespace

class TestWorkOrderDetailDialogs : public QObject {
    Q_OBJECT

    QWidget m_window;

private Q_SLOTS:
    // The dialogs are opened over this window, so wait until it is really exposed before the first
    // test.
    void initTestCase()
    {
        m_window.resize(1000, 800);
        m_window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
    }

    // Quantities are expected in thousandths and prices in kuruş. For refused rows the last three
    // columns are only fillers and are not compared.
    void newItemTexts_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<qint64>("quantityScaled");
        QTest::addColumn<qint64>("priceKurus");
        QTest::addColumn<QString>("sentUnit");
        QTest::newRow("blank description") << u"   "_s << u"1"_s << u"adet"_s << u"5"_s << false
                                           << qint64(0) << qint64(0) << QString();
        QTest::newRow("zero quantity") << u"Kablo"_s << u"0"_s << u"m"_s << u"5"_s << false
                                       << qint64(0) << qint64(0) << QString();
        QTest::newRow("negative quantity") << u"Kablo"_s << u"-1"_s << u"m"_s << u"5"_s << false
                                           << qint64(0) << qint64(0) << QString();
        // 0.0001 is 0.1 thousandths and would round to 0, but a positive quantity is raised to the
        // smallest one, 1. Description and unit lose their outer blanks.
        QTest::newRow("tiny quantity") << u" Kablo "_s << u"0,0001"_s << u" m "_s << u"5"_s << true
                                       << qint64(1) << qint64(500) << u"m"_s;
        // The comma is read as the decimal sign: 2,5 becomes 2500 thousandths, and 12,345 is
        // 1234.5 kuruş, rounded up to 1235.
        QTest::newRow("decimal comma") << u"Kablo"_s << u"2,5"_s << u"m"_s << u"12,345"_s << true
                                       << qint64(2500) << qint64(1235) << u"m"_s;
        // A price of 0 is allowed, and an empty unit falls back to "adet".
        QTest::newRow("free line") << u"Keşif"_s << u"1"_s << u""_s << u"0"_s << true
                                   << qint64(1000) << qint64(0) << u"adet"_s;
        QTest::newRow("negative price") << u"Kablo"_s << u"1"_s << u"m"_s << u"-5"_s << false
                                        << qint64(0) << qint64(0) << QString();
        // An empty price is refused, not read as 0; a free line has to be entered as such.
        QTest::newRow("empty price") << u"Kablo"_s << u"1"_s << u"m"_s << u""_s << false
                                     << qint64(0) << qint64(0) << QString();
        // NaN compares false with every number, so a check such as "quantity <= 0" would not stop
        // it on its own.
        QTest::newRow("NaN quantity") << u"Kablo"_s << u"NaN"_s << u"m"_s << u"1"_s << false
                                      << qint64(0) << qint64(0) << QString();
        QTest::newRow("Infinity price") << u"Kablo"_s << u"1"_s << u"m"_s << u"Infinity"_s << false
                                        << qint64(0) << qint64(0) << QString();
        // 1e400 is beyond the range of a double, which ends near 1.8e308.
        QTest::newRow("huge exponent") << u"Kablo"_s << u"1e400"_s << u"m"_s << u"1"_s << false
                                       << qint64(0) << qint64(0) << QString();
        // 150000 would be 150000000 thousandths. It is accepted but held at 100000000, that is
        // 100000 units.
        QTest::newRow("quantity held at its largest")
            << u"Kablo"_s << u"150000"_s << u"m"_s << u"1"_s << true << qint64(100000000)
            << qint64(100) << u"m"_s;
    }
    void newItemTexts()
    {
        QFETCH(QString, description);
        QFETCH(QString, quantity);
        QFETCH(QString, unit);
        QFETCH(QString, price);
        QFETCH(bool, accepted);
        // The texts go in as typed; only the type and the VAT rate are passed as finished values.
        // 1000 basis points are 10 percent.
        const std::optional<CreateWorkOrderItemInput> input
            = readNewItem({ u"labor"_s, description, quantity, unit, price, 1000 });
        QCOMPARE(input.has_value(), accepted);
        // A refused line has no input to look into, so the checks below would read an empty
        // optional.
        if (!accepted)
            return;
        QTEST(input->quantityScaled, "quantityScaled");
        QTEST(input->unitPriceKurus, "priceKurus");
        QTEST(input->unit, "sentUnit");
        QCOMPARE(input->description, description.trimmed());
        QCOMPARE(input->itemType, u"labor"_s);
        QCOMPARE(input->vatRateBps, qint64(1000));
    }

    // Starts from the preset values, is refused once for a blank description, then adds the line
    // from the same open dialog. The price typed before the refusal has to be still there.
    void itemDialogStaysOpenUntilItMakesALine()
    {
        auto running = start(askNewItem(&m_window));
        auto *dialog = openDialog<OutsideClickDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), u"Malzeme / İşçilik Kalemi Ekle"_s);
        QCOMPARE(in<QComboBox>(dialog, u"itemType"_s)->currentText(), u"Malzeme"_s);
        // This preset is what arrives as 2000 basis points in the finished line.
        QCOMPARE(in<QComboBox>(dialog, u"itemVat"_s)->currentText(), u"%20"_s);
        QCOMPARE(in<QLineEdit>(dialog, u"itemQuantity"_s)->text(), u"1"_s);
        QCOMPARE(in<QLineEdit>(dialog, u"itemUnit"_s)->text(), u"adet"_s);
        QTest::keyClicks(in<QLineEdit>(dialog, u"itemDescription"_s), u"   "_s);
        QTest::keyClicks(in<QLineEdit>(dialog, u"itemUnitPrice"_s), u"10"_s);
        in<QPushButton>(dialog, u"itemAddButton"_s)->click();
        // Gives the event loop time to close the dialog, so that a wrongly accepted line would be
        // noticed by the next check.
        QTest::qWait(20);
        QVERIFY(dialog->isVisible());
        // The three blanks are still in the field, so the text becomes "   İşçilik" and the line
        // must carry it trimmed.
        in<QLineEdit>(dialog, u"itemDescription"_s)->insert(u"İşçilik"_s);
        auto *type = in<QComboBox>(dialog, u"itemType"_s);
        // Chosen by its stored value, so the test does not depend on the label or position of the
        // entry.
        type->setCurrentIndex(type->findData(u"labor"_s));
        in<QPushButton>(dialog, u"itemAddButton"_s)->click();
        QTRY_VERIFY(running.result->has_value());
        // The first star goes through the shared pointer, the second through the outer optional,
        // which the wait above has made sure is filled.
        const std::optional<CreateWorkOrderItemInput> line = **running.result;
        QVERIFY(line);
        QCOMPARE(line->description, u"İşçilik"_s);
        QCOMPARE(line->itemType, u"labor"_s);
        QCOMPARE(line->unitPriceKurus, qint64(1000));
        QCOMPARE(line->vatRateBps, qint64(2000));
    }

    // An amount must come to at least one kuruş. The refusals use -1, which no accepted amount can
    // equal.
    void amountsAndReasons_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("kurus"); // -1: refused
        QTest::newRow("prefilled") << u"15.00"_s << qint64(1500);
        QTest::newRow("comma") << u"1234,56"_s << qint64(123456);
        QTest::newRow("zero") << u"0"_s << qint64(-1);
        // 0,001 is 0.1 kuruş and rounds to 0. It is refused, whereas a tiny quantity is raised to
        // 1.
        QTest::newRow("below a kuruş") << u"0,001"_s << qint64(-1);
        QTest::newRow("negative") << u"-5"_s << qint64(-1);
        QTest::newRow("letters") << u"abc"_s << qint64(-1);
        QTest::newRow("Infinity") << u"Infinity"_s << qint64(-1);
        // This comes to 9007199254740992 kuruş, exactly 2^53. From there on a double can no longer
        // tell neighbouring whole numbers apart.
        QTest::newRow("beyond 2^53 kuruş") << u"90071992547409.92"_s << qint64(-1);
    }
    void amountsAndReasons()
    {
        QFETCH(QString, text);
        QFETCH(qint64, kurus);
        const std::optional<qint64> read = readPaymentAmount(text);
        QCOMPARE(read.value_or(-1), kurus);
    }

    // The amount is written with a point and two digits, so 5 kuruş gives "0.05". When nothing is
    // left to pay, or too much was paid, the text is empty and not "0.00", which the reader would
    // refuse.
    void prefilledAmounts()
    {
        QCOMPARE(remainingAmountText(1500), u"15.00"_s);
        QCOMPARE(remainingAmountText(123456), u"1234.56"_s);
        QCOMPARE(remainingAmountText(5), u"0.05"_s);
        QCOMPARE(remainingAmountText(0), QString());
        QCOMPARE(remainingAmountText(-300), QString());
        // Length counts after trimming: "  ab  " has six characters but only two that matter, one
        // short of the minimum.
        QCOMPARE(readVoidReason(u"  ab  "_s), std::nullopt);
        QCOMPARE(readVoidReason(u" abc "_s), std::optional(u"abc"_s));
    }

    // Nothing remains to be paid, so the amount starts empty. After "abc" is refused, the
    // reference typed before must survive into the payment finally saved.
    void paymentDialogKeepsWhatWasTyped()
    {
        auto running = start(askPayment(&m_window, 0));
        auto *dialog = openDialog<OutsideClickDialog>();
        QVERIFY(dialog);
        auto *amount = in<QLineEdit>(dialog, u"paymentAmount"_s);
        QCOMPARE(amount->text(), QString());
        QTest::keyClicks(amount, u"abc"_s);
        QTest::keyClicks(in<QLineEdit>(dialog, u"paymentReference"_s), u" DK-1 "_s);
        in<QPushButton>(dialog, u"paymentSaveButton"_s)->click();
        QTest::qWait(20);
        QVERIFY(dialog->isVisible());
        // The message belongs to the FormField that directly holds the line edit; the cast gives
        // null if that nesting changes, and the next check then fails.
        auto *field = qobject_cast<FormField *>(amount->parentWidget());
        QVERIFY(field && field->hasMessage());
        amount->clear();
        QTest::keyClicks(amount, u"20,5"_s);
        // The message goes away while the amount is being corrected, before the next save.
        QVERIFY(!field->hasMessage());
        auto *method = in<QComboBox>(dialog, u"paymentMethod"_s);
        QCOMPARE(method->currentText(), u"Nakit"_s);
        method->setCurrentIndex(method->findData(u"credit_card"_s));
        in<QPushButton>(dialog, u"paymentSaveButton"_s)->click();
        QTRY_VERIFY(running.result->has_value());
        const std::optional<NewPayment> payment = **running.result;
        QVERIFY(payment);
        // 20,5 is read as 20.50, so 2050 kuruş.
        QCOMPARE(payment->amountKurus, qint64(2050));
        QCOMPARE(payment->paymentMethod, u"credit_card"_s);
        QCOMPARE(payment->referenceNo, u"DK-1"_s);
        QCOMPARE(payment->note, QString());
    }

    void voidDialogNeedsThreeCharacters()
    {
        auto running = start(askVoidReason(&m_window));
        auto *dialog = openDialog<OutsideClickDialog>();
        QVERIFY(dialog);
        auto *reason = in<QPlainTextEdit>(dialog, u"voidReason"_s);
        QTest::keyClicks(reason, u"ab"_s);
        in<QPushButton>(dialog, u"voidConfirmButton"_s)->click();
        QTest::qWait(20);
        QVERIFY(dialog->isVisible());
        // Added to the "ab" that is still in the field; the reason reaches three characters only
        // if the refusal kept the text.
        QTest::keyClicks(reason, u"c"_s);
        in<QPushButton>(dialog, u"voidConfirmButton"_s)->click();
        QTRY_VERIFY(running.result->has_value());
        QCOMPARE(**running.result, std::optional(u"abc"_s));
    }

    // Cancelling answers nullopt, while confirming without a note answers an empty string. The
    // caller needs the difference: the first leaves the status alone, the second goes ahead
    // without a note. Each dialog is finished before the next one starts, so that openDialog finds
    // the right one.
    void cancelledDialogsAnswerNothing()
    {
        auto payment = start(askPayment(&m_window, 1500));
        auto *dialog = openDialog<OutsideClickDialog>();
        QVERIFY(dialog);
        in<QPushButton>(dialog, u"paymentCancelButton"_s)->click();
        QTRY_VERIFY(payment.result->has_value());
        QCOMPARE(**payment.result, std::nullopt);

        auto status = start(askStatusNote(&m_window, WorkOrderStatus::completed));
        dialog = openDialog<OutsideClickDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), u"Durumu \"Tamamlandı\" yap"_s);
        in<QPushButton>(dialog, u"statusCancelButton"_s)->click();
        QTRY_VERIFY(status.result->has_value());
        QCOMPARE(**status.result, std::nullopt);

        auto empty = start(askStatusNote(&m_window, WorkOrderStatus::completed));
        dialog = openDialog<OutsideClickDialog>();
        QVERIFY(dialog);
        in<QPushButton>(dialog, u"statusUpdateButton"_s)->click();
        QTRY_VERIFY(empty.result->has_value());
        QCOMPARE(**empty.result, std::optional(QString()));
    }
};

QTEST_MAIN(TestWorkOrderDetailDialogs)
#include "tst_work_order_detail_dialogs.moc"
