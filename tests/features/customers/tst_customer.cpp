/*
 * Checks how a customer is read from JSON, written back and copied, and which customers may get
 * new operations. The tests start from one complete record and change a single member at a time,
 * so a failing row points at that member. Good rows are decoded and compared getter by getter; bad
 * rows must throw a format failure. The remaining tests cover time zones, the full JSON form
 * against the smaller write body, and copies with some texts replaced.
 */
#include "core/utils/failures.h"
#include "features/customers/domain/models/customer.h"
#include "features/customers/domain/services/customer_operation_policy.h"

#include <QJsonDocument>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

// Holds the six members a record cannot do without, plus a few optional ones. E-mail, alternative
// phone and archive time are left out on purpose: tests rely on their being absent, and then read
// as empty or not archived. The update time has an offset and milliseconds so that
// datesKeepTheirZone can check both.
QJsonObject complete()
{
    return QJsonObject { { u"id"_s, u"cu-1"_s }, { u"customerCode"_s, u"MUS-0001"_s },
        { u"customerType"_s, u"corporate"_s }, { u"name"_s, u"Işık Elektronik"_s },
        { u"contactPerson"_s, u"Şule Çınar"_s }, { u"phone"_s, u"0212 555 10 01"_s },
        { u"isActive"_s, true }, { u"createdAt"_s, u"2024-03-01T09:30:00Z"_s },
        { u"updatedAt"_s, u"2024-03-02T10:00:00.250+03:00"_s } };
}

// An undefined value takes the key out, while a null value is stored as null, so rows can tell
// "missing" from "null". The object comes by value, so calls can be nested and the caller's record
// stays as it was.
QJsonObject with(QJsonObject json, const QString &key, const QJsonValue &value)
{
    if (value.isUndefined())
        json.remove(key);
    else
        json.insert(key, value);
    return json;
}

} // namespace

