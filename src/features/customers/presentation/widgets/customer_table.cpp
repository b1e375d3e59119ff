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

constexpr int kTableFrom = 720;
constexpr int kRowHeight = 52;
constexpr int kMinNameWidth = 150;

// A stacked widget is as high as its highest page; this makes it as high as the shown one, and
// it follows that page's height from then on.
void showOnlyCurrentHeight(QStackedWidget *stack)
{
    for (int i = 0; i < stack->count(); ++i) {
        QWidget *page = stack->widget(i);
        page->setSizePolicy(QSizePolicy::Preferred,
            page == stack->currentWidget() ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    }
}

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
        m_name->setMaximumHeight(m_name->fontMetrics().lineSpacing() * 2 + 2);
        m_badge = new StateBadge(this);
        m_menu = new RowMenuButton(u"Müşteri işlemleri"_s, this);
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

    void show(const Customer &customer)
    {
        m_customer = customer;
        setScreenText(m_name, customer.name());
        setAccessibleName(customer.name());
        showCustomerState(m_badge, customer);
        setScreenText(m_codeType,
            customer.customerCode() + u" · "_s + customerTypeLabel(customer.customerType()));
        const QString contact = customer.contactPerson().isEmpty() ? u"Yetkili belirtilmedi"_s
                                                                   : customer.contactPerson();
        const QString phone = customer.phone().isEmpty() ? u"Telefon yok"_s : customer.phone();
        setScreenText(m_contact, contact + u" · "_s + phone);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && m_customer && m_actions->details)
            m_actions->details(*m_customer);
        QFrame::mouseReleaseEvent(event);
    }

private:
    const CustomerRowActions *m_actions;
    std::optional<Customer> m_customer;
    QLabel *m_name = nullptr;
    StateBadge *m_badge = nullptr;
    RowMenuButton *m_menu = nullptr;
    QLabel *m_codeType = nullptr;
    QLabel *m_contact = nullptr;
};

