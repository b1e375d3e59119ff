/*
 * Runs the HTTP device repository against the development server and checks both ends of each
 * exchange: the record that comes back and the request the server logged. Before each test
 * function a fresh session is opened for the manager account, and a test that needs other options
 * or another account opens its own in place of it. Scripted answers replace the server's own where
 * a malformed body is needed.
 */
#include "asset_fixtures.h"
#include "demo_accounts.h"
#include "features/assets/data/repositories/api_asset_repository.h"
#include "support/coro_test.h"
#include "support/server_session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;
using devserver::DevResponse;
using devserver::Script;

class TestApiAssetRepository : public QObject {
    Q_OBJECT

private:
    // Declared before the repository so that it is destroyed after it; the repository is built on
    // this session's request object.
    std::unique_ptr<testing::ServerSession> m_fixture;
    std::unique_ptr<ApiAssetRepository> m_repository;
    devserver::DevServer &server() { return m_fixture->server(); }
    const QString base = u"companies/c-anka/assets"_s;

    // Replaces the session and the repository together. The old repository goes first, since it
    // was made from the session that the next line destroys.
    void start(devserver::DevServerOptions options, const QString &email)
    {
        m_repository.reset();
        m_fixture = std::make_unique<testing::ServerSession>(email, options);
        m_repository
            = std::make_unique<ApiAssetRepository>(devserver::demo::ankaId, m_fixture->request());
    }
    // Gives an empty object when no request matched, so comparing it with an expected body that
    // has fields fails instead of reading past an empty list.
    QJsonObject lastBody(const QByteArray &method, const QString &pattern)
    {
        const auto requests = server().requests(method, pattern);
        return requests.isEmpty() ? QJsonObject() : requests.last().json();
    }

private Q_SLOTS:
    void init() { start(testing::TestServer::defaultOptions(), devserver::demo::managerEmail); }
    void cleanup()
    {
        m_repository.reset();
        m_fixture.reset();
    }

    void getAllReadsEveryPageOfTheDemoInventory()
    {
        auto options = testing::TestServer::defaultOptions();
        // The 28 demo devices need three requests at this size: 10, 10 and 8.
        options.pageSize = 10;
        start(options, devserver::demo::managerEmail);
        const QList<Asset> all = testing::runTask(m_repository->getAll());
        QCOMPARE(all.size(), 28);
        QCOMPARE(server().requests("GET", u"companies/:c/assets"_s).size(), 3);
        QSet<QString> categories;
        for (const Asset &asset : all)
            categories.insert(asset.category().id);
        // With 27 categories over 28 devices, just one category occurs twice, so adding or
        // removing a demo device can upset these numbers.
        QCOMPARE(categories.size(), 27); // every built-in category at least once
        QVERIFY(std::any_of(all.begin(), all.end(), [](const Asset &a) { return a.isArchived(); }));
        QVERIFY(std::any_of(all.begin(), all.end(), [](const Asset &a) { return !a.isActive(); }));
    }

    void everyWriteSendsItsMethodPathAndBody()
    {
        const QList<Asset> all = testing::runTask(m_repository->getAll());
        const Asset first = all.first();
        const QString one = base + u'/' + first.id();

        const Asset edited
            = testing::runTask(m_repository->update(first.copyWith({ .name = u"Yeni Ad"_s })));
        QCOMPARE(edited.name(), u"Yeni Ad"_s);
        // The expected body is built from the same edited copy, so the whole write body is
        // compared and not just the new name.
        QCOMPARE(lastBody("PATCH", u"companies/:c/assets/:id"_s),
            first.copyWith({ .name = u"Yeni Ad"_s }).toWriteBody());

        const Asset status = testing::runTask(
            m_repository->setStatus(first.id(), AssetStatus::maintenanceRequired));
        QCOMPARE(status.status(), AssetStatus::maintenanceRequired);
        QCOMPARE(server().requests("PATCH", u"companies/:c/assets/:id/status"_s).last().path,
            one + u"/status"_s);
        QCOMPARE(lastBody("PATCH", u"companies/:c/assets/:id/status"_s),
            (QJsonObject { { u"status"_s, u"maintenanceRequired"_s } }));

        QVERIFY(!testing::runTask(m_repository->setActive(first.id(), false)).isActive());
        QCOMPARE(lastBody("PATCH", u"companies/:c/assets/:id/active"_s),
            (QJsonObject { { u"isActive"_s, false } }));

        QVERIFY(testing::runTask(m_repository->archive(first.id())).isArchived());
        QVERIFY(!testing::runTask(m_repository->restore(first.id())).isArchived());
        // Both actions are told apart by their path alone; the request carries no body.
        for (const QString &action : { u"archive"_s, u"restore"_s })
            QVERIFY(server()
                        .requests("POST", u"companies/:c/assets/:id/"_s + action)
                        .last()
                        .body.isEmpty());

        const Asset moved
            = testing::runTask(m_repository->transfer(first.id(), u"site-anka-0002"_s));
        QCOMPARE(moved.siteId(), u"site-anka-0002"_s);
        QCOMPARE(lastBody("POST", u"companies/:c/assets/:id/transfer"_s),
            (QJsonObject { { u"targetSiteId"_s, u"site-anka-0002"_s } }));

        // The server kept a history entry for each change, in its order.
        const QList<AssetHistoryEntry> history
            = testing::runTask(m_repository->getHistory(first.id()));
        // The six writes above are update, status, active, archive, restore and transfer. The
        // lower bound leaves room for entries the device had before.
        QVERIFY(history.size() >= 6);
        QCOMPARE(history.last().action, AssetHistoryAction::transferred);
    }

