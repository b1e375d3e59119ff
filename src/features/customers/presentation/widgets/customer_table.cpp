/*
 * Shows one page of customers twice over, as table rows and as cards for narrow widths, inside the
 * shared record list. refresh() takes the page from the controller once and feeds both forms, then
 * updates the paging bar and the sort arrow. Clicks and menu entries go out through the
 * CustomerRowActions given at construction, so the list itself changes no customer. The order
 * within a refresh matters: rows go into the model first, then badges and menus are set for them,
 * and the columns are measured last.
 */
#include "features/customers/presentation/widgets/customer_table.h"

#include "core/theme/app_theme.h"
#include "core/widgets/pagination_bar.h"
#include "core/widgets/row_menu_button.h"
#include "core/widgets/sort_header.h"
#include "core/widgets/state_badge.h"
#include "core/widgets/table_columns.h"
#include "core/widgets/table_parts.h"
#include "core/widgets/text_label.h"
#include "features/customers/application/customer_controller.h"
#include "features/customers/presentation/widgets/customer_table_model.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// Handed to the record list as the width from which it uses the table; below it the cards take
// over.
constexpr int kTableFrom = 720;
constexpr int kRowHeight = 52;
constexpr int kMinNameWidth = 150;

RecordListLook customerListLook()
{
    RecordListLook look;
    look.tableFrom = kTableFrom;
    look.viewName = u"customerTableView"_s;
    look.viewAccessibleName = u"Müşteri listesi"_s;
    look.cardsName = u"customerCards"_s;
    look.emptyName = u"customerEmptyState"_s;
    look.emptyTitle = u"Eşleşen müşteri bulunamadı"_s;
    look.emptyHint = u"Arama veya filtrelerinizi değiştirebilirsiniz."_s;
    return look;
}

// Names and contacts are user input, so the label is fixed to plain text and does not interpret
// anything in them as markup.
QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// One customer in the narrow layout; reused from a pool so that an open menu survives a redraw.
class CustomerTable::Card : public QFrame {
public:
    // Keeps only a pointer to the actions, which belong to the table and must outlive the card.
    // The card starts without a customer and is of use only after show(customer).
    Card(const CustomerRowActions *actions, QWidget *parent)
        : QFrame(parent)
        , m_actions(actions)
    {
        setObjectName(u"customerCard"_s);
        setCardStyle(this);
        setCursor(Qt::PointingHandCursor);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(14, 10, 8, 10);
        auto *top = new QHBoxLayout;
        m_name = plainLabel({}, this);
        m_name->setObjectName(u"customerCardName"_s);
        m_name->setWordWrap(true);
        AppTheme::light().applyTextStyle(m_name, TextStyle::TitleMedium);
        // Room for two lines of the name: at a line spacing of 20 that is 20 * 2 + 2 = 42 pixels.
        // A longer name is cut off there, so one card cannot grow without limit.
        m_name->setMaximumHeight(m_name->fontMetrics().lineSpacing() * 2 + 2);
        m_badge = new StateBadge(this);
        m_menu = new RowMenuButton(u"Müşteri işlemleri"_s, this);
        // The menu is filled when it is about to open, so its entries match the customer shown at
        // that moment, even after the card was reused for another one. It reads m_customer
        // unchecked, which is why show(customer) has to come first.
        connect(m_menu, &RowMenuButton::aboutToShowMenu, this,
            [this] { fillCustomerMenu(m_menu, *m_customer, *m_actions); });
        top->addWidget(m_name, 1);
        top->addWidget(m_badge, 0, Qt::AlignTop);
        top->addWidget(m_menu, 0, Qt::AlignTop);
        layout->addLayout(top);
        m_codeType = plainLabel({}, this);
        AppTheme::light().applyTextStyle(m_codeType, TextStyle::BodySmall);
        m_contact = plainLabel({}, this);
        AppTheme::light().applyTextStyle(m_contact, TextStyle::BodySmall);
        layout->addWidget(m_codeType);
        layout->addWidget(m_contact);
    }

    // Puts a customer into the card, replacing the previous one. It keeps its own copy, so the
    // list passed to refreshCards() need not live on. For calls through Card this name hides
    // QWidget::show().
    void show(const Customer &customer)
    {
        m_customer = customer;
        setScreenText(m_name, customer.name());
        setAccessibleName(customer.name());
        showCustomerState(m_badge, customer);
        setScreenText(m_codeType,
            customer.customerCode() + u" · "_s + customerTypeLabel(customer.customerType()));
        // Missing details get a text of their own, so the line never shows a bare separator:
        // without both it reads "Yetkili belirtilmedi · Telefon yok".
        const QString contact = customer.contactPerson().isEmpty() ? u"Yetkili belirtilmedi"_s
                                                                   : customer.contactPerson();
        const QString phone = customer.phone().isEmpty() ? u"Telefon yok"_s : customer.phone();
        setScreenText(m_contact, contact + u" · "_s + phone);
    }

protected:
    // A left click on the card itself opens the details, provided a customer is shown and the page
    // supplied that action.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && m_customer && m_actions->details)
            m_actions->details(*m_customer);
        QFrame::mouseReleaseEvent(event);
    }