CustomerTable::CustomerTable(
    CustomerController *controller, CustomerRowActions actions, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_actions(std::move(actions))
{
    setObjectName(u"customerTable"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_stack = new QStackedWidget(this);
    m_model = new CustomerTableModel(this);
    m_view = new QTableView(m_stack);
    m_view->setObjectName(u"customerTableView"_s);
    m_view->setAccessibleName(u"Müşteri listesi"_s);
    m_view->setModel(m_model);
    setUpRecordTableView(m_view, kRowHeight);
    // The name column and the height follow the view's own width.
    m_view->installEventFilter(this);
    QHeaderView *header = m_view->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setHighlightSections(false);
    header->setMinimumSectionSize(40);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    // Titles stand where their cells' text starts.
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    driveSortHeader(
        header, this, m_controller, CustomerTableModel::State, [this] { showSortIndicator(); });
    connect(m_view, &QTableView::clicked, this, [this](const QModelIndex &index) {
        const Customer *customer = m_model->rowAt(index.row());
        if (customer && index.column() == CustomerTableModel::Name && m_actions.details)
            m_actions.details(*customer);
    });

    m_cards = new QWidget(m_stack);
    m_cards->setObjectName(u"customerCards"_s);
    m_cardsLayout = new QVBoxLayout(m_cards);
    m_cardsLayout->setContentsMargins(12, 12, 12, 12);
    m_cardsLayout->setSpacing(10);

    m_empty = new QWidget(m_stack);
    m_empty->setObjectName(u"customerEmptyState"_s);
    auto *emptyLayout = new QVBoxLayout(m_empty);
    emptyLayout->setContentsMargins(24, 40, 24, 40);
    auto *emptyTitle = plainLabel(u"Eşleşen müşteri bulunamadı"_s, m_empty);
    AppTheme::light().applyTextStyle(emptyTitle, TextStyle::TitleMedium);
    auto *emptyHint = plainLabel(u"Arama veya filtrelerinizi değiştirebilirsiniz."_s, m_empty);
    AppTheme::light().applyTextStyle(emptyHint, TextStyle::BodyMedium);
    for (QLabel *label : { emptyTitle, emptyHint }) {
        label->setAlignment(Qt::AlignCenter);
        emptyLayout->addWidget(label);
    }

    m_stack->addWidget(m_view);
    m_stack->addWidget(m_cards);
    m_stack->addWidget(m_empty);
    layout->addWidget(m_stack);

    m_pagination = new PaginationBar(this);
    drivePaging(m_pagination, this, m_controller);
    layout->addWidget(makeDivider(this));
    layout->addWidget(m_pagination);
    refresh();
}

CustomerTable::~CustomerTable() = default;

void CustomerTable::refresh()
{
    if (!m_controller)
        return;
    const QList<Customer> customers = m_controller->currentPageCustomers();
    if (customers.isEmpty())
        m_stack->setCurrentWidget(m_empty);
    else
        m_stack->setCurrentWidget(m_cardsMode ? m_cards : static_cast<QWidget *>(m_view));
    refreshTable(customers);
    refreshCards(customers);
    refreshPagination();
    // The page scrolls as a whole: the list is as high as what it shows.
    showOnlyCurrentHeight(m_stack);
}

void CustomerTable::refreshTable(const QList<Customer> &customers)
{
    m_model->setRows(customers);
    for (int row = 0; row < customers.size(); ++row) {
        const QModelIndex stateIndex = m_model->index(row, CustomerTableModel::State);
        StateBadge *badge = nullptr;
        if (!m_view->indexWidget(stateIndex)) {
            auto *cell = new QWidget;
            auto *cellLayout = new QHBoxLayout(cell);
            cellLayout->setContentsMargins(4, 0, 4, 0);
            badge = new StateBadge;
            cellLayout->addWidget(badge, 0, Qt::AlignLeft | Qt::AlignVCenter);
            m_view->setIndexWidget(stateIndex, cell);
        }
        if (auto *cell = m_view->indexWidget(stateIndex); cell && !badge)
            badge = cell->findChild<StateBadge *>();
        if (badge)
            showCustomerState(badge, customers[row]);

        ensureRowMenu(m_view, m_model->index(row, CustomerTableModel::Actions),
            u"Müşteri işlemleri"_s, this, [this, row](RowMenuButton *menu) {
                if (const Customer *customer = m_model->rowAt(row))
                    fillCustomerMenu(menu, *customer, m_actions);
                else
                    menu->clear();
            });
    }
    fitView();
}

void CustomerTable::fitView()
{
    // Codes, types, phones, badges and the menu are never cut; the contact is as wide as its
    // cells while there is room; the name takes what is left, but never so little that it cannot
    // be read: below that the table scrolls sideways.
    using Fit = ColumnFit;
    const QList<ColumnRule> rules = { { Fit::Whole }, { Fit::Slack, kMinNameWidth }, { Fit::Whole },
        { Fit::Text }, { Fit::Whole }, { Fit::Whole }, { Fit::Whole } };
    QHeaderView *header = m_view->horizontalHeader();
    const int total = fitColumnsToContent(m_view, rules, header->sortIndicatorSection());
    holdTableHeight(m_view, header->height(), kRowHeight, m_model->rowCount(),
        total > m_view->contentsRect().width());
}

bool CustomerTable::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::Resize) {
        const auto *resize = static_cast<QResizeEvent *>(event);
        if (resize->size().width() != resize->oldSize().width())
            fitView();
    }
    return QWidget::eventFilter(watched, event);
}

void CustomerTable::refreshCards(const QList<Customer> &customers)
{
    showPooledCards(
        m_cardPool, m_cardsLayout, customers, [this] { return new Card(&m_actions, m_cards); });
}

void CustomerTable::refreshPagination()
{
    showPaging(m_pagination, *m_controller, u"müşteri"_s);
    showSortIndicator();
}

void CustomerTable::showSortIndicator()
{
    QHeaderView *header = m_view->horizontalHeader();
    const int before = header->sortIndicatorSection();
    showControllerSort(header, *m_controller);
    // The arrow needs room beside the title of the column it moved to.
    if (header->sortIndicatorSection() != before)
        fitView();
}

void CustomerTable::setCardsMode(bool cards)
{
    if (m_cardsMode == cards)
        return;
    m_cardsMode = cards;
    refresh();
}

void CustomerTable::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    setCardsMode(width() < kTableFrom);
}

} // namespace tavrino
