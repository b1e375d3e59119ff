/*
 * Prepares a table view and its header for showing records, fixes the view's height to its rows
 * and puts menu buttons into cells. The vertical scroll bar is off, so holdTableHeight has to run
 * again when the row count changes.
 */
#include "core/widgets/table_parts.h"

#include "core/widgets/row_menu_button.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace tavrino {

void setUpRecordTableView(QTableView *view, int rowHeight)
{
    view->setSortingEnabled(false);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setShowGrid(false);
    view->setFocusPolicy(Qt::NoFocus);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(rowHeight);
    view->setFrameShape(QFrame::NoFrame);
}

void setUpRecordHeader(QHeaderView *header, bool sortable)
{
    header->setSectionsClickable(sortable);
    header->setSortIndicatorShown(sortable);
    header->setHighlightSections(false);
    header->setMinimumSectionSize(40);
    header->setStretchLastSection(false);
    // Interactive sections keep the widths given through resizeSection, which fitColumns relies
    // on.
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void holdTableHeight(
    QTableView *view, int headerHeight, int rowHeight, int rows, bool scrollsSideways)
{
    // A header of 40 and 10 rows of 48 give 40 + 480 + 2 = 522.
    int height = headerHeight + rowHeight * rows + 2;
    if (scrollsSideways)
        height += view->horizontalScrollBar()->sizeHint().height();
    view->setMinimumHeight(height);
    view->setMaximumHeight(height);
}

void ensureRowMenu(QTableView *view, const QModelIndex &index, const QString &accessibleName,
    QObject *context, std::function<void(RowMenuButton *menu)> fill)
{
    // An existing menu keeps its first fill and a later one is dropped, so fill should look up the
    // record when it runs.
    if (view->indexWidget(index))
        return;
    auto *menu = new RowMenuButton(accessibleName);
    QObject::connect(menu, &RowMenuButton::aboutToShowMenu, context,
        [menu, fill = std::move(fill)] { fill(menu); });
    view->setIndexWidget(index, menu);
}

} // namespace tavrino
