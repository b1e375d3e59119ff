/*
 * Drives the employee repository against a development server and checks both sides of a call: the
 * result or failure handed to the caller and the request the server logged. Each test starts with
 * its own signed-in session and a repository bound to it. Scripted answers replace the server's
 * own where a test needs a given status, a broken body or a dropped connection. Paths with :c and
 * :id are patterns for scripting and filtering, while a logged path holds the real ids.
 */
#include "core/utils/write_outcome.h"
#include "demo_accounts.h"
#include "features/employees/data/repositories/api_employee_repository.h"
#include "features/employees/domain/employee_failures.h"
#include "staff_fakes.h"
#include "support/coro_test.h"
#include "support/server_session.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;
using devserver::DevResponse;
using devserver::Script;

namespace {

// The failure of type F that a task ends with; fails the test when it ends otherwise.
template <typename F, typename Task> std::optional<F> failureOfType(Task task)
{
    try {
        testing::runTask(std::move(task));
    } catch (const F &failure) {
        // Returned by value, as the caught object is gone once the handler ends.
        return failure;
    } catch (...) {
        // A failure of another type and, below, a task that succeeds give the same empty result.
        return std::nullopt;
    }
    return std::nullopt;
}

// A filled-in record that passes the repository's checks when the names are not blank. Equal names
// give equal records, so a test can build one again to get the body it expects.
Employee newEmployee(const QString &first, const QString &last)
{
    EmployeeFields f = testing::makeEmployee({ .first = first, .last = last }).fields();
    // Left blank so that the server hands out the code, which the create test checks for.
    f.employeeCode.clear();
    f.phone = u"+90 532 111 22 33"_s;
    f.workingDays = { 1, 2, 3 };
    f.workingHours = u"08:00-17:00"_s;
    f.skillIds = { u"sk-kamera"_s };
    return Employee(std::move(f));
}

} // namespace

class TestApiEmployeeRepository : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::ServerSession> m_fixture;
    std::unique_ptr<ApiEmployeeRepository> m_repository;
    devserver::DevServer &server() { return m_fixture->server(); }
    const QString base = u"companies/c-anka/employees"_s;

    // Separate from init() so a test can start again with other server options; that replaces both
    // the session and the repository built in init().
    void start(devserver::DevServerOptions options)
    {
        m_fixture
            = std::make_unique<testing::ServerSession>(devserver::demo::managerEmail, options);
        m_repository = std::make_unique<ApiEmployeeRepository>(
            devserver::demo::ankaId, m_fixture->request());
    }
    // Makes the server answer the given call with an error status instead of its own reply. The
    // path may be a pattern, so one script covers whichever id the call names.
    void answer(const QByteArray &method, const QString &path, int status)
    {
        server().script(Script {
            .method = method, .path = path, .response = DevResponse::error(status, u"x"_s) });
    }

