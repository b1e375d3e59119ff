/*
 * Fills the bulk dialog with keys and clicks and follows a request from its fields through the
 * preview rows to one call that creates all the devices. The preview depends on the request:
 * changing the quantity drops the rows, while edits in the rows are checked at once. Saving is
 * tested for success, for an error that rules out any new device, and for a timeout after which
 * only a reload can tell. Each test starts with one device at A1.
 */
#include "asset_screens_fixture.h"
#include "core/widgets/form_field.h"
#include "features/assets/presentation/widgets/asset_dialogs.h"
#include "features/assets/presentation/widgets/bulk_asset_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace tavrino;
using namespace testing;

class TestBulkAssetDialog : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<AssetScreens> m_screens;
    std::unique_ptr<QWidget> m_window;

    BulkAssetDialog *open(std::optional<QString> site)
    {
        openBulkAssetDialog(m_window.get(), m_screens->assets.get(), std::move(site));
        return openDialog<BulkAssetDialog>();
    }
    // Select all and Backspace empty the field first, so an empty text leaves it blank. Key
    // presses are used so that the dialog sees edits by the user.
    static void type(BulkAssetDialog *dialog, const QString &name, const QString &text)
    {
        auto *field = child<QLineEdit>(dialog, name);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    static void preview(BulkAssetDialog *dialog)
    {
        QTest::mouseClick(child<QPushButton>(dialog, u"bulkPreviewButton"_s), Qt::LeftButton);
    }
    // Row and column count from 0. The result is null when there is no such cell, which the tests
    // use to show that rows are absent.
    static QLineEdit *cell(BulkAssetDialog *dialog, int row, int column)
    {
        return dialog->findChild<QLineEdit *>(u"bulkCell_%1_%2"_s.arg(row).arg(column));
    }
    // The message belongs to the FormField around the input; an empty text also comes back when
    // the input has another kind of parent.
    static QString messageOf(BulkAssetDialog *dialog, const QString &inputName)
    {
        auto *field = qobject_cast<FormField *>(child<QWidget>(dialog, inputName)->parentWidget());
        return field ? field->message() : QString();
    }
    static QPushButton *saveButton(BulkAssetDialog *dialog)
    {
        return child<QPushButton>(dialog, u"bulkSaveButton"_s);
    }
    // Twenty cameras at A1 from 10.0.5.20 on.
    BulkAssetDialog *twentyCameras()
    {
        BulkAssetDialog *dialog = open(u"A1"_s);
        type(dialog, u"bulkNameField"_s, u"Kamera"_s);
        type(dialog, u"bulkQuantityField"_s, u"20"_s);
        type(dialog, u"bulkIpField"_s, u"10.0.5.20"_s);
        preview(dialog);
        return dialog;
    }

private Q_SLOTS:
    void init()
    {
        m_screens = std::make_unique<AssetScreens>(QList<Asset> {
            makeAsset({ .id = u"d1"_s, .site = u"A1"_s, .ip = u"10.0.9.7"_s }),
        });
        m_window = std::make_unique<QWidget>();
        m_window->resize(1300, 900);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup()
    {
        // Dialogs go first, then their window, and last the controller they work on.
        closeDialogs();
        m_window.reset();
        m_screens.reset();
    }

    void quantityChecks_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<int>("rows");
        // In this table 0 rows means that the quantity is refused.
        QTest::newRow("zero") << u"0"_s << 0;
        QTest::newRow("too many") << u"257"_s << 0;
        QTest::newRow("letters") << u"on iki"_s << 0;
        QTest::newRow("blanks around") << u" 12 "_s << 12;
        QTest::newRow("most") << u"254"_s << 254;
    }
    void quantityChecks()
    {
        QFETCH(QString, quantity);
        QFETCH(int, rows);
        BulkAssetDialog *dialog = open(u"A2"_s);
        type(dialog, u"bulkNameField"_s, u"Dedektor"_s);
        type(dialog, u"bulkQuantityField"_s, quantity);
        preview(dialog);
        if (rows == 0) {
            QCOMPARE(
                messageOf(dialog, u"bulkQuantityField"_s), u"1 ile 256 arasında sayı girin."_s);
            QVERIFY(!child<QWidget>(dialog, u"bulkPreviewTitle"_s)->isVisible());
        } else {
            QCOMPARE(messageOf(dialog, u"bulkQuantityField"_s), QString());
            QCOMPARE(child<QLabel>(dialog, u"bulkPreviewTitle"_s)->text(),
                u"Önizleme · %1 cihaz"_s.arg(rows));
            // The last row exists and the one after it does not, which pins the count without
            // looking at each row: for 12, rows 11 and 12.
            QVERIFY(cell(dialog, rows - 1, 0));
            QVERIFY(!cell(dialog, rows, 0));
        }
    }

    void withoutSiteAsksForCustomerAndSite()
    {
        BulkAssetDialog *dialog = open(std::nullopt);
        type(dialog, u"bulkNameField"_s, u"Kamera"_s);
        // With the number cleared as well, one press of the preview button has to report all three
        // missing entries together.
        type(dialog, u"bulkNumberField"_s, QString());
        preview(dialog);
        QCOMPARE(messageOf(dialog, u"bulkCustomerPicker"_s), u"Müşteri seçin."_s);
        QCOMPARE(messageOf(dialog, u"bulkSitePicker"_s), u"Etkin bir tesis seçin."_s);
        QCOMPARE(messageOf(dialog, u"bulkNumberField"_s), u"Geçerli sıra numarası girin."_s);
        QVERIFY(!saveButton(dialog)->isEnabled());
    }

    void previewRowsAreEditedAndCheckedAgain()
    {
        BulkAssetDialog *dialog = twentyCameras();
        QCOMPARE(child<QLabel>(dialog, u"bulkPreviewTitle"_s)->text(), u"Önizleme · 20 cihaz"_s);
        QCOMPARE(cell(dialog, 0, 0)->text(), u"Kamera 01"_s);
        QCOMPARE(cell(dialog, 19, 5)->text(), u"10.0.5.39"_s);
        QVERIFY(saveButton(dialog)->isEnabled());

        QLineEdit *name = cell(dialog, 3, 0);
        name->selectAll();
        // The check runs on the edit itself, with no new preview: the empty name blocks saving
        // until the next keys fill it.
        QTest::keyClick(name, Qt::Key_Backspace);
        QCOMPARE(
            child<QLabel>(dialog, u"bulkRowProblem"_s)->text(), u"Her cihaz için bir ad girin."_s);
        QVERIFY(!saveButton(dialog)->isEnabled());
        QTest::keyClicks(name, u"Kapi"_s);
        QVERIFY(!child<QLabel>(dialog, u"bulkRowProblem"_s)->isVisible());
        QVERIFY(saveButton(dialog)->isEnabled());
        QTest::keyClicks(cell(dialog, 3, 3), u"SN-1"_s);

        // A change of the request drops the preview until it is made again.
        type(dialog, u"bulkQuantityField"_s, u"21"_s);
        QVERIFY(!child<QWidget>(dialog, u"bulkPreviewTitle"_s)->isVisible());
        QVERIFY(!cell(dialog, 0, 0));
        QVERIFY(!saveButton(dialog)->isEnabled());
        type(dialog, u"bulkQuantityField"_s, u"20"_s);
        preview(dialog);

        // Typed again because the new preview starts from the request. Had the earlier serial
        // survived, the cell would now read SN-1SN-1 and the check below would fail.
        QTest::keyClicks(cell(dialog, 3, 3), u"SN-1"_s);
        QTest::mouseClick(saveButton(dialog), Qt::LeftButton);
        QTRY_VERIFY(noDialogShown<BulkAssetDialog>());
        // All 20 devices go in one call, and the list grows from 1 to 21.
        QCOMPARE(
            m_screens->assetRepository->calls.filter(u"bulk"_s), QList<QString> { u"bulk 20"_s });
        QCOMPARE(m_screens->assets->assets().size(), 21);
        QCOMPARE(m_screens->assetRepository->sent[3].serialNumber(), u"SN-1"_s);
        QCOMPARE(m_screens->assetRepository->sent[4].serialNumber(), QString());
    }

    void failureKnownBeforeTheServerActed()
    {
        m_screens->assetRepository->writeFailure = std::make_exception_ptr(HttpFailure(500));
        BulkAssetDialog *dialog = twentyCameras();
        QTest::mouseClick(saveButton(dialog), Qt::LeftButton);
        QVERIFY(dialog->isSaving());
        QTRY_COMPARE(messageBarText(),
            u"Toplu işlem tamamlanamadı; hiçbir kayıt eklenmedi: HttpException: HTTP 500"_s);
        QVERIFY(dialog->isVisible());
        // The rows stay as they were, so the user can send them again without a new preview.
        QCOMPARE(cell(dialog, 19, 5)->text(), u"10.0.5.39"_s);
        QVERIFY(saveButton(dialog)->isEnabled());
        QCOMPARE(m_screens->assets->assets().size(), 1);
    }

    void failureWithAnUnknownOutcome()
    {
        // The server made the devices, but the answer never came: the reload finds them.
        m_screens->assetRepository->writeFailure
            = std::make_exception_ptr(TimeoutFailure(u"Zaman aşımı"_s));
        BulkAssetDialog *dialog = twentyCameras();
        QList<Asset> afterwards = m_screens->assetRepository->server;
        for (int i = 0; i < 20; ++i) {
            afterwards << makeAsset(
                { .id = u"made-%1"_s.arg(i), .site = u"A1"_s, .ip = u"10.0.5.%1"_s.arg(20 + i) });
        }
        m_screens->assetRepository->server = afterwards;
        // The log may already hold loads from the setup, so the difference of one is what shows
        // that the timeout caused a single reload.
        const qsizetype loadsBefore = m_screens->assetRepository->calls.count(u"getAll"_s);
        QTest::mouseClick(saveButton(dialog), Qt::LeftButton);
        // No second send while the outcome is being found out.
        QVERIFY(!saveButton(dialog)->isEnabled());
        QTRY_VERIFY(!dialog->isSaving());
        // A timeout leaves open whether the server acted, so the message must not claim that
        // nothing was added.
        QVERIFY(!messageBarText().contains(u"hiçbir kayıt eklenmedi"_s));
        QVERIFY(messageBarText().startsWith(u"Toplu işlemin sonucu bilinmiyor"_s));
        QCOMPARE(m_screens->assetRepository->calls.count(u"getAll"_s), loadsBefore + 1);
        // Checked against the list as the server now holds it, the same rows clash.
        QCOMPARE(child<QLabel>(dialog, u"bulkRowProblem"_s)->text(),
            u"Bu tesiste aynı IP adresini kullanan cihaz var: 10.0.5.20"_s);
        QVERIFY(!saveButton(dialog)->isEnabled());
    }
};

QTEST_MAIN(TestBulkAssetDialog)
#include "tst_bulk_asset_dialog.moc"
