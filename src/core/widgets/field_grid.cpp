/*
 * Places fields in a grid whose column count follows the widget's width. A resize picks the count
 * from the breakpoints and arranges again when it changed, while addField and relayout arrange
 * with the current count. Each arrangement empties the grid and refills it from m_entries, which
 * keeps the order of adding.
 */
#include "core/widgets/field_grid.h"

#include <QGridLayout>
#include <QResizeEvent>

namespace tavrino {

FieldGrid::FieldGrid(QList<Breakpoint> breakpoints, QWidget *parent)
    : QWidget(parent)
    , m_breakpoints(std::move(breakpoints))
{
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(16);
    m_grid->setVerticalSpacing(10);
    m_grid->setAlignment(Qt::AlignTop);
}

void FieldGrid::addField(QWidget *field, bool wholeRow)
{
    field->setParent(this);
    m_entries.append({ field, wholeRow });
    arrange(m_columns);
}

void FieldGrid::setSpacing(int horizontal, int vertical)
{
    m_grid->setHorizontalSpacing(horizontal);
    m_grid->setVerticalSpacing(vertical);
}

void FieldGrid::relayout()
{
    arrange(m_columns);
}

// The widest breakpoint that still fits wins, whatever the list order. With {0, 1} and {600, 2}, a
// width of 700 gives 2 and 599 gives 1.
int FieldGrid::columnsFor(int width) const
{
    int columns = 1;
    int bestFrom = -1;
    for (const Breakpoint &breakpoint : m_breakpoints) {
        if (width >= breakpoint.fromWidth && breakpoint.fromWidth > bestFrom) {
            bestFrom = breakpoint.fromWidth;
            columns = std::max(1, breakpoint.columns);
        }
    }
    return columns;
}

void FieldGrid::arrange(int columns)
{
    m_columns = columns;
    for (const Entry &entry : std::as_const(m_entries))
        m_grid->removeWidget(entry.field);
    int row = 0;
    int column = 0;
    for (const Entry &entry : std::as_const(m_entries)) {
        // Children not shown yet also count as hidden, so a field is skipped only if it was hidden
        // explicitly.
        if (entry.field->isHidden() && entry.field->testAttribute(Qt::WA_WState_ExplicitShowHide))
            continue;
        if (entry.wholeRow) {
            // A started row is closed first. With two columns, a field, a whole row and a field
            // land in rows 0, 1 and 2.
            if (column > 0) {
                ++row;
                column = 0;
            }
            m_grid->addWidget(entry.field, row++, 0, 1, columns);
            continue;
        }
        m_grid->addWidget(entry.field, row, column);
        if (++column == columns) {
            column = 0;
            ++row;
        }
    }
    // QGridLayout never drops columns, so those left from a wider arrangement get stretch 0 or
    // they would still take width.
    const int maxColumns = std::max<int>(columns, m_grid->columnCount());
    for (int c = 0; c < maxColumns; ++c)
        m_grid->setColumnStretch(c, c < columns ? 1 : 0);
}

void FieldGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int columns = columnsFor(event->size().width());
    if (columns != m_columns)
        arrange(columns);
}

} // namespace tavrino
