#pragma once

#include "core/utils/iso_timestamp.h"

#include <QDate>
#include <QtGlobal>

#include <optional>

namespace tavrino {

// An IsoTimestamp, or nothing, in one 64-bit word, for records that a list holds by the hundred
// thousand: the microseconds since 0001-01-01T00:00 in the high 59 bits (UTC for a zoned value,
// the wall-clock time for a local one) and the zone in the low five: none, local, "Z", or an
// offset of whole hours from −12:00 to +14:00. Any other offset does not fit in the word: its
// holder keeps offsetMinutes() beside it and passes them back to timestamp().
//
//   CompactTimestamp::from(IsoTimestamp::parse(u"2025-03-04T09:30:00.123456+03:00"_s))
//       .timestamp()->toString()
//   -> "2025-03-04T09:30:00.123456+03:00"
class CompactTimestamp {
public:
    CompactTimestamp() = default; // nothing

    // Nothing for nothing, for a value that is not valid and for one outside years 1–9999.
    static CompactTimestamp from(const std::optional<IsoTimestamp> &stamp);

    bool isAbsent() const { return zoneCode() == kAbsent; }
    // The value's offset did not fit in the word; timestamp() needs its minutes.
    bool hasOffsetBeside() const { return zoneCode() == kOffsetBeside; }
    // What a holder keeps beside the word: the offset of `stamp` in whole minutes east of UTC.
    static qint16 offsetMinutes(const IsoTimestamp &stamp);

    // Nothing when absent; `offsetBesideMinutes` counts only when hasOffsetBeside().
    std::optional<IsoTimestamp> timestamp(int offsetBesideMinutes = 0) const;
    // IsoTimestamp::localDate of the value, without building it for a local value: filters and
    // counts ask this of every record of a long list.
    std::optional<QDate> localDate() const;

    friend bool operator==(const CompactTimestamp &, const CompactTimestamp &) = default;

private:
    enum : quint64 { kAbsent = 0, kLocal = 1, kUtc = 2, kOffsetBeside = 3, kWholeHourZero = 16 };
    static constexpr int kZoneBits = 5;
    static constexpr int kFirstWholeHour = -12;
    static constexpr int kLastWholeHour = 14;

    quint64 zoneCode() const { return m_word & ((quint64(1) << kZoneBits) - 1); }
    qint64 epochMicroseconds() const;

    quint64 m_word = 0;
};

static_assert(sizeof(CompactTimestamp) == 8);

} // namespace tavrino
