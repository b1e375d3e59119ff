/*
 * Checks the rules an employee form must meet before it is saved: phone, email, working hours,
 * dates, days and names. Phone and email have static checks that are called directly, while the
 * rest goes through validate(), which returns messages keyed by field. The cases sit on the
 * borders of the rules, where a small change to a pattern would first show. The records are built
 * from fields and not decoded from JSON, so they can hold values the checks must refuse.
 */
#include "features/employees/domain/services/employee_validation_service.h"
#include "staff_fakes.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

Employee withTexts(const QString &phone, const QString &email, const QString &hours)
{
    // Starts from a complete record and replaces three texts, so other fields do not add messages
    // of their own.
    EmployeeFields f = testing::makeEmployee({ .id = u"e1"_s }).fields();
    f.phone = phone;
    f.email = email;
    f.workingHours = hours;
    return Employee(std::move(f));
}

} // namespace

class TestEmployeeValidationService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void phones_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("valid");
        // Separators do not count: 90, 532, 123, 45 and 67 make 12 digits. The next four rows pin
        // the limits, with 7 and 15 accepted and 6 and 16 refused.
        QTest::newRow("international, 12 digits") << u"+90 (532) 123-45.67"_s << true;
        QTest::newRow("6 digits") << u"123456"_s << false;
        QTest::newRow("7 digits") << u"1234567"_s << true;
        QTest::newRow("15 digits") << u"123456789012345"_s << true;
        QTest::newRow("16 digits") << u"1234567890123456"_s << false;
        QTest::newRow("a letter") << u"0532 123 45 6x"_s << false;
        QTest::newRow("blanks only") << u"     "_s << false;
        // A plus sign is accepted in front, but not between digits.
        QTest::newRow("plus inside") << u"0532+1234567"_s << false;
        // Just the digits 0 to 9 count. Unicode-aware digit tests such as QChar::isDigit() would
        // let these two rows through.
        QTest::newRow("Arabic-Indic digits") << u"٠٥٣٢١٢٣٤٥٦٧"_s << false;
        QTest::newRow("fullwidth digits") << u"０５３２１２３４５６７"_s << false;
    }
    void phones()
    {
        QFETCH(QString, phone);
        QFETCH(bool, valid);
        QCOMPARE(EmployeeValidationService::isValidPhone(phone), valid);
    }

    void emails_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << u"ayse@anka.test"_s << true;
        QTest::newRow("no dot after at") << u"ayse@anka"_s << false;
        QTest::newRow("blank inside") << u"ay se@anka.test"_s << false;
        QTest::newRow("two ats") << u"a@b@c.d"_s << false;
        // In a regular expression "$" also matches before a final newline, so a pattern that ends
        // with it would accept this address.
        QTest::newRow("final newline") << u"ayse@anka.test\n"_s << false;
    }
    void emails()
    {
        QFETCH(QString, email);
        QFETCH(bool, valid);
        QCOMPARE(EmployeeValidationService::isValidEmail(email), valid);
    }

    void hours_data()
    {
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("message");
        const QString shape = u"Saatleri SS:DD-SS:DD biçiminde girin."_s;
        const QString order = u"Bitiş saati başlangıçtan sonra olmalıdır."_s;
        // Working hours are optional: an empty text gives no message.
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("day shift") << u"08:00-17:30"_s << QString();
        QTest::newRow("one-digit hour") << u"8:00-17:00"_s << shape;
        QTest::newRow("blanks around the hyphen") << u"08:00 - 17:00"_s << shape;
        QTest::newRow("hour 24") << u"08:00-24:00"_s << shape;
        QTest::newRow("minute 60") << u"08:60-17:00"_s << shape;
        QTest::newRow("final newline") << u"08:00-17:00\n"_s << shape;
        QTest::newRow("other digits") << u"٠٨:00-17:00"_s << shape;
        // The end must be strictly later than the start, so equal times are refused.
        QTest::newRow("equal") << u"09:00-09:00"_s << order;
        // Both times are taken within one day, so a shift past midnight ends before it starts and
        // is refused.
        QTest::newRow("past midnight") << u"22:00-06:00"_s << order;
    }
    void hours()
    {
        QFETCH(QString, hours);
        QFETCH(QString, message);
        const FieldErrors errors
            = EmployeeValidationService().validate(withTexts(QString(), QString(), hours));
        // A field without an error gives an empty message, which is what the valid rows expect.
        QCOMPARE(errors.message(u"workingHours"_s), message);
    }

    void datesAndDays()
    {
        EmployeeFields f = testing::makeEmployee({ .id = u"e1"_s }).fields();
        const QDateTime start(QDate(2024, 3, 1), QTime(9, 0), Qt::UTC);
        f.employmentStartDate = start;
        // 12:00 at +03:00 is 09:00 UTC. Leaving at the very moment of starting is accepted,
        // whatever offset the date is written in.
        f.employmentEndDate = start.toOffsetFromUtc(3 * 3600); // the same instant
        f.workingDays = { 1, 7 };
        QVERIFY(EmployeeValidationService().validate(Employee(f)).isEmpty());
        f.employmentEndDate = start.addDays(-1);
        // One day outside the range refuses the list, even though 3 is valid.
        f.workingDays = { 0, 3 };
        const FieldErrors errors = EmployeeValidationService().validate(Employee(f));
        QCOMPARE(errors.message(u"employmentEndDate"_s),
            u"İşten ayrılış tarihi işe girişten önce olamaz."_s);
        QCOMPARE(errors.message(u"workingDays"_s), u"Çalışma günleri geçerli değil."_s);
    }

    void entriesKeepTheOrderOfTheChecks()
    {
        // These fields fail together on purpose, to show the order of the messages. The texts are
        // set before the names, yet the names come first in the result.
        EmployeeFields f = withTexts(u"12"_s, u"x"_s, u"9-5"_s).fields();
        f.firstName = u"  "_s;
        f.lastName = QString();
        f.alternativePhone = u"abc"_s;
        const FieldErrors errors = EmployeeValidationService().validate(Employee(f));
        QStringList keys;
        for (const auto &entry : errors)
            keys.append(entry.first);
        QCOMPARE(keys,
            (QStringList { u"firstName"_s, u"lastName"_s, u"phone"_s, u"alternativePhone"_s,
                u"email"_s, u"workingHours"_s }));
        // The order matters here: firstMessage() gives the entry of the first failed check.
        QCOMPARE(errors.firstMessage(), u"Ad zorunludur."_s);
        QCOMPARE(errors.message(u"alternativePhone"_s), u"Geçerli alternatif telefon girin."_s);
    }
};

QTEST_GUILESS_MAIN(TestEmployeeValidationService)
#include "tst_employee_validation_service.moc"
