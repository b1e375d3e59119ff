/*
 * Exercises ApiTeamRepository against a development server and checks both the results and the
 * requests that reached it. Around each test function and data row, init builds a new session and
 * repository and cleanup drops them. The expected failures come from three places: checks the
 * repository makes before sending, rules of the server itself, and statuses that a test scripts.
 * Requests are looked up in the server's log either by route pattern, such as companies/:c/teams,
 * or by the concrete path of the last one.
 */
#include "demo_accounts.h"
#include "features/teams/data/repositories/api_team_repository.h"
#include "features/teams/domain/team_failures.h"
#include "support/coro_test.h"
#include "support/server_session.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;
using devserver::DevResponse;
using devserver::Script;

namespace {

// The code and department are empty and the date is invalid, so a test can see what creating fills
// in. The description carries a space on both sides to show whether it is trimmed on the way out.
Team draft(const QString &id, const QString &name, std::optional<QString> leader = std::nullopt)
{
    return Team(id, QString(), name, u" açıklama "_s, QString(), std::move(leader), true,
        QDateTime(), std::nullopt);
}

} // namespace

// Qt Test runs the private slots as tests, which is why the helpers sit in the plain private
// section. A slot ending in _data fills the table for the slot of the same name, which then runs
// once per row.
class TestApiTeamRepository : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::ServerSession> m_fixture;
    std::unique_ptr<ApiTeamRepository> m_repository;
    // Valid only between init and cleanup, since it dereferences m_fixture.
    devserver::DevServer &server() { return m_fixture->server(); }
    // Start of the concrete paths in the log. It has to agree with the company id that init passes
    // to the repository.
    const QString base = u"companies/c-anka/teams"_s;

    // Makes the server answer this route with an error status. The text is a bare x, so a readable
    // message in the resulting failure cannot have been copied from the answer.
    void answer(const QByteArray &method, const QString &path, int status)
    {
        server().script(Script {
            .method = method, .path = path, .response = DevResponse::error(status, u"x"_s) });
    }

