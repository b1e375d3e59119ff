#pragma once

#include "features/customers/presentation/widgets/customer_row_actions.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QLabel;
class QStackedWidget;
class QTableView;
class QVBoxLayout;

namespace tavrino {

class CustomerController;
class CustomerTableModel;
class PaginationBar;

// The shown page of customers: a sortable table from 720 wide, one card per customer below that,
// the empty texts when nothing matches, and the pagination bar under them. Redraws in place from
// the controller; sorting and paging go through it.
//
// Object names: "customerTableView", "customerCards", "customerCard", "customerEmptyState",
// "paginationBar" (with its own parts), "rowMenuButton" on each row and card.
class CustomerTable : public QWidget {
    Q_OBJECT

public:
    CustomerTable(
        CustomerController *controller, CustomerRowActions actions, QWidget *parent = nullptr);
    ~CustomerTable() override;

    void refresh();
    QTableView *tableView() const { return m_view; }
    bool showsCards() const { return m_cardsMode; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Card;
    void refreshTable(const QList<Customer> &customers);
    void refreshCards(const QList<Customer> &customers);
    void refreshPagination();
    void showSortIndicator();
    void fitView();
    void setCardsMode(bool cards);

    QPointer<CustomerController> m_controller;
    CustomerRowActions m_actions;
    CustomerTableModel *m_model = nullptr;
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
