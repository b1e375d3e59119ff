/*
 * Exercises fetchAllPages(), which follows cursors from page to page and returns the decoded
 * records as one list. All tests but one script answers on a test server, run the fetch to its
 * end, and then compare the result or failure text, often with the paths the server received; the
 * other replaces the server with a callable to fix the order of events. A fresh server session is
 * made for each test, so scripted answers and recorded requests do not carry over. Answers have to
 * be scripted before the fetch is run.
 */
#include "core/utils/cursor_paging.h"
#include "core/utils/failures.h"
#include "demo_accounts.h"
#include "support/coro_test.h"
#include "support/server_session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QSet>
#include <QThread>
#include <QtTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace tavrino;
using devserver::DevResponse;
using devserver::Script;

namespace {

const QString kPattern = u"companies/:companyId/customers"_s;

QJsonObject page(QList<int> numbers, std::optional<QString> cursor)
{
    QJsonArray items;
    for (const int n : numbers)
        items.append(QJsonObject { { u"n"_s, n } });
    QJsonObject json { { u"items"_s, items } };
    // Without a value the key is left out, which ends the list; an empty string is still a cursor
    // and is written as such.
    if (cursor)
        json.insert(u"nextCursor"_s, *cursor);
    return json;
}

int decodeNumber(const QJsonObject &item)
{
    const int n = item.value(u"n"_s).toInt();
    // A negative number is the tests' way to make one record fail in decoding, with its value in
    // the failure text.
    if (n < 0)
        throw FormatFailure(u"negatif "_s + QString::number(n));
    return n;
}

} // namespace

