#pragma once

#include <QBoxLayout>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

class QHeaderView;
class QModelIndex;
class QObject;
class QTableView;

namespace tavrino {

class RowMenuButton;

// A read-only list view whose sorting is its controller's: no selection, editing, grid or focus,
// no row header, rows of `rowHeight`, no frame, no scroll bar of its own upwards (the page
// scrolls), sideways by pixels.
void setUpRecordTableView(QTableView *view, int rowHeight);

// The column titles of such a view: left-aligned where their cells' text starts, widths set by
// the table's own fitting (never stretched, at least 40), clickable with the sort arrow shown
// when `sortable`.
void setUpRecordHeader(QHeaderView *header, bool sortable);

// Holds a table view exactly as high as its header and `rows` rows (plus the sideways scroll bar
// when `scrollsSideways`), so that the page around it scrolls as a whole.
void holdTableHeight(
    QTableView *view, int headerHeight, int rowHeight, int rows, bool scrollsSideways);

// The action menu of a row, made once in its cell. `fill` gives it the entries of the record the
// row shows when the menu opens, not when it was made (rows change records as pages change).
void ensureRowMenu(QTableView *view, const QModelIndex &index, const QString &accessibleName,
    QObject *context, std::function<void(RowMenuButton *menu)> fill);

// The narrow layout's cards: one card a row, made by `make` as more are needed and kept for
// later pages; the ones past the rows are hidden. `Card` has `show(const Row &)`.
template <typename Card, typename Row, typename Make>
void showPooledCards(
    std::vector<Card *> &pool, QBoxLayout *layout, const QList<Row> &rows, Make make)
{
    while (pool.size() < size_t(rows.size())) {
        Card *card = make();
        layout->addWidget(card);
        pool.push_back(card);
    }
    for (size_t i = 0; i < pool.size(); ++i) {
        const bool used = i < size_t(rows.size());
        if (used)
            pool[i]->show(rows[qsizetype(i)]);
        pool[i]->setVisible(used);
    }
}

} // namespace tavrino
