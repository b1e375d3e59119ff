/*
 * Runs the site repository against a development server and checks both sides: the records it
 * returns and the requests the server logged. Before each test a manager is signed in to a new
 * session and a repository is built on that session's request object; both are dropped afterwards.
 * Single tests replace the server options, script one answer or sign in a second user to reach
 * paging, malformed answers and refusals.
 */
#include "demo_accounts.h"
#include "features/sites/data/repositories/api_site_repository.h"
#include "site_fixtures.h"
#include "support/coro_test.h"
#include "support/server_session.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;
using devserver::DevResponse;
using devserver::Script;

class TestApiSiteRepository : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::ServerSession> m_fixture;
    std::unique_ptr<ApiSiteRepository> m_repository;
    devserver::DevServer &server() { return m_fixture->server(); }
    // Written out instead of built from the company id constant, so the logged paths are compared
    // with a literal.
    const QString base = u"companies/c-anka/sites"_s;

    // Runs before each test with default options; a test that needs others calls it again. The
    // repository is built second because it takes the request object of the new session.
    void start(devserver::DevServerOptions options)
    {
        m_fixture
            = std::make_unique<testing::ServerSession>(devserver::demo::managerEmail, options);
        m_repository
            = std::make_unique<ApiSiteRepository>(devserver::demo::ankaId, m_fixture->request());
    }