class TestCursorPaging : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::ServerSession> m_fixture;
    devserver::DevServer &server() { return m_fixture->server(); }

    void answerPages(const QList<QJsonObject> &pages)
    {
        // Each answer is good for one request, so the pages are given out in the order of the list
        // and a second request for one page would not get it again.
        for (const QJsonObject &p : pages)
            server().script(Script {
                .method = "GET", .path = kPattern, .response = DevResponse::json(p), .times = 1 });
    }
    void answerRaw(const QByteArray &body)
    {
        // The body goes out as given, which allows JSON that page() cannot build, or no JSON at
        // all.
        server().script(Script { .method = "GET",
            .path = kPattern,
            .response = DevResponse { .body = body },
            .times = 1 });
    }
    QCoro::Task<QList<int>> fetch(QStringList fixed = {})
    {
        return fetchAllPages<int>(m_fixture->request(),
            u"companies/"_s + devserver::demo::ankaId + u"/customers"_s, fixed, &decodeNumber);
    }
    QStringList sentPaths()
    {
        QStringList paths;
        // The question mark is added only with a query, so that a first request without parameters
        // compares equal to base.
        for (const auto &request : server().requests("GET", kPattern))
            paths << (request.query.isEmpty() ? request.path : request.path + u'?' + request.query);
        return paths;
    }
    const QString base = u"companies/c-anka/customers"_s;

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<testing::ServerSession>(); }
    void cleanup() { m_fixture.reset(); }

    void onePageIsOneBareRequest()
    {
        answerPages({ page({ 1, 2 }, std::nullopt) });
        QCOMPARE(testing::runTask(fetch()), (QList<int> { 1, 2 }));
        QCOMPARE(sentPaths(), QStringList { base });
    }

    void followsCursorsInOrder_data()
    {
        QTest::addColumn<QStringList>("fixed");
        QTest::addColumn<QStringList>("expectedPaths");
        QTest::newRow("no fixed parameters")
            << QStringList() << QStringList { base, base + u"?cursor=A"_s, base + u"?cursor=B"_s };
        QTest::newRow("fixed parameters first") << QStringList { u"includeArchived=true"_s }
                                                << QStringList { base + u"?includeArchived=true"_s,
                                                       base + u"?includeArchived=true&cursor=A"_s,
                                                       base + u"?includeArchived=true&cursor=B"_s };
    }
    void followsCursorsInOrder()
    {
        QFETCH(QStringList, fixed);
        QFETCH(QStringList, expectedPaths);
        // The middle page is empty but still carries a cursor: it is followed like any other.
        answerPages({ page({ 1, 2 }, u"A"_s), page({}, u"B"_s), page({ 3 }, std::nullopt) });
        QCOMPARE(testing::runTask(fetch(fixed)), (QList<int> { 1, 2, 3 }));
        QCOMPARE(sentPaths(), expectedPaths);
    }

    void cursorIsSentAsEncodedQueryComponent()
    {
        answerPages({ page({ 1 }, u"a b&c=d+e/ş~._-"_s), page({}, std::nullopt) });
        testing::runTask(fetch());
        // Form encoding of the cursor: a space becomes +, so a real + has to be %2B; & and = are
        // escaped or they would split the query; ş goes as its two UTF-8 bytes, C5 9F; ~ . _ and -
        // stay as they are.
        QCOMPARE(sentPaths().value(1), base + u"?cursor=a+b%26c%3Dd%2Be%2F%C5%9F~._-"_s);
    }

    void repeatedCursorFailsBeforeAnotherRequest_data()
    {
        QTest::addColumn<QStringList>("cursors");
        QTest::newRow("A B A") << QStringList { u"A"_s, u"B"_s, u"A"_s };
        // An empty cursor is sent as cursor= with nothing after it and counts as seen, so the
        // second one fails like any repeat.
        QTest::newRow("empty twice") << QStringList { QString(), QString() };
    }
    void repeatedCursorFailsBeforeAnotherRequest()
    {
        QFETCH(QStringList, cursors);
        QList<QJsonObject> pages;
        for (const QString &cursor : cursors)
            pages << page({ 1 }, cursor);
        // One more page than needed: a fetch that wrongly went on would get an answer, end well
        // and be caught by the checks below. For A B A the requests are the bare one, A and B; the
        // third answer brings A again, so three requests are made for three cursors.
        pages << page({}, std::nullopt);
        answerPages(pages);
        QCOMPARE(testing::failureOf(fetch()), u"Bad state: Geçersiz sayfalama"_s);
        QCOMPARE(sentPaths().size(), cursors.size());
        if (cursors.first().isEmpty())
            QCOMPARE(sentPaths().value(1), base + u"?cursor="_s);
    }

    void malformedAnswerFailsTheWholeCall_data()
    {
        QTest::addColumn<QByteArray>("secondPage");
        QTest::addColumn<QString>("expectedPrefix");
        QTest::newRow("list instead of object") << QByteArray("[]") << u"FormatException: "_s;
        QTest::newRow("empty body") << QByteArray() << u"FormatException: "_s;
        QTest::newRow("items missing") << QByteArray("{}") << u"FormatException: "_s;
        QTest::newRow("items not a list")
            << QByteArray(R"({"items":{}})") << u"FormatException: "_s;
        QTest::newRow("element not an object")
            << QByteArray(R"({"items":[1]})") << u"FormatException: "_s;
        QTest::newRow("cursor a number")
            << QByteArray(R"({"items":[],"nextCursor":7})") << u"FormatException: "_s;
        QTest::newRow("cursor with a lone surrogate")
            << QByteArray(R"({"items":[],"nextCursor":"\ud800x"})") << u"FormatException: "_s;
    }
    void malformedAnswerFailsTheWholeCall()
    {
        QFETCH(QByteArray, secondPage);
        QFETCH(QString, expectedPrefix);
        // The first page is good and its record decodes, yet the call gives a failure and no
        // partial list. The second page is what each row varies.
        answerPages({ page({ 1 }, u"A"_s) });
        answerRaw(secondPage);
        QVERIFY(testing::failureOf(fetch()).startsWith(expectedPrefix));
        QCOMPARE(sentPaths().size(), 2);
    }

    // Records are decoded away from the calling thread, and come back in list order whatever
    // order the decodes finish in.
    void decodesOffTheCallingThreadInListOrder()
    {
        QList<QJsonObject> pages;
        QList<int> expected;
        // Page p holds the numbers from p * 50 to p * 50 + 49 and names cursor p; the last, with
        // 250 to 299, has none. Fifty records make a page long enough to be decoded on other
        // threads, as the check on the caller needs.
        for (int p = 0; p < 6; ++p) {
            QList<int> numbers;
            for (int i = 0; i < 50; ++i)
                numbers << p * 50 + i;
            expected << numbers;
            pages << page(numbers, p < 5 ? std::optional(QString::number(p)) : std::nullopt);
        }
        answerPages(pages);
        QThread *const caller = QThread::currentThread();
        QMutex mutex;
        QSet<QThread *> decodedOn;
        std::function<int(const QJsonObject &)> decode = [&](const QJsonObject &item) {
            // Several decodes may run at the same time, and QSet is not made for concurrent
            // changes.
            const QMutexLocker lock(&mutex);
            decodedOn.insert(QThread::currentThread());
            return decodeNumber(item);
        };
        QCOMPARE(testing::runTask(fetchAllPages<int>(m_fixture->request(),
                     u"companies/"_s + devserver::demo::ankaId + u"/customers"_s, {}, decode)),
            expected);
        QVERIFY(!decodedOn.contains(caller));
    }

    // A page's answer sends the next request before any of its records is decoded, so that the
    // server works on the next page meanwhile; each page is still asked for once.
    void nextPageIsRequestedBeforeThePageIsDecoded()
    {
        const QList<QJsonObject> pages
            = { page({ 1, 2 }, u"A"_s), page({ 3 }, u"B"_s), page({ 4 }, std::nullopt) };
        QStringList events;
        const ApiRequest request([&](QString, QString path, std::optional<QJsonObject>) {
            events << u"GET "_s + path;
            // The path alone tells which page is asked for: no cursor is index 0, A is 1 and B is
            // 2.
            const qsizetype at = path.endsWith(u"=A"_s) ? 1 : path.endsWith(u"=B"_s) ? 2 : 0;
            // The answer is passed as an argument, not captured. The closure is gone once the
            // outer function returns, while a coroutine's parameters are copied into its frame and
            // live as long as it does.
            return [](QJsonObject answer) -> QCoro::Task<JsonAnswer> {
                co_return QJsonValue(answer);
            }(pages[at]);
        });
        // Pages this short decode on the calling thread, so the order of events is fixed.
        std::function<int(const QJsonObject &)> decode = [&](const QJsonObject &item) {
            events << u"decode "_s + QString::number(decodeNumber(item));
            return decodeNumber(item);
        };
        QCOMPARE(testing::runTask(fetchAllPages<int>(request, u"list"_s, {}, decode)),
            (QList<int> { 1, 2, 3, 4 }));
        // The request with cursor A stands before the decodes of 1 and 2, and B before 3; the last
        // page has no cursor, so 3 and 4 follow each other.
        QCOMPARE(events,
            (QStringList { u"GET list"_s, u"GET list?cursor=A"_s, u"decode 1"_s, u"decode 2"_s,
                u"GET list?cursor=B"_s, u"decode 3"_s, u"decode 4"_s }));
    }

    // The next page is already asked for while a page decodes; a failure of that page's records
    // still comes before whatever the pages after it answer.
    void earlierPagesFailureComesFirst_data()
    {
        QTest::addColumn<QByteArray>("firstPage");
        // 0: a cursor on the first page that is no text; 2: two more pages
        QTest::addColumn<int>("laterStatus");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bad record, then a server failure")
            << QByteArray(R"({"items":[{"n":1},{"n":-2}],"nextCursor":"A"})") << 500
            << u"FormatException: negatif -2"_s;
        QTest::newRow("bad record, then a good page")
            << QByteArray(R"({"items":[{"n":-3}],"nextCursor":"A"})") << 200
            << u"FormatException: negatif -3"_s;
        // The third page is already asked for when the first one's failure is known.
        QTest::newRow("bad record, then two good pages")
            << QByteArray(R"({"items":[{"n":-3}],"nextCursor":"A"})") << 2
            << u"FormatException: negatif -3"_s;
        // Both the record and the cursor are wrong here, and the record's failure wins. No further
        // answer is scripted, as a cursor of 5 leads to no request.
        QTest::newRow("bad record on a page whose cursor is no text") << QByteArray(
            R"({"items":[{"n":-4}],"nextCursor":5})") << 0 << u"FormatException: negatif -4"_s;
        QTest::newRow("good records, then a server failure") << QByteArray(
            R"({"items":[{"n":1}],"nextCursor":"A"})") << 500 << u"HttpException: HTTP 500"_s;
    }
    void earlierPagesFailureComesFirst()
    {
        QFETCH(QByteArray, firstPage);
        QFETCH(int, laterStatus);
        QFETCH(QString, expected);
        answerRaw(firstPage);
        if (laterStatus == 500)
            server().script(Script { .method = "GET",
                .path = kPattern,
                .response = DevResponse::error(500, u"x"_s),
                .times = 1 });
        else if (laterStatus == 200)
            answerPages({ page({ 5 }, std::nullopt) });
        else if (laterStatus == 2)
            answerPages({ page({ 5 }, u"B"_s), page({ 6 }, std::nullopt) });
        QCOMPARE(testing::failureOf(fetch()), expected);
    }

    void nullCursorEndsTheList()
    {
        // A null cursor ends the list as a missing one does, and the unknown key is ignored.
        answerRaw(R"({"items":[{"n":4}],"nextCursor":null,"other":1})");
        QCOMPARE(testing::runTask(fetch()), QList<int> { 4 });
    }

    void serverFailureOnALaterPageIsPassedOn()
    {
        answerPages({ page({ 1 }, u"A"_s) });
        server().script(Script { .method = "GET",
            .path = kPattern,
            .response = DevResponse::error(500, u"x"_s),
            .times = 1 });
        QCOMPARE(testing::failureOf(fetch()), u"HttpException: HTTP 500"_s);
        // Two requests: the failing page is not asked for a second time.
        QCOMPARE(sentPaths().size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestCursorPaging)
#include "tst_cursor_paging.moc"
