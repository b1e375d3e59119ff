/*
 * Opens the company profile page on a development server, works it with mouse and key events, and
 * compares what it shows with the requests the server logged. A test first changes the stored
 * profile or scripts an answer, then opens the page, acts, and waits for the message bar or the
 * error line before it looks at anything else. Request counts tell whether an action reloaded the
 * page: one profile GET is the first load, a second one is a reload. Widgets are found by object
 * name, so renaming one in the page breaks the lookups here.
 */
#include "core/theme/app_theme.h"
#include "core/widgets/message_bar.h"
#include "demo_accounts.h"
#include "features/settings/company_profile_controller.h"
#include "features/settings/company_profile_gateway.h"
#include "features/settings/company_profile_page.h"
#include "features/settings/create_user_dialog.h"
#include "features/settings/reset_password_dialog.h"
#include "settings_store.h"
#include "support/coro_test.h"
#include "support/server_session.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;
using devserver::DevResponse;
using devserver::Script;

class TestCompanyProfilePage : public QObject {
    Q_OBJECT

private:
    // Declared before the page, so it is also destroyed after it if cleanup does not run. The page
    // holds request functions that come from this session.
    std::unique_ptr<testing::ServerSession> m_fixture;
    std::unique_ptr<CompanyProfilePage> m_page;
    // Shared by all tests of the run, unlike the session. The "missing" row of refusedLogoPaths
    // relies on no test writing yok.png here.
    QTemporaryDir m_dir;

    devserver::DevServer &server() { return m_fixture->server(); }
    // Returns a reference into the server's store, so a change made through it shows up in later
    // answers. To affect the first load it must be made before the page is opened.
    QJsonObject &storedProfile()
    {
        return server().store<devserver::SettingsStore>().profiles[devserver::demo::ankaId];
    }

    // Returns while the load is still running, which suits tests that look at the loading state or
    // at a failed load. The page has to be shown because the checks use isVisible, which is false
    // for children of a hidden window.
    CompanyProfilePage *openPage(bool withUsers = true)
    {
        std::optional<ApiRequest> users;
        if (withUsers)
            users = m_fixture->request();
        m_page = std::make_unique<CompanyProfilePage>(std::make_shared<CompanyProfileGateway>(
            devserver::demo::ankaId, m_fixture->request(), m_fixture->binaryRequest(), users));
        m_page->resize(1000, 900);
        m_page->show();
        return m_page.get();
    }
    // Opens the page and waits until its first load has drawn the form.
    bool openLoaded(bool withUsers = true)
    {
        // The save button becoming visible is the sign that the form is drawn. The lookup is
        // repeated on each poll and accepts a missing button; after 5000 ms the result is false,
        // so callers wrap this in QVERIFY.
        openPage(withUsers);
        return QTest::qWaitFor(
            [this] {
                auto *save = m_page->findChild<QPushButton *>(u"saveProfileButton"_s);
                return save && save->isVisible();
            },
            5000);
    }

