/*
 * Turns a page width into margins, columns and card width by arithmetic alone.
 */
#include "features/dashboard/presentation/dashboard_layout.h"

#include <algorithm>

namespace tavrino {

int dashboardColumnsFor(double contentWidth)
{
    if (contentWidth >= 1100)
        return 3;
    if (contentWidth >= 600)
        return 2;
    return 1;
}

DashboardLayout dashboardLayoutFor(double width)
{
    DashboardLayout layout;
    layout.pad = width >= 600 ? 32 : 18;
    layout.contentWidth
        = std::clamp(width - 2.0 * layout.pad, 0.0, DashboardLayout::maxContentWidth);
    // Columns follow the content, not the page: a width of 660 less 2·32 leaves 596, which gives
    // one column although the page is wider than 600.
    layout.columns = dashboardColumnsFor(layout.contentWidth);
    layout.cardWidth
        = (layout.contentWidth - DashboardLayout::cardGap * (layout.columns - 1)) / layout.columns;
    layout.contentLeft = std::max(double(layout.pad), (width - layout.contentWidth) / 2.0);
    return layout;
}

} // namespace tavrino
