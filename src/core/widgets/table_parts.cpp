#include "core/widgets/table_parts.h"

#include "core/widgets/row_menu_button.h"

#include <QScrollBar>
#include <QTableView>

namespace tavrino {

void holdTableHeight(
    QTableView *view, int headerHeight, int rowHeight, int rows, bool scrollsSideways)
{
    int height = headerHeight + rowHeight * rows + 2;
    if (scrollsSideways)
        height += view->horizontalScrollBar()->sizeHint().height();
    view->setMinimumHeight(height);
    view->setMaximumHeight(height);
}

void ensureRowMenu(QTableView *view, const QModelIndex &index, const QString &accessibleName,
    QObject *context, std::function<void(RowMenuButton *menu)> fill)
{
    if (view->indexWidget(index))
        return;
    auto *menu = new RowMenuButton(accessibleName);
    QObject::connect(menu, &RowMenuButton::aboutToShowMenu, context,
        [menu, fill = std::move(fill)] { fill(menu); });
    view->setIndexWidget(index, menu);
}

} // namespace tavrino
