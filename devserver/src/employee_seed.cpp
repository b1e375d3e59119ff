/*
 * Fills an EmployeeStore with skills, employees, teams and memberships for the two demo companies,
 * and on request with bulk records added to the first of them. seedEmployees is the entry point:
 * it marks the store seeded, adds the demo data, then the synthetic data, and that order matters
 * because synthetic numbering goes on from the employees already there. The small record builders
 * give the JSON shape, and plain id strings tie the lists together. Nothing is random or taken
 * from the clock, so the same options give the same records.
 */
#include "demo_accounts.h"
#include "employee_store.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace devserver {

namespace {

// A fixed stamp for createdAt and updatedAt, so seeded records do not change from run to run.
const QString kCreated = u"2025-01-06T08:00:00.000Z"_s;

// Filled by position in the lists below, so the field order must not change without changing them
// too. Trailing fields may be left out; to set active, a userId has to be given first, if only an
// empty one.
struct DemoEmployee {
    QString first;
    QString last;
    QString role;
    QString availability;
    QString department;
    QString jobTitle;
    QStringList skills;
    QList<int> days;
    QString hours;
    QString userId;
    bool active = true;
    bool archived = false;
};

// The number drives all that varies by position: id, code, phones and start date. For the
// alternative phone, 1 gets a number, 2 lacks the member and 3 has null, so a client meets all
// three forms.
QJsonObject employeeRecord(const QString &companyId, int number, const DemoEmployee &e)
{
    const QString digits = QString::number(number).rightJustified(4, u'0');
    QJsonObject record;
    // mid(2) drops the first two characters of the company id, which leaves "anka" for the first
    // demo company and gives emp-anka-0007 for number 7. The emp helper in seedAnka rebuilds the
    // same form.
    record.insert(u"id"_s, u"emp-%1-%2"_s.arg(companyId.mid(2), digits));
    record.insert(u"employeeCode"_s, u"PER-"_s + digits);
    // No linked account is written as null, not as an empty string.
    record.insert(u"userId"_s, e.userId.isEmpty() ? QJsonValue() : QJsonValue(e.userId));
    record.insert(u"firstName"_s, e.first);
    record.insert(u"lastName"_s, e.last);
    record.insert(u"phone"_s, u"+90 (532) 410 %1"_s.arg(digits));
    // Some records carry no alternative phone at all, others null.
    if (number % 3 == 0)
        record.insert(u"alternativePhone"_s, QJsonValue());
    else if (number % 3 == 1)
        record.insert(u"alternativePhone"_s, u"0212 555 %1"_s.arg(digits));
    // Synthetic last names hold a space before their index, so spaces become dots: "Ahmet" and
    // "Yılmaz 0" give ahmet.yılmaz.0. replace() edits in place, hence the copy of the const
    // string.
    const QString mailName = e.first.toLower() + u'.' + e.last.toLower();
    record.insert(u"email"_s, QString(mailName).replace(u' ', u'.') + u"@anka.test"_s);
    record.insert(u"jobTitle"_s, e.jobTitle);
    record.insert(u"department"_s, e.department);
    record.insert(u"role"_s, e.role);
    record.insert(u"skillIds"_s, QJsonArray::fromStringList(e.skills));
    record.insert(u"availability"_s, e.availability);
    // The month is 1 + number % 9, so it stays within 1 to 9 and fits the single digit after the
    // 0: number 8 gives 09 and number 9 gives 01.
    record.insert(u"employmentStartDate"_s, u"2023-0%1-01T00:00:00.000Z"_s.arg(1 + number % 9));
    record.insert(u"employmentEndDate"_s, QJsonValue());
    QJsonArray days;
    for (const int day : e.days)
        days.append(day);
    record.insert(u"workingDays"_s, days);
    record.insert(u"workingHours"_s, e.hours);
    record.insert(u"notes"_s, QString());
    record.insert(u"isActive"_s, e.active);
    record.insert(u"createdAt"_s, kCreated);
    record.insert(u"updatedAt"_s, kCreated);
    // The member is written even when null, since the routes test it with isNull(), which a
    // missing member would fail.
    record.insert(
        u"archivedAt"_s, e.archived ? QJsonValue(u"2025-06-01T09:00:00.000Z"_s) : QJsonValue());
    return record;
}

QJsonObject skillRecord(const QString &id, const QString &name, const QString &description,
    bool active = true, bool archived = false)
{
    return QJsonObject { { u"id"_s, id }, { u"name"_s, name }, { u"description"_s, description },
        { u"isActive"_s, active }, { u"createdAt"_s, kCreated }, { u"updatedAt"_s, kCreated },
        { u"archivedAt"_s, archived ? QJsonValue(u"2025-05-01T09:00:00.000Z"_s) : QJsonValue() } };
}

// The description is built from the name, and an empty leader becomes null. The leader is only an
// id here; the membership that goes with it is added separately.
QJsonObject teamRecord(const QString &id, const QString &code, const QString &name,
    const QString &department, const QString &leader, bool active = true, bool archived = false)
{
    return QJsonObject { { u"id"_s, id }, { u"teamCode"_s, code }, { u"name"_s, name },
        { u"description"_s, name + u" saha çalışmaları"_s }, { u"department"_s, department },
        { u"leaderEmployeeId"_s, leader.isEmpty() ? QJsonValue() : QJsonValue(leader) },
        { u"isActive"_s, active }, { u"createdAt"_s, kCreated }, { u"updatedAt"_s, kCreated },
        { u"archivedAt"_s, archived ? QJsonValue(u"2025-07-01T09:00:00.000Z"_s) : QJsonValue() } };
}

// The one flag sets both endedAt and isActive, so the two cannot disagree.
QJsonObject membershipRecord(
    const QString &id, const QString &teamId, const QString &employeeId, bool ended = false)
{
    return QJsonObject { { u"id"_s, id }, { u"teamId"_s, teamId }, { u"employeeId"_s, employeeId },
        { u"joinedAt"_s, u"2025-02-03T08:00:00.000Z"_s },
        { u"endedAt"_s, ended ? QJsonValue(u"2025-04-30T17:00:00.000Z"_s) : QJsonValue() },
        { u"isActive"_s, !ended } };
}

void seedAnka(EmployeeStore &store)
{
    const QString c = demo::ankaId;
    // A reference into the store, so the assignment below replaces the company's whole skill list.
    // The last two entries are an inactive skill and an archived one, for clients that must tell
    // them apart.
    QList<QJsonObject> &skills = store.skills.of(c);
    skills = {
        skillRecord(u"sk-kamera"_s, u"IP Kamera Kurulumu"_s, u"Kamera ve kayıt cihazı"_s),
        skillRecord(u"sk-alarm"_s, u"Alarm Paneli"_s, u"Hırsız alarm sistemleri"_s),
        skillRecord(u"sk-ag"_s, u"Ağ Altyapısı"_s, u"Switch, kablolama"_s),
        skillRecord(u"sk-gecis"_s, u"Geçiş Kontrol"_s, u"Kartlı geçiş, turnike"_s),
        skillRecord(u"sk-bariyer"_s, u"Bariyer Sistemleri"_s, QString()),
        skillRecord(u"sk-yangin"_s, u"Yangın Algılama"_s, QString(), false),
        skillRecord(u"sk-analog"_s, u"Analog Kamera"_s, u"Eski sistemler"_s, true, true),
    };
    // The position in this list is the employee number, counted from 1, and the teams and
    // memberships below point at those numbers. Add new people at the end; one put in the middle
    // would shift each later id and move people between teams.
    const QList<DemoEmployee> people = {
        { u"Ayşe"_s, u"Yılmaz"_s, u"companyOwner"_s, u"available"_s, u"Yönetim"_s, u"Genel Müdür"_s,
            {}, { 1, 2, 3, 4, 5 }, u"09:00-18:00"_s, u"u-yonetici"_s },
        { u"Mehmet"_s, u"Kaya"_s, u"administrator"_s, u"busy"_s, u"Yönetim"_s,
            u"Operasyon Müdürü"_s, {}, { 1, 2, 3, 4, 5 }, u"08:30-17:30"_s },
        { u"Zeynep"_s, u"Demir"_s, u"dispatcher"_s, u"available"_s, u"Operasyon"_s,
            u"Servis Koordinatörü"_s, {}, { 1, 2, 3, 4, 5, 6 }, u"08:00-17:00"_s },
        { u"Emre"_s, u"Şahin"_s, u"teamLeader"_s, u"available"_s, u"Saha"_s, u"Ekip Lideri"_s,
            { u"sk-kamera"_s, u"sk-ag"_s }, { 1, 2, 3, 4, 5 }, u"08:00-17:00"_s },
        { u"Burak"_s, u"Çelik"_s, u"technician"_s, u"available"_s, u"Saha"_s,
            u"Kıdemli Teknisyen"_s, { u"sk-kamera"_s, u"sk-analog"_s }, { 1, 2, 3, 4, 5 },
            u"08:00-17:00"_s, u"u-teknisyen"_s },
        { u"Elif"_s, u"Öztürk"_s, u"technician"_s, u"busy"_s, u"Saha"_s, u"Teknisyen"_s,
            { u"sk-alarm"_s, u"sk-gecis"_s }, { 2, 3, 4, 5, 6 }, u"09:00-18:00"_s },
        { u"Serkan"_s, u"Aydın"_s, u"technician"_s, u"onLeave"_s, u"Saha"_s, u"Teknisyen"_s,
            { u"sk-bariyer"_s }, { 1, 2, 3, 4, 5 }, QString() },
        { u"Gökhan"_s, u"Arslan"_s, u"teamLeader"_s, u"offDuty"_s, u"Saha"_s, u"Ekip Lideri"_s,
            { u"sk-alarm"_s, u"sk-yangin"_s }, { 1, 2, 3, 4, 5 }, u"07:30-16:30"_s },
        { u"Fatma"_s, u"Koç"_s, u"accountant"_s, u"available"_s, u"Muhasebe"_s, u"Muhasebeci"_s, {},
            { 1, 2, 3, 4, 5 }, u"09:00-18:00"_s },
        { u"İsmail"_s, u"Güneş"_s, u"warehouseOfficer"_s, u"unavailable"_s, u"Depo"_s,
            u"Depo Sorumlusu"_s, {}, { 1, 2, 3, 4, 5, 6 }, u"08:00-16:00"_s },
        { u"Derya"_s, u"Aksoy"_s, u"viewer"_s, u"available"_s, u"Operasyon"_s, u"Stajyer"_s, {},
            { 1, 3, 5 }, u"10:00-15:00"_s, u"u-izleyici"_s },
        // A server record with a working day the client's checks refuse.
        { u"Oğuz"_s, u"Tekin"_s, u"technician"_s, u"available"_s, u"Saha"_s, u"Teknisyen"_s,
            { u"sk-ag"_s }, { 1, 2, 8 }, u"08:00-17:00"_s },
        { u"Cem"_s, u"Yıldız"_s, u"technician"_s, u"unavailable"_s, u"Saha"_s, u"Teknisyen"_s,
            { u"sk-kamera"_s }, { 1, 2, 3, 4, 5 }, QString(), QString(), false },
        { u"Hülya"_s, u"Erdem"_s, u"dispatcher"_s, u"offDuty"_s, u"Operasyon"_s, u"Çağrı Merkezi"_s,
            {}, {}, QString(), QString(), false },
        { u"Kemal"_s, u"Polat"_s, u"technician"_s, u"unavailable"_s, u"Saha"_s, u"Teknisyen"_s,
            { u"sk-alarm"_s }, { 1, 2, 3, 4, 5 }, QString(), QString(), false, true },
    };
    QList<QJsonObject> &employees = store.employees.of(c);
    // The index starts at 0 and the numbers at 1, so the first entry becomes emp-anka-0001.
    for (qsizetype i = 0; i < people.size(); ++i)
        employees.append(employeeRecord(c, int(i + 1), people[i]));
    // Must build the same id as employeeRecord, prefix and four-digit padding included, or the
    // teams and memberships would point at nobody.
    const auto emp = [](int number) {
        return u"emp-anka-"_s + QString::number(number).rightJustified(4, u'0');
    };
    // Covers the team states: two active ones with leaders, an inactive one, and one both inactive
    // and archived. The last two have no leader.
    store.teams.of(c) = {
        teamRecord(
            u"team-anka-kamera"_s, u"EKP-0001"_s, u"Kamera Kurulum Ekibi"_s, u"Saha"_s, emp(4)),
        teamRecord(u"team-anka-alarm"_s, u"EKP-0002"_s, u"Alarm Servis Ekibi"_s, u"Saha"_s, emp(8)),
        teamRecord(
            u"team-anka-ag"_s, u"EKP-0003"_s, u"Ağ Altyapı Ekibi"_s, u"Saha"_s, QString(), false),
        teamRecord(u"team-anka-eski"_s, u"EKP-0004"_s, u"Eski Proje Ekibi"_s, u"Saha"_s, QString(),
            false, true),
    };
    // Each leader is also a member of the team. Employee 6 has an ended membership in the camera
    // team and a current one in the alarm team, as after a move, and 13 is an inactive employee
    // whose membership is still current.
    store.memberships.of(c) = {
        membershipRecord(u"mem-anka-01"_s, u"team-anka-kamera"_s, emp(4)),
        membershipRecord(u"mem-anka-02"_s, u"team-anka-kamera"_s, emp(5)),
        membershipRecord(u"mem-anka-03"_s, u"team-anka-kamera"_s, emp(13)),
        membershipRecord(u"mem-anka-04"_s, u"team-anka-kamera"_s, emp(6), true),
        membershipRecord(u"mem-anka-05"_s, u"team-anka-alarm"_s, emp(8)),
        membershipRecord(u"mem-anka-06"_s, u"team-anka-alarm"_s, emp(6)),
        membershipRecord(u"mem-anka-07"_s, u"team-anka-alarm"_s, emp(7)),
        membershipRecord(u"mem-anka-08"_s, u"team-anka-ag"_s, emp(12)),
        membershipRecord(u"mem-anka-09"_s, u"team-anka-eski"_s, emp(15), true),
    };
}

// A second, much smaller company, without teams. Its first employee has the same userId as the
// first one of the other company, so one account has an employee record in both.
void seedMarmara(EmployeeStore &store)
{
    const QString c = demo::marmaraId;
    store.skills.of(c) = { skillRecord(u"sk-m-kamera"_s, u"Kamera"_s, QString()) };
    store.employees.of(c) = {
        employeeRecord(c, 1,
            { u"Ali"_s, u"Kurt"_s, u"companyOwner"_s, u"available"_s, u"Yönetim"_s, u"Kurucu"_s, {},
                { 1, 2, 3, 4, 5 }, u"09:00-18:00"_s, u"u-yonetici"_s }),
        employeeRecord(c, 2,
            { u"Seda"_s, u"Uçar"_s, u"technician"_s, u"busy"_s, u"Saha"_s, u"Teknisyen"_s,
                { u"sk-m-kamera"_s }, { 1, 2, 3, 4, 5 }, u"08:00-17:00"_s }),
    };
}

// Adds to the first demo company, picking values by index arithmetic. The skill ids repeat those
// given in seedAnka.
void seedSynthetic(EmployeeStore &store, int count, int teamCount)
{
    static const QStringList firsts = { u"Ahmet"_s, u"Ayşe"_s, u"Mustafa"_s, u"Şule"_s, u"Çağrı"_s,
        u"Özge"_s, u"İlker"_s, u"Ümit"_s, u"Gül"_s, u"Yiğit"_s };
    static const QStringList lasts = { u"Yılmaz"_s, u"Kaya"_s, u"Demir"_s, u"Şahin"_s, u"Çelik"_s,
        u"Öztürk"_s, u"Aydın"_s, u"Doğan"_s, u"Kılıç"_s, u"Işık"_s, u"Güler"_s };
    static const QStringList roles = { u"companyOwner"_s, u"administrator"_s, u"dispatcher"_s,
        u"teamLeader"_s, u"technician"_s, u"accountant"_s, u"warehouseOfficer"_s, u"viewer"_s };
    static const QStringList availabilities
        = { u"available"_s, u"busy"_s, u"onLeave"_s, u"offDuty"_s, u"unavailable"_s };
    static const QStringList departments
        = { u"Saha"_s, u"Operasyon"_s, u"Depo"_s, u"Muhasebe"_s, u"Yönetim"_s };
    static const QStringList skillIds
        = { u"sk-kamera"_s, u"sk-alarm"_s, u"sk-ag"_s, u"sk-gecis"_s, u"sk-bariyer"_s };
    const QString c = demo::ankaId;
    QList<QJsonObject> &employees = store.employees.of(c);
    // Read before the loop, since the list grows inside it. After the 15 demo employees numbering
    // starts at 16; without demo data it starts at 1.
    const int first = int(employees.size()) + 1;
    QStringList ids;
    for (int i = 0; i < count; ++i) {
        DemoEmployee e;
        e.first = firsts[i % firsts.size()];
        // The last name moves on once the ten first names are used up, and the index keeps names
        // distinct: i = 23 gives "Şule" and "Demir 23".
        e.last = lasts[(i / firsts.size()) % lasts.size()] + u' ' + QString::number(i);
        // 7 shares no factor with the 8 roles, so eight employees in a row cover each role:
        // indexes 0, 7, 6, 5 and so on. The step of 3 over 5 availabilities does the same.
        e.role = roles[(i * 7) % roles.size()];
        e.availability = availabilities[(i * 3) % availabilities.size()];
        e.department = departments[i % departments.size()];
        e.jobTitle = u"Personel"_s;
        // The second skill changes every five employees, which varies the pairs: i = 7 gives sk-ag
        // and sk-alarm.
        e.skills = { skillIds[i % skillIds.size()], skillIds[(i / 5) % skillIds.size()] };
        e.days = { 1, 2, 3, 4, 5 };
        e.hours = u"08:00-17:00"_s;
        // Two separate cycles, so the flags also occur apart: 11 is inactive but not archived, 29
        // archived but active, and 0 is both.
        e.active = i % 11 != 0;
        e.archived = i % 29 == 0;
        employees.append(employeeRecord(c, first + i, e));
        // Read back from the stored record, so the id format stays in employeeRecord alone.
        ids.append(employees.last().value(u"id"_s).toString());
    }
    QList<QJsonObject> &teams = store.teams.of(c);
    QList<QJsonObject> &memberships = store.memberships.of(c);
    for (int t = 0; t < teamCount; ++t) {
        const QString id = u"team-sentetik-%1"_s.arg(t + 1);
        QString leader;
        // The emptiness test also protects the modulo below from dividing by zero. With teams but
        // no synthetic employees, the teams are still added, without members or leader.
        for (int m = 0; m < 5 && !ids.isEmpty(); ++m) {
            // Teams take employees in blocks of five and wrap round at the end: with 12 ids, the
            // third team gets indexes 10, 11, 0, 1 and 2.
            const QString employee = ids[(t * 5 + m) % ids.size()];
            // The fifth membership is an ended one, so a team has four current members, the first
            // of them its leader.
            memberships.append(membershipRecord(
                u"mem-sentetik-%1-%2"_s.arg(t + 1).arg(m + 1), id, employee, m == 4));
            if (m == 0)
                leader = employee;
        }
        // The S in the code keeps these apart from the demo teams: EKP-S0001 beside EKP-0001.
        teams.append(teamRecord(id, u"EKP-S"_s + QString::number(t + 1).rightJustified(4, u'0'),
            u"Sentetik Ekip %1"_s.arg(t + 1), departments[t % departments.size()], leader));
    }
}

} // namespace

void seedEmployees(EmployeeStore &store, bool demoData, int syntheticEmployees, int syntheticTeams)
{
    // Set even when nothing is added, so an empty store is not seeded again on the next request.
    store.seeded = true;
    // Has to run before the synthetic part: seedAnka assigns its skill, team and membership lists
    // whole, which would wipe synthetic teams, and its fixed employee ids count on an empty
    // employee list.
    if (demoData) {
        seedAnka(store);
        seedMarmara(store);
    }
    if (syntheticEmployees > 0 || syntheticTeams > 0)
        seedSynthetic(store, syntheticEmployees, syntheticTeams);
}

} // namespace devserver
