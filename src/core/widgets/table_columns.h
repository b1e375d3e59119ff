#pragma once

#include <QList>

class QHeaderView;

namespace tavrino {

// How wide a table column would like to be and how narrow it may get. Flexible columns share
// what the others leave.
struct ColumnWidth {
    int preferred = 0;
    int minimum = 0;
    bool flexible = false;
};

// The narrowest a header section can be and still show its whole title, with room for the sort
// arrow beside it when `withArrow` is set.
int headerSectionMinimum(const QHeaderView *header, int section, bool withArrow);

// Sizes the header's sections to fill `available`: the flexible columns take the room left by
// the others at their preferred widths; when that is too little, the others give up width
// towards their minimums, evenly. Only when every column is at its minimum does the total
// exceed `available` (the table then scrolls sideways). Returns the total width.
int fitColumns(QHeaderView *header, const QList<ColumnWidth> &columns, int available);

} // namespace tavrino
