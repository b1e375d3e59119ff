/*
 * Covers the helpers that turn server data and failures into values and messages: typed reading of
 * JSON members, ISO dates, enum names, per-field errors and the mapping of network failures.
 * Outcomes of different types are reduced to one text where a table drives the test, so that a
 * single comparison serves values and failures alike. The date parser is held against a reference
 * computed in the test with Qt's own reader, and network failures pass through a coroutine before
 * their text is compared.
 */
#include "core/network/failure_mapping.h"
#include "core/utils/enum_table.h"
#include "core/utils/failures.h"
#include "core/utils/field_errors.h"
#include "core/utils/iso_date_time.h"
#include "core/utils/json_fields.h"
#include "support/coro_test.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

// Text that does not parse gives an empty object, so a typing slip in a row's JSON behaves like
// "{}" and not like an error.
QJsonObject object(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// The last value is the one the table below falls back to for unknown names.
enum class Colour { red, green, other };

// Gives guarded() a task that ends in the given exception. The co_return is never reached, but it
// makes this a coroutine: without it the exception would leave the call itself, before guarded()
// had a task to guard.
QCoro::Task<int> failWith(std::exception_ptr failure)
{
    std::rethrow_exception(failure);
    co_return 0;
}

} // namespace

class TestRecordHelpers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each getter on a member of the wrong type, or a required one absent or null, fails and names
    // the record and the member; optional ones give their default for absent and null alike.
    void fieldReader_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("getter");
        QTest::addColumn<QString>("expected"); // the value read, or "!" + the failure message
        QTest::newRow("text") << u"{\"k\":\"a\"}"_s << u"requiredText"_s << u"a"_s;
        // Null counts as a missing value, so a required member fails with the same message as one
        // of the wrong type.
        QTest::newRow("text null")
            << u"{\"k\":null}"_s << u"requiredText"_s << u"!Tesis kaydında \"k\" metin olmalı"_s;
        // Optional covers absence only: a member that is present with another type still fails.
        QTest::newRow("text number")
            << u"{\"k\":1}"_s << u"optionalText"_s << u"!Tesis kaydında \"k\" metin olmalı"_s;
        QTest::newRow("optional text null") << u"{\"k\":null}"_s << u"optionalText"_s << u""_s;
        // The runner passes true as the default, so this result cannot be mistaken for a plain
        // false.
        QTest::newRow("truth default") << u"{}"_s << u"optionalTruth"_s << u"true"_s;
        QTest::newRow("truth text") << u"{\"k\":\"true\"}"_s << u"optionalTruth"_s
                                    << u"!Tesis kaydında \"k\" doğru/yanlış değeri olmalı"_s;
        QTest::newRow("number") << u"{\"k\":41.5}"_s << u"optionalNumber"_s << u"41.5"_s;
        QTest::newRow("number as text") << u"{\"k\":\"41.5\"}"_s << u"optionalNumber"_s
                                        << u"!Tesis kaydında \"k\" sayı olmalı"_s;
        QTest::newRow("integer") << u"{\"k\":250000}"_s << u"requiredInteger"_s << u"250000"_s;
        QTest::newRow("integer fraction") << u"{\"k\":2.5}"_s << u"requiredInteger"_s
                                          << u"!Tesis kaydında \"k\" tam sayı olmalı"_s;
        // 1e16 has no fraction, yet it lies above 2^53 (9007199254740992), where a double no
        // longer tells neighbouring integers apart.
        QTest::newRow("integer beyond 2^53") << u"{\"k\":1e16}"_s << u"requiredInteger"_s
                                             << u"!Tesis kaydında \"k\" tam sayı olmalı"_s;
        QTest::newRow("date") << u"{\"k\":\"2026-03-01T10:00:00Z\"}"_s << u"requiredDate"_s
                              << u"2026-03-01T10:00:00.000Z"_s;
        // A trailing blank is enough to refuse the date, and the message quotes the text
        // untrimmed, blank included.
        QTest::newRow("date loose") << u"{\"k\":\"2026-03-01 \"}"_s << u"requiredDate"_s
                                    << u"!Tesis kaydında \"k\" ISO-8601 tarih değil: 2026-03-01 "_s;
        QTest::newRow("optional date null") << u"{\"k\":null}"_s << u"optionalDate"_s << u"-"_s;
        // The member is an array, so the failure comes from its element: objectsOf accepts objects
        // only and takes the key to name the member.
        QTest::newRow("array of text") << u"{\"k\":[\"a\"]}"_s << u"objects"_s
                                       << u"!Tesis kaydında \"k\" nesne listesi olmalı"_s;
        QTest::newRow("array missing") << u"{}"_s << u"objects"_s << u"0"_s;
    }
    void fieldReader()
    {
        QFETCH(QString, json);
        QFETCH(QString, getter);
        QFETCH(QString, expected);
        // Held in a local of its own so that it outlives the reader built on it, whether or not
        // that reader copies it.
        const QJsonObject record = object(json.toUtf8().constData());
        const JsonFields fields(record, u"Tesis"_s);
        const QString key = u"k"_s;
        QString read;
        try {
            if (getter == u"requiredText")
                read = fields.requiredText(key);
            else if (getter == u"optionalText")
                read = fields.optionalText(key);
            else if (getter == u"optionalTruth")
                read = fields.optionalTruth(key, true) ? u"true"_s : u"false"_s;
            else if (getter == u"optionalNumber")
                read = QString::number(fields.optionalNumber(key).value_or(-1));
            else if (getter == u"requiredInteger")
                read = QString::number(fields.requiredInteger(key));
            else if (getter == u"requiredDate")
                read = formatIsoDateTime(fields.requiredDate(key));
            else if (getter == u"optionalDate")
                read = fields.optionalDate(key) ? formatIsoDateTime(*fields.optionalDate(key))
                                                : u"-"_s;
            else if (getter == u"objects")
                read = QString::number(objectsOf(fields, fields.optionalArray(key), key).size());
        } catch (const FormatFailure &failure) {
            // The mark keeps a failure apart from a value that happens to read the same.
            read = u"!"_s + failure.message();
        }
        QCOMPARE(read, expected);
    }

    // The server's own forms are read by a short path of their own: it must give what the general
    // reader gives, value and kind of time alike, and leave every other text to it.
    void serverFormsReadAsTheGeneralReader_data()
    {
        // Only inputs are listed; the runner works out what each should give, so odd ones such as
        // hour 24 or second 60 follow Qt's reader instead of a fixed answer.
        QTest::addColumn<QString>("text");
        QTest::newRow("utc with milliseconds") << u"2026-03-01T10:15:30.250Z"_s;
        QTest::newRow("utc without fraction") << u"2026-03-01T10:15:30Z"_s;
        QTest::newRow("local with milliseconds") << u"2026-03-01T00:00:00.000"_s;
        QTest::newRow("local without fraction") << u"2026-12-31T23:59:59"_s;
        QTest::newRow("leap day") << u"2028-02-29T12:00:00.001Z"_s;
        // Whether this hour is skipped depends on the time zone of the machine; both readers must
        // treat it alike either way.
        QTest::newRow("local in a spring-forward hour") << u"2026-03-29T02:30:00.000"_s;
        QTest::newRow("year one") << u"0001-01-01T00:00:00.000Z"_s;
        QTest::newRow("end of year 9999") << u"9999-12-31T23:59:59.999Z"_s;
        QTest::newRow("hour 24") << u"2026-03-01T24:00:00.000Z"_s;
        QTest::newRow("no leap day") << u"2027-02-29T12:00:00.000Z"_s;
        QTest::newRow("month 13") << u"2026-13-01T12:00:00.000Z"_s;
        QTest::newRow("minute 60") << u"2026-03-01T10:60:00.000Z"_s;
        QTest::newRow("second 60") << u"2026-03-01T10:15:60Z"_s;
        QTest::newRow("year zero") << u"0000-01-01T00:00:00.000Z"_s;
        QTest::newRow("two fraction digits") << u"2026-03-01T10:15:30.25Z"_s;
        QTest::newRow("six fraction digits") << u"2026-03-01T10:15:30.250999Z"_s;
        QTest::newRow("comma fraction") << u"2026-03-01T10:15:30,250Z"_s;
        QTest::newRow("space separator") << u"2026-03-01 10:15:30.250Z"_s;
        // An offset is folded into UTC: 10:15:30.250+03:00 becomes 07:15:30.250Z.
        QTest::newRow("offset") << u"2026-03-01T10:15:30.250+03:00"_s;
        QTest::newRow("sign in a field") << u"2026-03-01T10:1-:30.250Z"_s;
        // \d matches ASCII digits only unless Unicode properties are switched on, so the pattern
        // turns this text away.
        QTest::newRow("arabic-indic digit") << u"2026-03-01T10:15:3\u0660.250Z"_s;
        QTest::newRow("lower-case zone") << u"2026-03-01T10:15:30.250z"_s;
        QTest::newRow("date only") << u"2026-03-01"_s;
    }
    void serverFormsReadAsTheGeneralReader()
    {
        QFETCH(QString, text);
        std::optional<QDateTime> expected;
        // Anchored at both ends, so nothing may precede or follow the date. It is static to be
        // compiled once for all rows.
        static const QRegularExpression shape(QRegularExpression::anchoredPattern(
            uR"(\d{4}-\d{2}-\d{2}([T ]\d{2}:\d{2}(:\d{2}([.,]\d+)?)?(Z|[+-]\d{2}(:?\d{2})?)?)?)"_s));
        QDateTime general = QDateTime::fromString(text, Qt::ISODateWithMs);
        // Both conditions are needed: the pattern refuses loose spellings Qt might accept, and
        // isValid refuses well-shaped dates that do not exist, such as 2027-02-29.
        if (shape.match(text).hasMatch() && general.isValid()) {
            if (general.timeSpec() != Qt::LocalTime)
                general = general.toUTC();
            // The year is checked after the move to UTC, which can change it:
            // 9999-12-31T23:59:59-01:00 has a four-digit year but falls in 10000.
            if (general.date().year() >= 1 && general.date().year() <= 9999)
                expected = general;
        }
        const std::optional<QDateTime> read = parseIsoDateTime(text);
        // Must come before the values are dereferenced; once it holds, both are present or both
        // are empty, and the early return covers the latter.
        QCOMPARE(read.has_value(), expected.has_value());
        if (!read)
            return;
        QCOMPARE(*read, *expected);
        // QDateTime equality compares instants only, so a local time and a UTC time for the same
        // moment would pass the check above.
        QCOMPARE(read->timeSpec(), expected->timeSpec());
        QCOMPARE(formatIsoDateTime(*read), formatIsoDateTime(*expected));
    }

    void zonedDateIsItsLocalDay()
    {
        // This is 04:30 UTC on 2 March, so the local day depends on the machine's zone and is
        // computed, not written out.
        const QDateTime late = *parseIsoDateTime(u"2026-03-01T23:30:00-05:00"_s);
        QCOMPARE(localCalendarDay(late), late.toLocalTime().date());
        // Without a zone the text is already local time, so the day is 1 March on any machine.
        const QDateTime local = *parseIsoDateTime(u"2026-03-01T23:30:00"_s);
        QCOMPARE(localCalendarDay(local), QDate(2026, 3, 1));
        QCOMPARE(formatLocalDateForServer(QDate(2026, 3, 1)), u"2026-03-01T00:00:00"_s);
    }

    void enumTableFallsBack()
    {
        const EnumTable<Colour> table(
            { { Colour::red, u"red"_s, u"Kırmızı"_s }, { Colour::green, u"green"_s, u"Yeşil"_s },
                { Colour::other, u"other"_s, u"Diğer"_s } },
            Colour::other);
        QCOMPARE(table.values().size(), 3);
        QCOMPARE(table.fromWireName(u"green"_s), Colour::green);
        // Wire names are case-sensitive: "Green" is unknown and gives the fallback, whereas find,
        // in the next line, returns nothing and so lets a caller notice an unknown name.
        QCOMPARE(table.fromWireName(u"Green"_s), Colour::other);
        QVERIFY(!table.find(u"blue"_s));
        QCOMPARE(table.label(Colour::red), u"Kırmızı"_s);
        QCOMPARE(table.wireName(Colour::green), u"green"_s);
    }

    void fieldErrorsKeepTheChecksOrder()
    {
        FieldErrors errors;
        errors.set(u"name"_s, u"a"_s);
        errors.set(u"email"_s, u"b"_s);
        // Setting a field again replaces its message but keeps its place: name stays ahead of
        // email, so the first message is "c" and not "b".
        errors.set(u"name"_s, u"c"_s);
        QCOMPARE(errors.size(), 2);
        QCOMPARE(errors.firstMessage(), u"c"_s);
        QCOMPARE(errors.entries().last().first, u"email"_s);
        QCOMPARE(errors.message(u"phone"_s), QString());
        const ValidationFailure failure(u"AssetValidationException"_s, errors);
        // The text names the exception given to the failure and leaves out the messages of the
        // fields.
        QCOMPARE(failureText(failure), u"Instance of 'AssetValidationException'"_s);
    }

    void guardMapsOnlyItsFailures_data()
    {
        QTest::addColumn<int>("kind"); // 0 connection, 1 time-out, 2.. an HTTP status
        QTest::addColumn<QString>("expected");
        QTest::newRow("connection")
            << 0 << u"Bad state: Sunucuya bağlanılamadı. Bağlantınızı kontrol edin."_s;
        QTest::newRow("time-out")
            << 1 << u"Bad state: Sunucu yanıt vermedi. Bağlantınızı kontrol edin."_s;
        QTest::newRow("401") << 401 << u"Bad state: Oturum süresi doldu. Tekrar giriş yapın."_s;
        QTest::newRow("403") << 403 << u"Bad state: Bu işlem için yetkiniz bulunmuyor."_s;
        // This message comes from the mapping built in the test, while 401 and 403 are covered by
        // the common one.
        QTest::newRow("409 of the area") << 409 << u"Bad state: çakışma"_s;
        // A status without a mapping passes through unchanged and keeps its HttpException text,
        // without the "Bad state" prefix.
        QTest::newRow("500 passes") << 500 << u"HttpException: HTTP 500"_s;
    }
    void guardMapsOnlyItsFailures()
    {
        QFETCH(int, kind);
        QFETCH(QString, expected);
        // make_exception_ptr keeps the concrete type, which the mapping needs to tell the failures
        // apart.
        std::exception_ptr failure;
        if (kind == 0)
            failure = std::make_exception_ptr(ConnectionFailure(u"refused"_s));
        else if (kind == 1)
            failure = std::make_exception_ptr(TimeoutFailure(u"late"_s));
        else
            failure = std::make_exception_ptr(HttpFailure(kind));
        const FailureMapping mapping = FailureMapping::commonWith({ { 409, u"çakışma"_s } });
        try {
            testing::runTask(guarded(mapping, failWith(failure)));
            // Reached only when the guard swallowed the failure, which must not count as a pass.
            QFAIL("no failure");
        } catch (const std::exception &e) {
            QCOMPARE(failureText(e), expected);
        }
    }
};

// Nothing here needs widgets or a display, so a core application is enough.
QTEST_GUILESS_MAIN(TestRecordHelpers)
#include "tst_record_helpers.moc"
