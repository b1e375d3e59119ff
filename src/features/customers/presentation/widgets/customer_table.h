#pragma once

#include "core/widgets/record_list_view.h"
#include "features/customers/presentation/widgets/customer_row_actions.h"

#include <QPointer>

#include <vector>

namespace tavrino {

class CustomerController;
class CustomerTableModel;

// The shown page of customers: a sortable table from 720 wide, one card per customer below that,
// the empty texts when nothing matches, and the pagination bar under them. Redraws in place from
// the controller; sorting and paging go through it.
//
// Object names: "customerTableView", "customerCards", "customerCard", "customerEmptyState",
// "paginationBar" (with its own parts), "rowMenuButton" on each row and card.
class CustomerTable : public RecordListView {
    Q_OBJECT

public:
    CustomerTable(
        CustomerController *controller, CustomerRowActions actions, QWidget *parent = nullptr);
    ~CustomerTable() override;

    void refresh();

protected:
    void tableWidthChanged() override { fitView(); }
    void cardsModeChanged() override { refresh(); }

private:
    class Card;
    void refreshTable(const QList<Customer> &customers);
    void refreshCards(const QList<Customer> &customers);
    void refreshPagination();
    void showSortIndicator();
    void fitView();

    QPointer<CustomerController> m_controller;
    CustomerRowActions m_actions;
    CustomerTableModel *m_model = nullptr;
    QTableView *m_view = nullptr;
    std::vector<Card *> m_cardPool;
};

} // namespace tavrino
