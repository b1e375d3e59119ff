/*
 * Turns ISO-8601 texts, QDateTime values and microsecond counts into IsoTimestamp values and
 * writes them back. Each factory splits a time into whole milliseconds, held in m_value, and a
 * 0–999 remainder in m_microsBeyondMillis; the writers and the comparison use the two together.
 * m_value is in UTC for Z and offset zones, with the offset kept beside it, and in local time for
 * Zone::Local. The record readers at the end differ in what follows when parse refuses a text: a
 * second reader, a reported failure or nothing.
 */
#include "core/utils/iso_timestamp.h"

#include "core/utils/failures.h"
#include "core/utils/iso_date_time.h"
#include "core/utils/json_fields.h"

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}

// The padding keeps the extra digits in their places: 123 ms with 7 µs beyond gives ".123007".
QString wallClock(const QDateTime &value, int microsBeyondMillis)
{
    QString text = value.toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s);
    if (microsBeyondMillis != 0)
        text += QString::number(microsBeyondMillis).rightJustified(3, u'0');
    return text;
}

} // namespace

std::optional<IsoTimestamp> IsoTimestamp::parse(const QString &text)
{
    // Read by hand, not with a regular expression: a list of 100,000 records reads its dates
    // here. ASCII digits only; the whole text must be used.
    const QChar *at = text.constData();
    const qsizetype size = text.size();
    qsizetype pos = 0;
    // Reads exactly `count` digits or returns −1, which no digits can produce; `pos` moves only on
    // success.
    const auto number = [&](int count) {
        if (pos + count > size)
            return -1;
        int value = 0;
        for (int i = 0; i < count; ++i) {
            const char16_t c = at[pos + i].unicode();
            if (c < u'0' || c > u'9')
                return -1;
            value = value * 10 + (c - u'0');
        }
        pos += count;
        return value;
    };
    const auto take = [&](char16_t wanted) {
        if (pos < size && at[pos].unicode() == wanted) {
            ++pos;
            return true;
        }
        return false;
    };
    const int year = number(4);
    if (year < 0 || !take(u'-'))
        return std::nullopt;
    const int month = number(2);
    if (month < 0 || !take(u'-'))
        return std::nullopt;
    const int day = number(2);
    if (day < 0)
        return std::nullopt;
    // A date alone keeps these values and so means local midnight.
    int hour = 0, minute = 0, second = 0, micros = 0;
    enum { None, Z, Plus, Minus } zone = None;
    int zoneHours = 0, zoneMinutes = 0;
    if (pos < size) {
        if (!take(u'T') && !take(u' '))
            return std::nullopt;
        hour = number(2);
        if (hour < 0 || !take(u':'))
            return std::nullopt;
        minute = number(2);
        if (minute < 0)
            return std::nullopt;
        if (take(u':')) {
            second = number(2);
            if (second < 0)
                return std::nullopt;
            if (take(u'.') || take(u',')) {
                // Digits beyond the sixth are dropped.
                int digitsRead = 0;
                while (pos < size && at[pos].unicode() >= u'0' && at[pos].unicode() <= u'9') {
                    if (digitsRead < 6)
                        micros = micros * 10 + (at[pos].unicode() - u'0');
                    ++digitsRead;
                    ++pos;
                }
                if (digitsRead == 0)
                    return std::nullopt;
                // Scales a short fraction to microseconds: ".25" reads as 25 after two digits, and
                // four more rounds make it 250000.
                for (; digitsRead < 6; ++digitsRead)
                    micros *= 10;
            }
        }
        if (take(u'Z')) {
            zone = Z;
        } else if (pos < size && (at[pos] == u'+' || at[pos] == u'-')) {
            zone = at[pos] == u'+' ? Plus : Minus;
            ++pos;
            zoneHours = number(2);
            if (zoneHours < 0)
                return std::nullopt;
            // Minutes are optional, with or without the colon: "+03", "+0300" and "+03:00" pass,
            // while "+03:" fails for want of digits.
            if (pos < size) {
                take(u':');
                zoneMinutes = number(2);
                if (zoneMinutes < 0)
                    return std::nullopt;
            }
        }
        if (pos != size)
            return std::nullopt;
    }
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    // QTime does the range check, so hour 24 or second 60 is refused here. A fraction of 123456 µs
    // gives it 123 ms and leaves 456 for the remainder.
    const QTime time(hour, minute, second, micros / 1000);
    if (!time.isValid())
        return std::nullopt;

    IsoTimestamp stamp;
    stamp.m_microsBeyondMillis = micros % 1000;
    if (zone == None) {
        stamp.m_zone = Zone::Local;
        stamp.m_value = QDateTime(date, time, Qt::LocalTime);
        // A wall-clock time that a daylight-saving change skips names no instant.
        if (!stamp.m_value.isValid() || stamp.m_value.time() != time)
            return std::nullopt;
    } else if (zone == Z) {
        stamp.m_zone = Zone::Utc;
        stamp.m_value = QDateTime(date, time, Qt::UTC);
    } else {
        if (zoneHours > 23 || zoneMinutes > 59)
            return std::nullopt;
        const int sign = zone == Minus ? -1 : 1;
        stamp.m_zone = Zone::Offset;
        stamp.m_offsetSeconds = sign * (zoneHours * 3600 + zoneMinutes * 60);
        // Kept as the UTC instant, so 09:30+03:00 is stored as 06:30 with 10800 offset seconds;
        // toString applies the offset again.
        stamp.m_value = QDateTime(date, time, Qt::OffsetFromUTC, stamp.m_offsetSeconds).toUTC();
    }
    // An offset can carry the instant out of years 1–9999, which no ISO text can write back.
    const int instantYear = stamp.m_value.date().year();
    if (!stamp.m_value.isValid() || instantYear < 1 || instantYear > 9999)
        return std::nullopt;
    return stamp;
}

