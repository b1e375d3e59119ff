/*
 * Shows one page of staff as a table or as cards, both fed from the same rows. refresh() takes the
 * page from the controller, joins team and skill names into EmployeeRow values, and updates the
 * model, the cards, the paging bar and the sort arrow. Input goes the other way: a header click
 * asks the controller to sort, a click on a name calls the details action, and the row menus are
 * filled for the record shown at that moment. The controller holds the sort order and the page;
 * the widget only mirrors them.
 */
#include "features/employees/presentation/widgets/employee_table.h"

#include "core/theme/app_theme.h"
#include "core/widgets/pagination_bar.h"
#include "core/widgets/row_menu_button.h"
#include "core/widgets/state_badge.h"
#include "core/widgets/table_columns.h"
#include "core/widgets/table_parts.h"
#include "core/widgets/text_label.h"
#include "features/employees/application/employee_controller.h"
#include "features/employees/presentation/widgets/employee_table_model.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr int kTableFrom = 940;
constexpr int kRowHeight = 52;
constexpr int kMinNameWidth = 150;

RecordListLook employeeListLook()
{
    RecordListLook look;
    look.tableFrom = kTableFrom;
    look.viewName = u"employeeTableView"_s;
    look.viewAccessibleName = u"Personel listesi"_s;
    look.cardsName = u"employeeCards"_s;
    look.emptyName = u"employeeEmptyState"_s;
    look.emptyTitle = u"Eşleşen personel bulunamadı"_s;
    look.emptyIcon = u"search"_s;
    return look;
}

// The sort field of each sortable column; none for the others.
std::optional<EmployeeSortField> sortFieldOf(int column)
{
    switch (column) {
    case EmployeeTableModel::Code:
        return EmployeeSortField::code;
    case EmployeeTableModel::Name:
        return EmployeeSortField::name;
    case EmployeeTableModel::Task:
        return EmployeeSortField::department;
    case EmployeeTableModel::Role:
        return EmployeeSortField::role;
    case EmployeeTableModel::Availability:
        return EmployeeSortField::availability;
    default:
        return std::nullopt;
    }
}

// The inverse of sortFieldOf(), and the two must change together or the arrow lands on another
// column than the one clicked: Task gives department there, and department gives Task here.
int columnOf(EmployeeSortField field)
{
    switch (field) {
    case EmployeeSortField::code:
        return EmployeeTableModel::Code;
    case EmployeeSortField::name:
        return EmployeeTableModel::Name;
    case EmployeeSortField::department:
        return EmployeeTableModel::Task;
    case EmployeeSortField::role:
        return EmployeeTableModel::Role;
    case EmployeeSortField::availability:
        return EmployeeTableModel::Availability;
    }
    // Reached only by a value outside the enumerators. The switch has no default, so compilers can
    // warn when a new sort field is not handled.
    return EmployeeTableModel::Code;
}

QLabel *plainLabel(QWidget *parent, TextStyle style)
{
    auto *label = new QLabel(parent);
    // Record texts are shown literally: a name containing "<b>" is not read as rich text.
    label->setTextFormat(Qt::PlainText);
    AppTheme::light().applyTextStyle(label, style);
    return label;
}

} // namespace

