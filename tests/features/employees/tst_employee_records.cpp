/*
 * Checks how employee and skill records are read from JSON, written back and edited. The tests
 * start from one complete answer built by employeeJson() and overlay the few members a case is
 * about, so a failure points at those members. Optional members that are absent or null read as
 * fallbacks, while a wrong type or a missing required member makes the decoder throw
 * FormatFailure. Data-driven tests come in pairs: QtTest runs the function ending in _data first
 * and then the test once per row. No state is shared between the tests.
 */
#include "core/utils/failures.h"
#include "features/employees/domain/models/employee.h"
#include "features/employees/domain/models/employee_skill.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

// Text that is not valid JSON gives an empty object here, not an error. A typing slip in a row's
// members would therefore leave the base record unchanged instead of failing at the parse.
QJsonObject parsed(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

// A complete employee answer; `extra` members replace or add to it, null ones remove it.
QJsonObject employeeJson(const QJsonObject &extra = {})
{
    // Role and availability are set to "technician" and "busy" because neither is a fallback
    // value. A test can thus tell a value that was read from one that was filled in.
    QJsonObject json = parsed(R"({"id":"e1","employeeCode":"PER-0001","firstName":"Ayşe",
        "lastName":"Yılmaz","role":"technician","availability":"busy",
        "createdAt":"2025-01-06T08:00:00.000Z","updatedAt":"2025-01-07T08:00:00.000Z"})");
    // A null parsed from text is a value, not undefined, so it is inserted as an explicit null.
    // The rows with a null role, phone or isActive depend on that: they show how the decoder
    // treats a member that is present but null.
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        if (it.value().isUndefined())
            json.remove(it.key());
        else
            json.insert(it.key(), it.value());
    }
    return json;
}

} // namespace

class TestEmployeeRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodesWithDefaults()
    {
        const Employee e = Employee::fromJson(employeeJson());
        QCOMPARE(e.id(), u"e1"_s);
        QCOMPARE(e.role(), EmployeeRole::technician);
        QCOMPARE(e.availability(), EmployeeAvailability::busy);
        QCOMPARE(e.userId(), std::nullopt);
        QCOMPARE(e.phone(), QString());
        QVERIFY(e.skillIds().isEmpty());
        QVERIFY(e.workingDays().isEmpty());
        QVERIFY(e.isActive());
        QVERIFY(!e.isArchived());
        // The trailing Z is read as UTC, so the expected time is built in UTC as well; a local
        // time would match only on a machine running at offset zero.
        QCOMPARE(e.createdAt(), QDateTime(QDate(2025, 1, 6), QTime(8, 0), Qt::UTC));
        QCOMPARE(e.fullName(), u"Ayşe Yılmaz"_s);
        QCOMPARE(e.stateLabel(), u"Aktif"_s);
    }

    void normalisesItsLists()
    {
        // Duplicates go from both lists, but just the days are sorted. The skills s2, s1, s2 keep
        // the order of first appearance and give s2, s1. Among the days 3.0 counts as 3 and 2.7 is
        // cut to 2, so 5, 1, 5, 3.0, 2.7 becomes 1, 2, 3, 5.
        const Employee e = Employee::fromJson(
            employeeJson(parsed(R"({"skillIds":["s2","s1","s2"],"workingDays":[5,1,5,3.0,2.7]})")));
        QCOMPARE(e.skillIds(), (QStringList { u"s2"_s, u"s1"_s }));
        QCOMPARE(e.workingDays(), (QList<int> { 1, 2, 3, 5 }));
    }

    void membersReadAsTheirFallbacks_data()
    {
        // The JSON is wrapped in QByteArray in the rows because a bare literal streamed into a row
        // is stored as QString, which would not match this column's type. The two enumerations
        // travel as int.
        QTest::addColumn<QByteArray>("members");
        QTest::addColumn<int>("role");
        QTest::addColumn<int>("availability");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("phone");
        // Names are matched with their letter case, so "Technician" is an unknown role. It falls
        // back to viewer instead of being refused.
        QTest::newRow("role in other letter case")
            << QByteArray(R"({"role":"Technician"})") << int(EmployeeRole::viewer)
            << int(EmployeeAvailability::busy) << true << QString();
        QTest::newRow("no role, no availability")
            << QByteArray(R"({"role":null,"availability":null})") << int(EmployeeRole::viewer)
            << int(EmployeeAvailability::unavailable) << true << QString();
        // A null isActive reads as active; an explicit false is needed to make a record inactive.
        QTest::newRow("isActive null, phone null")
            << QByteArray(R"({"isActive":null,"phone":null})") << int(EmployeeRole::technician)
            << int(EmployeeAvailability::busy) << true << QString();
        QTest::newRow("inactive, phone set")
            << QByteArray(R"({"isActive":false,"phone":"0532"})") << int(EmployeeRole::technician)
            << int(EmployeeAvailability::busy) << false << u"0532"_s;
    }
    void membersReadAsTheirFallbacks()
    {
        QFETCH(QByteArray, members);
        QFETCH(int, role);
        QFETCH(int, availability);
        QFETCH(bool, active);
        QFETCH(QString, phone);
        const Employee e = Employee::fromJson(employeeJson(parsed(members)));
        QCOMPARE(int(e.role()), role);
        QCOMPARE(int(e.availability()), availability);
        QCOMPARE(e.isActive(), active);
        QCOMPARE(e.phone(), phone);
        // An absent phone is sent as an empty string, not as null: a QJsonValue made from an empty
        // QString is still a string.
        QCOMPARE(e.toWriteBody().value(u"phone"_s), QJsonValue(phone));
    }

    void refusesMistypedMembers_data()
    {
        QTest::addColumn<QByteArray>("members");
        QTest::newRow("id missing") << QByteArray(R"({"id":null})");
        QTest::newRow("code as number") << QByteArray(R"({"employeeCode":7})");
        QTest::newRow("phone as number") << QByteArray(R"({"phone":5})");
        // One bad element refuses the whole record; the good "s1" beside it does not save the
        // list.
        QTest::newRow("skill id as number") << QByteArray(R"({"skillIds":["s1",2]})");
        QTest::newRow("skills not a list") << QByteArray(R"({"skillIds":"s1"})");
        QTest::newRow("day as text") << QByteArray(R"({"workingDays":["1"]})");
        QTest::newRow("date not ISO") << QByteArray(R"({"employmentStartDate":"01.02.2024"})");
        QTest::newRow("updatedAt missing") << QByteArray(R"({"updatedAt":null})");
        QTest::newRow("isActive as text") << QByteArray(R"({"isActive":"true"})");
        QTest::newRow("userId as number") << QByteArray(R"({"userId":1})");
    }
    void refusesMistypedMembers()
    {
        QFETCH(QByteArray, members);
        QJsonObject json = employeeJson();
        const QJsonObject extra = parsed(members);
        // The rows can write "missing" only as null, so for id and updatedAt the null is turned
        // into a real absence here. The other members are inserted with their wrong type as they
        // stand.
        for (auto it = extra.begin(); it != extra.end(); ++it) {
            if (it.value().isNull() && (it.key() == u"id" || it.key() == u"updatedAt"))
                json.remove(it.key());
            else
                json.insert(it.key(), it.value());
        }
        QVERIFY_THROWS_EXCEPTION(FormatFailure, Employee::fromJson(json));
    }

    void writesWhatItRead()
    {
        const Employee e = Employee::fromJson(employeeJson(parsed(R"({"userId":"u-1",
            "skillIds":["s1"],"workingDays":[1,2],"employmentStartDate":"2024-02-01T00:00:00",
            "archivedAt":"2025-06-01T09:00:00.000Z"})")));
        // The round trip compares whole records, so a member lost by either toJson() or fromJson()
        // shows up as soon as it takes part in equality.
        QCOMPARE(Employee::fromJson(e.toJson()), e);
        QCOMPARE(e.stateLabel(), u"Arşivlendi"_s);
        const QJsonObject body = e.toWriteBody();
        // The exact count catches a member added to or dropped from the write body; a new writable
        // field means changing this number too.
        QCOMPARE(body.size(), 17);
        QCOMPARE(body.value(u"userId"_s), QJsonValue(u"u-1"_s));
        // A date without a zone stays without one: milliseconds are added, but no Z and no offset.
        QCOMPARE(body.value(u"employmentStartDate"_s), QJsonValue(u"2024-02-01T00:00:00.000"_s));
        // The key must be present with null. For an absent key value() gives undefined, and
        // isNull() is false for that.
        QVERIFY(body.value(u"employmentEndDate"_s).isNull());
        for (const QString &serverOwned :
            { u"id"_s, u"employeeCode"_s, u"createdAt"_s, u"updatedAt"_s, u"archivedAt"_s })
            QVERIFY(!body.contains(serverOwned));

        const Employee unlinked = Employee::fromJson(employeeJson());
        // An unlinked record leaves the userId key out altogether, while an empty employment date
        // is written as null. A receiver can tell the two apart.
        QVERIFY(!unlinked.toJson().contains(u"userId"_s));
        QVERIFY(!unlinked.toWriteBody().contains(u"userId"_s));
        QVERIFY(unlinked.toJson().value(u"employmentStartDate"_s).isNull());
    }

    void editsAndNames()
    {
        const Employee e = Employee::fromJson(
            employeeJson(parsed(R"({"lastName":"","userId":"u-1","workingDays":[0,1,7,8]})")));
        // An empty last name leaves no trailing blank in the full name.
        QCOMPARE(e.fullName(), u"Ayşe"_s);
        // Just the two named fields are replaced; the link to the user and the working days must
        // come through unchanged.
        const Employee edited = e.copyWith({ .lastName = u"Kaya"_s, .notes = u"not"_s });
        QCOMPARE(edited.fullName(), u"Ayşe Kaya"_s);
        QCOMPARE(edited.notes(), u"not"_s);
        QCOMPARE(edited.userId(), std::optional<QString>(u"u-1"_s));
        QCOMPARE(edited.workingDays(), e.workingDays());
        // A record opened for editing leaves out the days the checks refuse.
        QCOMPARE(e.withValidWorkingDays().workingDays(), (QList<int> { 1, 7 }));
        // The short names run from Monday (Pzt) to Sunday (Paz).
        QCOMPARE(workingDayShortNames().first(), u"Pzt"_s);
        QCOMPARE(workingDayShortNames().last(), u"Paz"_s);
    }

    void enumerationsTravelByName()
    {
        // The counts guard the lists that the loops below walk; a value missing from its list
        // would otherwise go untested.
        QCOMPARE(allEmployeeRoles().size(), 8);
        QCOMPARE(allEmployeeAvailabilities().size(), 5);
        for (const EmployeeRole role : allEmployeeRoles())
            QCOMPARE(employeeRoleFromJson(employeeRoleName(role)), role);
        for (const EmployeeAvailability a : allEmployeeAvailabilities())
            QCOMPARE(employeeAvailabilityFromJson(employeeAvailabilityName(a)), a);
        QCOMPARE(employeeRoleLabel(EmployeeRole::dispatcher), u"Servis Koordinatörü"_s);
        QCOMPARE(employeeAvailabilityLabel(EmployeeAvailability::offDuty), u"Mesai Dışı"_s);
    }

    void skillsDecode_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        QTest::addColumn<bool>("offered");
        // The shared tail of the skill records, spliced in before the closing brace. The rows
        // about a bad or missing updatedAt spell out their own dates instead.
        const QByteArray dates
            = R"("createdAt":"2025-01-01T00:00:00Z","updatedAt":"2025-01-02T00:00:00Z")";
        QTest::newRow("defaults") << (R"({"id":"s1","name":"Kamera",)" + dates + "}") << true
                                  << true;
        QTest::newRow("inactive") << (R"({"id":"s1","name":"K","isActive":false,)" + dates + "}")
                                  << true << false;
        QTest::newRow("archived")
            << (R"({"id":"s1","name":"K","archivedAt":"2025-02-01T00:00:00Z",)" + dates + "}")
            << true << false;
        QTest::newRow("updatedAt not a date") << QByteArray(
            R"({"id":"s1","name":"K","createdAt":"2025-01-01T00:00:00Z","updatedAt":"dün"})")
                                              << false << false;
        QTest::newRow("updatedAt missing")
            << QByteArray(R"({"id":"s1","name":"K","createdAt":"2025-01-01T00:00:00Z"})") << false
            << false;
        QTest::newRow("name as number")
            << (R"({"id":"s1","name":3,)" + dates + "}") << false << false;
    }
    void skillsDecode()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        QFETCH(bool, offered);
        // For rows that must not decode there is no skill to ask, so their "offered" value is just
        // a filler.
        if (!decodes) {
            QVERIFY_THROWS_EXCEPTION(FormatFailure, EmployeeSkill::fromJson(parsed(json)));
            return;
        }
        const EmployeeSkill skill = EmployeeSkill::fromJson(parsed(json));
        QCOMPARE(skill.isOffered(), offered);
        QCOMPARE(skill.description(), QString());
    }
};

// No widget is created here, so an application object without a GUI is enough. The moc include
// below is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestEmployeeRecords)
#include "tst_employee_records.moc"
