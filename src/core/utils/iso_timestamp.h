#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <compare>
#include <optional>

namespace tavrino {

class JsonFields;

// An ISO-8601 time stamp as the server writes it, down to the microsecond: QDateTime holds
// milliseconds only, so the digits beyond them are kept beside it. The zone is kept as read: "Z",
// an offset, or none (a local wall-clock time).
//
//   IsoTimestamp::parse(u"2025-03-04T09:30:00.123456+03:00")->toUtcString()
//   -> "2025-03-04T06:30:00.123456Z"
class IsoTimestamp {
public:
    enum class Zone { Local, Utc, Offset };

    IsoTimestamp() = default; // not valid

    // A date, optionally a time with seconds, a fraction of any length (digits beyond the sixth
    // are dropped) and a zone; nothing looser. Years 1–9999 once the zone is applied.
    static std::optional<IsoTimestamp> parse(const QString &text);
    // A zoned value of `dateTime` (UTC kept as UTC, an offset as that offset) or a local one.
    static IsoTimestamp fromDateTime(const QDateTime &dateTime, int microsecondsBeyondMillis = 0);
    // The value `microseconds` after 1970-01-01T00:00: the instant in UTC for a zoned value, the
    // wall-clock time for a local one (see epochMicroseconds). Not valid outside years 1–9999.
    static IsoTimestamp fromEpochMicroseconds(
        qint64 microseconds, Zone zone, int offsetSeconds = 0);

    bool isValid() const { return m_value.isValid(); }
    Zone zone() const { return m_zone; }
    // Seconds east of UTC for an offset zone; 0 otherwise.
    int offsetSeconds() const { return m_offsetSeconds; }
    // The instant to the millisecond: UTC for a zoned value, local time for a zone-less one.
    QDateTime toDateTime() const { return m_value; }
    // 0–999999 within the second.
    int microsecond() const;
    // Microseconds since 1970-01-01T00:00, of the UTC instant for a zoned value and of the
    // wall-clock time for a local one, so that a local value never depends on the machine's zone.
    qint64 epochMicroseconds() const;

    // As read: fraction of three digits, or six when the microseconds are not whole
    // milliseconds; "Z", the offset as "+hh:mm", or nothing.
    QString toString() const;
    // What the client sends: the instant in UTC with milliseconds and "Z", the microsecond digits
    // added only when they are not zero.
    QString toUtcString() const;
    // The calendar day a user means by it: a zoned instant is its local day, a zone-less value
    // stands as it is.
    QDate localDate() const;

    // By instant (a local value counts at its local time), then by microseconds.
    friend std::strong_ordering operator<=>(const IsoTimestamp &a, const IsoTimestamp &b);
    friend bool operator==(const IsoTimestamp &a, const IsoTimestamp &b)
    {
        return (a <=> b) == std::strong_ordering::equal;
    }

private:
    QDateTime m_value;
    int m_microsBeyondMillis = 0; // 0–999
    Zone m_zone = Zone::Local;
    int m_offsetSeconds = 0;
};

// What the QDateTime reader of record dates (core/utils/iso_date_time) takes, with the
// microseconds and the zone kept wherever IsoTimestamp reads the text; the rest of what that
// reader takes (a local time that a daylight-saving change skips, "24:00") as it reads it.
std::optional<IsoTimestamp> parseRecordTimestamp(const QString &text);

// Members of a record that hold time stamps; the failures are those of JsonFields' dates.
IsoTimestamp requiredTimestamp(const JsonFields &fields, const QString &key);
// Nothing when absent or null.
std::optional<IsoTimestamp> optionalTimestamp(const JsonFields &fields, const QString &key);
// Never fails: a text that parses, or nothing for any other value.
std::optional<IsoTimestamp> lenientTimestamp(const JsonFields &fields, const QString &key);

} // namespace tavrino