class TestCustomer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodesGoodRecords_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("archived");
        QTest::addColumn<QString>("email");
        const QJsonValue absent(QJsonValue::Undefined);
        QTest::newRow("complete") << complete() << u"corporate"_s << true << false << QString();
        QTest::newRow("optional text null") << with(complete(), u"email"_s, QJsonValue())
                                            << u"corporate"_s << true << false << QString();
        // A type this program does not know must not make the whole record unreadable. It becomes
        // "other", and the write body then says "other" too: the original text is not kept.
        QTest::newRow("unknown type reads as other")
            << with(complete(), u"customerType"_s, u"partner"_s) << u"other"_s << true << false
            << QString();
        QTest::newRow("type name in other case names no member")
            << with(complete(), u"customerType"_s, u"Corporate"_s) << u"other"_s << true << false
            << QString();
        // Missing and null both count as active; a value of another type is refused, as
        // refusesBadRecords shows.
        QTest::newRow("isActive missing") << with(complete(), u"isActive"_s, absent)
                                          << u"corporate"_s << true << false << QString();
        QTest::newRow("isActive null") << with(complete(), u"isActive"_s, QJsonValue())
                                       << u"corporate"_s << true << false << QString();
        QTest::newRow("isActive false") << with(complete(), u"isActive"_s, false) << u"corporate"_s
                                        << false << false << QString();
        QTest::newRow("archivedAt null") << with(complete(), u"archivedAt"_s, QJsonValue())
                                         << u"corporate"_s << true << false << QString();
        // The two flags are independent, so a record can be archived and active at once. The
        // archive state then wins: the label says archived and no operations may be created.
        QTest::newRow("archived while active")
            << with(complete(), u"archivedAt"_s, u"2024-05-01T00:00:00Z"_s) << u"corporate"_s
            << true << true << QString();
        QTest::newRow("unknown keys ignored")
            << with(complete(), u"extra"_s, 5) << u"corporate"_s << true << false << QString();
        QTest::newRow("e-mail kept") << with(complete(), u"email"_s, u"a@b.co"_s) << u"corporate"_s
                                     << true << false << u"a@b.co"_s;
    }
    void decodesGoodRecords()
    {
        QFETCH(QJsonObject, json);
        QFETCH(QString, type);
        QFETCH(bool, active);
        QFETCH(bool, archived);
        QFETCH(QString, email);
        const Customer customer = Customer::fromJson(json);
        QCOMPARE(customerTypeName(customer.customerType()), type);
        QCOMPARE(customer.toWriteBody().value(u"customerType"_s).toString(), type);
        QCOMPARE(customer.isActive(), active);
        QCOMPARE(customer.isArchived(), archived);
        QCOMPARE(customer.email(), email);
        QCOMPARE(customer.alternativePhone(), QString());
        // Both conditions are needed: an inactive customer is refused just as an archived one is.
        QCOMPARE(CustomerOperationPolicy::canCreateOperations(customer), active && !archived);
        QCOMPARE(
            customer.stateLabel(), archived ? u"Arşivlendi"_s : (active ? u"Aktif"_s : u"Pasif"_s));
    }

    void refusesBadRecords_data()
    {
        QTest::addColumn<QJsonObject>("json");
        const QJsonValue absent(QJsonValue::Undefined);
        // Six required members, each once missing and once null, make twelve rows. Unlike the
        // optional members, these have no default to fall back on.
        for (const QString &key : { u"id"_s, u"customerCode"_s, u"customerType"_s, u"name"_s,
                 u"createdAt"_s, u"updatedAt"_s }) {
            QTest::addRow("%s missing", qPrintable(key)) << with(complete(), key, absent);
            QTest::addRow("%s null", qPrintable(key)) << with(complete(), key, QJsonValue());
        }
        // A value of the wrong JSON type is refused and not converted, even where a conversion
        // looks easy, such as the text "true" or the number 1 for the active flag.
        QTest::newRow("id a number") << with(complete(), u"id"_s, 7);
        QTest::newRow("customerType a number") << with(complete(), u"customerType"_s, 1);
        QTest::newRow("phone a number") << with(complete(), u"phone"_s, 5551234);
        QTest::newRow("notes a list") << with(complete(), u"notes"_s, QJsonArray { u"a"_s });
        QTest::newRow("isActive a text") << with(complete(), u"isActive"_s, u"true"_s);
        QTest::newRow("isActive a number") << with(complete(), u"isActive"_s, 1);
        QTest::newRow("createdAt not ISO") << with(complete(), u"createdAt"_s, u"01.03.2024"_s);
        QTest::newRow("createdAt a number") << with(complete(), u"createdAt"_s, 1709285400);
        // The date must match as a whole: a trailing line break is enough to refuse it.
        QTest::newRow("updatedAt with a line break")
            << with(complete(), u"updatedAt"_s, u"2024-03-01T09:30:00Z\n"_s);
        QTest::newRow("archivedAt a truth value") << with(complete(), u"archivedAt"_s, true);
        QTest::newRow("archivedAt garbage") << with(complete(), u"archivedAt"_s, u"dün"_s);
        // The offset moves these out of the years a four-digit ISO date can write back.
        QTest::newRow("createdAt before year 1 in UTC")
            << with(complete(), u"createdAt"_s, u"0001-01-01T00:30:00+01:00"_s);
        QTest::newRow("updatedAt after year 9999 in UTC")
            << with(complete(), u"updatedAt"_s, u"9999-12-31T23:30:00-05:00"_s);
    }
    void refusesBadRecords()
    {
        QFETCH(QJsonObject, json);
        QVERIFY_THROWS_EXCEPTION(FormatFailure, Customer::fromJson(json));
    }

    void datesKeepTheirZone()
    {
        // The archive time is given without a zone and so is read as local time, while the other
        // two dates become UTC.
        const Customer customer
            = Customer::fromJson(with(complete(), u"archivedAt"_s, u"2024-05-01T08:15:00"_s));
        QCOMPARE(customer.createdAt().timeSpec(), Qt::UTC);
        // An offset is read as the same instant in UTC.
        QCOMPARE(customer.updatedAt(), QDateTime(QDate(2024, 3, 2), QTime(7, 0, 0, 250), Qt::UTC));
        QCOMPARE(customer.archivedAt()->timeSpec(), Qt::LocalTime);
        const QJsonObject json = customer.toJson();
        // The full form writes all 16 members, empty ones included. Dates always get three
        // decimals, and the local one is written without "Z", so that reading it again gives local
        // time and the round trip below ends in an equal customer.
        QCOMPARE(json.size(), 16);
        QCOMPARE(json.value(u"createdAt"_s).toString(), u"2024-03-01T09:30:00.000Z"_s);
        QCOMPARE(json.value(u"archivedAt"_s).toString(), u"2024-05-01T08:15:00.000"_s);
        QCOMPARE(Customer::fromJson(json), customer);
        // A customer that is not archived still writes the key, with null. A left-out key would be
        // undefined, and isNull would then be false.
        QVERIFY(Customer::fromJson(complete()).toJson().value(u"archivedAt"_s).isNull());
    }

    void writeBodyCarriesOnlyEditableMembers()
    {
        const QJsonObject body = Customer::fromJson(complete()).toWriteBody();
        QStringList keys = body.keys();
        keys.sort();
        // These are 11 of the 16 members. The id, the code and the three dates are missing, so a
        // client cannot set them through this body. Both lists are sorted because the order of
        // keys does not matter here.
        QStringList expected = { u"customerType"_s, u"name"_s, u"contactPerson"_s, u"phone"_s,
            u"alternativePhone"_s, u"email"_s, u"taxOffice"_s, u"taxNumber"_s, u"billingAddress"_s,
            u"notes"_s, u"isActive"_s };
        expected.sort();
        QCOMPARE(keys, expected);
        QCOMPARE(body.value(u"isActive"_s), QJsonValue(true));
    }

    void copyWithReplacesOnlyGivenTexts()
    {
        // Starts from an inactive, archived customer, so a copy that fell back to the defaults for
        // these members would be noticed.
        const Customer original = Customer::fromJson(with(
            with(complete(), u"isActive"_s, false), u"archivedAt"_s, u"2024-05-01T00:00:00Z"_s));
        const Customer copy = original.copyWith({ .name = u"Yeni Ad"_s });
        QCOMPARE(copy.name(), u"Yeni Ad"_s);
        QCOMPARE(original.name(), u"Işık Elektronik"_s);
        // Putting the old name back must give an equal customer, which shows that the first copy
        // changed nothing but the name.
        QCOMPARE(copy.copyWith({ .name = original.name() }), original);
        QCOMPARE(copy.contactPerson(), original.contactPerson());
        QCOMPARE(copy.customerType(), CustomerType::corporate);
        QCOMPARE(copy.isActive(), false);
        QCOMPARE(copy.createdAt(), original.createdAt());
        QCOMPARE(copy.archivedAt(), original.archivedAt());
    }
};

QTEST_GUILESS_MAIN(TestCustomer)
#include "tst_customer.moc"
