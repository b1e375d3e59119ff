#pragma once

#include <QHash>
#include <QList>
#include <QString>

class QHeaderView;
class QTableView;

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

// What a table's text cells measured, by column, font and text: a redraw of a page of rows
// mostly shows texts measured before, and lays out only the new ones. A table keeps one for its
// life (its style and wrapping stay as set up); each column forgets its texts past `limit`.
class CellTextWidths {
public:
    explicit CellTextWidths(qsizetype limit = 4096)
        : m_limit(limit)
    {
    }
    // The known width of `text` in the column, or -1.
    int find(int column, const QString &fontKey, const QString &text) const;
    void remember(int column, const QString &fontKey, const QString &text, int width);

private:
    struct Column {
        QString fontKey;
        QHash<QString, int> widths;
    };
    qsizetype m_limit;
    QList<Column> m_columns;
};

// The width the shown rows need in `column` to show every cell whole: the widest text as the
// view's delegate lays it out (the cell's own font and padding) or the widest cell widget (badge,
// menu). Zero for a table without rows. With `known`, plain text cells (no icon, no check box)
// are measured once per text.
int columnContentWidth(const QTableView *view, int column, CellTextWidths *known = nullptr);

// How a column of a record table takes its width from the rows it shows.
enum class ColumnFit {
    Whole, // codes, phones, addresses, dates, types, badges, menus: never cut
    Text, // other texts: as wide as their widest cell, cut only when room is short
    Slack, // the name: takes the room the others leave, down to its least width
};
struct ColumnRule {
    ColumnFit fit = ColumnFit::Text;
    int least = 0; // the narrowest the column may get (its title always fits)
};

// Sizes the view's columns by their rules and contents to fill the view: Whole columns at their
// content, Text columns at theirs, the Slack column with the rest. When the room is short the
// Slack column gives way first, then the Text columns down to their titles; past that the table
// is wider than the view and scrolls sideways. `sorted` is the column with the sort arrow (or
// -1). Returns the total width.
int fitColumnsToContent(
    QTableView *view, const QList<ColumnRule> &rules, int sorted, CellTextWidths *known = nullptr);

} // namespace tavrino
