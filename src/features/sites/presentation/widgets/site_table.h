#pragma once

#include "features/sites/presentation/widgets/site_row_actions.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QLabel;
class QStackedWidget;
class QTableView;
class QVBoxLayout;

namespace tavrino {

class PaginationBar;
class SiteController;
class SiteTableModel;

// A list of sites: a table from 850 wide, one card per site below that, the empty texts when
// there is none, and optionally the pagination bar of the controller under them. Shows the rows
// it is given in their order; with `sortable` its headers show and change the controller's sort.
// Holds no state of its own: the screen redraws it on every change of the controller.
//
// Object names: "siteTableView", "siteCards", "siteCard", "siteEmptyState", "paginationBar"
// (with its own parts), "rowMenuButton" on each row and card.
class SiteTable : public QWidget {
    Q_OBJECT

public:
    struct Options {
        bool showPagination = true;
        bool sortable = true;
    };
    SiteTable(SiteController *controller, SiteRowActions actions, Options options,
        QWidget *parent = nullptr);
    ~SiteTable() override;

    void setRows(const QList<CustomerSite> &rows);
    QTableView *tableView() const { return m_view; }
    bool showsCards() const { return m_cardsMode; }
    PaginationBar *paginationBar() const { return m_pagination; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Card;
    void refreshTable();
    void refreshCards();
    void refreshPagination();
    void showSortIndicator();
    void fitView();
    void setCardsMode(bool cards);
    void showCurrent();

    QPointer<SiteController> m_controller;
    SiteRowActions m_actions;
    Options m_options;
    QList<CustomerSite> m_rows;
    SiteTableModel *m_model = nullptr;
    QStackedWidget *m_stack = nullptr;
    QTableView *m_view = nullptr;
    QWidget *m_cards = nullptr;
    QVBoxLayout *m_cardsLayout = nullptr;
    std::vector<Card *> m_cardPool;
    QWidget *m_empty = nullptr;
    PaginationBar *m_pagination = nullptr;
    bool m_cardsMode = false;
};

} // namespace tavrino