    void createAndBulkCreateAnswerTheServersRecords()
    {
        // The draft has no id, and so no code either, since makeAsset falls back to the id.
        // Non-empty values in the answer must therefore come from the server.
        const Asset draft = testing::makeAsset({ .site = u"site-anka-0001"_s, .name = u"Yeni"_s });
        const Asset created = testing::runTask(m_repository->create(draft));
        QVERIFY(!created.id().isEmpty() && !created.assetCode().isEmpty());
        QCOMPARE(lastBody("POST", u"companies/:c/assets"_s), draft.toWriteBody());

        QList<Asset> drafts;
        for (const QString &name : { u"Kamera 01"_s, u"Kamera 02"_s, u"Kamera 03"_s })
            drafts << testing::makeAsset({ .site = u"site-anka-0001"_s, .name = name });
        const QList<Asset> bulk = testing::runTask(m_repository->createBulk(drafts));
        QCOMPARE(bulk.size(), 3);
        // Looking at the last element, and at the middle one of the request below, also checks
        // that the order of the drafts is kept.
        QCOMPARE(bulk[2].name(), u"Kamera 03"_s);
        const QJsonArray items
            = lastBody("POST", u"companies/:c/assets/bulk"_s).value(u"items"_s).toArray();
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[1].toObject(), drafts[1].toWriteBody());
    }

    void answersOfTheWrongShapeFail_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        // The number picks the repository call in the test body. Anything other than 0 or 1 runs
        // archive, so a new operation needs its own branch there.
        QTest::addColumn<int>("operation"); // 0 bulk, 1 history, 2 archive
        // Valid JSON, but an object where the bulk call expects a list.
        QTest::newRow("bulk answers an object")
            << u"companies/:c/assets/bulk"_s << QByteArray(R"({"items":[]})") << 0;
        // Here the outer list is right and the failure has to come from decoding its element.
        QTest::newRow("bulk element does not decode")
            << u"companies/:c/assets/bulk"_s << QByteArray(R"([{"id":"x"}])") << 0;
        QTest::newRow("history answers an object")
            << u"companies/:c/assets/:id/history"_s << QByteArray("{}") << 1;
        QTest::newRow("history with an unknown action")
            << u"companies/:c/assets/:id/history"_s
            << QByteArray(R"([{"id":"h","assetId":"a","action":"moved",)"
                          R"("occurredAt":"2024-01-01T00:00:00Z","summary":"x"}])")
            << 1;
        // An empty body cannot supply the archived record that the call has to return.
        QTest::newRow("archive answers nothing")
            << u"companies/:c/assets/:id/archive"_s << QByteArray() << 2;
    }
    void answersOfTheWrongShapeFail()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, operation);
        // The script has to be in place before the call, as it replaces the answer for that path.
        server().script(Script { .path = path, .response = DevResponse { .body = body } });
        const Asset draft = testing::makeAsset({ .site = u"site-anka-0001"_s });
        QString failure;
        if (operation == 0)
            failure = testing::failureOf(m_repository->createBulk({ draft }));
        else if (operation == 1)
            failure = testing::failureOf(m_repository->getHistory(u"as-anka-0001"_s));
        else
            failure = testing::failureOf(m_repository->archive(u"as-anka-0001"_s));
        // The prefix tells a decoding failure from an HTTP one, which would read "HttpException: "
        // followed by the status.
        QVERIFY2(failure.startsWith(u"FormatException: "_s), qPrintable(failure));
    }

    void idsAreOnePathSegmentAndThePermissionIsChecked()
    {
        QVERIFY(!testing::failureOf(m_repository->archive(u"a/b"_s)).isEmpty());
        // The slash inside the id must arrive as %2F. Left as it is, "a/b" would become two path
        // segments and could match another route.
        QCOMPARE(server().log().last().path, base + u"/a%2Fb/archive"_s);

        // Opens a second session within the same test, this time for an account that the server
        // refuses the device list.
        start(testing::TestServer::defaultOptions(), devserver::demo::technicianEmail);
        QCOMPARE(testing::failureOf(m_repository->getAll()), u"HttpException: HTTP 403"_s);
    }
};

// Runs on a QCoreApplication, so there is an event loop for the network calls but no GUI is
// needed. The moc include below belongs to the Q_OBJECT class defined in this source file.
QTEST_GUILESS_MAIN(TestApiAssetRepository)
#include "tst_api_asset_repository.moc"