// One record in the narrow layout; reused from a pool so that an open menu survives a redraw.
class EmployeeTable::Card : public QFrame {
public:
    // `actions` is borrowed, not copied: it points to the table's m_actions and must outlive the
    // card.
    Card(const EmployeeRowActions *actions, QWidget *parent)
        : QFrame(parent)
        , m_actions(actions)
    {
        setObjectName(u"employeeCard"_s);
        setCardStyle(this);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(14, 10, 8, 10);
        auto *top = new QHBoxLayout;
        auto *texts = new QVBoxLayout;
        m_name = plainLabel(this, TextStyle::TitleMedium);
        m_name->setObjectName(u"employeeCardName"_s);
        m_name->setWordWrap(true);
        m_name->setCursor(Qt::PointingHandCursor);
        // A QLabel has no clicked signal, so eventFilter() watches the name and code labels for
        // the mouse.
        m_name->installEventFilter(this);
        m_codeRole = plainLabel(this, TextStyle::BodySmall);
        m_codeRole->setObjectName(u"employeeCardCode"_s);
        m_codeRole->setCursor(Qt::PointingHandCursor);
        m_codeRole->installEventFilter(this);
        texts->addWidget(m_name);
        texts->addWidget(m_codeRole);
        m_menu = new RowMenuButton(u"Personel işlemleri"_s, this);
        // Filled each time the menu is about to show, from the record the card holds then, so a
        // reused card offers the actions of its present record. It relies on show() having set
        // m_row.
        connect(m_menu, &RowMenuButton::aboutToShowMenu, this,
            [this] { fillEmployeeMenu(m_menu, m_row->employee, *m_actions); });
        top->addLayout(texts, 1);
        top->addWidget(m_menu, 0, Qt::AlignTop);
        layout->addLayout(top);
        auto *line = new QHBoxLayout;
        m_details = plainLabel(this, TextStyle::BodySmall);
        m_details->setObjectName(u"employeeCardDetails"_s);
        m_details->setWordWrap(true);
        m_badge = new StateBadge(this);
        line->addWidget(m_details, 1);
        line->addWidget(m_badge, 0, Qt::AlignVCenter);
        layout->addLayout(line);
    }

    // Fills the card with a record and leaves its visibility alone; inside Card this name hides
    // QWidget::show(). The row is copied, so the card does not depend on the caller's list.
    void show(const EmployeeRow &row)
    {
        m_row = row;
        const Employee &employee = row.employee;
        setScreenText(m_name, employee.fullName());
        setAccessibleName(employee.fullName());
        setScreenText(
            m_codeRole, employee.employeeCode() + u" · "_s + employeeRoleLabel(employee.role()));
        QStringList parts;
        // Empty parts are left out so that no separator stands alone: "A", "" and "B" become "A ·
        // B".
        for (const QString &part : { EmployeeTableModel::taskText(employee),
                 employeeAvailabilityLabel(employee.availability()), row.skillNames }) {
            if (!part.isEmpty())
                parts << part;
        }
        setScreenText(m_details, parts.join(u" · "_s));
        showEmployeeState(m_badge, employee);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Acts on the release of the left button, and only once a record is shown and a details
        // action is set. The event is still passed on to the base class, so the label handles it
        // as usual.
        if (event->type() == QEvent::MouseButtonRelease && m_row && m_actions->details) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton && (watched == m_name || watched == m_codeRole))
                m_actions->details(m_row->employee);
        }
        return QFrame::eventFilter(watched, event);
    }

private:
    const EmployeeRowActions *m_actions;
    std::optional<EmployeeRow> m_row;
    QLabel *m_name = nullptr;
    QLabel *m_codeRole = nullptr;
    QLabel *m_details = nullptr;
    StateBadge *m_badge = nullptr;
    RowMenuButton *m_menu = nullptr;
};

EmployeeTable::EmployeeTable(
    EmployeeController *controller, EmployeeRowActions actions, QWidget *parent)
    : RecordListView(employeeListLook(), parent)
    , m_controller(controller)
    , m_actions(std::move(actions))
{
    setObjectName(u"employeeTable"_s);
    m_model = new EmployeeTableModel(this);
    m_view = tableView();
    m_view->setModel(m_model);
    setUpRecordTableView(m_view, kRowHeight);
    QHeaderView *header = m_view->horizontalHeader();
    setUpRecordHeader(header, true);
    // The sortable columns are not the first ones in a row: each names its own field.
    connect(header, &QHeaderView::sectionClicked, this, [this](int section) {
        const std::optional<EmployeeSortField> field = sortFieldOf(section);
        if (m_controller && field)
            m_controller->sortBy(*field);
        else
            showSortIndicator();
    });
    connect(m_view, &QTableView::clicked, this, [this](const QModelIndex &index) {
        const EmployeeRow *row = m_model->rowAt(index.row());
        // Only the name cell opens the details; clicks in other columns do nothing here.
        if (row && index.column() == EmployeeTableModel::Name && m_actions.details)
            m_actions.details(row->employee);
    });

    drivePaging(paginationBar(), this, m_controller);
    // Comes last because it uses the model, the view and the pagination bar set up above.
    refresh();
}

