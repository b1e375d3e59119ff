/*
 * Fills in and saves the asset form as a user would, then checks field messages, the message bar
 * and what reached the fake repository. Each test gets a fixture with one device and a shown
 * parent window, and opens the form for a new device, for a new device at a given site, or for an
 * existing one. Small helpers find the inputs by object name and send key and mouse events. Checks
 * made right after a click cover what the form does at once, while the waiting ones cover answers
 * that come back through the controller.
 */
#include "asset_screens_fixture.h"
#include "core/widgets/form_field.h"
#include "features/assets/presentation/widgets/asset_dialogs.h"
#include "features/assets/presentation/widgets/asset_form_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace tavrino;
using namespace testing;

class TestAssetFormDialog : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<AssetScreens> m_screens;
    // Parent handed to the form, so it must stay alive until the dialogs are closed.
    std::unique_ptr<QWidget> m_window;

    // With `asset` the form edits it; with only `site` it adds a device there; with neither the
    // user has to choose customer and site.
    AssetFormDialog *open(std::optional<Asset> asset, std::optional<QString> site = {})
    {
        openAssetForm(m_window.get(), m_screens->assets.get(), std::move(asset), std::move(site));
        return openDialog<AssetFormDialog>();
    }
    static QLineEdit *edit(AssetFormDialog *dialog, const QString &name)
    {
        return child<QLineEdit>(dialog, name);
    }
    // Replaces the text by real key presses, so the form reacts to every partial value on the way,
    // as it does with a user.
    static void type(AssetFormDialog *dialog, const QString &name, const QString &text)
    {
        QLineEdit *field = edit(dialog, name);
        field->clear();
        QTest::keyClicks(field, text);
    }
    // setCurrentIndex() does not emit activated(), which Qt keeps for choices by the user, so it
    // is emitted by hand. The index is set first so that slots reading the combo box see the new
    // choice.
    static void pick(AssetFormDialog *dialog, const QString &comboName, const QString &text)
    {
        auto *combo = child<QComboBox>(dialog, comboName);
        const int index = combo->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }
    static void save(AssetFormDialog *dialog)
    {
        QTest::mouseClick(child<QPushButton>(dialog, u"assetSaveButton"_s), Qt::LeftButton);
    }
    static QStringList items(AssetFormDialog *dialog, const QString &comboName)
    {
        auto *combo = child<QComboBox>(dialog, comboName);
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }

private Q_SLOTS:
    void init()
    {
        // The address and serial number of this device are what the duplicate checks find a match
        // for.
        m_screens = std::make_unique<AssetScreens>(QList<Asset> {
            makeAsset({ .id = u"d1"_s,
                .site = u"A1"_s,
                .name = u"Kapı Kamerası"_s,
                .serial = u"SN-77"_s,
                .ip = u"10.0.0.5"_s }),
        });
        m_window = std::make_unique<QWidget>();
        m_window->resize(1200, 900);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // The form works with the controller in `m_screens`, so dialogs and window go first.
    void cleanup()
    {
        closeDialogs();
        m_window.reset();
        m_screens.reset();
    }

    void newDeviceWithoutSiteAsksForCustomerAndSite()
    {
        AssetFormDialog *dialog = open(std::nullopt);
        QVERIFY(dialog);
        // Index -1 means that no customer is chosen in advance, which is why the site list below
        // is still empty.
        QCOMPARE(child<QComboBox>(dialog, u"assetCustomerPicker"_s)->currentIndex(), -1);
        // Only customers that take new devices are offered.
        QCOMPARE(items(dialog, u"assetCustomerPicker"_s),
            (QStringList { u"Alfa Güvenlik"_s, u"Ceta Enerji"_s }));
        QVERIFY(items(dialog, u"assetSitePicker"_s).isEmpty());
        save(dialog);
        // Read without waiting: these messages come from the form itself, before anything is sent.
        QCOMPARE(dialog->fieldMessage(u"customer"_s), u"Müşteri seçin."_s);
        QCOMPARE(dialog->fieldMessage(u"siteId"_s), u"Etkin bir tesis seçin."_s);
        QCOMPARE(dialog->fieldMessage(u"name"_s), u"Cihaz adı zorunludur."_s);
        // The call log is searched for "create" because the fixture may have logged other calls,
        // such as loads.
        QVERIFY(m_screens->assetRepository->calls.filter(u"create"_s).isEmpty());

        // A customer without an open site leaves no site and no customer chosen.
        pick(dialog, u"assetCustomerPicker"_s, u"Ceta Enerji"_s);
        // Ceta Enerji is on the list, yet choosing it puts the picker back to no choice.
        QCOMPARE(child<QComboBox>(dialog, u"assetCustomerPicker"_s)->currentIndex(), -1);
        pick(dialog, u"assetCustomerPicker"_s, u"Alfa Güvenlik"_s);
        QCOMPARE(items(dialog, u"assetSitePicker"_s),
            (QStringList { u"Alfa Merkez"_s, u"Alfa Depo"_s }));
        // The first open site is chosen by itself once the customer has one.
        QCOMPARE(child<QComboBox>(dialog, u"assetSitePicker"_s)->currentText(), u"Alfa Merkez"_s);
    }

    void networkSectionFollowsCategoryUnlessAnAddressIsInvalid()
    {
        AssetFormDialog *dialog = open(std::nullopt, u"A1"_s);
        auto *network = child<QWidget>(dialog, u"assetNetworkSection"_s);
        QVERIFY(network->isVisible());
        type(dialog, u"assetNameField"_s, u"Panel"_s);
        // The last part is above 255, so this is no IPv4 address.
        type(dialog, u"assetIpField"_s, u"10.0.0.300"_s);
        // This category alone would hide the network section.
        pick(dialog, u"assetCategoryPicker"_s, u"Alarm Paneli"_s);
        // The typed address is not one: the section stays in sight with its message.
        QVERIFY(network->isVisible());
        save(dialog);
        QCOMPARE(dialog->fieldMessage(u"ipAddress"_s), u"Geçerli IPv4 veya IPv6 adresi girin."_s);
        // With a valid address the category decides again, and the section disappears without
        // another choice in the picker.
        type(dialog, u"assetIpField"_s, u"10.0.0.30"_s);
        QVERIFY(!network->isVisible());
        // A valid address kept out of sight still goes with the device.
        save(dialog);
        QTRY_VERIFY(noDialogShown<AssetFormDialog>());
        // `sent` holds the devices handed to the repository, so this looks at what was saved and
        // not at the form.
        QCOMPARE(m_screens->assetRepository->sent.last().ipAddress(), u"10.0.0.30"_s);
        QCOMPARE(m_screens->assetRepository->sent.last().category().id, u"alarm_panel"_s);
    }

    void refusalsOfTheControllerStandUnderTheirFields()
    {
        // Each pair of dates breaks one order rule, by a day for the warranty and by nine days for
        // maintenance. All refusals must show together, not just the first.
        AssetFormDialog *dialog = open(std::nullopt, u"A1"_s);
        type(dialog, u"assetNameField"_s, u"Kamera"_s);
        type(dialog, u"assetWarrantyStartField"_s, u"2025-05-10"_s);
        type(dialog, u"assetWarrantyEndField"_s, u"2025-05-09"_s);
        type(dialog, u"assetLastMaintenanceField"_s, u"2025-05-10"_s);
        type(dialog, u"assetNextMaintenanceField"_s, u"2025-05-01"_s);
        // Counted from today, so the date lies in the future whenever the test runs.
        type(dialog, u"assetInstallationField"_s,
            QDate::currentDate().addDays(1).toString(u"yyyy-MM-dd"_s));
        save(dialog);
        // The controller answers later, so the first message is waited for; the others arrive with
        // it and can be compared directly.
        QTRY_COMPARE(dialog->fieldMessage(u"warrantyEndDate"_s),
            u"Garanti bitişi başlangıç tarihinden önce olamaz."_s);
        QCOMPARE(dialog->fieldMessage(u"nextMaintenanceDate"_s),
            u"Sonraki bakım, son bakım tarihinden önce olamaz."_s);
        QCOMPARE(
            dialog->fieldMessage(u"installationDate"_s), u"Kurulum tarihi gelecekte olamaz."_s);
        QVERIFY(messageBarText().startsWith(u"Cihaz kaydedilemedi: "_s));
        QVERIFY(dialog->isVisible());
        // A refusal has to end the saving state, or the form could not be sent again.
        QVERIFY(!dialog->isSaving());
        QVERIFY(m_screens->assetRepository->calls.filter(u"create"_s).isEmpty());

        // The detail page shows dates in this order, but the form accepts only year, month and day
        // with hyphens.
        type(dialog, u"assetInstallationField"_s, u"07.03.2024"_s);
        save(dialog);
        QCOMPARE(
            dialog->fieldMessage(u"installationDate"_s), u"YYYY-AA-GG biçiminde tarih girin."_s);
    }

    void duplicateWarningsDoNotBlock()
    {
        AssetFormDialog *dialog = open(std::nullopt, u"A1"_s);
        auto *warnings = child<QLabel>(dialog, u"assetWarnings"_s);
        QVERIFY(!warnings->isVisible());
        type(dialog, u"assetNameField"_s, u"Ikinci"_s);
        type(dialog, u"assetIpField"_s, u"10.0.0.5"_s);
        // Spaces around the text and letter case do not matter: this matches the stored "SN-77".
        type(dialog, u"assetSerialField"_s, u" sn-77 "_s);
        QVERIFY(warnings->isVisible());
        QCOMPARE(warnings->text(),
            u"Uyarı: Bu tesiste aynı IP adresini kullanan başka bir cihaz var.\n"
            u"Uyarı: Bu seri numarası başka bir cihazda kullanılıyor."_s);
        save(dialog);
        QTRY_VERIFY(noDialogShown<AssetFormDialog>());
        // The first device and the new one: the save went through despite both warnings.
        QCOMPARE(m_screens->assets->assets().size(), 2);
    }

    void editKeepsSiteAndUntouchedDates()
    {
        AssetData data = m_screens->assets->assets().first().data();
        // The form takes whole days, so the time, microseconds and offset here would be lost if an
        // untouched field were read back from its text.
        data.warrantyEndDate = IsoTimestamp::parse(u"2026-03-01T00:00:00.000001+03:00"_s);
        m_screens->assetRepository->server = { Asset(data) };
        runTask(m_screens->assets->load());
        // Opened with the reloaded device, since the copy from before load() lacks the warranty
        // date.
        AssetFormDialog *dialog = open(m_screens->assets->assets().first());
        QCOMPARE(dialog->title(), u"Cihazı düzenle"_s);
        // Both pickers are locked during an edit; changing site is a separate transfer on the
        // detail page.
        QVERIFY(!child<QComboBox>(dialog, u"assetCustomerPicker"_s)->isEnabled());
        QVERIFY(!child<QComboBox>(dialog, u"assetSitePicker"_s)->isEnabled());
        QCOMPARE(child<QComboBox>(dialog, u"assetSitePicker"_s)->currentText(), u"Alfa Merkez"_s);
        QVERIFY(dialog->findChild<QLabel *>(u"fieldHelper"_s));
        // The device itself is left out of the duplicate checks.
        QVERIFY(!child<QLabel>(dialog, u"assetWarnings"_s)->isVisible());
        type(dialog, u"assetBrandField"_s, u"Dahua"_s);
        save(dialog);
        QTRY_VERIFY(noDialogShown<AssetFormDialog>());
        const Asset sent = m_screens->assetRepository->sent.last();
        QCOMPARE(sent.brand(), u"Dahua"_s);
        // Compared as text, because two timestamps for the same moment could still differ in
        // offset or decimals.
        QCOMPARE(sent.warrantyEndDate()->toString(), u"2026-03-01T00:00:00.000001+03:00"_s);
        QCOMPARE(sent.siteId(), u"A1"_s);
    }

    void failedSaveKeepsTheDialogOpen()
    {
        // Makes the repository refuse the write, after the form's own checks have passed.
        m_screens->assetRepository->writeFailure = std::make_exception_ptr(HttpFailure(409));
        AssetFormDialog *dialog = open(std::nullopt, u"A2"_s);
        type(dialog, u"assetNameField"_s, u"Yeni"_s);
        save(dialog);
        // The click returns while the save is still running, so the locked state can be seen
        // before the event loop goes on.
        QVERIFY(dialog->isSaving());
        QVERIFY(!child<QPushButton>(dialog, u"assetCancelButton"_s)->isEnabled());
        QTRY_COMPARE(messageBarText(), u"Cihaz kaydedilemedi: HttpException: HTTP 409"_s);
        QVERIFY(dialog->isVisible());
        // The typed text survives the failure, so the user can try again without filling in the
        // form once more.
        QCOMPARE(edit(dialog, u"assetNameField"_s)->text(), u"Yeni"_s);
        QVERIFY(child<QPushButton>(dialog, u"assetSaveButton"_s)->isEnabled());
    }

    // A create whose answer is lost: "Kaydet" stays off until the list has been read again, and
    // the message says the device may exist rather than that saving failed.
    void saveWithAnUnknownOutcomeWaitsForTheReload()
    {
        m_screens->assetRepository->writeFailure = std::make_exception_ptr(
            ConnectionFailure(u"Sunucu yanıt vermeden bağlantıyı kapattı."_s, true));
        // The list for the reload lacks the new device, so the outcome stays open even after
        // reading it.
        m_screens->assetRepository->loads.push_back({ m_screens->assets->assets(), 150 });
        AssetFormDialog *dialog = open(std::nullopt, u"A2"_s);
        type(dialog, u"assetNameField"_s, u"Yeni"_s);
        save(dialog);
        // Catches the reload while it runs; the form must still count as saving at that point.
        QTRY_VERIFY(m_screens->assets->isLoading());
        QVERIFY(dialog->isSaving());
        QVERIFY(!child<QPushButton>(dialog, u"assetCancelButton"_s)->isEnabled());
        QTRY_VERIFY(messageBarText().startsWith(u"İşlemin sonucu bilinmiyor: "_s));
        // The message comes only after the reload has ended, and the save button is enabled again
        // by then.
        QVERIFY(!m_screens->assets->isLoading());
        QVERIFY(child<QPushButton>(dialog, u"assetSaveButton"_s)->isEnabled());
        m_screens->assetRepository->writeFailure = nullptr;
    }
};

// Supplies the main function with the QApplication that widgets need before they can be created.
QTEST_MAIN(TestAssetFormDialog)
#include "tst_asset_form_dialog.moc"
