/*
 * Checks how the API repository turns calls into requests, and answers and errors back into
 * results. Most tests drive m_fake, whose request functions only record, and compare the method,
 * path, body or failure text. The last two drive m_server against a development server that they
 * start themselves with startServer(). init() renews the recorder and m_fake before each test row,
 * and cleanup() takes down a server if there is one.
 */
#include "core/utils/failures.h"
#include "demo_accounts.h"
#include "features/work_orders/data/repositories/api_work_order_repository.h"
#include "features/work_orders/domain/models/work_order_write_uncertain.h"
#include "features/work_orders/recording_request.h"
#include "features/work_orders/work_order_fixtures.h"
#include "support/coro_test.h"
#include "support/server_session.h"

#include <QJsonArray>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;
using devserver::DevResponse;
using devserver::Script;
using testing::RecordingRequest;

namespace {

// For texts known to parse: the result is dereferenced without a check.
IsoTimestamp at(const QString &text)
{
    return *IsoTimestamp::parse(text);
}

// A missing body gives one marker entry, which sets it apart from an empty object that has no
// keys.
QStringList keysOf(const std::optional<QJsonObject> &body)
{
    return body ? body->keys() : QStringList { u"<none>"_s };
}

// Lets two key lists be compared by content, whatever order they came in.
QStringList sorted(QStringList keys)
{
    keys.sort();
    return keys;
}

} // namespace

// Holds two repositories of the same class, one over recorded requests and one over a real
// session. The table tests reach the first by operation name, so one row needs only a name and the
// expected outcome.
class TestApiWorkOrderRepository : public QObject {
    Q_OBJECT

private:
    std::shared_ptr<RecordingRequest> m_recorder;
    std::unique_ptr<ApiWorkOrderRepository> m_fake;
    // Null until startServer() has run, so server() may be called only after it.
    std::unique_ptr<testing::ServerSession> m_fixture;
    std::unique_ptr<ApiWorkOrderRepository> m_server;

    devserver::DevServer &server() { return m_fixture->server(); }

    void startServer(devserver::DevServerOptions options = testing::TestServer::defaultOptions())
    {
        // The old repository goes first because its request functions come from the session that
        // is replaced next.
        m_server.reset();
        m_fixture
            = std::make_unique<testing::ServerSession>(devserver::demo::managerEmail, options);
        m_server = std::make_unique<ApiWorkOrderRepository>(
            devserver::demo::ankaId, m_fixture->request(), m_fixture->binaryRequest());
    }