private:
    const CustomerRowActions *m_actions;
    // Empty until the first show(customer).
    std::optional<Customer> m_customer;
    QLabel *m_name = nullptr;
    StateBadge *m_badge = nullptr;
    RowMenuButton *m_menu = nullptr;
    QLabel *m_codeType = nullptr;
    QLabel *m_contact = nullptr;
};

CustomerTable::CustomerTable(
    CustomerController *controller, CustomerRowActions actions, QWidget *parent)
    : RecordListView(customerListLook(), parent)
    , m_controller(controller)
    , m_actions(std::move(actions))
{
    setObjectName(u"customerTable"_s);
    m_model = new CustomerTableModel(this);
    m_view = tableView();
    // The model is set before the helpers below run, so the header already has its columns when
    // they set it up.
    m_view->setModel(m_model);
    setUpRecordTableView(m_view, kRowHeight);
    QHeaderView *header = m_view->horizontalHeader();
    setUpRecordHeader(header, true);
    driveSortHeader(
        header, this, m_controller, CustomerTableModel::State, [this] { showSortIndicator(); });
    // Only a click on the name opens the details; other cells do not react here. The row is looked
    // up at the click and may be null if the model no longer has it.
    connect(m_view, &QTableView::clicked, this, [this](const QModelIndex &index) {
        const Customer *customer = m_model->rowAt(index.row());
        if (customer && index.column() == CustomerTableModel::Name && m_actions.details)
            m_actions.details(*customer);
    });

    drivePaging(paginationBar(), this, m_controller);
    refresh();
}

CustomerTable::~CustomerTable() = default;

// Table and cards are both refreshed, whichever is visible, so a change of width can switch
// between them without asking the controller again. The check at the top also covers
// refreshPagination(), which uses the controller unchecked.
void CustomerTable::refresh()
{
    if (!m_controller)
        return;
    const QList<Customer> customers = m_controller->currentPageCustomers();
    showRows(!customers.isEmpty());
    refreshTable(customers);
    refreshCards(customers);
    refreshPagination();
}

void CustomerTable::refreshTable(const QList<Customer> &customers)
{
    // Has to come before the loop, which asks the model for indexes of the new rows.
    m_model->setRows(customers);
    for (int row = 0; row < customers.size(); ++row) {
        if (StateBadge *badge = badgeCell(m_model->index(row, CustomerTableModel::State)))
            showCustomerState(badge, customers[row]);

        // The callback captures the row number and not the customer, and looks the row up when it
        // runs. A menu kept across refreshes thus offers the actions of whoever is in that row
        // now, and is emptied when the row no longer exists.
        ensureRowMenu(m_view, m_model->index(row, CustomerTableModel::Actions),
            u"Müşteri işlemleri"_s, this, [this, row](RowMenuButton *menu) {
                if (const Customer *customer = m_model->rowAt(row))
                    fillCustomerMenu(menu, *customer, m_actions);
                else
                    menu->clear();
            });
    }
    // Last, because the widths depend on the cells and badges just set.
    fitView();
}

void CustomerTable::fitView()
{
    // Codes, types, phones, badges and the menu are never cut; the contact is as wide as its
    // cells while there is room; the name takes what is left, but never so little that it cannot
    // be read: below that the table scrolls sideways.
    using Fit = ColumnFit;
    // One rule per column, matched by position: the second is the name with its minimum of 150,
    // the fourth the contact.
    const QList<ColumnRule> rules = { { Fit::Whole }, { Fit::Slack, kMinNameWidth }, { Fit::Whole },
        { Fit::Text }, { Fit::Whole }, { Fit::Whole }, { Fit::Whole } };
    QHeaderView *header = m_view->horizontalHeader();
    const int total = fitColumnsToContent(m_view, rules, header->sortIndicatorSection());
    // The last argument tells whether the columns overflow: a total of 900 in a view 860 wide
    // does, a total of exactly 860 does not.
    holdTableHeight(m_view, header->height(), kRowHeight, m_model->rowCount(),
        total > m_view->contentsRect().width());
}

// Cards come from the pool, and the callback builds a new one as a child of the cards pane. Each
// gets the address of m_actions, so that member must stay in place as long as the cards exist.
void CustomerTable::refreshCards(const QList<Customer> &customers)
{
    showPooledCards(
        m_cardPool, cardsLayout(), customers, [this] { return new Card(&m_actions, cardsPane()); });
}

void CustomerTable::refreshPagination()
{
    showPaging(paginationBar(), *m_controller, u"müşteri"_s);
    showSortIndicator();
}

// Reads field and direction back from the controller instead of remembering the last click, so the
// arrow shows the order that is really in force.
void CustomerTable::showSortIndicator()
{
    showSortArrow(int(m_controller->sortField()),
        m_controller->sortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
}

} // namespace tavrino
