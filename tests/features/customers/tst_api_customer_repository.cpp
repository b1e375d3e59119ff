/*
 * Runs the API-backed customer repository against a development server and checks both sides of
 * the exchange: the customers that come back and the requests the server logged. Each test gets
 * its own signed-in session, and a repository built on that session's request object. Tests await
 * a call through runTask, or turn its failure into text with failureOf, and then look up the
 * logged requests by method and path pattern. Where the server's own answer would not do, a script
 * replaces it.
 */
#include "customer_fixtures.h"
#include "demo_accounts.h"
#include "features/customers/data/repositories/api_customer_repository.h"
#include "support/coro_test.h"
#include "support/server_session.h"

#include <QJsonDocument>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;
using devserver::DevResponse;
using devserver::Script;

class TestApiCustomerRepository : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::ServerSession> m_fixture;
    std::unique_ptr<ApiCustomerRepository> m_repository;
    devserver::DevServer &server() { return m_fixture->server(); }
    // The path prefix the server is expected to log. It has to name the same company as the id
    // given to the repository in start.
    const QString base = u"companies/c-anka/customers"_s;

    // Tests that need other server options call this a second time after init. The new session
    // brings its own log, so request counts start again from nothing.
    void start(devserver::DevServerOptions options)
    {
        m_fixture
            = std::make_unique<testing::ServerSession>(devserver::demo::managerEmail, options);
        m_repository = std::make_unique<ApiCustomerRepository>(
            devserver::demo::ankaId, m_fixture->request());
    }

