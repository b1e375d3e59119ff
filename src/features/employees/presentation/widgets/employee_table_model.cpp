/*
 * Answers a table view's questions about EmployeeRow values, cell by cell and role by role.
 * cellData() finds the row and serves text, colour, font and tooltip; headerData() serves the
 * titles. The Column enum ties them together, and its order must match the title list and the
 * width rules in EmployeeTable::fitView().
 */
#include "features/employees/presentation/widgets/employee_table_model.h"

#include "core/theme/app_theme.h"
#include "core/widgets/plain_tool_tip.h"

#include <QFont>

using namespace Qt::StringLiterals;

namespace tavrino {

EmployeeTableModel::EmployeeTableModel(QObject *parent)
    : PageTableModel(ColumnCount, parent)
{
}

QString EmployeeTableModel::taskText(const Employee &employee)
{
    return employee.jobTitle().isEmpty() ? employee.department() : employee.jobTitle();
}

QVariant EmployeeTableModel::cellData(const QModelIndex &index, int role) const
{
    const EmployeeRow *row = rowAt(index.row());
    if (!row)
        return {};
    const Employee &employee = row->employee;
    const int column = index.column();
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        switch (column) {
        case Code:
            return employee.employeeCode();
        case Name:
            return employee.fullName();
        case Task:
            return taskText(employee);
        case Role:
            return employeeRoleLabel(employee.role());
        case Teams:
            return row->teamNames;
        case Skills:
            return row->skillNames;
        case Phone:
            return employee.phone().isEmpty() ? u"—"_s : employee.phone();
        case Availability:
            return employeeAvailabilityLabel(employee.availability());
        case State:
            // The cell has no display text because EmployeeTable shows a badge there; the label is
            // still given to assistive tools.
            return role == Qt::AccessibleTextRole ? employee.stateLabel() : QVariant();
        default:
            return {};
        }
    }
    if (role == Qt::ForegroundRole)
        return QColor::fromRgba(column == Code ? palette::teal : palette::navy);
    if (role == Qt::FontRole && column == Name) {
        QFont font = AppTheme::light().baseFont();
        font.setWeight(QFont::DemiBold);
        return font;
    }
    if (role == Qt::ToolTipRole && (column == Skills || column == Teams || column == Name)) {
        const QString text = column == Skills ? row->skillNames
            : column == Teams                 ? row->teamNames
                                              : employee.fullName();
        // An empty text gives no value at all, so no blank tooltip is offered.
        return text.isEmpty() ? QVariant() : QVariant(plainToolTip(text));
    }
    return {};
}

QVariant EmployeeTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // In the order of Column. value() below returns an empty string for a section outside the list
    // instead of failing.
    static const QStringList titles = { u"PERSONEL KODU"_s, u"AD SOYAD"_s, u"GÖREV"_s, u"ROL"_s,
        u"EKİPLER"_s, u"UZMANLIKLAR"_s, u"TELEFON"_s, u"MÜSAİTLİK"_s, u"DURUM"_s, u"İŞLEMLER"_s };
    return titles.value(section);
}

} // namespace tavrino
