/*
 * Drives the site form dialog through its real widgets: texts are typed, the save button is
 * clicked, and the tests look at field messages, at the submitted sites and at whether the dialog
 * closes. The dialog hands the built site to a callback that returns a coroutine; here the
 * callback records the site and can be made to fail once. A dialog that finishes is deleted, which
 * the tests see as a QPointer turning null. init() and cleanup() give each test a fresh window and
 * cleared records.
 */
#include "core/widgets/message_bar.h"
#include "features/sites/presentation/pages/site_form_dialog.h"
#include "features/sites/presentation/widgets/customer_picker.h"
#include "site_screen_fixture.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;
using testing::child;

namespace {

QCoro::Task<void> failWith(std::exception_ptr failure)
{
    std::rethrow_exception(failure);
    // Never reached, but the co_return makes this function a coroutine, so the exception is kept
    // in the returned task and raised when that is awaited, not at the call.
    co_return;
}

// Types any text, as keyClicks does for ASCII only.
void typeText(QWidget *widget, const QString &text)
{
    // The key event carries the character as its text, one event per UTF-16 unit, since letters
    // such as ş have no ASCII key code.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QStringList namesOf(const QList<Customer> &customers)
{
    QStringList names;
    for (const Customer &customer : customers)
        names << customer.name();
    return names;
}

} // namespace

class TestSiteFormDialog : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_window;
    // Turns null when the dialog is deleted, which is how the tests recognise a save that went
    // through.
    QPointer<SiteFormDialog> m_dialog;
    QList<CustomerSite> m_submitted;
    std::exception_ptr m_failure;

    void open(std::optional<CustomerSite> site, std::optional<QString> initialCustomer = {},
        QList<Customer> customers = testing::screenCustomers())
    {
        m_dialog = new SiteFormDialog(
            std::move(customers),
            [this](CustomerSite built) -> QCoro::Task<void> {
                // Recorded before the failure is looked at, so an attempt that fails counts as
                // submitted too.
                m_submitted << built;
                if (m_failure)
                    return failWith(std::exchange(m_failure, nullptr));
                return []() -> QCoro::Task<void> { co_return; }();
            },
            std::move(site), std::move(initialCustomer), m_window.get());
        // deleteLater() acts when control is back in the event loop; the tests therefore wait with
        // QTRY_VERIFY(!m_dialog) instead of checking once.
        connect(m_dialog, &QDialog::finished, m_dialog, &QObject::deleteLater);
        m_dialog->open();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    }
    QLineEdit *line(const QString &name) { return child<QLineEdit>(m_dialog, name); }
    // Clears the field first, since one may start with a value, as the country does. keyClicks()
    // limits it to ASCII texts.
    void type(const QString &name, const QString &text)
    {
        line(name)->clear();
        QTest::keyClicks(line(name), text);
    }
    // Fills name and address but not the customer, which a test gives through open() or the
    // picker, or leaves out to see the message.
    void fillRequired()
    {
        type(u"siteNameField"_s, u"Yeni Depo"_s);
        QTest::keyClicks(child<QPlainTextEdit>(m_dialog, u"siteAddressField"_s), u"Sanayi Cd. 5"_s);
    }
    void save()
    {
        QTest::mouseClick(child<QPushButton>(m_dialog, u"siteSaveButton"_s), Qt::LeftButton);
    }

private Q_SLOTS:
    void init()
    {
        MessageBar::setDisplayDuration(std::chrono::milliseconds(200));
        m_window = std::make_unique<QWidget>();
        m_window->resize(1200, 900);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_submitted.clear();
        m_failure = nullptr;
    }
    void cleanup()
    {
        // The dialog goes before its parent window; a child deleted first takes itself off the
        // parent, so it is not deleted twice. If it has closed and gone already, the pointer is
        // null and delete does nothing.
        delete m_dialog.data();
        m_window.reset();
    }

    void createStartsWithTheDefaults()
    {
        open(std::nullopt);
        QCOMPARE(m_dialog->title(), u"Yeni tesis"_s);
        QCOMPARE(line(u"siteCountryField"_s)->text(), u"Türkiye"_s);
        QCOMPARE(child<QComboBox>(m_dialog, u"siteTypeField"_s)->currentText(), u"Şube"_s);
        QCOMPARE(child<QComboBox>(m_dialog, u"siteTypeField"_s)->count(), 14);
        QVERIFY(line(u"siteCustomerField"_s)->isEnabled());
    }

