#include "core/utils/iso_timestamp.h"

#include "core/utils/failures.h"
#include "core/utils/json_fields.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

int digits(const QRegularExpressionMatch &match, int group)
{
    return match.capturedView(group).toInt();
}

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}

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
    // ASCII digits only ([0-9], not \d) and anchored at both ends.
    static const QRegularExpression shape(QRegularExpression::anchoredPattern(
        uR"(([0-9]{4})-([0-9]{2})-([0-9]{2}))"
        uR"((?:[T ]([0-9]{2}):([0-9]{2})(?::([0-9]{2}))"
        uR"((?:[.,]([0-9]+))?)?(Z|([+-])([0-9]{2})(?::?([0-9]{2}))?)?)?)"_s));
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(digits(match, 1), digits(match, 2), digits(match, 3));
    if (!date.isValid())
        return std::nullopt;
    int micros = 0;
    if (match.hasCaptured(7)) {
        const QString fraction = match.captured(7).left(6).leftJustified(6, u'0');
        micros = fraction.toInt();
    }
    const QTime time(match.hasCaptured(4) ? digits(match, 4) : 0,
        match.hasCaptured(5) ? digits(match, 5) : 0, match.hasCaptured(6) ? digits(match, 6) : 0,
        micros / 1000);
    if (!time.isValid())
        return std::nullopt;

    IsoTimestamp stamp;
    stamp.m_microsBeyondMillis = micros % 1000;
    if (!match.hasCaptured(8)) {
        stamp.m_zone = Zone::Local;
        stamp.m_value = QDateTime(date, time, Qt::LocalTime);
        // A wall-clock time that a daylight-saving change skips names no instant.
        if (!stamp.m_value.isValid() || stamp.m_value.time() != time)
            return std::nullopt;
    } else if (match.captured(8) == u"Z") {
        stamp.m_zone = Zone::Utc;
        stamp.m_value = QDateTime(date, time, Qt::UTC);
    } else {
        const int hours = digits(match, 10);
        const int minutes = match.hasCaptured(11) ? digits(match, 11) : 0;
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        const int sign = match.captured(9) == u"-" ? -1 : 1;
        stamp.m_zone = Zone::Offset;
        stamp.m_offsetSeconds = sign * (hours * 3600 + minutes * 60);
        stamp.m_value = QDateTime(date, time, Qt::OffsetFromUTC, stamp.m_offsetSeconds).toUTC();
    }
    // An offset can carry the instant out of years 1–9999, which no ISO text can write back.
    const int year = stamp.m_value.date().year();
    if (!stamp.m_value.isValid() || year < 1 || year > 9999)
        return std::nullopt;
    return stamp;
}

IsoTimestamp IsoTimestamp::fromDateTime(const QDateTime &dateTime, int microsecondsBeyondMillis)
{
    IsoTimestamp stamp;
    if (!dateTime.isValid())
        return stamp;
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
    default:
        stamp.m_zone = Zone::Offset;
        stamp.m_offsetSeconds = dateTime.offsetFromUtc();
        stamp.m_value = dateTime.toUTC();
        break;
    }
    return stamp;
}

int IsoTimestamp::microsecond() const
{
    return m_value.time().msec() * 1000 + m_microsBeyondMillis;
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
    const int magnitude = qAbs(m_offsetSeconds);
    return wallClock(m_value.toOffsetFromUtc(m_offsetSeconds), m_microsBeyondMillis)
        + (m_offsetSeconds < 0 ? u'-' : u'+') + twoDigits(magnitude / 3600) + u':'
        + twoDigits(magnitude % 3600 / 60);
}

QString IsoTimestamp::toUtcString() const
{
    if (!isValid())
        return {};
    return wallClock(m_value.toUTC(), m_microsBeyondMillis) + u'Z';
}

QDate IsoTimestamp::localDate() const
{
    if (m_zone == Zone::Local)
        return m_value.date();
    return m_value.toLocalTime().date();
}

std::strong_ordering operator<=>(const IsoTimestamp &a, const IsoTimestamp &b)
{
    const qint64 left = a.m_value.toMSecsSinceEpoch();
    const qint64 right = b.m_value.toMSecsSinceEpoch();
    if (left != right)
        return left <=> right;
    return a.m_microsBeyondMillis <=> b.m_microsBeyondMillis;
}

IsoTimestamp requiredTimestamp(const JsonFields &fields, const QString &key)
{
    const QString text = fields.requiredText(key);
    const std::optional<IsoTimestamp> parsed = IsoTimestamp::parse(text);
    if (!parsed)
        fields.fail(key, u"ISO-8601 tarih"_s);
    return *parsed;
}

std::optional<IsoTimestamp> optionalTimestamp(const JsonFields &fields, const QString &key)
{
    if (!fields.has(key))
        return std::nullopt;
    return requiredTimestamp(fields, key);
}

std::optional<IsoTimestamp> lenientTimestamp(const JsonFields &fields, const QString &key)
{
    const QJsonValue value = fields.json().value(key);
    if (!value.isString())
        return std::nullopt;
    return IsoTimestamp::parse(value.toString());
}

} // namespace tavrino