IsoTimestamp IsoTimestamp::fromDateTime(const QDateTime &dateTime, int microsecondsBeyondMillis)
{
    IsoTimestamp stamp;
    if (!dateTime.isValid())
        return stamp;
    // An excess is clamped, not carried into the milliseconds: 1500 becomes 999.
    stamp.m_microsBeyondMillis = qBound(0, microsecondsBeyondMillis, 999);
    switch (dateTime.timeSpec()) {
    case Qt::LocalTime:
        stamp.m_zone = Zone::Local;
        stamp.m_value = dateTime;
        break;
    case Qt::UTC:
        stamp.m_zone = Zone::Utc;
        stamp.m_value = dateTime;
        break;
    // A named time zone also lands here and is reduced to its offset at this instant.
    default:
        stamp.m_zone = Zone::Offset;
        stamp.m_offsetSeconds = dateTime.offsetFromUtc();
        stamp.m_value = dateTime.toUTC();
        break;
    }
    return stamp;
}

IsoTimestamp IsoTimestamp::fromEpochMicroseconds(qint64 microseconds, Zone zone, int offsetSeconds)
{
    // Floor division: a time before 1970 still has its microseconds counted upwards.
    const qint64 millis = microseconds >= 0 ? microseconds / 1000 : -((-microseconds + 999) / 1000);
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(millis, Qt::UTC);
    IsoTimestamp stamp;
    const int year = utc.date().year();
    if (!utc.isValid() || year < 1 || year > 9999)
        return stamp;
    // Never negative, thanks to the floor: −1 µs gives −1 ms and a remainder of 999.
    stamp.m_microsBeyondMillis = int(microseconds - millis * 1000);
    stamp.m_zone = zone;
    switch (zone) {
    // The UTC digits are taken over as local wall-clock digits, not converted; epochMicroseconds
    // does the reverse.
    case Zone::Local:
        stamp.m_value = QDateTime(utc.date(), utc.time(), Qt::LocalTime);
        break;
    case Zone::Utc:
        stamp.m_value = utc;
        break;
    case Zone::Offset:
        stamp.m_offsetSeconds = offsetSeconds;
        stamp.m_value = utc;
        break;
    }
    return stamp;
}

int IsoTimestamp::microsecond() const
{
    return m_value.time().msec() * 1000 + m_microsBeyondMillis;
}