    void pickerOffersCustomersThatTakeNewSites()
    {
        open(std::nullopt);
        CustomerPicker *picker = m_dialog->customerPicker();
        // Inactive and archived customers are not offered; names and codes are searched folded.
        QCOMPARE(namesOf(picker->optionsFor(QString())),
            (QStringList { u"Işık Elektronik"_s, u"Çamlık Evleri"_s }));
        QCOMPARE(namesOf(picker->optionsFor(u" ISIK "_s)), QStringList { u"Işık Elektronik"_s });
        QCOMPARE(namesOf(picker->optionsFor(u"mus-2"_s)), QStringList { u"Çamlık Evleri"_s });
        QCOMPARE(namesOf(picker->optionsFor(u"Pasif"_s)), QStringList());

        // Typing the exact name without choosing selects nothing.
        typeText(line(u"siteCustomerField"_s), u"Işık Elektronik"_s);
        QCOMPARE(line(u"siteCustomerField"_s)->text(), u"Işık Elektronik"_s);
        fillRequired();
        save();
        QCOMPARE(m_dialog->messageOf(u"siteCustomerField"_s), u"Müşteri seçimi zorunludur."_s);
        QVERIFY(m_submitted.isEmpty());

        // choose() sets the id and the text together. After the backspace below, the text "Işık
        // Elektroni" no longer belongs to c1, so the id has to go.
        picker->choose(u"c1"_s);
        QCOMPARE(line(u"siteCustomerField"_s)->text(), u"Işık Elektronik"_s);
        // An edit that leaves another text drops the choice again.
        QTest::keyClick(line(u"siteCustomerField"_s), Qt::Key_Backspace);
        QCOMPARE(picker->selectedId(), std::nullopt);
        picker->choose(u"c2"_s);
        save();
        QTRY_VERIFY(!m_dialog);
        QCOMPARE(m_submitted.size(), 1);
        const CustomerSite built = m_submitted.first();
        QCOMPARE(built.customerId(), u"c2"_s);
        QCOMPARE(built.name(), u"Yeni Depo"_s);
        QCOMPARE(built.siteType(), SiteType::branch);
        QCOMPARE(built.country(), u"Türkiye"_s);
        QVERIFY(built.isActive());
        // A new site leaves the form without an id, whereas an edited one carries its own through,
        // as "s9" does further down.
        QVERIFY(built.id().isEmpty());
        QCOMPARE(built.latitude(), std::nullopt);
    }

    void noActiveCustomerMeansNoSave()
    {
        // Skips the first two customers, the ones the picker offers in the test above, so that
        // what is left gives no choice at all.
        QList<Customer> inactive = testing::screenCustomers().mid(2);
        open(std::nullopt, {}, inactive);
        QVERIFY(m_dialog->customerPicker()->optionsFor(QString()).isEmpty());
        fillRequired();
        save();
        QCOMPARE(m_dialog->messageOf(u"siteCustomerField"_s), u"Müşteri seçimi zorunludur."_s);
        QVERIFY(m_submitted.isEmpty());
    }