private Q_SLOTS:
    void init() { start(testing::TestServer::defaultOptions()); }
    void cleanup()
    {
        // The repository goes first, since it was built on the request object of the session
        // released next.
        m_repository.reset();
        m_fixture.reset();
    }

    void getAllReadsEveryPageWithEncodedCursors()
    {
        auto options = testing::TestServer::defaultOptions();
        // With 10 records to a page, the 17 sites take two requests, one for 10 and one for 7.
        options.pageSize = 10;
        start(options);
        const QList<CustomerSite> all = testing::runTask(m_repository->getAll());
        QCOMPARE(all.size(), 17); // archived and customer-less demo sites included
        QCOMPARE(all.first().siteCode(), u"TES-0001"_s);
        const auto requests = server().requests("GET", u"companies/:c/sites"_s);
        QCOMPARE(requests.size(), 2);
        QVERIFY(requests[0].query.isEmpty());
        QVERIFY(requests[1].query.startsWith(u"cursor="_s));
        // A percent sign in the query shows that the cursor was percent-encoded before it was
        // sent.
        QVERIFY(requests[1].query.contains(u'%'));
        // The demo data carries coordinates as fractions, integers, null and not at all.
        const auto byCode = [&all](const QString &code) {
            return *std::find_if(all.begin(), all.end(),
                [&code](const CustomerSite &s) { return s.siteCode() == code; });
        };
        QCOMPARE(byCode(u"TES-0003"_s).latitude(), std::optional<double>(40.0));
        QCOMPARE(byCode(u"TES-0004"_s).latitude(), std::nullopt);
        QCOMPARE(byCode(u"TES-0005"_s).longitude(), std::nullopt);
    }

    void writesSendTheirMethodPathAndBody()
    {
        const CustomerSite sent = testing::makeSite({ .id = u"site-anka-0003"_s,
            .code = u"IGNORED"_s,
            .customerId = u"cu-anka-0002"_s,
            .name = u"Güneş Apartmanı Yeni"_s,
            .type = SiteType::apartment });
        const CustomerSite updated = testing::runTask(m_repository->update(sent));
        QCOMPARE(updated.name(), u"Güneş Apartmanı Yeni"_s);
        // The server keeps its own code even though the record carried another one.
        QCOMPARE(updated.siteCode(), u"TES-0003"_s);
        // The demo site TES-0003 has latitude 40.0, and the record sent has none, so the update
        // clears it.
        QCOMPARE(updated.latitude(), std::nullopt);
        const auto patch = server().requests("PATCH", u"companies/:c/sites/:id"_s);
        QCOMPARE(patch.size(), 1);
        QCOMPARE(patch[0].path, base + u"/site-anka-0003"_s);
        QCOMPARE(patch[0].json(), sent.toWriteBody());
        // A key that is left out would be undefined rather than null, so this proves the latitude
        // is sent as an explicit null.
        QVERIFY(patch[0].json().value(u"latitude"_s).isNull());

        const CustomerSite created = testing::runTask(
            m_repository->create(testing::makeSite({ .customerId = u"cu-anka-0001"_s,
                .name = u"Yeni Şube"_s,
                .latitude = 41.0,
                .longitude = 29.0 })));
        QVERIFY(!created.id().isEmpty());
        QVERIFY(!created.siteCode().isEmpty());
        QCOMPARE(created.latitude(), std::optional<double>(41.0));
        const auto post = server().requests("POST", u"companies/:c/sites"_s);
        QCOMPARE(post.size(), 1);
        // The body has all 19 members although the sample names only four values; fields without a
        // value are sent too.
        QCOMPARE(post[0].json().size(), 19);
    }

    void activationSendsOnlyTheFlag()
    {
        const CustomerSite off = testing::runTask(m_repository->deactivate(u"site-anka-0001"_s));
        QVERIFY(!off.isActive());
        const CustomerSite on = testing::runTask(m_repository->activate(u"site-anka-0001"_s));
        QVERIFY(on.isActive());
        const auto sent = server().requests("PATCH", u"companies/:c/sites/:id/active"_s);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[0].path, base + u"/site-anka-0001/active"_s);
        // The whole body is compared, so an extra member would fail as well. The outer parentheses
        // keep the commas in the braces from splitting the macro's arguments.
        QCOMPARE(sent[0].json(), (QJsonObject { { u"isActive"_s, false } }));
        QCOMPARE(sent[1].json(), (QJsonObject { { u"isActive"_s, true } }));
    }

    void archiveAndRestoreSendNoBody()
    {
        // Archiving comes first so that the restore has an archive mark to remove.
        QVERIFY(testing::runTask(m_repository->archive(u"site-anka-0001"_s)).isArchived());
        QVERIFY(!testing::runTask(m_repository->restore(u"site-anka-0001"_s)).isArchived());
        for (const QString &action : { u"archive"_s, u"restore"_s }) {
            const auto sent = server().requests("POST", u"companies/:c/sites/:id/"_s + action);
            QCOMPARE(sent.size(), 1);
            QVERIFY(sent[0].body.isEmpty());
        }
    }

    void idsAreOneEncodedSegment()
    {
        // The slash and the space must be encoded: "a/b c" becomes "a%2Fb%20c". A bare slash would
        // split the id into two path segments. No site has this id, hence the 404.
        QCOMPARE(
            testing::failureOf(m_repository->archive(u"a/b c"_s)), u"HttpException: HTTP 404"_s);
        QCOMPARE(server().log().last().path, base + u"/a%2Fb%20c/archive"_s);
        // Cleared so that the empty log below proves an empty id is refused before a request goes
        // out.
        server().clearLog();
        QCOMPARE(testing::failureOf(m_repository->activate(QString())),
            u"Bad state: Kayıt kimliği boş olamaz."_s);
        QVERIFY(server().log().isEmpty());
    }

    void badAnswersFail_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("list") << QByteArray("[]");
        // The other members are filled in so that the latitude given as text is what this row is
        // about.
        QTest::newRow("coordinate as text") << QByteArray(
            R"({"id":"x","siteCode":"c","customerId":"cu","name":"n","siteType":"other",)"
            R"("latitude":"41","createdAt":"2024-01-01T00:00:00Z","updatedAt":"2024-01-01T00:00:00Z"})");
    }
    void badAnswersFail()
    {
        QFETCH(QByteArray, body);
        server().script(Script { .method = "POST",
            .path = u"companies/:c/sites/:id/archive"_s,
            .response = DevResponse { .body = body } });
        // Only the start is compared, because the rest of the message differs from row to row.
        QVERIFY(testing::failureOf(m_repository->archive(u"site-anka-0001"_s))
                    .startsWith(u"FormatException: "_s));
    }

    void aBadRecordInAPageFailsTheWholeList()
    {
        // The single record has nothing but an id; it must fail the load, not be skipped or give a
        // shorter list.
        server().script(Script { .method = "GET",
            .path = u"companies/:c/sites"_s,
            .response = DevResponse { .body = R"({"items":[{"id":"x"}]})" } });
        QVERIFY(testing::failureOf(m_repository->getAll()).startsWith(u"FormatException: "_s));
    }

    void missingPermissionIsRefusedByTheServer()
    {
        // A second user signs in to the same running server with a separate request object,
        // leaving the manager's session as it is. It is declared before the repository that uses
        // it, so it is destroyed after it.
        auto technician = std::make_unique<testing::SignedIn>(
            m_fixture->testServer(), devserver::demo::technicianEmail);
        ApiSiteRepository repository(devserver::demo::ankaId, technician->request());
        QCOMPARE(testing::failureOf(repository.getAll()), u"HttpException: HTTP 403"_s);
    }
};

QTEST_GUILESS_MAIN(TestApiSiteRepository)
#include "tst_api_site_repository.moc"
