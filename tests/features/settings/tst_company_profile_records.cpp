/*
 * Pins how company profile and user account records are decoded from JSON, how a profile becomes a
 * save body, and how a logo file is read under a size limit. Each decoding test is a pair of
 * slots: the one ending in _data fills a table, and its partner runs once per row. A row with
 * failure text expects decoding to throw exactly that text; a row without it has its decoded
 * values compared. Messages are matched in full, so changing their Turkish wording breaks these
 * tests.
 */
#include "core/utils/failures.h"
#include "features/settings/company_profile.h"
#include "features/settings/company_user_account.h"
#include "features/settings/logo_file.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

// Text that doesn't parse, or whose top level isn't an object, yields an empty object, so a typo
// in a row's JSON behaves like the "{}" row instead of stopping the test.
QJsonObject object(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

// Gives empty text when the call throws nothing, so comparing with an expected message also
// catches a missing failure. Exceptions not derived from Failure pass through.
template <typename Call> QString failureOf(Call call)
{
    try {
        call();
    } catch (const Failure &failure) {
        return failure.text();
    }
    return {};
}

} // namespace

class TestCompanyProfileRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void profileDecoding_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<int>("vat");
        QTest::addColumn<bool>("hasLogo");
        QTest::addColumn<QString>("failure");
        QTest::newRow("empty") << QByteArray("{}") << QString() << 2000 << false << QString();
        // An explicit null counts as absent and gives the default of 2000, while the 0 in the next
        // row is a real rate and must stay 0.
        QTest::newRow("nulls") << QByteArray(R"({"phone":null,"defaultVatRateBps":null})")
                               << QString() << 2000 << false << QString();
        QTest::newRow("values") << QByteArray(
            R"({"phone":"0216","defaultVatRateBps":0,"hasLogo":true})")
                                << u"0216"_s << 0 << true << QString();
        QTest::newRow("fraction cut") << QByteArray(R"({"defaultVatRateBps":1850.9})") << QString()
                                      << 1850 << false << QString();
        // Tells cutting from flooring: -0.5 becomes 0, where flooring would give -1.
        QTest::newRow("negative fraction cut")
            << QByteArray(R"({"defaultVatRateBps":-0.5})") << QString() << 0 << false << QString();
        // A wrongly typed flag is simply false, unlike the phone and the rate, where a wrong type
        // throws.
        QTest::newRow("logo only when exactly true")
            << QByteArray(R"({"hasLogo":"true"})") << QString() << 2000 << false << QString();
        // In rows that expect a failure the value columns are fillers; the test returns before
        // reading them, so the 0 here is no expected rate.
        QTest::newRow("number as phone")
            << QByteArray(R"({"phone":5551234})") << QString() << 0 << false
            << u"FormatException: Firma profilinde phone bir metin değil"_s;
        QTest::newRow("text as rate")
            << QByteArray(R"({"defaultVatRateBps":"2000"})") << QString() << 0 << false
            << u"FormatException: Firma profilinde defaultVatRateBps bir tam sayı değil"_s;
        // 1e12 is a whole number but doesn't fit an int, and it is reported with the same message
        // as a wrong type.
        QTest::newRow("rate out of range")
            << QByteArray(R"({"defaultVatRateBps":1e12})") << QString() << 0 << false
            << u"FormatException: Firma profilinde defaultVatRateBps bir tam sayı değil"_s;
    }
    void profileDecoding()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, phone);
        QFETCH(int, vat);
        QFETCH(bool, hasLogo);
        QFETCH(QString, failure);
        if (!failure.isEmpty()) {
            QCOMPARE(failureOf([&] { CompanyProfile::fromJson(object(json)); }), failure);
            return;
        }
        const CompanyProfile profile = CompanyProfile::fromJson(object(json));
        QCOMPARE(profile.text(u"phone"_s), phone);
        QCOMPARE(profile.defaultVatRateBps(), vat);
        QCOMPARE(profile.hasLogo(), hasLogo);
    }

    void saveBodyHasEveryMemberTrimmed()
    {
        const CompanyProfile profile = CompanyProfile::fromJson(object(R"({"hasLogo":true})"))
                                           .withText(u"name"_s, u"  Anka \n"_s)
                                           .withText(u"serviceFormFooterNote"_s, u" 7/24\n"_s)
                                           .withDefaultVatRateBps(1234);
        const QJsonObject body = profile.toBody();
        QCOMPARE(body.size(), 11);
        QVERIFY(!body.contains(u"hasLogo"_s));
        QCOMPARE(body.value(u"name"_s).toString(), u"Anka"_s);
        QCOMPARE(body.value(u"serviceFormFooterNote"_s).toString(), u"7/24"_s);
        // A missing key would read as undefined, which differs from an empty string, so this also
        // proves that a member nobody set is still sent.
        QCOMPARE(body.value(u"taxNumber"_s), QJsonValue(u""_s));
        QCOMPARE(body.value(u"defaultVatRateBps"_s), QJsonValue(1234));
    }

    void userAccountDecoding_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("failure");
        QTest::newRow("full") << QByteArray(R"({"userId":"u1","email":"a@b","role":"OWNER",
                                              "isActive":true,"linkedEmployeeLabel":"Selin Kaya"})")
                              << u"a@b (OWNER)"_s << u"Aktif • Personel: Selin Kaya"_s << QString();
        // With no email and role only the fixed " ()" of the title remains. The text "yes" isn't
        // true, so the account is passive, and without an employee label the subtitle ends there.
        QTest::newRow("bare") << QByteArray(R"({"userId":"u1","isActive":"yes"})") << u" ()"_s
                              << u"Pasif"_s << QString();
        QTest::newRow("no id") << QByteArray(R"({"email":"a@b"})") << QString() << QString()
                               << u"FormatException: Kullanıcı hesabında userId bir metin değil"_s;
        QTest::newRow("number as role")
            << QByteArray(R"({"userId":"u1","role":3})") << QString() << QString()
            << u"FormatException: Kullanıcı hesabında role bir metin değil"_s;
    }
    void userAccountDecoding()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, failure);
        if (!failure.isEmpty()) {
            QCOMPARE(failureOf([&] { CompanyUserAccount::fromJson(object(json)); }), failure);
            return;
        }
        const CompanyUserAccount user = CompanyUserAccount::fromJson(object(json));
        QCOMPARE(user.title(), title);
        QCOMPARE(user.subtitle(), subtitle);
    }

    void logoFileLimits()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // QFile closes when the lambda returns, so the bytes are on disk before they are read
        // back. A failed QVERIFY leaves just the lambda, not the test slot.
        const auto write = [&](const QString &name, qsizetype size) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(size, 'x'));
        };
        // The limit is inclusive: with a limit of 10, a file of 10 bytes is read and one of 11 is
        // refused.
        write(u"exact.png"_s, 10);
        write(u"over.png"_s, 11);
        QCOMPARE(readLogoFile(dir.filePath(u"exact.png"_s), 10).size(), 10);
        QCOMPARE(failureOf([&] { readLogoFile(dir.filePath(u"over.png"_s), 10); }),
            u"Dosya 1 MB sınırını aşıyor: "_s + dir.filePath(u"over.png"_s));
        // A directory exists but isn't a file, so it has its own message, apart from that of a
        // missing path.
        QCOMPARE(failureOf([&] { readLogoFile(dir.path()); }),
            u"Seçilen yol bir dosya değil: "_s + dir.path());
        QCOMPARE(failureOf([&] { readLogoFile(dir.filePath(u"yok.png"_s)); }),
            u"Bad state: Dosya bulunamadı: "_s + dir.filePath(u"yok.png"_s));
    }
};

QTEST_GUILESS_MAIN(TestCompanyProfileRecords)
#include "tst_company_profile_records.moc"
