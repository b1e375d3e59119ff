/*
 * Lays the visible items out in rows of equally wide columns. One routine, arrange, both measures
 * and places: heightForWidth runs it without touching the items and setGeometry runs it to move
 * them, so both follow the same rules. The column count comes from columnsFor, fed with the grid's
 * own width and its window's width. Changes to the rules or the items invalidate the layout, and
 * so does a resize of the watched window when breakpoints are measured on it.
 */
#include "core/widgets/card_grid_layout.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace tavrino {

CardGridLayout::CardGridLayout(QWidget *parent)
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

CardGridLayout::~CardGridLayout()
{
    // The window may be destroyed before the layout; the QPointer is then null and no filter is
    // left to remove.
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    // The layout owns its items; takeAt returns null once the list is empty, which ends the loop.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void CardGridLayout::setBreakpoints(const QList<Breakpoint> &breakpoints, Measure measure)
{
    m_breakpoints = breakpoints;
    // Widest first, because columnsFor stops at the first breakpoint that the measured width
    // reaches.
    std::sort(m_breakpoints.begin(), m_breakpoints.end(),
        [](const Breakpoint &a, const Breakpoint &b) { return a.fromWidth > b.fromWidth; });
    m_measure = measure;
    invalidate();
}

void CardGridLayout::setItemWidthRange(int minimum, int maximum)
{
    m_minItemWidth = std::max(0, minimum);
    // A maximum below the minimum is raised to it, so the range is never inverted.
    m_maxItemWidth = std::max(m_minItemWidth, maximum);
    invalidate();
}

void CardGridLayout::setSpacing(int spacing)
{
    m_spacing = std::max(0, spacing);
    invalidate();
}

void CardGridLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

int CardGridLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem *CardGridLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem *CardGridLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    // Ownership passes to the caller with the returned item.
    QLayoutItem *item = m_items.takeAt(index);
    invalidate();
    return item;
}

Qt::Orientations CardGridLayout::expandingDirections() const
{
    return Qt::Horizontal;
}

bool CardGridLayout::hasHeightForWidth() const
{
    return true;
}

int CardGridLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize CardGridLayout::minimumSize() const
{
    // One card to a row, at its minimum width; its height for that width.
    const QMargins margins = contentsMargins();
    // The margins are added because arrange takes them off again before it shares out the width.
    const int width = m_minItemWidth + margins.left() + margins.right();
    return QSize(width, heightForWidth(width));
}

QSize CardGridLayout::sizeHint() const
{
    // Every card at its minimum width in as many columns as the rules allow.
    const qsizetype items = visibleItems().size();
    const QMargins margins = contentsMargins();
    int columns = 1;
    for (const Breakpoint &point : m_breakpoints)
        columns = std::max(columns, point.columns);
    // No more columns than visible items; the inner max keeps the upper bound at 1 when there are
    // none.
    columns = int(std::clamp<qsizetype>(columns, 1, std::max<qsizetype>(1, items)));
    const int width
        = columns * m_minItemWidth + (columns - 1) * m_spacing + margins.left() + margins.right();
    return QSize(width, heightForWidth(width));
}

void CardGridLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    watchWindow();
    arrange(rect, true);
}

QList<QLayoutItem *> CardGridLayout::visibleItems() const
{
    QList<QLayoutItem *> shown;
    for (QLayoutItem *item : m_items) {
        // Items that report themselves empty, such as hidden widgets, take no cell and leave no
        // gap.
        if (!item->isEmpty())
            shown.append(item);
    }
    return shown;
}

int CardGridLayout::windowWidth() const
{
    const QWidget *host = parentWidget();
    return host ? host->window()->width() : 0;
}

void CardGridLayout::watchWindow()
{
    if (m_measure != Measure::WindowWidth)
        return;
    QWidget *window = parentWidget() ? parentWidget()->window() : nullptr;
    // Checked at each setGeometry, since the parent widget can move to another window; an
    // unchanged window keeps its one filter.
    if (window == m_watchedWindow)
        return;
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    m_watchedWindow = window;
    // When the parent widget is itself the window, its resize already reaches the layout through
    // setGeometry.
    if (window && window != parentWidget())
        window->installEventFilter(this);
}

bool CardGridLayout::eventFilter(QObject *watched, QEvent *event)
{
    // The window may change width while this grid keeps its own (a page at its maximum width).
    if (watched == m_watchedWindow && event->type() == QEvent::Resize)
        invalidate();
    return QLayout::eventFilter(watched, event);
}

int CardGridLayout::columnsFor(int width, int windowWidth, int count) const
{
    // Returning early keeps the divisions below away from a zero column or row count.
    if (count <= 0)
        return 1;
    const int measured = m_measure == Measure::WindowWidth ? windowWidth : width;
    int limit = 1;
    for (const Breakpoint &point : m_breakpoints) {
        if (measured >= point.fromWidth) {
            limit = std::max(1, point.columns);
            break;
        }
    }
    // n cards need n minimum widths and n − 1 gaps, so one gap is added to both sides: a width of
    // 700 with cards of 200 and gaps of 16 gives 716 / 216 = 3. The inner max avoids dividing by
    // zero when minimum and spacing are both 0.
    const int fitting = std::max(1, (width + m_spacing) / std::max(1, m_minItemWidth + m_spacing));
    const int columns = std::min({ limit, fitting, count });
    // As few rows as these columns need, each as full as it can be.
    const int rows = (count + columns - 1) / columns;
    // Five cards at four columns need two rows, so they get three columns and stand three and two.
    // The result never exceeds the columns allowed above.
    return (count + rows - 1) / rows;
}

int CardGridLayout::arrange(const QRect &rect, bool apply) const
{
    const QMargins margins = contentsMargins();
    const QRect area = rect.marginsRemoved(margins);
    const QList<QLayoutItem *> items = visibleItems();
    const int columns = columnsFor(area.width(), windowWidth(), int(items.size()));
    // Only a real placement is recorded, so measuring at a trial width does not change what
    // columns() reports.
    if (apply)
        m_columns = columns;
    // The gaps come off before the division; pixels that do not divide evenly stay free at the
    // right.
    const int share = std::max(0, (area.width() - (columns - 1) * m_spacing) / columns);
    const int itemWidth = std::min(share, m_maxItemWidth);

    int y = area.y();
    for (qsizetype first = 0; first < items.size(); first += columns) {
        const qsizetype last = std::min<qsizetype>(first + columns, items.size());
        int rowHeight = 0;
        for (qsizetype i = first; i < last; ++i) {
            const QLayoutItem *item = items[i];
            // Asked at the final card width, after the maximum is applied, because wrapped content
            // changes height with it.
            const int height = item->hasHeightForWidth() ? item->heightForWidth(itemWidth)
                                                         : item->sizeHint().height();
            rowHeight = std::max(rowHeight, height);
        }
        if (apply) {
            // A second pass, as the row height is known only once the whole row is measured; each
            // card in the row gets that height.
            for (qsizetype i = first; i < last; ++i) {
                const int x = area.x() + int(i - first) * (itemWidth + m_spacing);
                items[i]->setGeometry(QRect(x, y, itemWidth, rowHeight));
            }
        }
        y += rowHeight + m_spacing;
    }
    // The loop adds a gap after each row, so the last one is taken off; subtracting area.y() makes
    // the height independent of where the rectangle lies.
    const int content = items.isEmpty() ? 0 : y - m_spacing - area.y();
    return content + margins.top() + margins.bottom();
}

} // namespace tavrino
