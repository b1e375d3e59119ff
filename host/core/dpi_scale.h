#pragma once

namespace tavrino::host {

inline constexpr unsigned kLogicalDpi = 96;

struct LogicalPoint {
    int x = 0;
    int y = 0;
};

struct LogicalSize {
    int width = 0;
    int height = 0;
};

struct PhysicalRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const PhysicalRect &, const PhysicalRect &) = default;
};

// Logical pixels (96 per inch) to the physical pixels of a monitor at `dpi`: each value times
// dpi / 96, truncated towards zero.
PhysicalRect scaleToPhysical(LogicalPoint origin, LogicalSize size, unsigned dpi);

} // namespace tavrino::host
