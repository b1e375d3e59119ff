/*
 * Scales a logical position and size by one shared factor.
 */
#include "dpi_scale.h"

namespace tavrino::host {

PhysicalRect scaleToPhysical(LogicalPoint origin, LogicalSize size, unsigned dpi)
{
    // At 120 dpi the factor is 1.25, so 10 becomes 12.
    const double scale = double(dpi) / double(kLogicalDpi);
    const auto scaled = [scale](int value) { return static_cast<int>(value * scale); };
    return { scaled(origin.x), scaled(origin.y), scaled(size.width), scaled(size.height) };
}

} // namespace tavrino::host