// A stamp that is not valid gives 0, the same as 1970-01-01T00:00 itself; only isValid tells them
// apart.
qint64 IsoTimestamp::epochMicroseconds() const
{
    if (!isValid())
        return 0;
    qint64 millis = 0;
    if (m_zone == Zone::Local) {
        // Labelling the local digits as UTC leaves the machine's zone out: local 00:00:01 on
        // 1970-01-01 counts as 1000000 everywhere.
        const QDateTime wallClock(m_value.date(), m_value.time(), Qt::UTC);
        millis = wallClock.toMSecsSinceEpoch();
    } else {
        millis = m_value.toMSecsSinceEpoch();
    }
    return millis * 1000 + m_microsBeyondMillis;
}

QString IsoTimestamp::toString() const
{
    if (!isValid())
        return {};
    switch (m_zone) {
    case Zone::Local:
        return wallClock(m_value, m_microsBeyondMillis);
    case Zone::Utc:
        return wallClock(m_value, m_microsBeyondMillis) + u'Z';
    case Zone::Offset:
        break;
    }
    // The sign is written separately, so the division works on the magnitude: −12600 gives
    // "-03:30".
    const int magnitude = qAbs(m_offsetSeconds);
    return wallClock(m_value.toOffsetFromUtc(m_offsetSeconds), m_microsBeyondMillis)
        + (m_offsetSeconds < 0 ? u'-' : u'+') + twoDigits(magnitude / 3600) + u':'
        + twoDigits(magnitude % 3600 / 60);
}

// A local value is converted through the machine's zone here, unlike in epochMicroseconds.
QString IsoTimestamp::toUtcString() const
{
    if (!isValid())
        return {};
    return wallClock(m_value.toUTC(), m_microsBeyondMillis) + u'Z';
}

// On a machine at +03:00, 2025-03-04T22:30Z falls on 5 March.
QDate IsoTimestamp::localDate() const
{
    if (m_zone == Zone::Local)
        return m_value.date();
    return m_value.toLocalTime().date();
}

// Zone and offset take no part, so 09:30+03:00 equals 06:30Z although their texts differ.
std::strong_ordering operator<=>(const IsoTimestamp &a, const IsoTimestamp &b)
{
    const qint64 left = a.m_value.toMSecsSinceEpoch();
    const qint64 right = b.m_value.toMSecsSinceEpoch();
    if (left != right)
        return left <=> right;
    return a.m_microsBeyondMillis <=> b.m_microsBeyondMillis;
}

// The microsecond reader goes first because the second one stops at milliseconds; a value from
// that one gets a remainder of 0.
std::optional<IsoTimestamp> parseRecordTimestamp(const QString &text)
{
    if (std::optional<IsoTimestamp> stamp = IsoTimestamp::parse(text))
        return stamp;
    if (const std::optional<QDateTime> value = parseIsoDateTime(text))
        return IsoTimestamp::fromDateTime(*value);
    return std::nullopt;
}

// Uses the strict parse alone, so "24:00" fails here though parseRecordTimestamp takes it. The
// dereference at the end relies on fail() not returning.
IsoTimestamp requiredTimestamp(const JsonFields &fields, const QString &key)
{
    const QString text = fields.requiredText(key);
    const std::optional<IsoTimestamp> parsed = IsoTimestamp::parse(text);
    if (!parsed)
        fields.fail(key, u"ISO-8601 tarih"_s);
    return *parsed;
}

// Only absence gives nothing; a member that is there but malformed still fails through
// requiredTimestamp.
std::optional<IsoTimestamp> optionalTimestamp(const JsonFields &fields, const QString &key)
{
    if (!fields.has(key))
        return std::nullopt;
    return requiredTimestamp(fields, key);
}

std::optional<IsoTimestamp> lenientTimestamp(const JsonFields &fields, const QString &key)
{
    // Reads the raw JSON value instead of going through requiredText, so a wrong type ends in
    // nothing and not in a failure.
    const QJsonValue value = fields.json().value(key);
    if (!value.isString())
        return std::nullopt;
    return IsoTimestamp::parse(value.toString());
}

} // namespace tavrino
