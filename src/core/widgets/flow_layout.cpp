/*
 * Measuring and placing share one routine, arrange(), so the height promised for a width is the
 * height the rows then take. heightForWidth() runs it without moving anything, and setGeometry()
 * runs it again to place the items. Items that report themselves empty, such as hidden widgets,
 * take neither room nor spacing. Changes to the item list or the spacings call invalidate(), so
 * that Qt asks for the sizes again.
 */
#include "core/widgets/flow_layout.h"

#include <QPair>
#include <QWidget>

namespace tavrino {

FlowLayout::FlowLayout(QWidget *parent, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent)
    , m_horizontalSpacing(horizontalSpacing)
    , m_verticalSpacing(verticalSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    // The layout owns its items; each leaves the list before it is deleted, so the list never
    // holds a dangling pointer.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::setHorizontalSpacing(int spacing)
{
    m_horizontalSpacing = spacing;
    invalidate();
}

void FlowLayout::setVerticalSpacing(int spacing)
{
    m_verticalSpacing = spacing;
    invalidate();
}

void FlowLayout::setSpacing(int spacing)
{
    m_horizontalSpacing = spacing;
    m_verticalSpacing = spacing;
    invalidate();
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

int FlowLayout::count() const
{
    return int(m_items.size());
}

// QLayout's own loops walk the indexes until they get a null pointer, so an index past the end has
// to answer with one.
QLayoutItem *FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

// Ownership of the item passes to the caller.
QLayoutItem *FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem *item = m_items.takeAt(index);
    invalidate();
    return item;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    // The zero height does no harm: arrange() reads only the position and the width.
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const
{
    // As narrow as the widest item: everything else wraps.
    QSize size;
    for (const QLayoutItem *item : m_items) {
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    }
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FlowLayout::sizeHint() const
{
    // One row of every item.
    int width = 0;
    int height = 0;
    bool first = true;
    for (const QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        // Spacing goes between items only: three of 100 at spacing 8 ask for 316.
        width += hint.width() + (first ? 0 : m_horizontalSpacing);
        height = std::max(height, hint.height());
        first = false;
    }
    const QMargins margins = contentsMargins();
    return QSize(
        width + margins.left() + margins.right(), height + margins.top() + margins.bottom());
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect &rect, bool apply) const
{
    const QMargins margins = contentsMargins();
    const QRect area = rect.marginsRemoved(margins);
    int x = area.x();
    int y = area.y();
    int rowHeight = 0;
    QList<QPair<QLayoutItem *, QRect>> row;

    // A finished row moves as a whole to where the row alignment puts it.
    const auto placeRow = [&] {
        // The row is emptied even when only measuring, since the loop below tells the start of a
        // row by its being empty.
        if (!apply || row.isEmpty()) {
            row.clear();
            return;
        }
        // In a width of 300, two items of 100 with spacing 8 end at pixel 207 and leave 299 - 207
        // = 92 free, so a centred row moves by 46.
        const int free = area.right() - row.last().second.right();
        int shift = 0;
        if (m_rowAlignment & Qt::AlignRight)
            shift = free;
        else if (m_rowAlignment & Qt::AlignHCenter)
            shift = free / 2;
        // The free space is negative when the area has no width, as an item keeps at least one
        // pixel; the row then stays at the left edge.
        for (const auto &[item, geometry] : std::as_const(row))
            item->setGeometry(geometry.translated(std::max(0, shift), 0));
        row.clear();
    };

    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        // An item wider than the whole row gets the row's width.
        const QSize hint
            = item->sizeHint().boundedTo(QSize(std::max(1, area.width()), QWIDGETSIZE_MAX));
        const bool rowEmpty = row.isEmpty();
        int next = x + (rowEmpty ? 0 : m_horizontalSpacing);
        // right() is the last pixel inside the area, so + 1 gives the edge itself and a row that
        // fills the width exactly does not wrap. With width 300 and spacing 8, a third item of 100
        // would end at 316 and starts a new row. The first item of a row never wraps, so no row is
        // left empty.
        if (!rowEmpty && next + hint.width() > area.right() + 1) {
            placeRow();
            y += rowHeight + m_verticalSpacing;
            x = area.x();
            next = x;
            rowHeight = 0;
        }
        row.append({ item, QRect(QPoint(next, y), hint) });
        x = next + hint.width();
        rowHeight = std::max(rowHeight, hint.height());
    }
    // Read before placeRow() clears the row. Each wrap is followed by an append, so the row is
    // empty here only when no item was visible.
    const bool empty = row.isEmpty();
    placeRow();
    // `y` is the top of the last row, so its height is added: rows of 30 and 40 with spacing 8
    // give 78.
    const int contentHeight = empty ? 0 : y + rowHeight - area.y();
    return contentHeight + margins.top() + margins.bottom();
}

} // namespace tavrino