private Q_SLOTS:
    void init()
    {
        auto options = testing::TestServer::defaultOptions();
        // Smaller than the number of demo teams, so that reading the list has to go past the first
        // page.
        options.pageSize = 3;
        m_fixture
            = std::make_unique<testing::ServerSession>(devserver::demo::managerEmail, options);
        m_repository
            = std::make_unique<ApiTeamRepository>(devserver::demo::ankaId, m_fixture->request());
    }
    void cleanup()
    {
        // The repository was built from the session's request object, so it is dropped before the
        // session.
        m_repository.reset();
        m_fixture.reset();
    }

    void readsTeamsAndMemberships()
    {
        const QList<Team> teams = testing::runTask(m_repository->getAll());
        QCOMPARE(teams.size(), 4);
        // Four teams at three per page take two requests: three teams, then one.
        QCOMPARE(server().requests("GET", u"companies/:c/teams"_s).size(), 2);
        QCOMPARE(teams.first().leaderEmployeeId(), std::optional<QString>(u"emp-anka-0004"_s));
        const QList<TeamMembership> members
            = testing::runTask(m_repository->getMemberships(u"team-anka-kamera"_s));
        QCOMPARE(members.size(), 4);
        // Ended memberships are returned too: four in the list, three of them current.
        QCOMPARE(std::count_if(members.begin(), members.end(),
                     [](const TeamMembership &m) { return m.isCurrent(); }),
            3);
        QCOMPARE(server().log().last().path, base + u"/team-anka-kamera/memberships"_s);

        // A bare JSON array is the expected shape, and an empty one is a valid result. The same
        // emptiness wrapped in an object with items, as scripted further down, is a format failure
        // and not an empty list.
        server().script(Script { .method = "GET",
            .path = u"companies/:c/teams/:id/memberships"_s,
            .response = DevResponse { .body = "[]" } });
        QVERIFY(testing::runTask(m_repository->getMemberships(u"team-anka-ag"_s)).isEmpty());
        // Dropped so that the next request can only meet the script that follows.
        server().clearScripts();
        server().script(Script { .method = "GET",
            .path = u"companies/:c/teams/:id/memberships"_s,
            .response = DevResponse { .body = R"({"items":[]})" } });
        QVERIFY(testing::failureOf(m_repository->getMemberships(u"team-anka-ag"_s))
                    .startsWith(u"FormatException: "_s));
    }

    void checksRunBeforeAnythingIsSent_data()
    {
        QTest::addColumn<bool>("creating");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withLeader");
        QTest::addColumn<QString>("text");
        QTest::newRow("create, blank name")
            << true << u"   "_s << false << u"Ekip adı zorunludur."_s;
        QTest::newRow("update, blank name")
            << false << u"   "_s << true << u"Ekip adı zorunludur."_s;
        // The name is valid here, so the leader is the one thing left to refuse. A new team has no
        // members yet, and a leader must be one.
        QTest::newRow("create with a leader")
            << true << u"Yeni"_s << true
            << u"Ekip liderini seçmeden önce ekip üyeliği oluşturun."_s;
    }
    void checksRunBeforeAnythingIsSent()
    {
        QFETCH(bool, creating);
        QFETCH(QString, name);
        QFETCH(bool, withLeader);
        QFETCH(QString, text);
        // Forgets what setting up the session may have logged, so the empty log at the end speaks
        // for this call alone.
        server().clearLog();
        const Team team = draft(u"team-anka-kamera"_s, name,
            withLeader ? std::optional<QString>(u"emp-anka-0004"_s) : std::nullopt);
        // Only the chosen branch is evaluated, so a row makes a single call.
        QCOMPARE(
            testing::failureOf(creating ? m_repository->create(team) : m_repository->update(team)),
            text);
        QVERIFY(server().log().isEmpty());
    }

    // One team is followed through its whole life, and each step relies on the state left by the
    // one before, so the order matters.
    void writesSendTheirBodies()
    {
        const Team created = testing::runTask(m_repository->create(draft(QString(), u" Fiber "_s)));
        QCOMPARE(created.name(), u"Fiber"_s);
        QVERIFY(!created.teamCode().isEmpty());
        const auto post = server().requests("POST", u"companies/:c/teams"_s);
        QCOMPARE(post[0].json().value(u"description"_s), QJsonValue(u"açıklama"_s));
        // A missing key would read as undefined, for which isNull is false. The check therefore
        // demands an explicit null in the body.
        QVERIFY(post[0].json().value(u"leaderEmployeeId"_s).isNull());

        // An update names a leader without a check of its own; the server refuses a non-member.
        QCOMPARE(testing::failureOf(
                     m_repository->update(draft(created.id(), u"Fiber"_s, u"emp-anka-0001"_s))),
            u"Ekip lideri aktif ekip üyesi olmalıdır."_s);
        const TeamMembership added
            = testing::runTask(m_repository->addMember(created.id(), u"emp-anka-0001"_s));
        QVERIFY(added.isCurrent());
        // Compares the whole object, so an extra key in the body would fail as well.
        QCOMPARE(server().requests("POST", u"companies/:c/teams/:id/memberships"_s)[0].json(),
            (QJsonObject { { u"employeeId"_s, u"emp-anka-0001"_s } }));
        // The same update that was refused above now succeeds, because the employee has become a
        // current member.
        QCOMPARE(testing::runTask(
                     m_repository->update(draft(created.id(), u"Fiber"_s, u"emp-anka-0001"_s)))
                     .leaderEmployeeId(),
            std::optional<QString>(u"emp-anka-0001"_s));
        // The leader's membership cannot end while the leadership stands.
        QCOMPARE(testing::failureOf(m_repository->endMembership(added.id())),
            u"Önce ekip liderliğini kaldırın veya başka bir üyeye aktarın."_s);
        // Clearing the leadership removes the obstacle, so the same membership can be ended on the
        // next line.
        testing::runTask(m_repository->clearLeadershipForEmployee(u"emp-anka-0001"_s));
        QVERIFY(!testing::runTask(m_repository->endMembership(added.id())).isCurrent());
        QCOMPARE(server().log().last().path, base + u"/memberships/"_s + added.id() + u"/end"_s);

        QVERIFY(!testing::runTask(m_repository->setActive(created.id(), false)).isActive());
        QCOMPARE(server().requests("PATCH", u"companies/:c/teams/:id/active"_s)[0].json(),
            (QJsonObject { { u"isActive"_s, false } }));
        QVERIFY(testing::runTask(m_repository->archive(created.id())).isArchived());
        // Archiving blocks activation, so the team has to be restored first.
        QCOMPARE(testing::failureOf(m_repository->setActive(created.id(), true)),
            u"Arşivlenmiş ekip aktifleştirilemez."_s);
        QVERIFY(!testing::runTask(m_repository->restore(created.id())).isArchived());
        testing::runTask(m_repository->endActiveMembershipsForEmployee(u"emp-anka-0005"_s));
        QCOMPARE(server().log().last().path, base + u"/employees/emp-anka-0005/end-memberships"_s);
        // The employee is named in the path alone; the request carries no body.
        QVERIFY(server().log().last().body.isEmpty());
    }

    // Nothing is scripted here, so the server's own rules decide the status and the repository
    // turns it into the text. The cases are a duplicate membership, an inactive or archived side,
    // an unknown employee and an unknown membership.
    void membershipStatusesOnTheRealServer()
    {
        QCOMPARE(
            testing::failureOf(m_repository->addMember(u"team-anka-kamera"_s, u"emp-anka-0005"_s)),
            u"Personelin bu ekipte zaten aktif üyeliği var."_s);
        QCOMPARE(testing::failureOf(m_repository->addMember(u"team-anka-ag"_s, u"emp-anka-0001"_s)),
            u"Pasif veya arşivlenmiş ekip/personel için üyelik oluşturulamaz."_s);
        QCOMPARE(testing::failureOf(m_repository->addMember(u"team-anka-kamera"_s, u"emp-yok"_s)),
            u"Ekip veya personel bulunamadı."_s);
        QCOMPARE(
            testing::failureOf(m_repository->endMembership(u"mem-yok"_s)), u"Üyelik bulunamadı."_s);
    }

    // Each row scripts one status on the route that the named call uses and gives the failure text
    // expected from it. Rows marked "passes" hold statuses without a special meaning for that
    // call, which surface as a plain HttpException with the number. The same status can differ by
    // call: 404 means a missing team for archive but passes through for create.
    void statusesMapPerCall_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("text");
        const QString one = u"companies/:c/teams/:id"_s;
        const QString notFound = u"Instance of 'TeamNotFoundException'"_s;
        QTest::newRow("update 404") << QByteArray("PATCH") << one << 404 << u"update"_s << notFound;
        // The scripted reason is just x, yet the leader message appears: for update, the status
        // alone selects the text.
        QTest::newRow("update 400, any reason") << QByteArray("PATCH") << one << 400 << u"update"_s
                                                << u"Ekip lideri aktif ekip üyesi olmalıdır."_s;
        QTest::newRow("active 404")
            << QByteArray("PATCH") << one + u"/active"_s << 404 << u"setActive"_s << notFound;
        QTest::newRow("archive 404")
            << QByteArray("POST") << one + u"/archive"_s << 404 << u"archive"_s << notFound;
        QTest::newRow("archive 409 passes") << QByteArray("POST") << one + u"/archive"_s << 409
                                            << u"archive"_s << u"HttpException: HTTP 409"_s;
        QTest::newRow("restore 404")
            << QByteArray("POST") << one + u"/restore"_s << 404 << u"restore"_s << notFound;
        QTest::newRow("create 404 passes") << QByteArray("POST") << u"companies/:c/teams"_s << 404
                                           << u"create"_s << u"HttpException: HTTP 404"_s;
        QTest::newRow("list 404 passes") << QByteArray("GET") << u"companies/:c/teams"_s << 404
                                         << u"getAll"_s << u"HttpException: HTTP 404"_s;
        QTest::newRow("memberships 404 passes")
            << QByteArray("GET") << one + u"/memberships"_s << 404 << u"getMemberships"_s
            << u"HttpException: HTTP 404"_s;
        QTest::newRow("add 401") << QByteArray("POST") << one + u"/memberships"_s << 401
                                 << u"addMember"_s
                                 << u"Bad state: Oturum süresi doldu. Tekrar giriş yapın."_s;
        QTest::newRow("clear 403")
            << QByteArray("POST") << u"companies/:c/teams/employees/:id/clear-leadership"_s << 403
            << u"clearLeadership"_s << u"Bad state: Bu işlem için yetkiniz bulunmuyor."_s;
        QTest::newRow("end-memberships 409 passes")
            << QByteArray("POST") << u"companies/:c/teams/employees/:id/end-memberships"_s << 409
            << u"endMemberships"_s << u"HttpException: HTTP 409"_s;
    }
    void statusesMapPerCall()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QString, call);
        QFETCH(QString, text);
        // Must come before the call, which would otherwise get the server's real answer.
        answer(method, path, status);
        const QString id = u"team-anka-kamera"_s;
        // Stays empty if a row names a call that the chain below does not know. Every row expects
        // some text, so such a row fails instead of passing unnoticed.
        QString failure;
        if (call == u"update")
            failure = testing::failureOf(m_repository->update(draft(id, u"Kamera"_s)));
        else if (call == u"setActive")
            failure = testing::failureOf(m_repository->setActive(id, true));
        else if (call == u"archive")
            failure = testing::failureOf(m_repository->archive(id));
        else if (call == u"restore")
            failure = testing::failureOf(m_repository->restore(id));
        else if (call == u"create")
            failure = testing::failureOf(m_repository->create(draft(QString(), u"Yeni"_s)));
        else if (call == u"getAll")
            failure = testing::failureOf(m_repository->getAll());
        else if (call == u"getMemberships")
            failure = testing::failureOf(m_repository->getMemberships(id));
        else if (call == u"addMember")
            failure = testing::failureOf(m_repository->addMember(id, u"emp-anka-0001"_s));
        else if (call == u"clearLeadership")
            failure = testing::failureOf(m_repository->clearLeadershipForEmployee(u"e"_s));
        else if (call == u"endMemberships")
            failure = testing::failureOf(m_repository->endActiveMembershipsForEmployee(u"e"_s));
        QCOMPARE(failure, text);
    }

    void idsAreOneEncodedSegment()
    {
        // The slash and the space must be escaped: m/1 x becomes m%2F1%20x. A raw slash would
        // split the id into two path segments and address another route. The failure text itself
        // does not matter here.
        testing::failureOf(m_repository->endMembership(u"m/1 x"_s));
        QCOMPARE(server().log().last().path, base + u"/memberships/m%2F1%20x/end"_s);
        server().clearLog();
        // An empty id is refused before sending, as the empty log shows; it would otherwise leave
        // a path without its id segment.
        QCOMPARE(testing::failureOf(m_repository->getMemberships(QString())),
            u"Bad state: Kayıt kimliği boş olamaz."_s);
        QVERIFY(server().log().isEmpty());
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc include below is required because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestApiTeamRepository)
#include "tst_api_team_repository.moc"
