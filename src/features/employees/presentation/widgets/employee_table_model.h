#pragma once

#include "core/widgets/page_table_model.h"
#include "features/employees/domain/models/employee.h"

namespace tavrino {

// One shown staff row: the record and the names it is shown with.
struct EmployeeRow {
    Employee employee;
    QString teamNames; // joined with ", "
    QString skillNames; // joined with ", "
};

// The shown page of staff as table rows.
class EmployeeTableModel : public PageTableModel<EmployeeRow> {
    Q_OBJECT

public:
    enum Column {
        Code,
        Name,
        Task,
        Role,
        Teams,
        Skills,
        Phone,
        Availability,
        State,
        Actions,
        ColumnCount
    };

    explicit EmployeeTableModel(QObject *parent = nullptr);

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The job title, or the department when there is none.
    static QString taskText(const Employee &employee);

protected:
    QVariant cellData(const QModelIndex &index, int role) const override;
};

} // namespace tavrino