    // Runs one operation of the fake repository by name; what every table below drives.
    QCoro::Task<void> operation(const QString &name)
    {
        // The ids used below (wo-1, i-1, p-1, f-1, s-1) are the ones that requests_data() expects
        // in the paths, so both have to change together.
        ApiWorkOrderRepository &r = *m_fake;
        if (name == u"getAll")
            return discard(r.getAll(false));
        if (name == u"getById")
            return discard(r.getById(u"wo-1"_s));
        if (name == u"getDashboard")
            return discard(r.getDashboard());
        if (name == u"create")
            return discard(r.create(CreateWorkOrderInput {
                .customerId = u"cu-1"_s, .siteId = u"site-1"_s, .title = u"t"_s }));
        if (name == u"update")
            return discard(r.update(UpdateWorkOrderInput { .id = u"wo-1"_s }));
        if (name == u"assign")
            return discard(r.assign(u"wo-1"_s, u"e-1"_s, 2, QString(), std::nullopt));
        if (name == u"changeStatus")
            return discard(r.changeStatus(u"wo-1"_s, WorkOrderStatus::planned, 2, QString()));
        if (name == u"getItems")
            return discard(r.getItems(u"wo-1"_s));
        if (name == u"addItem")
            return r.addItem(u"wo-1"_s, CreateWorkOrderItemInput { .itemType = u"material"_s });
        if (name == u"deleteItem")
            return r.deleteItem(u"wo-1"_s, u"i-1"_s);
        if (name == u"getPayments")
            return discard(r.getPayments(u"wo-1"_s));
        if (name == u"recordPayment")
            return r.recordPayment(u"wo-1"_s, 100, QString(), u"cash"_s, QString());
        if (name == u"voidPayment")
            return r.voidPayment(u"wo-1"_s, u"p-1"_s, u"hata"_s);
        if (name == u"getPhotos")
            return discard(r.getPhotos(u"wo-1"_s));
        if (name == u"getPhotoBytes")
            return discard(r.getPhotoBytes(u"wo-1"_s, u"f-1"_s));
        if (name == u"deletePhoto")
            return r.deletePhoto(u"wo-1"_s, u"f-1"_s);
        if (name == u"getSignatures")
            return discard(r.getSignatures(u"wo-1"_s));
        if (name == u"getSignatureImageBytes")
            return discard(r.getSignatureImageBytes(u"wo-1"_s, u"s-1"_s));
        // A name that matches nothing above also ends here, so the tables must spell the names
        // exactly.
        return discard(r.downloadServiceReportPdf(u"wo-1"_s));
    }
    // Drops the result, so that operations with different answers fit one return type. The task is
    // taken by value and stays alive in this coroutine while it is awaited; a failure inside it
    // still reaches the caller.
    template <typename T> static QCoro::Task<void> discard(QCoro::Task<T> task)
    {
        co_await std::move(task);
    }

private Q_SLOTS:
    void init()
    {
        // Qt Test calls init() before every row of a table, so each row starts with an empty call
        // list and can expect exactly one call.
        m_recorder = std::make_shared<RecordingRequest>();
        m_recorder->answer = QJsonValue(testing::minimalOrderJson());
        m_fake = std::make_unique<ApiWorkOrderRepository>(
            u"c-1"_s, RecordingRequest::json(m_recorder), RecordingRequest::binary(m_recorder));
    }
    void cleanup()
    {
        // The repository goes before its session, as in startServer(). After a test without a
        // server both are null and the resets do nothing.
        m_server.reset();
        m_fixture.reset();
    }