    QString errorLine() const
    {
        // A missing label gives a marker text instead of an empty one. Otherwise a renamed label
        // would let every "no error" check pass. A hidden label reads as empty, whatever text it
        // still holds.
        auto *label = m_page->findChild<QLabel *>(u"profileErrorText"_s);
        if (!label)
            return u"no child profileErrorText"_s;
        return label->isVisible() ? label->text() : QString();
    }
    static QString messageBar()
    {
        // With no bar on screen the result is empty, so a waiting comparison can poll this before
        // the message appears.
        return MessageBar::current() ? MessageBar::current()->text() : QString();
    }
    QWidget *userRow(const QString &userId) const
    {
        // The rows share one object name and are told apart by their userId property. Hidden rows
        // are passed over, so a row no longer shown cannot answer for the current one.
        for (QWidget *row : m_page->findChildren<QWidget *>(u"userRow"_s)) {
            if (row->isVisible() && row->property("userId").toString() == userId)
                return row;
        }
        return nullptr;
    }
    // Reads a label or, if there is none of that name, a push button, so the name must belong to
    // one of the two. The row is looked up on each call, which keeps the result right after the
    // list was redrawn.
    QString rowText(const QString &userId, const QString &child) const
    {
        QWidget *row = userRow(userId);
        if (!row)
            return QString();
        if (auto *label = row->findChild<QLabel *>(child))
            return label->text();
        return row->findChild<QPushButton *>(child)->text();
    }
    void clickInRow(const QString &userId, const QString &buttonName)
    {
        QWidget *row = userRow(userId);
        // On failure QVERIFY returns from this helper only; the test that called it carries on
        // with its next line.
        QVERIFY(row);
        QTest::mouseClick(row->findChild<QPushButton *>(buttonName), Qt::LeftButton);
    }
    void replaceText(QLineEdit *edit, const QString &text)
    {
        // Select and delete first, then type. Key events take the same path as a user's input,
        // which setText would not.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(m_dir.filePath(name));
        // A failed or short write aborts the whole run, since a test working on a partial file
        // would report something misleading. The file is closed when the function returns, before
        // the page reads it.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(name));
        return file.fileName();
    }
    QByteArray pngBytes() const
    {
        // A real image is built, not just a signature, because the page must be able to decode it
        // when it shows the logo after the upload.
        QImage image(12, 8, QImage::Format_RGB32);
        image.fill(QColor::fromRgba(palette::teal));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    int count(const QByteArray &method, const QString &pattern)
    {
        // Cast to int so that QCOMPARE can set it against plain number literals; it needs the same
        // type on both sides. The pattern has to match the whole path: companies/:c/profile does
        // not count the logo requests below it.
        return int(server().requests(method, pattern).size());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The theme belongs to the application, not to a page, so setting it once before the first
        // test is enough.
        AppTheme::light().apply(*qobject_cast<QApplication *>(QCoreApplication::instance()));
        QVERIFY(m_dir.isValid());
    }
    void init() { m_fixture = std::make_unique<testing::ServerSession>(); }
    void cleanup()
    {
        // The page goes first, while the session behind its request functions still exists.
        m_page.reset();
        m_fixture.reset();
    }

    void loadFillsTheFormLogoAndUsers()
    {
        // Not openLoaded, which would only return after the spinner is gone.
        openPage();
        FIND_CHILD(QWidget, spinner, m_page, u"profileSpinner"_s);
        FIND_CHILD(QPushButton, save, m_page, u"saveProfileButton"_s);
        FIND_CHILD(QLineEdit, name, m_page, u"nameField"_s);
        FIND_CHILD(QLineEdit, city, m_page, u"cityField"_s);
        FIND_CHILD(QPlainTextEdit, footer, m_page, u"serviceFormFooterNoteField"_s);
        FIND_CHILD(QComboBox, vatRate, m_page, u"vatRateCombo"_s);
        FIND_CHILD(QLabel, logo, m_page, u"logoPreview"_s);
        FIND_CHILD(QLabel, usersTitle, m_page, u"usersTitle"_s);
        // Must be checked before the wait below lets the load finish.
        QVERIFY(spinner->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(save->isVisible(), 5000);
        QVERIFY(!spinner->isVisible());
        QCOMPARE(name->text(), u"Anka Güvenlik"_s);
        QCOMPARE(city->text(), u"İstanbul"_s);
        QCOMPARE(footer->toPlainText(), u"7/24 Destek Hattı: 0850 555 00 00"_s);
        QCOMPARE(vatRate->currentText(), u"%20"_s);
        QCOMPARE(logo->property("hasImage"), QVariant(true));
        QCOMPARE(errorLine(), QString());

        QCOMPARE(usersTitle->text(), u"Kullanıcı Hesapları (3)"_s);
        QCOMPARE(rowText(u"u-yonetici"_s, u"userTitle"_s), u"yonetici@tavrino.test (OWNER)"_s);
        QCOMPARE(rowText(u"u-yonetici"_s, u"userSubtitle"_s), u"Aktif • Personel: Selin Kaya"_s);
        // This account has no staff member linked to it, so the subtitle ends after the status
        // instead of showing an empty name.
        QCOMPARE(rowText(u"u-izleyici"_s, u"userSubtitle"_s), u"Aktif"_s);
        QCOMPARE(rowText(u"u-izleyici"_s, u"toggleStatusButton"_s), u"Pasife Al"_s);
    }

    void failedLoadShowsTheFailureAlone()
    {
        // A number where the page expects text. It is put into the store before the page opens, so
        // the first load already meets it.
        storedProfile().insert(u"phone"_s, 5551234);
        openPage();
        FIND_CHILD(QLineEdit, name, m_page, u"nameField"_s);
        FIND_CHILD(QPushButton, save, m_page, u"saveProfileButton"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!errorLine().isEmpty(), 5000);
        QCOMPARE(errorLine(), u"FormatException: Firma profilinde phone bir metin değil"_s);
        // The stored name is valid, yet the field stays empty: one bad field keeps the whole
        // profile out of the form.
        QCOMPARE(name->text(), QString());
        QVERIFY(save->isEnabled());
    }

    // Rates are stored in hundredths of a percent and shown with the sign in front: 100 is %1,
    // 1850 is %18,5 and 2000 is %20.
    void vatRateChoices_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("keyDowns"); // presses of the down key on the drop-down
        QTest::addColumn<int>("saved");
        // An undefined value stands for a profile without the field. The page then shows %20, and
        // saving writes 2000 even though the user picked nothing.
        QTest::newRow("absent shows %20")
            << QJsonValue(QJsonValue::Undefined) << u"%20"_s << 0 << 2000;
        QTest::newRow("stored %1") << QJsonValue(100) << u"%1"_s << 0 << 100;
        // One press moves from %1 to the entry below it, %0. The saved 0 must arrive as a number
        // and not be taken for "no rate".
        QTest::newRow("user picks %0") << QJsonValue(100) << u"%1"_s << 1 << 0;
        QTest::newRow("unknown kept") << QJsonValue(1850) << u"%18,5"_s << 0 << 1850;
        // A rate outside the list leaves the drop-down without a selection. The first press then
        // reaches the first entry and the second press the next one, which is saved as 1000.
        // Without a press the stored 1850 has to survive the save, as the row above checks.
        QTest::newRow("unknown replaced by a pick") << QJsonValue(1850) << u"%18,5"_s << 2 << 1000;
    }
    void vatRateChoices()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(QString, shown);
        QFETCH(int, keyDowns);
        QFETCH(int, saved);
        if (stored.isUndefined())
            storedProfile().remove(u"defaultVatRateBps"_s);
        else
            storedProfile().insert(u"defaultVatRateBps"_s, stored);
        QVERIFY(openLoaded());
        FIND_CHILD(QComboBox, combo, m_page, u"vatRateCombo"_s);
        FIND_CHILD(QPushButton, save, m_page, u"saveProfileButton"_s);
        // An index below 0 means no entry is selected; the unknown rate is then shown as
        // placeholder text, while currentText would be empty.
        QCOMPARE(
            combo->currentIndex() < 0 ? combo->placeholderText() : combo->currentText(), shown);
        for (int i = 0; i < keyDowns; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        QTest::mouseClick(save, Qt::LeftButton);
        // Waits for the success message, so that the save request is already in the log when it is
        // read below.
        QTRY_COMPARE_WITH_TIMEOUT(messageBar(), u"Firma profili güncellendi."_s, 5000);
        const auto sent = server().requests("PATCH", u"companies/:c/profile"_s);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].json().value(u"defaultVatRateBps"_s), QJsonValue(saved));
    }

    void saveKeepsTypedValuesAndSendsNoReload()
    {
        QVERIFY(openLoaded());
        FIND_CHILD(QLineEdit, city, m_page, u"cityField"_s);
        FIND_CHILD(QLineEdit, website, m_page, u"websiteField"_s);
        FIND_CHILD(QPushButton, save, m_page, u"saveProfileButton"_s);
        FIND_CHILD(QPushButton, upload, m_page, u"uploadLogoButton"_s);
        // The spaces are typed on purpose: the field must keep them, while the request must carry
        // the trimmed "Ankara".
        replaceText(city, u"  Ankara "_s);
        website->clear();

        DevResponse failure = DevResponse::error(500, u"boom"_s);
        // Holding the answer keeps the page in its saving state long enough to look at it. With
        // times set to 1 only the first save fails; the second one reaches the server's own
        // handling.
        server().script(Script { .method = "PATCH",
            .path = u"companies/:c/profile"_s,
            .response = failure,
            .hold = true,
            .times = 1 });
        QTest::mouseClick(save, Qt::LeftButton);
        // Once the server holds the request, the page is certain to be waiting for the answer, so
        // the checks below do not race with it.
        QTRY_COMPARE_WITH_TIMEOUT(server().heldCount(), 1, 5000);
        QCOMPARE(save->text(), u"Kaydediliyor..."_s);
        QVERIFY(!save->isEnabled());
        QVERIFY(!upload->isEnabled());
        // Saving locks the buttons but not the fields, so the user can go on typing.
        QVERIFY(city->isEnabled());
        server().releaseHeld();
        QTRY_COMPARE_WITH_TIMEOUT(errorLine(), u"Kaydedilemedi: HttpException: HTTP 500"_s, 5000);
        // After a failure the typed text is still there, spaces included, so the save can be
        // repeated as it is.
        QCOMPARE(city->text(), u"  Ankara "_s);
        QCOMPARE(save->text(), u"Profili Kaydet"_s);

        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(messageBar(), u"Firma profili güncellendi."_s, 5000);
        QCOMPARE(errorLine(), QString());
        // Success does not write the trimmed value back into the field either. A reload would have
        // replaced the text.
        QCOMPARE(city->text(), u"  Ankara "_s);
        const auto sent = server().requests("PATCH", u"companies/:c/profile"_s);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[1].json().value(u"city"_s).toString(), u"Ankara"_s);
        QCOMPARE(sent[1].json().value(u"website"_s).toString(), QString());
        // The page sends its full set of eleven fields, although only two were edited.
        QCOMPARE(sent[1].json().size(), 11);
        // Still only the first load: saving twice caused no reload.
        QCOMPARE(count("GET", u"companies/:c/profile"_s), 1);
    }

    void uploadEmptiesThePathAndReloads()
    {
        QVERIFY(openLoaded());
        FIND_CHILD(QLineEdit, city, m_page, u"cityField"_s);
        FIND_CHILD(QLineEdit, logoPath, m_page, u"logoPathField"_s);
        FIND_CHILD(QPushButton, upload, m_page, u"uploadLogoButton"_s);
        FIND_CHILD(QLabel, logo, m_page, u"logoPreview"_s);
        const QByteArray png = pngBytes();
        const QString path = writeFile(u"firma-logo.png"_s, png);
        // Typed but never saved. It serves as a marker for the reload checked below.
        replaceText(city, u"Ankara"_s);
        // The blanks around the path must be trimmed, otherwise the file would not be found.
        QTest::keyClicks(logoPath, u"  "_s + path + u" "_s);
        QTest::mouseClick(upload, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(messageBar(), u"Firma logosu güncellendi."_s, 5000);
        QCOMPARE(logoPath->text(), QString());
        // The reload after an upload fills the form from the server again, so the unsaved "Ankara"
        // is lost. This is the opposite of what a save does.
        QCOMPARE(city->text(), u"İstanbul"_s);
        QCOMPARE(server().requests("POST", u"companies/:c/profile/logo"_s).at(0).json(),
            (QJsonObject { { u"dataBase64"_s, QString::fromLatin1(png.toBase64()) } }));
        QCOMPARE(count("GET", u"companies/:c/profile"_s), 2);
        // The request carries base64 text; the store must hold the decoded bytes, equal to the
        // file.
        QCOMPARE(
            server().store<devserver::SettingsStore>().logos.value(devserver::demo::ankaId), png);
        QCOMPARE(logo->property("hasImage"), QVariant(true));
    }

    // The reason column stops before the path, which the test appends, because the temporary
    // folder is known only at run time.
    void refusedLogoPaths_data()
    {
        QTest::addColumn<QString>("name"); // empty: the temporary folder itself
        QTest::addColumn<qsizetype>("size"); // -1: no file is written
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << u"yok.png"_s << qsizetype(-1)
                                 << u"Bad state: Dosya bulunamadı: "_s;
        QTest::newRow("directory")
            << QString() << qsizetype(-1) << u"Seçilen yol bir dosya değil: "_s;
        // 1024 * 1024 + 1 is 1048577 bytes, one more than the limit, so this is the smallest file
        // that must be refused.
        QTest::newRow("over 1 MB")
            << u"buyuk.png"_s << qsizetype(1024 * 1024 + 1) << u"Dosya 1 MB sınırını aşıyor: "_s;
    }
    void refusedLogoPaths()
    {
        QFETCH(QString, name);
        QFETCH(qsizetype, size);
        QFETCH(QString, reason);
        // An empty name stands for the folder itself. In the "missing" row the path is built but
        // nothing is written there.
        QString path = name.isEmpty() ? m_dir.path() : m_dir.filePath(name);
        if (size >= 0)
            path = writeFile(name, QByteArray(size, 'x'));
        QVERIFY(openLoaded());
        FIND_CHILD(QLineEdit, logoPath, m_page, u"logoPathField"_s);
        FIND_CHILD(QPushButton, upload, m_page, u"uploadLogoButton"_s);
        QTest::keyClicks(logoPath, path);
        QTest::mouseClick(upload, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(errorLine(), u"Logo yüklenemedi: "_s + reason + path, 5000);
        // The refused path stays in the field so that it can be corrected, while a successful
        // upload empties it.
        QCOMPARE(logoPath->text(), path);
        QVERIFY(upload->isEnabled());
        // The refusal happens on the client; no upload reaches the server.
        QCOMPARE(count("POST", u"companies/:c/profile/logo"_s), 0);

        // A blank path afterwards does nothing at all, not even clearing the line.
        const qsizetype sent = server().log().size();
        replaceText(logoPath, u"   "_s);
        QTest::mouseClick(upload, Qt::LeftButton);
        QCOMPARE(errorLine(), u"Logo yüklenemedi: "_s + reason + path);
        QVERIFY(upload->isEnabled());
        // Nothing is expected to happen, so the test lets events run for 300 ms and passes only if
        // the wait times out. The log size was taken before the click, so any new request would
        // end the wait early.
        QVERIFY(!QTest::qWaitFor([&] { return server().log().size() > sent; }, 300));
    }

    // Two ways to end up without a picture: the request itself fails, or it succeeds with bytes
    // that cannot be decoded despite the image/png content type.
    void logoThatCannotBeShownLeavesTheIcon_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("download fails") << 500 << QByteArray("{}");
        QTest::newRow("not an image") << 200 << QByteArray("kein Bild");
    }
    void logoThatCannotBeShownLeavesTheIcon()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        // Has to be scripted before the page opens, because the logo is fetched as part of the
        // first load.
        server().script(Script { .method = "GET",
            .path = u"companies/:c/profile/logo"_s,
            .response
            = DevResponse { .status = status, .body = body, .contentType = "image/png" } });
        QVERIFY(openLoaded());
        FIND_CHILD(QLabel, logo, m_page, u"logoPreview"_s);
        FIND_CHILD(QLineEdit, name, m_page, u"nameField"_s);
        // Shows that the download was really tried. Without this the icon could also be there
        // because no logo was asked for.
        QCOMPARE(count("GET", u"companies/:c/profile/logo"_s), 1);
        QCOMPARE(logo->property("hasImage"), QVariant(false));
        // A logo problem is not a load error: the line stays empty and the rest of the form is
        // filled.
        QCOMPARE(errorLine(), QString());
        QCOMPARE(name->text(), u"Anka Güvenlik"_s);
    }

    void noUsersCardWithoutUsersFunction()
    {
        QVERIFY(openLoaded(false));
        FIND_CHILD(QWidget, usersCard, m_page, u"usersCard"_s);
        // The card exists but is hidden, and the count below shows that the list was not requested
        // for it either.
        QVERIFY(!usersCard->isVisible());
        QCOMPARE(count("GET", u"companies/:c/users"_s), 0);
    }

    void createUserSendsTrimmedEmailAndReloads()
    {
        QVERIFY(openLoaded());
        FIND_CHILD(QPushButton, newUser, m_page, u"newUserButton"_s);
        FIND_CHILD(QLabel, usersTitle, m_page, u"usersTitle"_s);
        QTest::mouseClick(newUser, Qt::LeftButton);
        CreateUserDialog *dialog = nullptr;
        // The assignment sits inside the polled condition because the dialog does not have to
        // exist right after the click. The null check comes first, so isVisible is called only on
        // a dialog that was found.
        QTRY_VERIFY((dialog = m_page->findChild<CreateUserDialog *>()) && dialog->isVisible());
        QCOMPARE(dialog->title(), u"Yeni Kullanıcı Oluştur"_s);
        QTest::mouseClick(
            dialog->findChild<QPushButton *>(u"createUserCancelButton"_s), Qt::LeftButton);
        // The cancelled dialog must be gone, not just hidden. Otherwise the lookup after the next
        // click could return the old one.
        QTRY_VERIFY(!m_page->findChild<CreateUserDialog *>());
        QCOMPARE(count("POST", u"companies/:c/users"_s), 0);

        QTest::mouseClick(newUser, Qt::LeftButton);
        QTRY_VERIFY((dialog = m_page->findChild<CreateUserDialog *>()) && dialog->isVisible());
        QTest::keyClicks(
            dialog->findChild<QLineEdit *>(u"createUserEmailField"_s), u"  yeni@anka.test  "_s);
        QTest::keyClicks(
            dialog->findChild<QLineEdit *>(u"createUserPasswordField"_s), u"gecici-parola"_s);
        QTest::mouseClick(
            dialog->findChild<QPushButton *>(u"createUserConfirmButton"_s), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(messageBar(), u"Kullanıcı hesabı oluşturuldu."_s, 5000);
        const auto sent = server().requests("POST", u"companies/:c/users"_s);
        QCOMPARE(sent.size(), 1);
        // The role was not touched in the dialog, so TECHNICIAN is its preselected value. The
        // email is trimmed before it is sent.
        QCOMPARE(sent[0].json(),
            (QJsonObject { { u"email"_s, u"yeni@anka.test"_s },
                { u"password"_s, u"gecici-parola"_s }, { u"role"_s, u"TECHNICIAN"_s } }));
        // Three accounts before, four now. There is no further wait, so the reload has to be
        // finished by the time the message appears.
        QCOMPARE(usersTitle->text(), u"Kullanıcı Hesapları (4)"_s);
        QCOMPARE(count("GET", u"companies/:c/profile"_s), 2);
    }

    void resetPasswordShowsItsMessageWithoutReload()
    {
        QVERIFY(openLoaded());
        clickInRow(u"u-teknisyen"_s, u"resetPasswordButton"_s);
        ResetPasswordDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = m_page->findChild<ResetPasswordDialog *>()) && dialog->isVisible());
        QCOMPARE(dialog->title(), u"Parola Sıfırla — teknisyen@tavrino.test"_s);
        // The blanks are part of the password. Unlike an email address it must reach the server
        // untrimmed, as the body below shows.
        QTest::keyClicks(
            dialog->findChild<QLineEdit *>(u"resetPasswordField"_s), u" yeni parola "_s);
        QTest::mouseClick(
            dialog->findChild<QPushButton *>(u"resetPasswordConfirmButton"_s), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(
            messageBar(), u"Parola sıfırlandı ve aktif oturumlar sonlandırıldı."_s, 5000);
        const auto sent = server().requests("POST", u"companies/:c/users/:u/reset-password"_s);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].segments.at(3), u"u-teknisyen"_s);
        QCOMPARE(sent[0].json(), (QJsonObject { { u"newPassword"_s, u" yeni parola "_s } }));
        // Only the list request of the first load. Resetting a password changes nothing the rows
        // show, so no reload is made.
        QCOMPARE(count("GET", u"companies/:c/users"_s), 1);
    }

    void statusChangesRedrawTheRow()
    {
        QVERIFY(openLoaded());
        clickInRow(u"u-teknisyen"_s, u"toggleStatusButton"_s);
        QTRY_COMPARE_WITH_TIMEOUT(
            messageBar(), u"Kullanıcı hesabı pasife alındı ve oturumları sonlandırıldı."_s, 5000);
        // The row is looked up again here, after the message, so this reads the redrawn one. The
        // button now offers the opposite action.
        QCOMPARE(rowText(u"u-teknisyen"_s, u"userSubtitle"_s), u"Pasif • Personel: Emre Çelik"_s);
        QCOMPARE(rowText(u"u-teknisyen"_s, u"toggleStatusButton"_s), u"Aktife Al"_s);
        // The request carries the wanted state, not a "toggle": false for an account that was
        // active.
        QCOMPARE(server().requests("PATCH", u"companies/:c/users/:u/status"_s).at(0).json(),
            (QJsonObject { { u"isActive"_s, false } }));

        // The second click on the same button must send the account back the other way, which only
        // works if the row took over the new state.
        clickInRow(u"u-teknisyen"_s, u"toggleStatusButton"_s);
        QTRY_COMPARE_WITH_TIMEOUT(messageBar(), u"Kullanıcı hesabı aktife alındı."_s, 5000);
        QCOMPARE(rowText(u"u-teknisyen"_s, u"userSubtitle"_s), u"Aktif • Personel: Emre Çelik"_s);
    }

    // The action column picks the branch in the test. Each message has its own opening words
    // followed by the error of the failed request.
    void userActionFailuresShowTheirMessages_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("expected");
        QTest::newRow("create") << u"create"_s
                                << u"Kullanıcı oluşturulamadı: HttpException: HTTP 409"_s;
        QTest::newRow("reset") << u"reset"_s << u"Parola sıfırlanamadı: HttpException: HTTP 400"_s;
        QTest::newRow("status") << u"status"_s
                                << u"Durum güncellenemedi: HttpException: HTTP 409"_s;
    }
    void userActionFailuresShowTheirMessages()
    {
        QFETCH(QString, action);
        QFETCH(QString, expected);
        QVERIFY(openLoaded());
        FIND_CHILD(QPushButton, newUser, m_page, u"newUserButton"_s);
        FIND_CHILD(QLabel, usersTitle, m_page, u"usersTitle"_s);
        if (action == u"create") {
            QTest::mouseClick(newUser, Qt::LeftButton);
            CreateUserDialog *dialog = nullptr;
            QTRY_VERIFY((dialog = m_page->findChild<CreateUserDialog *>()) && dialog->isVisible());
            // Already a member: the server refuses it.
            QTest::keyClicks(dialog->findChild<QLineEdit *>(u"createUserEmailField"_s),
                devserver::demo::technicianEmail);
            QTest::keyClicks(
                dialog->findChild<QLineEdit *>(u"createUserPasswordField"_s), u"gecici-parola"_s);
            QTest::mouseClick(
                dialog->findChild<QPushButton *>(u"createUserConfirmButton"_s), Qt::LeftButton);
        } else if (action == u"reset") {
            clickInRow(u"u-teknisyen"_s, u"resetPasswordButton"_s);
            ResetPasswordDialog *dialog = nullptr;
            QTRY_VERIFY(
                (dialog = m_page->findChild<ResetPasswordDialog *>()) && dialog->isVisible());
            // The dialog passes this password on, and it is the server that refuses it with status
            // 400.
            QTest::keyClicks(dialog->findChild<QLineEdit *>(u"resetPasswordField"_s), u"kisa"_s);
            QTest::mouseClick(
                dialog->findChild<QPushButton *>(u"resetPasswordConfirmButton"_s), Qt::LeftButton);
        } else {
            // The signed-in owner cannot switch off the own account.
            clickInRow(u"u-yonetici"_s, u"toggleStatusButton"_s);
        }
        // Failures of user actions go to the message bar. The error line, used for load, save and
        // logo failures, must stay empty.
        QTRY_COMPARE_WITH_TIMEOUT(messageBar(), expected, 5000);
        QCOMPARE(usersTitle->text(), u"Kullanıcı Hesapları (3)"_s);
        QCOMPARE(errorLine(), QString());
        // The page has to be usable again after the failure, without a reload: the profile was
        // still requested only once.
        QVERIFY(newUser->isEnabled());
        QCOMPARE(count("GET", u"companies/:c/profile"_s), 1);
    }

    void answerAfterThePageIsGoneIsDropped()
    {
        // Only the first profile request is held. With times at 1 the direct request near the end
        // gets its answer at once.
        server().script(Script {
            .method = "GET", .path = u"companies/:c/profile"_s, .hold = true, .times = 1 });
        openPage();
        // The page may be destroyed only after its request has arrived; before that there would be
        // no late answer to test.
        QTRY_COMPARE_WITH_TIMEOUT(server().heldCount(), 1, 5000);
        // Destroys the page while its load is still waiting, and only then is the answer released.
        m_page.reset();
        server().releaseHeld();
        // The profile says "hasLogo": a load whose page is gone must not go on to the logo and
        // the users.
        QVERIFY(!QTest::qWaitFor(
            [&] {
                return count("GET", u"companies/:c/profile/logo"_s)
                    + count("GET", u"companies/:c/users"_s)
                    > 0;
            },
            300));
        // One more full round trip on the same session shows that it still works and gives a late
        // follow-up request another chance to appear before the final counts.
        testing::runTask(m_fixture->request()(u"GET"_s, u"companies/c-anka/profile"_s));
        QCOMPARE(count("GET", u"companies/:c/profile/logo"_s), 0);
        QCOMPARE(count("GET", u"companies/:c/users"_s), 0);
    }
};

// Widgets need a QApplication, and initTestCase casts the application instance to one.
QTEST_MAIN(TestCompanyProfilePage)
#include "tst_company_profile_page.moc"
