#pragma once

#include "core/utils/iso_timestamp.h"

#include <QString>

#include <optional>

namespace tavrino {

// Time texts of the work-order detail tabs, in local time.

// "05.03.2025 09:07"; "—" for none.
QString formatDetailDateMinute(const std::optional<IsoTimestamp> &value);
// "2025-03-05 09:07:03.250", with three more digits when the microseconds are not whole
// milliseconds ("…03.250125").
QString formatDetailTimestamp(const IsoTimestamp &value);

} // namespace tavrino
