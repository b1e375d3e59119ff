#pragma once

#include <QString>
#include <QWidget>

class QModelIndex;
class QStackedWidget;
class QTableView;
class QVBoxLayout;

namespace tavrino {

class PaginationBar;
class StateBadge;

// What an area tells its list view: where the table starts, the names tests and screen readers
// find the parts by, and the empty state's texts.
struct RecordListLook {
    // The table from this width on, one card per record below it.
    int tableFrom = 0;
    QString viewName;
    QString viewAccessibleName;
    QString cardsName;
    QString emptyName;
    QString emptyTitle;
    QString emptyHint;
    // A material icon above the empty state's title; empty for none.
    QString emptyIcon;
    bool emptyTitleBold = false;
    // The pagination bar (with a rule above it) under the list.
    bool pagination = true;
};

// The list part of a list screen: the table, or the cards in a narrow space, or the empty state
// when there are no rows, and the pagination bar under them. An area's table derives from it and
// fills the table's model, the cards and the columns; this part switches between them by width
// and keeps the list as high as what it shows (the page scrolls as a whole).
class RecordListView : public QWidget {
    Q_OBJECT

public:
    RecordListView(const RecordListLook &look, QWidget *parent = nullptr);
    ~RecordListView() override;

    QTableView *tableView() const { return m_view; }
    bool showsCards() const { return m_cardsMode; }
    // Null without pagination.
    PaginationBar *paginationBar() const { return m_pagination; }

protected:
    QWidget *cardsPane() const { return m_cards; }
    QVBoxLayout *cardsLayout() const { return m_cardsLayout; }

    // The table or the cards when there are rows, else the empty state.
    void showRows(bool any);
    // The badge in the table's cell of `index` (at the cell's start, centred in its height), made
    // on first use and kept with the cell.
    StateBadge *badgeCell(const QModelIndex &index);
    // Puts the header's arrow on `section`. The arrow needs room beside the title of the column
    // it moved to: the columns are fitted again when it moved.
    void showSortArrow(int section, Qt::SortOrder order);
    // The view's width changed: the area fits its columns again.
    virtual void tableWidthChanged() { }
    // The width crossed `tableFrom`; by default the shown pane follows.
    virtual void cardsModeChanged() { showRows(m_hasRows); }

    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_tableFrom;
    QStackedWidget *m_stack = nullptr;
    QTableView *m_view = nullptr;
    QWidget *m_cards = nullptr;
    QVBoxLayout *m_cardsLayout = nullptr;
    QWidget *m_empty = nullptr;
    PaginationBar *m_pagination = nullptr;
    bool m_cardsMode = false;
    bool m_hasRows = false;
};

} // namespace tavrino
