#pragma once

namespace tavrino {

// How the operations dashboard lays out its figures from the width available to the page (not the
// window): side margin, content width (centred, at most 1500), card columns and card width.
struct DashboardLayout {
    int pad = 18;
    double contentWidth = 0;
    int columns = 1;
    double cardWidth = 0;
    double contentLeft = 0; // where the centred content starts

    static constexpr int topMargin = 24;
    static constexpr int bottomMargin = 30;
    static constexpr int cardGap = 14;
    static constexpr double maxContentWidth = 1500;
};

// 32 from 600 wide, else 18; content = width − 2·pad held in 0–1500; 3 columns from a content
// of 1100, 2 from 600, else 1; card = (content − 14·(columns − 1)) / columns.
DashboardLayout dashboardLayoutFor(double width);
int dashboardColumnsFor(double contentWidth);

} // namespace tavrino
