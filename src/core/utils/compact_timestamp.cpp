/*
 * Packs an optional timestamp into one 64-bit word: microseconds counted from year 1 in the upper
 * bits, a zone code in the low ones. Whole-hour offsets within the coded range fit in that code;
 * other offsets are marked as kept beside the word, so the caller must store offsetMinutes() and
 * hand it back to timestamp(). Absent, invalid and out-of-range inputs all yield the
 * default-constructed value.
 */
#include "core/utils/compact_timestamp.h"

#include <QDateTime>

namespace tavrino {

namespace {

constexpr qint64 kMicrosPerDay = Q_INT64_C(86400000000);
// 0001-01-01T00:00 in microseconds since 1970-01-01T00:00; years 1–9999 span less than 2^59 of
// them from here.
constexpr qint64 kFirstMicrosecond = Q_INT64_C(-62135596800) * 1000000;
constexpr qint64 kLastMicrosecond = Q_INT64_C(253402300799999999); // 9999-12-31T23:59:59.999999
static_assert(kLastMicrosecond - kFirstMicrosecond < Q_INT64_C(1) << 59);
constexpr qint64 kEpochJulianDay = 2440588; // 1970-01-01

// Rounds towards minus infinity, where plain division rounds towards zero: -1 microsecond divided
// by a day gives -1, so it falls on 1969-12-31 and not on 1970-01-01.
qint64 floorDivide(qint64 value, qint64 divisor)
{
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

} // namespace

CompactTimestamp CompactTimestamp::from(const std::optional<IsoTimestamp> &stamp)
{
    CompactTimestamp compact;
    if (!stamp || !stamp->isValid())
        return compact;
    quint64 zone = kUtc;
    switch (stamp->zone()) {
    case IsoTimestamp::Zone::Local:
        zone = kLocal;
        break;
    case IsoTimestamp::Zone::Utc:
        break;
    case IsoTimestamp::Zone::Offset: {
        const int offset = stamp->offsetSeconds();
        const int hours = offset / 3600;
        const bool wholeHour
            = offset % 3600 == 0 && hours >= kFirstWholeHour && hours <= kLastWholeHour;
        // An offset of 10800 s is stored as kWholeHourZero + 3; 19800 s (+05:30) leaves a
        // remainder of 1800 and becomes kOffsetBeside, with 330 minutes from offsetMinutes().
        zone = wholeHour ? quint64(int(kWholeHourZero) + hours) : quint64(kOffsetBeside);
        break;
    }
    }
    // A value built from a QDateTime may lie outside years 1–9999, which the word cannot count.
    const qint64 micros = stamp->epochMicroseconds();
    if (micros < kFirstMicrosecond || micros > kLastMicrosecond)
        return compact;
    compact.m_word = quint64(micros - kFirstMicrosecond) << kZoneBits | zone;
    return compact;
}

qint16 CompactTimestamp::offsetMinutes(const IsoTimestamp &stamp)
{
    return qint16(stamp.zone() == IsoTimestamp::Zone::Offset ? stamp.offsetSeconds() / 60 : 0);
}

qint64 CompactTimestamp::epochMicroseconds() const
{
    return qint64(m_word >> kZoneBits) + kFirstMicrosecond;
}

std::optional<IsoTimestamp> CompactTimestamp::timestamp(int offsetBesideMinutes) const
{
    const quint64 zone = zoneCode();
    switch (zone) {
    case kAbsent:
        return std::nullopt;
    case kLocal:
        return IsoTimestamp::fromEpochMicroseconds(epochMicroseconds(), IsoTimestamp::Zone::Local);
    case kUtc:
        return IsoTimestamp::fromEpochMicroseconds(epochMicroseconds(), IsoTimestamp::Zone::Utc);
    case kOffsetBeside:
        return IsoTimestamp::fromEpochMicroseconds(
            epochMicroseconds(), IsoTimestamp::Zone::Offset, offsetBesideMinutes * 60);
    default:
        return IsoTimestamp::fromEpochMicroseconds(epochMicroseconds(), IsoTimestamp::Zone::Offset,
            (int(zone) - int(kWholeHourZero)) * 3600);
    }
}

std::optional<QDate> CompactTimestamp::localDate() const
{
    const quint64 zone = zoneCode();
    if (zone == kAbsent)
        return std::nullopt;
    const qint64 micros = epochMicroseconds();
    // A local stamp's count is already wall-clock time, so its day is read off without any zone
    // conversion.
    if (zone == kLocal)
        return QDate::fromJulianDay(kEpochJulianDay + floorDivide(micros, kMicrosPerDay));
    // The others are instants, whose date depends on the system's time zone.
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(floorDivide(micros, 1000), Qt::UTC);
    return utc.toLocalTime().date();
}

} // namespace tavrino