private Q_SLOTS:
    void init() { start(testing::TestServer::defaultOptions()); }
    void cleanup()
    {
        // The repository was built on the session's request object, so it goes before the session
        // does.
        m_repository.reset();
        m_fixture.reset();
    }

    void getAllFollowsTheServersEncodedCursors()
    {
        auto options = testing::TestServer::defaultOptions();
        // With 4 to a page the 15 customers come as 4 + 4 + 4 + 3, hence the four requests
        // expected below. The first has no query, as there is no cursor to send yet.
        options.pageSize = 4;
        start(options);
        const QList<Customer> all = testing::runTask(m_repository->getAll());
        QCOMPARE(all.size(), 15); // the demo company's customers, the archived one included
        QCOMPARE(all.first().name(), u"Işık Elektronik A.Ş."_s);
        QVERIFY(
            std::any_of(all.begin(), all.end(), [](const Customer &c) { return c.isArchived(); }));
        const auto requests = server().requests("GET", u"companies/:c/customers"_s);
        QCOMPARE(requests.size(), 4);
        QVERIFY(requests[0].query.isEmpty());
        // Base64 cursors hold "+", "/" or "=", which must arrive escaped.
        QVERIFY(requests[1].query.startsWith(u"cursor="_s));
        QVERIFY(requests[1].query.contains(u'%'));
    }

    // Two areas read the list at the same time through one repository; their pages interleave.
    void listsReadAtTheSameTimeAgree()
    {
        auto options = testing::TestServer::defaultOptions();
        options.pageSize = 4;
        start(options);
        // Both tasks exist before either is run to its end, so any paging state shared between
        // calls would mix the two lists. Two reads of four pages make the eight requests counted
        // below.
        QCoro::Task<QList<Customer>> first = m_repository->getAll();
        QCoro::Task<QList<Customer>> second = m_repository->getAll();
        const QList<Customer> a = testing::runTask(std::move(first));
        const QList<Customer> b = testing::runTask(std::move(second));
        QCOMPARE(a.size(), 15);
        QCOMPARE(a, b);
        QCOMPARE(server().requests("GET", u"companies/:c/customers"_s).size(), 8);

        // A record changed after both reads is read as it now is.
        const Customer archived = testing::runTask(m_repository->archive(a.first().id()));
        const QList<Customer> again = testing::runTask(m_repository->getAll());
        const auto read = std::find_if(
            again.begin(), again.end(), [&](const Customer &c) { return c.id() == archived.id(); });
        QVERIFY(read != again.end());
        QCOMPARE(*read, archived);
        QVERIFY(read->isArchived());
    }

    void writesSendTheirMethodPathAndBody()
    {
        // The code is sent in on purpose: the answer must still hold the server's MUS-0002, which
        // shows that an update cannot change it.
        const Customer sent = testing::makeCustomer({ .id = u"cu-anka-0002"_s,
            .code = u"IGNORED"_s,
            .name = u"Ömer Güneş Yeni"_s,
            .type = CustomerType::government,
            .phone = u"0532 555 10 02"_s });
        const Customer updated = testing::runTask(m_repository->update(sent));
        QCOMPARE(updated.name(), u"Ömer Güneş Yeni"_s);
        QCOMPARE(updated.customerType(), CustomerType::government);
        QCOMPARE(updated.customerCode(), u"MUS-0002"_s);
        const auto patch = server().requests("PATCH", u"companies/:c/customers/:id"_s);
        QCOMPARE(patch.size(), 1);
        QCOMPARE(patch[0].path, base + u"/cu-anka-0002"_s);
        // Comparing with the write body also proves that no other member, such as the id or the
        // code, went out with the update.
        QCOMPARE(patch[0].json(), sent.toWriteBody());

        const Customer created = testing::runTask(m_repository->create(
            testing::makeCustomer({ .name = u"Yeni Müşteri"_s, .type = CustomerType::corporate })));
        QVERIFY(!created.id().isEmpty());
        QVERIFY(!created.customerCode().isEmpty());
        const auto post = server().requests("POST", u"companies/:c/customers"_s);
        QCOMPARE(post.size(), 1);
        // The server gives a new record its id and code, so the request must not carry an id even
        // though the customer object has that member.
        QVERIFY(!post[0].json().contains(u"id"_s));

        const Customer inactive = testing::runTask(m_repository->setActive(created.id(), false));
        QVERIFY(!inactive.isActive());
        const auto active = server().requests("PATCH", u"companies/:c/customers/:id/active"_s);
        QCOMPARE(active.size(), 1);
        // Switching the flag has a path of its own and sends this one member, not the whole
        // record.
        QCOMPARE(active[0].json(), (QJsonObject { { u"isActive"_s, false } }));
    }

    void archiveAndRestoreSendNoBody()
    {
        const Customer archived = testing::runTask(m_repository->archive(u"cu-anka-0001"_s));
        QVERIFY(archived.isArchived());
        const Customer restored = testing::runTask(m_repository->restore(u"cu-anka-0001"_s));
        QVERIFY(!restored.isArchived());
        for (const QString &action : { u"archive"_s, u"restore"_s }) {
            const auto sent = server().requests("POST", u"companies/:c/customers/:id/"_s + action);
            QCOMPARE(sent.size(), 1);
            QCOMPARE(sent[0].path, base + u"/cu-anka-0001/"_s + action);
            QVERIFY(sent[0].body.isEmpty());
            // A request without a body may leave the length header out or send it as 0; both are
            // accepted.
            QVERIFY(
                !sent[0].hasHeader("content-length") || sent[0].header("content-length") == "0");
        }
    }

    void idsAreOneEncodedSegment()
    {
        // The slash and the blank must arrive escaped. Unescaped, "a/b c" would split into two
        // path segments and address something else; escaped, it is one id that the server does not
        // know, hence the 404.
        QCOMPARE(
            testing::failureOf(m_repository->archive(u"a/b c"_s)), u"HttpException: HTTP 404"_s);
        QCOMPARE(server().log().last().path, base + u"/a%2Fb%20c/archive"_s);
        // The log is emptied first so that the check below proves the point: a blank id fails in
        // the client, before any request. Without an id the path would have an empty segment.
        server().clearLog();
        QCOMPARE(testing::failureOf(m_repository->restore(QString())),
            u"Bad state: Kayıt kimliği boş olamaz."_s);
        QVERIFY(server().log().isEmpty());
    }

    // Three ways for an answer to be no customer: no JSON at all, JSON of the wrong shape, and an
    // object that lacks a required member. Each must end as a format failure, not as a half-filled
    // customer.
    void answerThatDoesNotDecodeFails_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("list") << QByteArray("[]");
        QTest::newRow("record without name") << QByteArray(
            R"({"id":"x","customerCode":"c","customerType":"other",)"
            R"("createdAt":"2024-01-01T00:00:00Z","updatedAt":"2024-01-01T00:00:00Z"})");
    }
    void answerThatDoesNotDecodeFails()
    {
        QFETCH(QByteArray, body);
        // The script answers the archive request in the server's place, so the body under test
        // reaches the repository as it is.
        server().script(Script { .method = "POST",
            .path = u"companies/:c/customers/:id/archive"_s,
            .response = DevResponse { .body = body } });
        QVERIFY(testing::failureOf(m_repository->archive(u"cu-anka-0001"_s))
                    .startsWith(u"FormatException: "_s));
    }

    void missingPermissionIsRefusedByTheServer()
    {
        // A second user signs in to the same running server, so the role is what differs from the
        // other tests. The refusal comes from the server as a 403; the repository passes it on as
        // a failure and not as an empty list.
        auto technician = std::make_unique<testing::SignedIn>(
            m_fixture->testServer(), devserver::demo::technicianEmail);
        ApiCustomerRepository repository(devserver::demo::ankaId, technician->request());
        QCOMPARE(testing::failureOf(repository.getAll()), u"HttpException: HTTP 403"_s);
    }
};

QTEST_GUILESS_MAIN(TestApiCustomerRepository)
#include "tst_api_customer_repository.moc"