    // All nineteen operations: method and path of the one request each makes.
    void requests_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("request");
        // The company c-1 is the one init() gives to m_fake; the server tests use another.
        const QString order = u"companies/c-1/work-orders/wo-1"_s;
        QTest::newRow("getAll") << u"getAll"_s << u"GET companies/c-1/work-orders"_s;
        QTest::newRow("getById") << u"getById"_s << u"GET "_s + order;
        QTest::newRow("getDashboard")
            << u"getDashboard"_s << u"GET companies/c-1/work-orders/dashboard"_s;
        QTest::newRow("create") << u"create"_s << u"POST companies/c-1/work-orders"_s;
        QTest::newRow("update") << u"update"_s << u"PATCH "_s + order;
        QTest::newRow("assign") << u"assign"_s << u"POST "_s + order + u"/assign"_s;
        QTest::newRow("changeStatus") << u"changeStatus"_s << u"PATCH "_s + order + u"/status"_s;
        QTest::newRow("getItems") << u"getItems"_s << u"GET "_s + order + u"/items"_s;
        QTest::newRow("addItem") << u"addItem"_s << u"POST "_s + order + u"/items"_s;
        QTest::newRow("deleteItem") << u"deleteItem"_s << u"DELETE "_s + order + u"/items/i-1"_s;
        QTest::newRow("getPayments") << u"getPayments"_s << u"GET "_s + order + u"/payments"_s;
        QTest::newRow("recordPayment") << u"recordPayment"_s << u"POST "_s + order + u"/payments"_s;
        QTest::newRow("voidPayment")
            << u"voidPayment"_s << u"POST "_s + order + u"/payments/p-1/void"_s;
        QTest::newRow("getPhotos") << u"getPhotos"_s << u"GET "_s + order + u"/photos"_s;
        // Rows for binary requests start with BYTES and the accepted type, the form in which
        // RecordingRequest notes them.
        QTest::newRow("getPhotoBytes")
            << u"getPhotoBytes"_s << u"BYTES image/* "_s + order + u"/photos/f-1/content"_s;
        QTest::newRow("deletePhoto") << u"deletePhoto"_s << u"DELETE "_s + order + u"/photos/f-1"_s;
        QTest::newRow("getSignatures")
            << u"getSignatures"_s << u"GET "_s + order + u"/signatures"_s;
        QTest::newRow("getSignatureImageBytes")
            << u"getSignatureImageBytes"_s
            << u"BYTES image/png "_s + order + u"/signatures/s-1/image"_s;
        QTest::newRow("downloadServiceReportPdf")
            << u"downloadServiceReportPdf"_s
            << u"BYTES application/pdf "_s + order + u"/service-report.pdf"_s;
    }
    void requests()
    {
        QFETCH(QString, name);
        QFETCH(QString, request);
        // An answer every operation reads: an order object with empty lists.
        QJsonObject answer = testing::minimalOrderJson();
        answer.insert(u"items"_s, QJsonArray());
        m_recorder->answer = QJsonValue(answer);
        testing::runTask(operation(name));
        // An operation that loaded something again after its own request would fail here.
        QCOMPARE(m_recorder->calls.size(), 1);
        // For assign, the recorded POST and its path join to "POST
        // companies/c-1/work-orders/wo-1/assign".
        QCOMPARE(m_recorder->calls[0].method + u' ' + m_recorder->calls[0].path, request);
    }

    // The keys of each body: absent and null are different things on the wire.
    void bodies_data()
    {
        // The number picks the case in bodies() that makes the call, so rows and cases must be
        // changed together.
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("json");
        // Unset texts and lists are sent as empty values, while unset times, fee and assignees
        // have no key at all. The title is passed with blanks around it and must arrive trimmed.
        QTest::newRow("create without options")
            << 0
            << u"{\"assetIds\":[],\"customerId\":\"cu-1\",\"faultDescription\":\"\","
               "\"internalNotes\":\"\",\"priority\":\"normal\",\"serviceType\":\"other\","
               "\"siteId\":\"site-1\",\"title\":\"Kamera\"}"_s;
        // Times go out in UTC: 09:30:00.123456 at +03:00 becomes 06:30:00.123456Z and keeps its
        // microseconds, while 08:30:00Z is written with three decimals as 08:30:00.000Z.
        QTest::newRow("create with every option")
            << 1
            << u"{\"assetIds\":[\"a\",\"b\"],\"assignedEmployeeId\":\"e-1\","
               "\"assignedTeamId\":\"t-1\",\"customerId\":\"cu-1\",\"estimatedFeeKurus\":150000,"
               "\"faultDescription\":\"Arıza\",\"internalNotes\":\"not\","
               "\"plannedEndAt\":\"2025-03-04T08:30:00.000Z\","
               "\"plannedStartAt\":\"2025-03-04T06:30:00.123456Z\",\"priority\":\"urgent\","
               "\"serviceType\":\"technicalSupport\",\"siteId\":\"site-1\","
               "\"title\":\"Kamera\"}"_s;
        // The input carries the fees 500 and 2500 and a planned start, yet a set clear flag sends
        // null for each. The planned end has a flag but no value and is sent as null too.
        QTest::newRow("update clears win over values")
            << 2
            << u"{\"actualFeeKurus\":null,\"assetIds\":[],\"estimatedFeeKurus\":null,"
               "\"expectedVersion\":4,\"faultDescription\":\"\",\"internalNotes\":\"\","
               "\"plannedEndAt\":null,\"plannedStartAt\":null,\"priority\":\"normal\","
               "\"serviceType\":\"other\",\"title\":\"Yeni\",\"workPerformed\":\"Bitti\"}"_s;
        // The planned end and the estimated fee have neither a value nor a clear flag, so their
        // keys are missing. The work text made of blanks is still sent, trimmed to an empty
        // string.
        QTest::newRow("update leaves absent values out")
            << 3
            << u"{\"actualFeeKurus\":2500,\"assetIds\":[],\"expectedVersion\":4,"
               "\"faultDescription\":\"\",\"internalNotes\":\"\","
               "\"plannedStartAt\":\"2025-03-04T06:30:00.000Z\",\"priority\":\"normal\","
               "\"serviceType\":\"other\",\"title\":\"Yeni\",\"workPerformed\":\"\"}"_s;
        // Unlike create, assign sends the employee that is not given as null and does not leave
        // the key out.
        QTest::newRow("assign a team only")
            << 4
            << u"{\"employeeId\":null,\"expectedVersion\":3,\"note\":\"\",\"teamId\":\"t-1\"}"_s;
        // The enum value is called newOrder, but its text on the wire is "new".
        QTest::newRow("status new")
            << 5 << u"{\"expectedVersion\":2,\"note\":\"not\",\"status\":\"new\"}"_s;
        // A unit made of blanks is replaced by "adet"; the description is trimmed and the numbers
        // pass unchanged.
        QTest::newRow("item with blank unit")
            << 6
            << u"{\"description\":\"Akü\",\"itemType\":\"material\",\"quantityScaled\":1500,"
               "\"unit\":\"adet\",\"unitPriceKurus\":45000,\"vatRateBps\":2000}"_s;
        // The amount equals 2^53 - 1, still within the whole numbers that a double holds exactly,
        // so it must arrive without rounding. A blank note and a blank reference lose their keys,
        // whereas assign and changeStatus send an empty note.
        QTest::newRow("payment with blank reference")
            << 7 << u"{\"amountKurus\":9007199254740991,\"paymentMethod\":\"cash\"}"_s;
        // With text in them, note and referenceNo do appear, each trimmed.
        QTest::newRow("payment with reference and note")
            << 8
            << u"{\"amountKurus\":500,\"note\":\"kapora\",\"paymentMethod\":\"check\","
               "\"referenceNo\":\"R-1\"}"_s;
        // The payment id travels in the path, so the body has the trimmed reason only.
        QTest::newRow("void") << 9 << u"{\"voidReason\":\"Yanlış tutar\"}"_s;
    }
    void bodies()
    {
        QFETCH(int, which);
        QFETCH(QString, json);
        ApiWorkOrderRepository &r = *m_fake;
        // Common start for cases 2 and 3. It sets both fees, a planned start and the work text,
        // and each case then changes just what its row is about.
        UpdateWorkOrderInput update { .id = u"wo-1"_s,
            .expectedVersion = 4,
            .title = u" Yeni "_s,
            .plannedStartAt = at(u"2025-03-04T09:30:00+03:00"_s),
            .workPerformed = u"Bitti"_s,
            .estimatedFeeKurus = 500,
            .actualFeeKurus = 2500 };
        switch (which) {
        case 0:
            testing::runTask(r.create(CreateWorkOrderInput {
                .customerId = u"cu-1"_s, .siteId = u"site-1"_s, .title = u"  Kamera "_s }));
            break;
        case 1:
            testing::runTask(r.create(CreateWorkOrderInput { .customerId = u"cu-1"_s,
                .siteId = u"site-1"_s,
                .assetIds = { u"a"_s, u"b"_s },
                .title = u"Kamera"_s,
                .faultDescription = u" Arıza "_s,
                .serviceType = WorkOrderServiceType::technicalSupport,
                .priority = WorkOrderPriority::urgent,
                .plannedStartAt = at(u"2025-03-04T09:30:00.123456+03:00"_s),
                .plannedEndAt = at(u"2025-03-04T08:30:00Z"_s),
                .assignedEmployeeId = u"e-1"_s,
                .assignedTeamId = u"t-1"_s,
                .internalNotes = u"not "_s,
                .estimatedFeeKurus = 150000 }));
            break;
        case 2:
            update.clearPlannedStartAt = true;
            update.clearPlannedEndAt = true;
            update.clearEstimatedFee = true;
            update.clearActualFee = true;
            testing::runTask(r.update(update));
            break;
        case 3:
            update.estimatedFeeKurus.reset();
            update.workPerformed = u"  "_s;
            testing::runTask(r.update(update));
            break;
        case 4:
            testing::runTask(r.assign(u"wo-1"_s, std::nullopt, 3, QString(), u"t-1"_s));
            break;
        case 5:
            testing::runTask(r.changeStatus(u"wo-1"_s, WorkOrderStatus::newOrder, 2, u" not "_s));
            break;
        case 6:
            testing::runTask(r.addItem(u"wo-1"_s,
                CreateWorkOrderItemInput { .itemType = u"material"_s,
                    .description = u" Akü "_s,
                    .unit = u"  "_s,
                    .quantityScaled = 1500,
                    .unitPriceKurus = 45000,
                    .vatRateBps = 2000 }));
            break;
        case 7:
            testing::runTask(
                r.recordPayment(u"wo-1"_s, 9007199254740991, u" "_s, u"cash"_s, u"   "_s));
            break;
        case 8:
            testing::runTask(
                r.recordPayment(u"wo-1"_s, 500, u" kapora "_s, u"check"_s, u" R-1 "_s));
            break;
        // Reached by number 9, the void row.
        default:
            testing::runTask(r.voidPayment(u"wo-1"_s, u"p-1"_s, u" Yanlış tutar "_s));
            break;
        }
        const QJsonObject expected = QJsonDocument::fromJson(json.toUtf8()).object();
        // Text that does not parse gives an empty object, so a typo in a row is reported here and
        // not as a puzzling difference below.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(m_recorder->calls.size(), 1);
        const std::optional<QJsonObject> body = m_recorder->calls[0].body;
        QCOMPARE(sorted(keysOf(body)), sorted(expected.keys()));
        QCOMPARE(*body, expected);
    }

    // The one guard: shared texts, this area's 409 and 400, everything else unchanged; a write
    // whose outcome is unknown keeps the text and is marked.
    void guard_data()
    {
        // Numbers 1 to 6 pick an exception type in guard(); any other number is thrown as an HTTP
        // status. `uncertain` says whether the failure has to arrive as WorkOrderWriteUncertain.
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("uncertain");
        // The prefix shows what became of a failure: mapped ones read "Bad state: ", while a
        // status without a mapping keeps "HttpException: " and its number.
        const QString connection
            = u"Bad state: Sunucuya bağlanılamadı. Bağlantınızı kontrol edin."_s;
        const QString timeout = u"Bad state: Sunucu yanıt vermedi. Bağlantınızı kontrol edin."_s;
        QTest::newRow("401") << 401 << u"getAll"_s
                             << u"Bad state: Oturum süresi doldu. Tekrar giriş yapın."_s << false;
        // Binary requests follow the same mapping as JSON ones.
        QTest::newRow("403 on the PDF")
            << 403 << u"downloadServiceReportPdf"_s
            << u"Bad state: Bu işlem için yetkiniz bulunmuyor."_s << false;
        QTest::newRow("409") << 409 << u"update"_s
                             << u"Bad state: İş emri durumu veya sürümü çakıştı. Listeyi "
                                "yenileyip tekrar deneyin."_s
                             << false;
        QTest::newRow("400") << 400 << u"assign"_s
                             << u"Bad state: İş emri bilgileri veya görevlendirme uygunluğu "
                                "geçersiz."_s
                             << false;
        QTest::newRow("404 elsewhere")
            << 404 << u"getItems"_s << u"HttpException: HTTP 404"_s << false;
        QTest::newRow("500 on one order")
            << 500 << u"getById"_s << u"HttpException: HTTP 500"_s << false;
        QTest::newRow("refused on photo bytes") << 1 << u"getPhotoBytes"_s << connection << false;
        // A refused connection carried nothing to the server, so even a write is known not to have
        // happened.
        QTest::newRow("refused before a payment") << 1 << u"recordPayment"_s << connection << false;
        // The connection closed after sending, so the payment may have been recorded. The text is
        // the same as for a refusal; only the type of the failure tells the caller not to simply
        // repeat it.
        QTest::newRow("lost after a payment was sent")
            << 2 << u"recordPayment"_s << connection << true;
        // A read changes nothing, so its time-out needs no mark; the same time-out on a status
        // change does.
        QTest::newRow("time-out on a read") << 3 << u"getPayments"_s << timeout << false;
        QTest::newRow("time-out on a status change") << 3 << u"changeStatus"_s << timeout << true;
        // Both session rows throw a StateFailure and differ in its text. An ended session leaves
        // the write unmarked, a changed one marks it.
        QTest::newRow("session failure")
            << 4 << u"create"_s << u"Bad state: Şirket oturumu sona erdi."_s << false;
        QTest::newRow("session changed under a write")
            << 5 << u"deleteItem"_s << u"Bad state: Şirket oturumu değişti."_s << true;
        // The server may have created the order even though its answer cannot be read.
        QTest::newRow("undecodable answer of a write")
            << 6 << u"create"_s << u"FormatException: bozuk"_s << true;
    }
    void guard()
    {
        QFETCH(int, failure);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, uncertain);
        // Throwing and catching at once yields an exception_ptr of the exact type, which the
        // recorder then rethrows inside the repository's request.
        try {
            switch (failure) {
            case 1:
                throw ConnectionFailure(u"refused"_s);
            case 2:
                throw ConnectionFailure(u"closed"_s, true);
            case 3:
                throw TimeoutFailure(u"late"_s);
            case 4:
                throw StateFailure(u"Şirket oturumu sona erdi."_s);
            case 5:
                throw StateFailure(u"Şirket oturumu değişti."_s);
            case 6:
                throw FormatFailure(u"bozuk"_s);
            default:
                throw HttpFailure(failure);
            }
        } catch (...) {
            m_recorder->failure = std::current_exception();
        }
        bool marked = false;
        // Stays empty if nothing is thrown, and the comparison with the expected text then fails.
        QString shown;
        try {
            testing::runTask(operation(name));
        } catch (const WorkOrderWriteUncertain &lost) {
            marked = true;
            shown = lost.text();
        } catch (const Failure &other) {
            shown = other.text();
        }
        QCOMPARE(shown, text);
        QCOMPARE(marked, uncertain);
    }

    // An empty id of an order or of a line, payment, photo or signature is refused before
    // anything is sent.
    void emptyIdsAreRefusedBeforeSending_data()
    {
        QTest::addColumn<int>("which");
        // One row for each branch of the switch below; number 6 takes the default.
        for (int i = 0; i < 7; ++i)
            QTest::newRow(qPrintable(QString::number(i))) << i;
    }
    void emptyIdsAreRefusedBeforeSending()
    {
        QFETCH(int, which);
        ApiWorkOrderRepository &r = *m_fake;
        // Called on the spot and not itself a coroutine: it only picks a task and returns it, so
        // the references it captures are not needed afterwards.
        QCoro::Task<void> call = [&]() -> QCoro::Task<void> {
            switch (which) {
            case 0:
                return r.deleteItem(u"wo-1"_s, QString());
            case 1:
                return r.voidPayment(u"wo-1"_s, u""_s, u"neden"_s);
            case 2:
                return r.deletePhoto(u"wo-1"_s, QString());
            case 3:
                return discard(r.getPhotoBytes(u"wo-1"_s, QString()));
            case 4:
                return discard(r.getSignatureImageBytes(u"wo-1"_s, QString()));
            case 5:
                return discard(r.getById(QString()));
            default:
                // update() takes the order id from its input, and this input has none set.
                return discard(r.update(UpdateWorkOrderInput {}));
            }
        }();
        // Eleven characters are the length of "Bad state: ", so the kind of failure is checked and
        // its wording is left open.
        QCOMPARE(testing::failureOf(std::move(call)).left(11), u"Bad state: "_s);
        QVERIFY(m_recorder->calls.isEmpty());
    }

    // A slash inside an id must not start a new path segment, and a blank must not stay raw:
    // "wo/1" becomes "wo%2F1" and "i 2" becomes "i%202".
    void idsAreOneEncodedSegment()
    {
        testing::runTask(m_fake->deleteItem(u"wo/1"_s, u"i 2"_s));
        QCOMPARE(m_recorder->calls[0].path, u"companies/c-1/work-orders/wo%2F1/items/i%202"_s);
    }

    // Against the development server: paging with and without archived orders.
    void listsPageByPage()
    {
        auto options = testing::TestServer::defaultOptions();
        // Small enough that each of the two lists below needs a second page, which brings the
        // cursor into play.
        options.pageSize = 10;
        startServer(options);
        const QList<WorkOrder> open = testing::runTask(m_server->getAll(false));
        const QList<WorkOrder> all = testing::runTask(m_server->getAll(true));
        // Relies on server data with exactly one archived order.
        QCOMPARE(all.size(), open.size() + 1);
        QVERIFY(std::none_of(
            open.begin(), open.end(), [](const WorkOrder &o) { return o.isArchived(); }));
        const auto requests = server().requests("GET", u"companies/:c/work-orders"_s);
        // Two pages for each list, in the order of the two calls above.
        QCOMPARE(requests.size(), 4);
        // includeArchived is sent only when it is true. The second page must repeat it next to the
        // cursor, or the rest of the list would be asked for without archived orders.
        QCOMPARE(requests[0].query, QString());
        QVERIFY(requests[1].query.startsWith(u"cursor="_s));
        QCOMPARE(requests[2].query, u"includeArchived=true"_s);
        QVERIFY(requests[3].query.startsWith(u"includeArchived=true&cursor="_s));
        // Sets drop duplicates, so their sizes count distinct values: the orders served must show
        // 13 statuses and 4 priorities between them, which proves that all of these can be read
        // from JSON.
        QSet<WorkOrderStatus> statuses;
        QSet<WorkOrderPriority> priorities;
        for (const WorkOrder &order : all) {
            statuses.insert(order->status);
            priorities.insert(order->priority);
        }
        QCOMPARE(statuses.size(), 13);
        QCOMPARE(priorities.size(), 4);
    }

    void singleOrderAndItsParts()
    {
        startServer();
        // An unknown id gives an empty result, not a failure.
        QVERIFY(!testing::runTask(m_server->getById(u"yok"_s)));
        // Applies to one matching request only, so the later getById() of another order gets its
        // normal answer.
        server().script(Script { .method = "GET",
            .path = u"companies/:c/work-orders/:id"_s,
            .response = DevResponse::error(500, u"hata"_s),
            .times = 1 });
        // Only a missing order may read as empty; a server error has to come through as a failure.
        QCOMPARE(
            testing::failureOf(m_server->getById(u"wo-anka-0001"_s)), u"HttpException: HTTP 500"_s);
        const std::optional<WorkOrder> order
            = testing::runTask(m_server->getById(u"wo-anka-0011"_s));
        QVERIFY(order);
        // The arrow of the optional leads to the WorkOrder, so fields() is needed here, while the
        // loops over plain orders use WorkOrder's own arrow.
        QCOMPARE(order->fields().status, WorkOrderStatus::completed);
        const WorkOrderPaymentsSummary payments
            = testing::runTask(m_server->getPayments(order->fields().id));
        QCOMPARE(payments.items.size(), 2);
        // A voided payment stays in the list and is told apart by its state.
        QVERIFY(payments.items[1].isVoided());
        const WorkOrderItemsSummary items
            = testing::runTask(m_server->getItems(order->fields().id));
        QCOMPARE(items.items.size(), 2);
        // Tested as a relation between the three sums, so the prices in the server data may
        // change.
        QCOMPARE(items.totalKurus, items.subtotalKurus + items.vatKurus);
        const QList<WorkOrderSignatureEntry> signatures
            = testing::runTask(m_server->getSignatures(order->fields().id));
        QCOMPARE(signatures.size(), 2);
        // The list mixes a signature still open with one already given; the image is then asked
        // for the signed one.
        QVERIFY(!signatures[0].isSigned() && signatures[1].isSigned());
        const QByteArray png = testing::runTask(
            m_server->getSignatureImageBytes(order->fields().id, signatures[1].id));
        // P is not a hex digit and so ends the escape: these are the four bytes that open every
        // PNG file.
        QVERIFY(png.startsWith("\x89PNG"));
        const QByteArray pdf
            = testing::runTask(m_server->downloadServiceReportPdf(order->fields().id));
        // Looks at the header only, not at what the report contains.
        QVERIFY(pdf.startsWith("%PDF-"));
    }
};

// Q_OBJECT in a .cpp file needs its generated .moc included after the class, as the next line
// does.
QTEST_MAIN(TestApiWorkOrderRepository)
#include "tst_api_work_order_repository.moc"
