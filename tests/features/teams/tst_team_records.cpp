/*
 * Checks how team and membership records are decoded from JSON and how a team is written back out.
 * Each decoding test is fed by a data function whose rows give JSON text, whether decoding should
 * succeed, and the state expected afterwards. Rows that should fail must throw FormatFailure. The
 * last test builds a team directly and compares the whole body it would send.
 */
#include "core/utils/failures.h"
#include "features/teams/domain/models/team.h"
#include "features/teams/domain/models/team_membership.h"

#include <QJsonDocument>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

// Text that is not valid JSON becomes an empty object here instead of an error. A typo in a row
// meant to fail would therefore still throw for missing members, so keep the JSON of such rows
// well formed.
QJsonObject parsed(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

class TestTeamRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void teams_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        QTest::addColumn<bool>("open");
        const QByteArray dates
            = R"("createdAt":"2025-01-01T00:00:00Z","updatedAt":"2025-01-02T00:00:00Z")";
        const QByteArray head = R"({"id":"t1","teamCode":"EKP-1","name":"Kamera",)";
        // The head ends in a comma and the dates carry neither a leading comma nor a brace, so a
        // row can slip extra members between them.
        QTest::newRow("no isActive reads active") << head + dates + "}" << true << true;
        QTest::newRow("inactive") << head + R"("isActive":false,)" + dates + "}" << true << false;
        QTest::newRow("archived but active")
            << head + R"("archivedAt":"2025-03-01T00:00:00Z",)" + dates + "}" << true << false;
        QTest::newRow("leader as number")
            << head + R"("leaderEmployeeId":5,)" + dates + "}" << false << false;
        QTest::newRow("no updatedAt")
            << head + R"("createdAt":"2025-01-01T00:00:00Z"})" << false << false;
        QTest::newRow("updatedAt not a date")
            << head + R"("createdAt":"2025-01-01T00:00:00Z","updatedAt":"yarın"})" << false
            << false;
        QTest::newRow("no code") << QByteArray(R"({"id":"t1","name":"K",)") + dates + "}" << false
                                 << false;
    }
    void teams()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        QFETCH(bool, open);
        // Failing rows stop here, so their last column is only a placeholder.
        if (!decodes) {
            QVERIFY_THROWS_EXCEPTION(FormatFailure, Team::fromJson(parsed(json)));
            return;
        }
        const Team team = Team::fromJson(parsed(json));
        QCOMPARE(team.isOpen(), open);
        QCOMPARE(team.leaderEmployeeId(), std::nullopt);
    }

    void memberships_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        QTest::addColumn<bool>("current");
        // Unlike the team head, this one has no trailing comma, so each added member brings its
        // own.
        const QByteArray head
            = R"({"id":"m1","teamId":"t1","employeeId":"e1","joinedAt":"2025-01-01T00:00:00Z")";
        QTest::newRow("no isActive reads not current") << head + "}" << true << false;
        QTest::newRow("active") << head + R"(,"isActive":true})" << true << true;
        QTest::newRow("active but ended")
            << head + R"(,"isActive":true,"endedAt":"2025-02-01T00:00:00Z"})" << true << false;
        QTest::newRow("no teamId")
            << QByteArray(R"({"id":"m1","employeeId":"e1","joinedAt":"2025-01-01T00:00:00Z"})")
            << false << false;
        QTest::newRow("joinedAt not a date")
            << QByteArray(R"({"id":"m1","teamId":"t1","employeeId":"e1","joinedAt":"dün"})")
            << false << false;
    }
    void memberships()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        QFETCH(bool, current);
        if (!decodes) {
            QVERIFY_THROWS_EXCEPTION(FormatFailure, TeamMembership::fromJson(parsed(json)));
            return;
        }
        QCOMPARE(TeamMembership::fromJson(parsed(json)).isCurrent(), current);
    }

    void writeBodyIsTrimmedAndNeverCarriesServerMembers()
    {
        const Team team(u"t1"_s, u"EKP-1"_s, u" Kamera "_s, u" x "_s, u" Saha"_s, std::nullopt,
            false, QDateTime::currentDateTimeUtc(), std::nullopt);
        const QJsonObject body = team.toWriteBody();
        // Comparing whole objects makes an extra key fail too, such as the id or the code given
        // above.
        QCOMPARE(body,
            (QJsonObject { { u"name"_s, u"Kamera"_s }, { u"description"_s, u"x"_s },
                { u"department"_s, u"Saha"_s }, { u"leaderEmployeeId"_s, QJsonValue::Null },
                { u"isActive"_s, false } }));
        // A missing key would read as undefined, not null, so this proves the key is present.
        QVERIFY(body.value(u"leaderEmployeeId"_s).isNull());
    }
};

QTEST_GUILESS_MAIN(TestTeamRecords)
#include "tst_team_records.moc"
