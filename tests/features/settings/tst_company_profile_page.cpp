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
#include "support/signed_in.h"
#include "support/test_server.h"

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
    std::unique_ptr<testing::TestServer> m_server;
    std::unique_ptr<testing::SignedIn> m_session;
    std::unique_ptr<CompanyProfilePage> m_page;
    QTemporaryDir m_dir;

    devserver::DevServer &server() { return *m_server->server; }
    QJsonObject &storedProfile()
    {
        return server().store<devserver::SettingsStore>().profiles[devserver::demo::ankaId];
    }

    CompanyProfilePage *openPage(bool withUsers = true)
    {
        std::optional<ApiRequest> users;
        if (withUsers)
            users = m_session->request();
        m_page = std::make_unique<CompanyProfilePage>(std::make_shared<CompanyProfileGateway>(
            devserver::demo::ankaId, m_session->request(), m_session->binaryRequest(), users));
        m_page->resize(1000, 900);
        m_page->show();
        return m_page.get();
    }
    // Opens the page and waits until its first load has drawn the form.
    bool openLoaded(bool withUsers = true)
    {
        openPage(withUsers);
        return QTest::qWaitFor(
            [this] { return button(u"saveProfileButton"_s)->isVisible(); }, 5000);
    }

    template <typename T = QLineEdit> T *child(const QString &name) const
    {
        T *found = m_page->findChild<T *>(name);
        if (!found)
            qFatal("no child %s", qPrintable(name));
        return found;
    }
    QLineEdit *field(const QString &key) const { return child(key + u"Field"_s); }
    QPushButton *button(const QString &name) const { return child<QPushButton>(name); }
    QString errorLine() const
    {
        auto *label = child<QLabel>(u"profileErrorText"_s);
        return label->isVisible() ? label->text() : QString();
    }
    static QString messageBar()
    {
        return MessageBar::current() ? MessageBar::current()->text() : QString();
    }
    QWidget *userRow(const QString &userId) const
    {
        for (QWidget *row : m_page->findChildren<QWidget *>(u"userRow"_s)) {
            if (row->isVisible() && row->property("userId").toString() == userId)
                return row;
        }
        return nullptr;
    }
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
        QVERIFY(row);
        QTest::mouseClick(row->findChild<QPushButton *>(buttonName), Qt::LeftButton);
    }
    void replaceText(QLineEdit *edit, const QString &text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(name));
        return file.fileName();
    }
    QByteArray pngBytes() const
    {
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
        return int(server().requests(method, pattern).size());
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppTheme::light().apply(*qobject_cast<QApplication *>(QCoreApplication::instance()));
        QVERIFY(m_dir.isValid());
    }
    void init()
    {
        m_server = std::make_unique<testing::TestServer>();
        m_session = std::make_unique<testing::SignedIn>(*m_server, devserver::demo::managerEmail);
        server().clearLog();
    }
    void cleanup()
    {
        m_page.reset();
        m_session.reset();
        m_server.reset();
    }

    void loadFillsTheFormLogoAndUsers()
    {
        openPage();
        QVERIFY(child<QWidget>(u"profileSpinner"_s)->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(button(u"saveProfileButton"_s)->isVisible(), 5000);
        QVERIFY(!child<QWidget>(u"profileSpinner"_s)->isVisible());
        QCOMPARE(field(u"name"_s)->text(), u"Anka Güvenlik"_s);
        QCOMPARE(field(u"city"_s)->text(), u"İstanbul"_s);
        QCOMPARE(child<QPlainTextEdit>(u"serviceFormFooterNoteField"_s)->toPlainText(),
            u"7/24 Destek Hattı: 0850 555 00 00"_s);
        QCOMPARE(child<QComboBox>(u"vatRateCombo"_s)->currentText(), u"%20"_s);
        QCOMPARE(child<QLabel>(u"logoPreview"_s)->property("hasImage"), QVariant(true));
        QCOMPARE(errorLine(), QString());

        QCOMPARE(child<QLabel>(u"usersTitle"_s)->text(), u"Kullanıcı Hesapları (3)"_s);
        QCOMPARE(rowText(u"u-yonetici"_s, u"userTitle"_s), u"yonetici@tavrino.test (OWNER)"_s);
        QCOMPARE(rowText(u"u-yonetici"_s, u"userSubtitle"_s), u"Aktif • Personel: Selin Kaya"_s);
        QCOMPARE(rowText(u"u-izleyici"_s, u"userSubtitle"_s), u"Aktif"_s);
        QCOMPARE(rowText(u"u-izleyici"_s, u"toggleStatusButton"_s), u"Pasife Al"_s);
    }

    void failedLoadShowsTheFailureAlone()
    {
        storedProfile().insert(u"phone"_s, 5551234);
        openPage();
        QTRY_VERIFY_WITH_TIMEOUT(!errorLine().isEmpty(), 5000);
        QCOMPARE(errorLine(), u"FormatException: Firma profilinde phone bir metin değil"_s);
        QCOMPARE(field(u"name"_s)->text(), QString());
        QVERIFY(button(u"saveProfileButton"_s)->isEnabled());
    }

    void vatRateChoices_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("keyDowns"); // presses of the down key on the drop-down
        QTest::addColumn<int>("saved");
        QTest::newRow("absent shows %20")
            << QJsonValue(QJsonValue::Undefined) << u"%20"_s << 0 << 2000;
        QTest::newRow("stored %1") << QJsonValue(100) << u"%1"_s << 0 << 100;
        QTest::newRow("user picks %0") << QJsonValue(100) << u"%1"_s << 1 << 0;
        QTest::newRow("unknown kept") << QJsonValue(1850) << u"%18,5"_s << 0 << 1850;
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
        auto *combo = child<QComboBox>(u"vatRateCombo"_s);
        QCOMPARE(
            combo->currentIndex() < 0 ? combo->placeholderText() : combo->currentText(), shown);
        for (int i = 0; i < keyDowns; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        QTest::mouseClick(button(u"saveProfileButton"_s), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(messageBar(), u"Firma profili güncellendi."_s, 5000);
        const auto sent = server().requests("PATCH", u"companies/:c/profile"_s);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].json().value(u"defaultVatRateBps"_s), QJsonValue(saved));
    }

    void saveKeepsTypedValuesAndSendsNoReload()
    {
        QVERIFY(openLoaded());
        replaceText(field(u"city"_s), u"  Ankara "_s);
        field(u"website"_s)->clear();

        DevResponse failure = DevResponse::error(500, u"boom"_s);
        server().script(
            Script { "PATCH", u"companies/:c/profile"_s, failure, 0, true, false, {}, 1 });
        QTest::mouseClick(button(u"saveProfileButton"_s), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(server().heldCount(), 1, 5000);
        QCOMPARE(button(u"saveProfileButton"_s)->text(), u"Kaydediliyor..."_s);
        QVERIFY(!button(u"saveProfileButton"_s)->isEnabled());
        QVERIFY(!button(u"uploadLogoButton"_s)->isEnabled());
        QVERIFY(field(u"city"_s)->isEnabled());
        server().releaseHeld();
        QTRY_COMPARE_WITH_TIMEOUT(errorLine(), u"Kaydedilemedi: HttpException: HTTP 500"_s, 5000);
        QCOMPARE(field(u"city"_s)->text(), u"  Ankara "_s);
        QCOMPARE(button(u"saveProfileButton"_s)->text(), u"Profili Kaydet"_s);

        QTest::mouseClick(button(u"saveProfileButton"_s), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(messageBar(), u"Firma profili güncellendi."_s, 5000);
        QCOMPARE(errorLine(), QString());
        QCOMPARE(field(u"city"_s)->text(), u"  Ankara "_s);
        const auto sent = server().requests("PATCH", u"companies/:c/profile"_s);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[1].json().value(u"city"_s).toString(), u"Ankara"_s);
        QCOMPARE(sent[1].json().value(u"website"_s).toString(), QString());
        QCOMPARE(sent[1].json().size(), 11);
        QCOMPARE(count("GET", u"companies/:c/profile"_s), 1);
    }

    void uploadEmptiesThePathAndReloads()
    {
        QVERIFY(openLoaded());
        const QByteArray png = pngBytes();
        const QString path = writeFile(u"firma-logo.png"_s, png);
        replaceText(field(u"city"_s), u"Ankara"_s);
        QTest::keyClicks(child(u"logoPathField"_s), u"  "_s + path + u" "_s);
        QTest::mouseClick(button(u"uploadLogoButton"_s), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(messageBar(), u"Firma logosu güncellendi."_s, 5000);
        QCOMPARE(child(u"logoPathField"_s)->text(), QString());
        QCOMPARE(field(u"city"_s)->text(), u"İstanbul"_s);
        QCOMPARE(server().requests("POST", u"companies/:c/profile/logo"_s).at(0).json(),
            (QJsonObject { { u"dataBase64"_s, QString::fromLatin1(png.toBase64()) } }));
        QCOMPARE(count("GET", u"companies/:c/profile"_s), 2);
        QCOMPARE(
            server().store<devserver::SettingsStore>().logos.value(devserver::demo::ankaId), png);
        QCOMPARE(child<QLabel>(u"logoPreview"_s)->property("hasImage"), QVariant(true));
    }

    void refusedLogoPaths_data()
    {
        QTest::addColumn<QString>("name"); // empty: the temporary folder itself
        QTest::addColumn<qsizetype>("size"); // -1: no file is written
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << u"yok.png"_s << qsizetype(-1)
                                 << u"Bad state: Dosya bulunamadı: "_s;
        QTest::newRow("directory")
            << QString() << qsizetype(-1) << u"Seçilen yol bir dosya değil: "_s;
        QTest::newRow("over 1 MB")
            << u"buyuk.png"_s << qsizetype(1024 * 1024 + 1) << u"Dosya 1 MB sınırını aşıyor: "_s;
    }
    void refusedLogoPaths()
    {
        QFETCH(QString, name);
        QFETCH(qsizetype, size);
        QFETCH(QString, reason);
        QString path = name.isEmpty() ? m_dir.path() : m_dir.filePath(name);
        if (size >= 0)
            path = writeFile(name, QByteArray(size, 'x'));
        QVERIFY(openLoaded());
        QTest::keyClicks(child(u"logoPathField"_s), path);
        QTest::mouseClick(button(u"uploadLogoButton"_s), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(errorLine(), u"Logo yüklenemedi: "_s + reason + path, 5000);
        QCOMPARE(child(u"logoPathField"_s)->text(), path);
        QVERIFY(button(u"uploadLogoButton"_s)->isEnabled());
        QCOMPARE(count("POST", u"companies/:c/profile/logo"_s), 0);

        // A blank path afterwards does nothing at all, not even clearing the line.
        const qsizetype sent = server().log().size();
        replaceText(child(u"logoPathField"_s), u"   "_s);
        QTest::mouseClick(button(u"uploadLogoButton"_s), Qt::LeftButton);
        QCOMPARE(errorLine(), u"Logo yüklenemedi: "_s + reason + path);
        QVERIFY(button(u"uploadLogoButton"_s)->isEnabled());
        QTest::qWait(50);
        QCOMPARE(server().log().size(), sent);
    }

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
        DevResponse response = DevResponse::bytes(body, "image/png");
        response.status = status;
        server().script(Script { "GET", u"companies/:c/profile/logo"_s, response });
        QVERIFY(openLoaded());
        QCOMPARE(count("GET", u"companies/:c/profile/logo"_s), 1);
        QCOMPARE(child<QLabel>(u"logoPreview"_s)->property("hasImage"), QVariant(false));
        QCOMPARE(errorLine(), QString());
        QCOMPARE(field(u"name"_s)->text(), u"Anka Güvenlik"_s);
    }

    void noUsersCardWithoutUsersFunction()
    {
        QVERIFY(openLoaded(false));
        QVERIFY(!child<QWidget>(u"usersCard"_s)->isVisible());
        QCOMPARE(count("GET", u"companies/:c/users"_s), 0);
    }

    void createUserSendsTrimmedEmailAndReloads()
    {
        QVERIFY(openLoaded());
        QTest::mouseClick(button(u"newUserButton"_s), Qt::LeftButton);
        CreateUserDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = m_page->findChild<CreateUserDialog *>()) && dialog->isVisible());
        QCOMPARE(dialog->title(), u"Yeni Kullanıcı Oluştur"_s);
        QTest::mouseClick(
            dialog->findChild<QPushButton *>(u"createUserCancelButton"_s), Qt::LeftButton);
        QTRY_VERIFY(!m_page->findChild<CreateUserDialog *>());
        QCOMPARE(count("POST", u"companies/:c/users"_s), 0);

        QTest::mouseClick(button(u"newUserButton"_s), Qt::LeftButton);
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
        QCOMPARE(sent[0].json(),
            (QJsonObject { { u"email"_s, u"yeni@anka.test"_s },
                { u"password"_s, u"gecici-parola"_s }, { u"role"_s, u"TECHNICIAN"_s } }));
        QCOMPARE(child<QLabel>(u"usersTitle"_s)->text(), u"Kullanıcı Hesapları (4)"_s);
        QCOMPARE(count("GET", u"companies/:c/profile"_s), 2);
    }

    void resetPasswordShowsItsMessageWithoutReload()
    {
        QVERIFY(openLoaded());
        clickInRow(u"u-teknisyen"_s, u"resetPasswordButton"_s);
        ResetPasswordDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = m_page->findChild<ResetPasswordDialog *>()) && dialog->isVisible());
        QCOMPARE(dialog->title(), u"Parola Sıfırla — teknisyen@tavrino.test"_s);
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
        QCOMPARE(count("GET", u"companies/:c/users"_s), 1);
    }

    void statusChangesRedrawTheRow()
    {
        QVERIFY(openLoaded());
        clickInRow(u"u-teknisyen"_s, u"toggleStatusButton"_s);
        QTRY_COMPARE_WITH_TIMEOUT(
            messageBar(), u"Kullanıcı hesabı pasife alındı ve oturumları sonlandırıldı."_s, 5000);
        QCOMPARE(rowText(u"u-teknisyen"_s, u"userSubtitle"_s), u"Pasif • Personel: Emre Çelik"_s);
        QCOMPARE(rowText(u"u-teknisyen"_s, u"toggleStatusButton"_s), u"Aktife Al"_s);
        QCOMPARE(server().requests("PATCH", u"companies/:c/users/:u/status"_s).at(0).json(),
            (QJsonObject { { u"isActive"_s, false } }));

        clickInRow(u"u-teknisyen"_s, u"toggleStatusButton"_s);
        QTRY_COMPARE_WITH_TIMEOUT(messageBar(), u"Kullanıcı hesabı aktife alındı."_s, 5000);
        QCOMPARE(rowText(u"u-teknisyen"_s, u"userSubtitle"_s), u"Aktif • Personel: Emre Çelik"_s);
    }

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
        if (action == u"create") {
            QTest::mouseClick(button(u"newUserButton"_s), Qt::LeftButton);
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
            QTest::keyClicks(dialog->findChild<QLineEdit *>(u"resetPasswordField"_s), u"kisa"_s);
            QTest::mouseClick(
                dialog->findChild<QPushButton *>(u"resetPasswordConfirmButton"_s), Qt::LeftButton);
        } else {
            // The signed-in owner cannot switch off the own account.
            clickInRow(u"u-yonetici"_s, u"toggleStatusButton"_s);
        }
        QTRY_COMPARE_WITH_TIMEOUT(messageBar(), expected, 5000);
        QCOMPARE(child<QLabel>(u"usersTitle"_s)->text(), u"Kullanıcı Hesapları (3)"_s);
        QCOMPARE(errorLine(), QString());
        QVERIFY(button(u"newUserButton"_s)->isEnabled());
        QCOMPARE(count("GET", u"companies/:c/profile"_s), 1);
    }

    void answerAfterThePageIsGoneIsDropped()
    {
        server().script(
            Script { "GET", u"companies/:c/profile"_s, std::nullopt, 0, true, false, {}, 1 });
        openPage();
        QTRY_COMPARE_WITH_TIMEOUT(server().heldCount(), 1, 5000);
        m_page.reset();
        server().releaseHeld();
        QTest::qWait(100);
        // The profile says "hasLogo": a load whose page is gone must not go on to the logo and
        // the users.
        testing::runTask(m_session->request()(u"GET"_s, u"companies/c-anka/profile"_s));
        QCOMPARE(count("GET", u"companies/:c/profile/logo"_s), 0);
        QCOMPARE(count("GET", u"companies/:c/users"_s), 0);
    }
};

QTEST_MAIN(TestCompanyProfilePage)
#include "tst_company_profile_page.moc"