EmployeeTable::~EmployeeTable() = default;

// Uses m_controller unchecked, so callers test it first, as refresh() does. An employee in teams
// "A" and "B" gets the team text "A, B".
QList<EmployeeRow> EmployeeTable::currentRows() const
{
    QList<EmployeeRow> rows;
    for (const Employee &employee : m_controller->currentPageEmployees()) {
        QStringList teams;
        for (const Team &team : m_controller->teamsFor(employee))
            teams << team.name();
        rows.append({ employee, teams.join(u", "_s), m_controller->skillNames(employee) });
    }
    return rows;
}

void EmployeeTable::refresh()
{
    if (!m_controller)
        return;
    // Read once, so that the table and the cards show the same records.
    const QList<EmployeeRow> rows = currentRows();
    showRows(!rows.isEmpty());
    refreshTable(rows);
    showPooledCards(
        m_cardPool, cardsLayout(), rows, [this] { return new Card(&m_actions, cardsPane()); });
    showPaging(paginationBar(), *m_controller, u"personel"_s);
    showSortIndicator();
}

void EmployeeTable::refreshTable(const QList<EmployeeRow> &rows)
{
    m_model->setRows(rows);
    for (int row = 0; row < rows.size(); ++row) {
        if (StateBadge *badge = badgeCell(m_model->index(row, EmployeeTableModel::State)))
            showEmployeeState(badge, rows[row].employee);
        // The callback keeps the row number, not the record, because the page behind the row
        // changes. It looks the record up when it runs; if the page has shrunk from ten rows to
        // four, row 7 finds none and its menu is emptied.
        ensureRowMenu(m_view, m_model->index(row, EmployeeTableModel::Actions),
            u"Personel işlemleri"_s, this, [this, row](RowMenuButton *menu) {
                if (const EmployeeRow *shown = m_model->rowAt(row))
                    fillEmployeeMenu(menu, shown->employee, m_actions);
                else
                    menu->clear();
            });
    }
    fitView();
}

void EmployeeTable::fitView()
{
    // Codes, roles, phones, availabilities, badges and the menu are never cut; task, teams and
    // skills are as wide as their cells while there is room; the name takes what is left, but
    // never so little that it cannot be read: below that the table scrolls sideways.
    using Fit = ColumnFit;
    // One rule per column, in the order of EmployeeTableModel::Column; a column added or moved
    // there needs the same change here. The second entry is the name, with its minimum of 150.
    const QList<ColumnRule> rules = { { Fit::Whole }, { Fit::Slack, kMinNameWidth }, { Fit::Text },
        { Fit::Whole }, { Fit::Text }, { Fit::Text }, { Fit::Whole }, { Fit::Whole },
        { Fit::Whole }, { Fit::Whole } };
    QHeaderView *header = m_view->horizontalHeader();
    const int total
        = fitColumnsToContent(m_view, rules, header->sortIndicatorSection(), &m_textWidths);
    // The last argument tells whether the columns are wider than the view, which is when the table
    // scrolls sideways: columns adding up to 1000 in a view 960 wide make it true.
    holdTableHeight(m_view, header->height(), kRowHeight, m_model->rowCount(),
        total > m_view->contentsRect().width());
}

// Takes field and direction from the controller, never from the header, so the arrow matches the
// order the rows were fetched in.
void EmployeeTable::showSortIndicator()
{
    if (!m_controller)
        return;
    showSortArrow(columnOf(m_controller->sortField()),
        m_controller->sortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
}

} // namespace tavrino
