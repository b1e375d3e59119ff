/*
 * Runs the company profile gateway against a development server and checks both ends of each call:
 * the value or error text the caller gets, and the request the server logged. A new session is
 * made before each test and dropped after it, and the gateway is built from that session's request
 * functions. Calls are driven by runTask, or by failureOf where an error is expected. Answers the
 * server would not give by itself are scripted before the call that should receive them.
 */
#include "demo_accounts.h"
#include "features/settings/company_profile_gateway.h"
#include "support/coro_test.h"
#include "support/server_session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;
using devserver::DevResponse;
using devserver::Script;

class TestCompanyProfileGateway : public QObject {
    Q_OBJECT

private:
    // Set only between init and cleanup. server() and gateway() dereference it without a check, so
    // neither may be used outside a test.
    std::unique_ptr<testing::ServerSession> m_fixture;
    devserver::DevServer &server() { return m_fixture->server(); }

    // With false the optional stays empty, which gives a gateway that has the profile functions
    // but no user management.
    CompanyProfileGateway gateway(bool withUsers = true)
    {
        std::optional<ApiRequest> users;
        if (withUsers)
            users = m_fixture->request();
        return CompanyProfileGateway(
            devserver::demo::ankaId, m_fixture->request(), m_fixture->binaryRequest(), users);
    }

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<testing::ServerSession>(); }
    void cleanup() { m_fixture.reset(); }

    // Reading and changing differ here: the list comes back empty without an error, while the
    // change fails. The empty log shows that both were settled before any request went out.
    void withoutUsersFunctionNothingIsSent()
    {
        const CompanyProfileGateway settingsOnly = gateway(false);
        QVERIFY(!settingsOnly.hasUsers());
        QVERIFY(testing::runTask(settingsOnly.listUsers()).isEmpty());
        QCOMPARE(testing::failureOf(settingsOnly.setUserActive(u"u-teknisyen"_s, false)),
            u"Bad state: Kullanıcı hesapları bu oturumda yönetilemez."_s);
        QVERIFY(server().log().isEmpty());
    }

    // The count is compared only where failure is empty, so the 0 in the failing rows is a filler.
    // A missing or null items field means an empty list, but any other type than a list is an
    // error.
    void usersAnswerShapes_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("failure");
        QTest::newRow("no items") << QByteArray("{}") << 0 << QString();
        QTest::newRow("null items") << QByteArray(R"({"items":null})") << 0 << QString();
        QTest::newRow("two") << QByteArray(R"({"items":[{"userId":"a"},{"userId":"b"}]})") << 2
                             << QString();
        QTest::newRow("items not a list")
            << QByteArray(R"({"items":{"userId":"a"}})") << 0
            << u"FormatException: Kullanıcı listesinin items alanı bir liste değil"_s;
        // The first element is valid and still nothing is returned: one bad element fails the
        // whole list instead of being skipped.
        QTest::newRow("element not an object")
            << QByteArray(R"({"items":[{"userId":"a"},"b"]})") << 0
            << u"FormatException: Kullanıcı listesinde nesne olmayan bir öğe var"_s;
        QTest::newRow("answer not an object") << QByteArray(
            "[]") << 0 << u"FormatException: Kullanıcı listesi yanıtı bir nesne değil"_s;
    }
    void usersAnswerShapes()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, count);
        QFETCH(QString, failure);
        server().script(Script { .method = "GET",
            .path = u"companies/:c/users"_s,
            .response = DevResponse { .body = body } });
        const CompanyProfileGateway users = gateway();
        // A failing row ends here, because the size below can only be read from a call that
        // succeeds.
        if (!failure.isEmpty()) {
            QCOMPARE(testing::failureOf(users.listUsers()), failure);
            return;
        }
        QCOMPARE(testing::runTask(users.listUsers()).size(), count);
    }

    void userIdsGoIntoPathsAsOneSegment()
    {
        const CompanyProfileGateway users = gateway();
        // Slash, space and question mark would each change the path if sent as they are. Encoded,
        // a/b c? becomes a%2Fb%20c%3F and stays one segment.
        const QString odd = u"a/b c?"_s;
        // The server knows no such user: only the path it received matters here.
        QCOMPARE(testing::failureOf(users.resetUserPassword(odd, u"yeni-parola-1"_s)),
            u"HttpException: HTTP 404"_s);
        QCOMPARE(testing::failureOf(users.setUserActive(odd, true)), u"HttpException: HTTP 404"_s);
        const QList<devserver::DevRequest> log = server().log();
        QCOMPARE(log.size(), 2);
        QCOMPARE(log[0].method, QByteArray("POST"));
        QCOMPARE(log[0].path, u"companies/c-anka/users/a%2Fb%20c%3F/reset-password"_s);
        // Segment 3 follows companies, c-anka and users. It holds the id decoded again, so the
        // slash inside it did not split the path.
        QCOMPARE(log[0].segments.at(3), odd);
        QCOMPARE(log[0].json(), (QJsonObject { { u"newPassword"_s, u"yeni-parola-1"_s } }));
        QCOMPARE(log[1].method, QByteArray("PATCH"));
        QCOMPARE(log[1].path, u"companies/c-anka/users/a%2Fb%20c%3F/status"_s);
        QCOMPARE(log[1].json(), (QJsonObject { { u"isActive"_s, true } }));

        // Emptied so that the last check sees only what the call with the empty id sends.
        server().clearLog();
        // "Bad state: " is 11 characters long, so only the kind of error is compared, not its
        // wording. The empty id has to be refused before a request is made.
        QCOMPARE(
            testing::failureOf(users.setUserActive(QString(), false)).left(11), u"Bad state: "_s);
        QVERIFY(server().log().isEmpty());
    }

    void logoDownloadAcceptsImages()
    {
        // The temporary gateway lives until the end of this full expression, so it is still there
        // while runTask drives the call.
        const QByteArray bytes = testing::runTask(gateway().getLogoBytes());
        QVERIFY(bytes.startsWith("\x89PNG"));
        const auto sent = server().requests("GET", u"companies/:c/profile/logo"_s);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].header("Accept"), QByteArray("image/*"));
    }

    void profileReadWriteAndUpload()
    {
        const CompanyProfileGateway settings = gateway();
        const QJsonObject profile = testing::runTask(settings.getProfile());
        QCOMPARE(profile.value(u"city"_s).toString(), u"İstanbul"_s);
        QCOMPARE(profile.value(u"hasLogo"_s), QJsonValue(true));

        // Only two fields are given, and the logged body must equal them exactly: the gateway adds
        // nothing from the profile it read before.
        const QJsonObject changed { { u"city"_s, u"Ankara"_s }, { u"defaultVatRateBps"_s, 1000 } };
        const QJsonObject saved = testing::runTask(settings.updateProfile(changed));
        QCOMPARE(saved.value(u"city"_s).toString(), u"Ankara"_s);
        QCOMPARE(server().requests("PATCH", u"companies/:c/profile"_s).at(0).json(), changed);

        // A tiny PNG signature is enough for the server; the client sends what it is given.
        const QString png = QString::fromLatin1(QByteArray("\x89PNG\r\n\x1a\n-logo").toBase64());
        testing::runTask(settings.uploadLogo(png));
        QCOMPARE(server().requests("POST", u"companies/:c/profile/logo"_s).at(0).json(),
            (QJsonObject { { u"dataBase64"_s, png } }));
        // The text is not valid base64. The HTTP 400 shows that the refusal comes from the server
        // and that the gateway passes the text on unchecked.
        QCOMPARE(testing::failureOf(settings.uploadLogo(u"%%%"_s)), u"HttpException: HTTP 400"_s);

        // Scripted last, since the read at the top needs the stored profile. The body is valid
        // JSON but an array, so it is the shape that fails.
        server().script(Script { .method = "GET",
            .path = u"companies/:c/profile"_s,
            .response = DevResponse { .body = "[1]" } });
        QCOMPARE(testing::failureOf(settings.getProfile()),
            u"FormatException: Firma profili yanıtı bir nesne değil"_s);
    }

    void createdUserIsListedWithTrimmedEmail()
    {
        const CompanyProfileGateway users = gateway();
        testing::runTask(
            users.createUser(u"  yeni@anka.test \t"_s, u"gecici-parola"_s, u"MANAGER"_s));
        const auto sent = server().requests("POST", u"companies/:c/users"_s);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].json(),
            (QJsonObject { { u"email"_s, u"yeni@anka.test"_s },
                { u"password"_s, u"gecici-parola"_s }, { u"role"_s, u"MANAGER"_s } }));
        // Read back through the gateway, so the test also covers that the server kept the trimmed
        // address.
        const QList<QJsonObject> listed = testing::runTask(users.listUsers());
        const auto created = std::find_if(listed.cbegin(), listed.cend(), [](const QJsonObject &u) {
            return u.value(u"email"_s).toString() == u"yeni@anka.test";
        });
        // Has to come before the dereferences below; on failure QVERIFY leaves the test.
        QVERIFY(created != listed.cend());
        QCOMPARE(created->value(u"role"_s).toString(), u"MANAGER"_s);
        // The request body compared above has no isActive field, so this value was set by the
        // server.
        QCOMPARE(created->value(u"isActive"_s), QJsonValue(true));
    }
};

// No widgets are used, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestCompanyProfileGateway)
#include "tst_company_profile_gateway.moc"