    void checksRunOnSave_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("messageField");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank name")
            << u"siteNameField"_s << u"   "_s << u"siteNameField"_s << u"Tesis adı zorunludur."_s;
        QTest::newRow("phone with letters")
            << u"sitePhoneField"_s << u"0212 555 AB 12"_s << u"sitePhoneField"_s
            << u"Geçerli bir telefon girin."_s;
        QTest::newRow("phone of five digits")
            << u"siteAlternativePhoneField"_s << u"12345"_s << u"siteAlternativePhoneField"_s
            << u"Geçerli bir telefon girin."_s;
        QTest::newRow("e-mail without a dot")
            << u"siteEmailField"_s << u"a@b"_s << u"siteEmailField"_s
            << u"Geçerli bir e-posta girin."_s;
        // Here and in the next row the longitude stays empty and the message is the same, yet its
        // place differs: under the longitude when "41" is typed, under the latitude when "NaN" is.
        QTest::newRow("latitude alone, shown under longitude")
            << u"siteLatitudeField"_s << u"41"_s << u"siteLongitudeField"_s
            << u"Enlem ve boylam birlikte girilmelidir."_s;
        QTest::newRow("latitude NaN")
            << u"siteLatitudeField"_s << u"NaN"_s << u"siteLatitudeField"_s
            << u"Enlem ve boylam birlikte girilmelidir."_s;
    }
    void checksRunOnSave()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, messageField);
        QFETCH(QString, message);
        // c1 is preselected and the required fields are filled, so the one wrong text is what
        // stops the save.
        open(std::nullopt, u"c1"_s);
        fillRequired();
        type(field, text);
        QVERIFY(m_dialog->messageOf(messageField).isEmpty()); // nothing is checked while typing
        save();
        QCOMPARE(m_dialog->messageOf(messageField), message);
        QVERIFY(m_submitted.isEmpty());
    }

    void coordinatesWithCommasAreSavedAsNumbers()
    {
        open(std::nullopt, u"c1"_s);
        fillRequired();
        type(u"siteLatitudeField"_s, u"41,0082"_s);
        type(u"siteLongitudeField"_s, u" 28,9784"_s);
        save();
        QTRY_VERIFY(!m_dialog);
        QCOMPARE(m_submitted.first().latitude(), std::optional<double>(41.0082));
        QCOMPARE(m_submitted.first().longitude(), std::optional<double>(28.9784));
    }

    void editKeepsTheCustomerAndShowsCoordinates()
    {
        // Its customer is not in the list: the picker stays empty and no customer check runs.
        const CustomerSite site = testing::makeSite({ .id = u"s9"_s,
            .code = u"TES-09"_s,
            .customerId = u"gone"_s,
            .name = u"Eski Şantiye"_s,
            .active = false,
            .archived = true,
            .latitude = 41.0,
            .longitude = -8.5 });
        // The address is set here because the form is saved below without anything being typed,
        // and makeSite() was given none.
        CustomerSiteFields fields = site.fields();
        fields.address = u"Adres"_s;
        open(CustomerSite(fields));
        QCOMPARE(m_dialog->title(), u"Tesisi düzenle"_s);
        QVERIFY(!line(u"siteCustomerField"_s)->isEnabled());
        QCOMPARE(line(u"siteCustomerField"_s)->text(), QString());
        QCOMPARE(line(u"siteLatitudeField"_s)->text(), u"41.0"_s);
        QCOMPARE(line(u"siteLongitudeField"_s)->text(), u"-8.5"_s);
        save();
        QTRY_VERIFY(!m_dialog);
        const CustomerSite built = m_submitted.first();
        // The empty picker must not wipe the customer id: the site keeps "gone", along with its
        // id, code, inactive and archived state and creation time.
        QCOMPARE(built.customerId(), u"gone"_s);
        QCOMPARE(built.id(), u"s9"_s);
        QCOMPARE(built.siteCode(), u"TES-09"_s);
        QVERIFY(!built.isActive());
        QVERIFY(built.isArchived());
        QCOMPARE(built.createdAt(), site.createdAt());
    }

    void editOfASiteWhoseCustomerIsInactiveShowsItsName()
    {
        // c3 is not among the picker's choices for new sites, yet its name must show here: display
        // and choice follow different rules.
        open(testing::screenSites()[5]); // of the inactive customer c3
        QCOMPARE(line(u"siteCustomerField"_s)->text(), u"Pasif Firma"_s);
    }

    void failedSaveKeepsTheDialogAndTheInput()
    {
        open(std::nullopt, u"c1"_s);
        fillRequired();
        m_failure = std::make_exception_ptr(HttpFailure(409));
        save();
        QTRY_VERIFY(MessageBar::current());
        QCOMPARE(MessageBar::current()->text(), u"Tesis kaydedilemedi: HttpException: HTTP 409"_s);
        QVERIFY(m_dialog && m_dialog->isVisible());
        QVERIFY(!m_dialog->isSaving());
        QCOMPARE(line(u"siteNameField"_s)->text(), u"Yeni Depo"_s);
        QVERIFY(child<QPushButton>(m_dialog, u"siteSaveButton"_s)->isEnabled());
        // The failure was used up by the first save, so the same input goes through now, and both
        // attempts are in the list.
        save();
        QTRY_VERIFY(!m_dialog);
        QCOMPARE(m_submitted.size(), 2);
    }
};

QTEST_MAIN(TestSiteFormDialog)
#include "tst_site_form_dialog.moc"