private Q_SLOTS:
    void init() { start(testing::TestServer::defaultOptions()); }
    void cleanup()
    {
        // The repository goes first because it sends through the session's request object.
        m_repository.reset();
        m_fixture.reset();
    }

    void listsReadEveryPage()
    {
        auto options = testing::TestServer::defaultOptions();
        // Four to a page splits 15 employees into 4, 4, 4 and 3, hence the four requests below,
        // and 7 skills into 4 and 3.
        options.pageSize = 4;
        start(options);
        const QList<Employee> staff = testing::runTask(m_repository->getAll());
        QCOMPARE(staff.size(), 15);
        QCOMPARE(staff.first().fullName(), u"Ayşe Yılmaz"_s);
        QCOMPARE(staff.first().userId(), std::optional<QString>(u"u-yonetici"_s));
        const auto requests = server().requests("GET", u"companies/:c/employees"_s);
        QCOMPARE(requests.size(), 4);
        QVERIFY(requests[0].query.isEmpty());
        // The first page is asked for without a query, the next by the cursor the previous answer
        // gave.
        QVERIFY(requests[1].query.startsWith(u"cursor="_s));

        const QList<EmployeeSkill> skills = testing::runTask(m_repository->getSkills());
        QCOMPARE(skills.size(), 7); // the archived one included
        const auto skillRequests = server().requests("GET", u"companies/:c/employee-skills"_s);
        QCOMPARE(skillRequests[0].query, u"includeArchived=true"_s);
        // The archived flag has to be repeated beside the cursor, or the second page would be
        // asked for under another filter.
        QVERIFY(skillRequests[1].query.startsWith(u"includeArchived=true&cursor="_s));
    }

    void writesSendTheirBodies()
    {
        const Employee created
            = testing::runTask(m_repository->create(newEmployee(u"Deniz"_s, u"Acar"_s)));
        QVERIFY(!created.id().isEmpty());
        QVERIFY(!created.employeeCode().isEmpty());
        QCOMPARE(created.workingDays(), (QList<int> { 1, 2, 3 }));
        const auto post = server().requests("POST", u"companies/:c/employees"_s);
        QCOMPARE(post.size(), 1);
        QCOMPARE(post[0].json(), newEmployee(u"Deniz"_s, u"Acar"_s).toWriteBody());
        QCOMPARE(post[0].json().size(), 16);

        // A linked record sends its link back.
        const Employee owner = testing::runTask(m_repository->getAll()).first();
        const Employee edited = owner.copyWith({ .jobTitle = u"Kurucu"_s });
        QCOMPARE(testing::runTask(m_repository->update(edited)).jobTitle(), u"Kurucu"_s);
        const auto patch = server().requests("PATCH", u"companies/:c/employees/:id"_s);
        QCOMPARE(patch[0].path, base + u"/emp-anka-0001"_s);
        QCOMPARE(patch[0].json().value(u"userId"_s), QJsonValue(u"u-yonetici"_s));
        QCOMPARE(patch[0].json().size(), 17);

        QVERIFY(!testing::runTask(m_repository->setActive(u"emp-anka-0002"_s, false)).isActive());
        QCOMPARE(server().requests("PATCH", u"companies/:c/employees/:id/active"_s)[0].json(),
            (QJsonObject { { u"isActive"_s, false } }));
        QVERIFY(testing::runTask(m_repository->archive(u"emp-anka-0002"_s)).isArchived());
        QVERIFY(!testing::runTask(m_repository->restore(u"emp-anka-0002"_s)).isArchived());
    }

    void checksRunBeforeAnythingIsSent()
    {
        // Clears earlier traffic, so an empty log at the end proves that neither refused call was
        // sent.
        server().clearLog();
        // A first name of two blanks counts as missing, so a check for an empty string alone would
        // not be enough.
        const auto refused = failureOfType<EmployeeValidationException>(
            m_repository->update(newEmployee(u"  "_s, u"Acar"_s)));
        QVERIFY(refused);
        QCOMPARE(refused->text(), u"Ad zorunludur."_s);
        const auto blankSkill = failureOfType<EmployeeValidationException>(m_repository->saveSkill(
            EmployeeSkill(QString(), u"   "_s, QString(), true, QDateTime(), std::nullopt)));
        QCOMPARE(blankSkill->error(u"name"_s), u"Uzmanlık adı zorunludur."_s);
        QVERIFY(server().log().isEmpty());
    }

    // Each row scripts one status for one endpoint and names the repository call to make. The same
    // status can mean different things per call: 409 has its own message for setActive, becomes a
    // conflict for saveSkill and reaches the caller of archive as the plain HTTP failure.
    void statusesMapPerCall_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("text");
        const QString notFound = u"Instance of 'EmployeeNotFoundException'"_s;
        const QString one = u"companies/:c/employees/:id"_s;
        QTest::newRow("update 404") << QByteArray("PATCH") << one << 404 << u"update"_s << notFound;
        QTest::newRow("update 400 passes")
            << QByteArray("PATCH") << one << 400 << u"update"_s << u"HttpException: HTTP 400"_s;
        QTest::newRow("active 404")
            << QByteArray("PATCH") << one + u"/active"_s << 404 << u"setActive"_s << notFound;
        QTest::newRow("active 409")
            << QByteArray("PATCH") << one + u"/active"_s << 409 << u"setActive"_s
            << u"Bad state: Arşivlenmiş personel durumu değiştirilemez."_s;
        QTest::newRow("archive 404")
            << QByteArray("POST") << one + u"/archive"_s << 404 << u"archive"_s << notFound;
        QTest::newRow("archive 409 passes") << QByteArray("POST") << one + u"/archive"_s << 409
                                            << u"archive"_s << u"HttpException: HTTP 409"_s;
        QTest::newRow("restore 404")
            << QByteArray("POST") << one + u"/restore"_s << 404 << u"restore"_s << notFound;
        // A list has no single record to be missing, so its 404 is not turned into the not-found
        // failure.
        QTest::newRow("list 404 passes") << QByteArray("GET") << u"companies/:c/employees"_s << 404
                                         << u"getAll"_s << u"HttpException: HTTP 404"_s;
        QTest::newRow("list 401") << QByteArray("GET") << u"companies/:c/employees"_s << 401
                                  << u"getAll"_s
                                  << u"Bad state: Oturum süresi doldu. Tekrar giriş yapın."_s;
        QTest::newRow("restore 403")
            << QByteArray("POST") << one + u"/restore"_s << 403 << u"restore"_s
            << u"Bad state: Bu işlem için yetkiniz bulunmuyor."_s;
        const QString skill = u"companies/:c/employee-skills/:id"_s;
        QTest::newRow("skill save 409") << QByteArray("PATCH") << skill << 409 << u"saveSkill"_s
                                        << u"Instance of 'EmployeeSkillConflictException'"_s;
        QTest::newRow("skill save 404") << QByteArray("PATCH") << skill << 404 << u"saveSkill"_s
                                        << u"Instance of 'EmployeeSkillNotFoundException'"_s;
        QTest::newRow("skill archive 404")
            << QByteArray("POST") << skill + u"/archive"_s << 404 << u"archiveSkill"_s
            << u"Instance of 'EmployeeSkillNotFoundException'"_s;
        QTest::newRow("skill restore 404")
            << QByteArray("POST") << skill + u"/restore"_s << 404 << u"restoreSkill"_s
            << u"Instance of 'EmployeeSkillNotFoundException'"_s;
        QTest::newRow("skills 401")
            << QByteArray("GET") << u"companies/:c/employee-skills"_s << 401 << u"getSkills"_s
            << u"Bad state: Oturum süresi doldu. Tekrar giriş yapın."_s;
    }
    void statusesMapPerCall()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QString, call);
        QFETCH(QString, text);
        answer(method, path, status);
        EmployeeFields f = newEmployee(u"A"_s, u"B"_s).fields();
        // The id goes into the PATCH path. The names must not be blank either, or the check would
        // fail before the scripted status is met.
        f.id = u"emp-anka-0002"_s;
        const Employee existing(f);
        // A set id makes saveSkill send the PATCH that the skill rows script; an empty one would
        // send a POST.
        const EmployeeSkill skill(u"sk-kamera"_s, u" Kamera "_s, QString(), true, QDateTime(), {});
        // Stays empty if a row names a call not handled below. Every row expects some text, so
        // such a row fails instead of passing unnoticed.
        QString failure;
        if (call == u"update")
            failure = testing::failureOf(m_repository->update(existing));
        else if (call == u"setActive")
            failure = testing::failureOf(m_repository->setActive(u"emp-anka-0002"_s, true));
        else if (call == u"archive")
            failure = testing::failureOf(m_repository->archive(u"emp-anka-0002"_s));
        else if (call == u"restore")
            failure = testing::failureOf(m_repository->restore(u"emp-anka-0002"_s));
        else if (call == u"getAll")
            failure = testing::failureOf(m_repository->getAll());
        else if (call == u"saveSkill")
            failure = testing::failureOf(m_repository->saveSkill(skill));
        else if (call == u"archiveSkill")
            failure = testing::failureOf(m_repository->archiveSkill(u"sk-kamera"_s));
        else if (call == u"restoreSkill")
            failure = testing::failureOf(m_repository->restoreSkill(u"sk-kamera"_s));
        else if (call == u"getSkills")
            failure = testing::failureOf(m_repository->getSkills());
        QCOMPARE(failure, text);
    }

    void typedFailuresHoldTheirValue()
    {
        answer("PATCH", u"companies/:c/employee-skills/:id"_s, 409);
        const EmployeeSkill skill(u"sk-kamera"_s, u" Kamera "_s, QString(), true, QDateTime(), {});
        const auto conflict
            = failureOfType<EmployeeSkillConflictException>(m_repository->saveSkill(skill));
        // The failure carries the trimmed name, without the blanks around the one that was passed
        // in.
        QCOMPARE(conflict->name(), u"Kamera"_s);
        answer("POST", u"companies/:c/employees/:id/archive"_s, 404);
        const auto missing
            = failureOfType<EmployeeNotFoundException>(m_repository->archive(u"emp-x"_s));
        QCOMPARE(missing->id(), u"emp-x"_s);
    }

    void skillsAreSavedByTheirId()
    {
        // An empty id means a new skill and goes out as POST. Name and description are trimmed
        // first, so the body below holds "Fiber Ek" and "kaynak" without their blanks.
        const EmployeeSkill created = testing::runTask(m_repository->saveSkill(
            EmployeeSkill(QString(), u"  Fiber Ek  "_s, u" kaynak "_s, true, QDateTime(), {})));
        QCOMPARE(created.name(), u"Fiber Ek"_s);
        const auto post = server().requests("POST", u"companies/:c/employee-skills"_s);
        QCOMPARE(post.size(), 1);
        QCOMPARE(post[0].json(),
            (QJsonObject { { u"name"_s, u"Fiber Ek"_s }, { u"description"_s, u"kaynak"_s },
                { u"isActive"_s, true } }));
        const EmployeeSkill renamed = testing::runTask(m_repository->saveSkill(EmployeeSkill(
            created.id(), u"Fiber Ekleme"_s, QString(), true, created.createdAt(), {})));
        QCOMPARE(renamed.id(), created.id());
        QCOMPARE(server().requests("PATCH", u"companies/:c/employee-skills/:id"_s)[0].path,
            u"companies/c-anka/employee-skills/"_s + created.id());
        // The server refuses a name another entry has.
        QCOMPARE(testing::failureOf(m_repository->saveSkill(
                     EmployeeSkill(QString(), u"ip kamera kurulumu"_s, QString(), true, {}, {}))),
            u"Instance of 'EmployeeSkillConflictException'"_s);
        QVERIFY(testing::runTask(m_repository->archiveSkill(created.id())).isArchived());
        QVERIFY(!testing::runTask(m_repository->restoreSkill(created.id())).isArchived());
    }

    void aRepeatedCursorFailsTheWholeList()
    {
        // Each scripted answer names c1 as the next page, so the request sent with c1 is pointed
        // to c1 again. Followed blindly this would never end; the list fails rather than returning
        // what it has.
        const QByteArray page = R"({"items":[],"nextCursor":"c1"})";
        server().script(Script { .method = "GET",
            .path = u"companies/:c/employee-skills"_s,
            .response = DevResponse { .body = page } });
        QCOMPARE(testing::failureOf(m_repository->getSkills()), u"Bad state: Geçersiz sayfalama"_s);
    }

    void connectionFailuresKeepWhetherTheyMayHaveActed()
    {
        // The connection is dropped without an answer, so the client cannot tell whether the
        // archive took place.
        server().script(
            Script { .method = "POST", .path = base + u"/:id/archive"_s, .drop = true });
        try {
            testing::runTask(m_repository->archive(u"emp-anka-0002"_s));
            QFAIL("archive succeeded");
        } catch (const StateFailure &failure) {
            QCOMPARE(failure.message(), u"Sunucuya bağlanılamadı. Bağlantınızı kontrol edin."_s);
            // std::current_exception() holds the failure only while it is being handled, so this
            // check cannot move out of the catch block. It must be true here, since the request
            // may have been carried out before the connection was lost.
            QVERIFY(mayHaveReachedServer(std::current_exception()));
        }
    }

    void idsAreOneEncodedSegment()
    {
        // The slash has to become %2F and the blank %20; sent raw, the slash would split the id
        // into two path segments and address another route.
        QCOMPARE(testing::failureOf(m_repository->restore(u"a/b c"_s)),
            u"Instance of 'EmployeeNotFoundException'"_s);
        QCOMPARE(server().log().last().path, base + u"/a%2Fb%20c/restore"_s);
        server().clearLog();
        // An empty id is refused before sending, as it would leave an empty segment in the path.
        QCOMPARE(testing::failureOf(m_repository->archive(QString())),
            u"Bad state: Kayıt kimliği boş olamaz."_s);
        QVERIFY(server().log().isEmpty());
    }

    void aBadRecordFailsTheCall()
    {
        // The record has only an id, which is too little to decode. One such record fails the list
        // instead of being left out.
        server().script(Script { .method = "GET",
            .path = u"companies/:c/employees"_s,
            .response = DevResponse { .body = R"({"items":[{"id":"x"}]})" } });
        QVERIFY(testing::failureOf(m_repository->getAll()).startsWith(u"FormatException: "_s));
    }

    void withoutThePermissionTheServerRefuses()
    {
        // A second account on the same server, so the refusal is the server's own and not a
        // scripted one. Declared before the repository that uses its request object, so it is
        // destroyed after it.
        auto technician = std::make_unique<testing::SignedIn>(
            m_fixture->testServer(), devserver::demo::technicianEmail);
        ApiEmployeeRepository repository(devserver::demo::ankaId, technician->request());
        QCOMPARE(testing::failureOf(repository.getAll()),
            u"Bad state: Bu işlem için yetkiniz bulunmuyor."_s);
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestApiEmployeeRepository)
#include "tst_api_employee_repository.moc"
