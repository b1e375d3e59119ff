#pragma once

#include "core/widgets/record_list_view.h"
#include "core/widgets/table_columns.h"
#include "features/employees/presentation/widgets/employee_row_actions.h"

#include <QPointer>

#include <vector>

namespace tavrino {

class EmployeeController;
class EmployeeTableModel;
struct EmployeeRow;

// The shown page of staff: a sortable table from 940 wide that scrolls sideways rather than cut
// codes, phones and badges, one card per record below that, "Eşleşen personel bulunamadı" when
// nothing matches, and the pagination bar under them. Sorting and paging go through the
// controller.
//
// Object names: "employeeTableView", "employeeCards", "employeeCard", "employeeEmptyState",
// "paginationBar" (with its own parts), "rowMenuButton" on each row and card.
class EmployeeTable : public RecordListView {
    Q_OBJECT

public:
    EmployeeTable(
        EmployeeController *controller, EmployeeRowActions actions, QWidget *parent = nullptr);
    ~EmployeeTable() override;

    void refresh();

protected:
    void tableWidthChanged() override { fitView(); }
    void cardsModeChanged() override { refresh(); }

private:
    class Card;
    QList<EmployeeRow> currentRows() const;
    void refreshTable(const QList<EmployeeRow> &rows);
    void showSortIndicator();
    void fitView();

    QPointer<EmployeeController> m_controller;
    EmployeeRowActions m_actions;
    EmployeeTableModel *m_model = nullptr;
    QTableView *m_view = nullptr;
    CellTextWidths m_textWidths;
    std::vector<Card *> m_cardPool;
};

} // namespace tavrino
