/*
 * Shows one customer, found by id in the controller's list, as a header card above a row of tabs.
 * The widgets are built once in the constructor; afterwards each changed() of the controller runs
 * refresh, which looks the record up again and either fills the labels or switches to the missing
 * pane. The page keeps no copy of the record, so an edit made in the dialog comes back through the
 * controller and the same refresh. Width changes only rearrange the existing widgets.
 */
#include "features/customers/presentation/pages/customer_detail_page.h"

#include "core/navigation/page_navigator.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/widgets/detail_missing_pane.h"
#include "core/widgets/scroll_page.h"
#include "core/widgets/state_badge.h"
#include "core/widgets/text_label.h"
#include "features/customers/application/customer_controller.h"
#include "features/customers/domain/services/customer_operation_policy.h"
#include "features/customers/presentation/pages/customer_form_dialog.h"
#include "features/customers/presentation/widgets/customer_row_actions.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr int kMaxContentWidth = 1500;
// Compared in resizeEvent with the width inside the page margins, not with the window's width.
constexpr int kHeaderSideBySideFrom = 600;
constexpr int kGeneralTwoColumnsFrom = 600;

// The first title belongs to the general tab built here. The others are also the keys by which
// lent tabs are found, so a title changed on one side only brings up the placeholder.
const QStringList &tabTitles()
{
    static const QStringList titles
        = { u"Genel Bilgiler"_s, u"Tesisler ve Şubeler"_s, u"Cihazlar"_s, u"Servis Geçmişi"_s,
              u"Bakım Sözleşmeleri"_s, u"Teklifler"_s, u"Cari Hesap"_s, u"Belgeler"_s };
    return titles;
}

// The key ends up in the object name of the value label, as in generalValue_phone; the label is
// shown and also serves as the accessible name.
struct GeneralItem {
    QString key;
    QString label;
};

// The order is shared with the values list in showCustomer, which fills the labels by position.
// The address and the notes must stay last, since arrangeGeneral gives the final two items a whole
// row each.
const QList<GeneralItem> &generalItems()
{
    static const QList<GeneralItem> items
        = { { u"name"_s, u"Müşteri adı"_s }, { u"customerType"_s, u"Müşteri türü"_s },
              { u"contactPerson"_s, u"Yetkili kişi"_s }, { u"phone"_s, u"Telefon"_s },
              { u"alternativePhone"_s, u"Alternatif telefon"_s }, { u"email"_s, u"E-posta"_s },
              { u"taxOffice"_s, u"Vergi dairesi"_s }, { u"taxNumber"_s, u"Vergi numarası"_s },
              { u"billingAddress"_s, u"Fatura adresi"_s }, { u"notes"_s, u"Notlar"_s } };
    return items;
}

QWidget *placeholder(const QString &title)
{
    // Created without a parent; the tab widget takes ownership when the pane is added.
    auto *pane = new QWidget;
    pane->setObjectName(u"customerTabPlaceholder"_s);
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(24, 40, 24, 40);
    auto *heading = wrappedTextLabel(title, TextStyle::TitleMedium, pane);
    auto *text
        = wrappedTextLabel(u"Bu bölüm sonraki geliştirme aşamalarında kullanılabilir olacak."_s,
            TextStyle::BodyMedium, pane);
    for (QLabel *label : { heading, text }) {
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    layout->addStretch(1);
    return pane;
}

// A free coroutine with parameters taken by value, so the record and the guarded pointer live in
// its own frame and do not depend on the page. The pointer is checked when the form submits, as
// the controller may have gone while the dialog was open; the failure then reaches whoever awaits
// the task.
QCoro::Task<void> submitUpdate(QPointer<CustomerController> controller, Customer customer)
{
    if (!controller)
        throw StateFailure(u"Müşteri listesi kapandı."_s);
    QCoro::Task<Customer> call = controller->updateCustomer(std::move(customer));
    co_await std::move(call);
}

} // namespace

CustomerDetailPage::CustomerDetailPage(
    CustomerController *customers, QString customerId, PageContext context, QWidget *parent)
    : QWidget(parent)
    , m_controller(customers)
    , m_customerId(std::move(customerId))
    , m_context(std::move(context))
{
    setObjectName(u"customerDetailPage"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    m_missing = new DetailMissingPane(u"Müşteri detayı"_s, u"Müşteri kaydı bulunamadı."_s,
        { u"customerMissingBackButton"_s, u"customerDetailSpinner"_s, u"customerNotFound"_s });
    connect(m_missing, &DetailMissingPane::backClicked, this, &CustomerDetailPage::goBack);
    // Has to come before the first refresh, which writes into the labels and badges created here.
    m_content = buildContent();
    m_stack->addWidget(m_missing);
    m_stack->addWidget(m_content);
    layout->addWidget(m_stack);
    // Without a controller there is nothing to follow, and refresh leaves the missing pane
    // showing.
    if (customers)
        connect(customers, &CustomerController::changed, this, &CustomerDetailPage::refresh);
    refresh();
}

CustomerDetailPage::~CustomerDetailPage() = default;

QWidget *CustomerDetailPage::buildContent()
{
    // The content is laid out in column, while scroll is the widget that goes into the stack.
    const auto [scroll, column] = makeScrollPage(kMaxContentWidth);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(24, 16, 24, 24);
    layout->setSpacing(16);

    auto *topRow = new QHBoxLayout;
    auto *back = new QPushButton(u"Müşteri listesine dön"_s, column);
    back->setObjectName(u"customerBackButton"_s);
    back->setAccessibleName(u"Müşteri listesine dön"_s);
    back->setAutoDefault(false);
    back->setIcon(materialIcon(u"arrow_back", QColor::fromRgba(palette::teal), 18));
    setButtonVariant(back, ButtonVariant::Text);
    connect(back, &QPushButton::clicked, this, &CustomerDetailPage::goBack);
    topRow->addWidget(back);
    topRow->addStretch(1);
    m_workOrderButton = new QPushButton(u"Yeni İş Emri"_s, column);
    m_workOrderButton->setObjectName(u"customerWorkOrderButton"_s);
    m_workOrderButton->setAccessibleName(u"Yeni İş Emri"_s);
    m_workOrderButton->setAutoDefault(false);
    m_workOrderButton->setIcon(materialIcon(u"add_task", QColor::fromRgba(palette::white), 18));
    setButtonVariant(m_workOrderButton, ButtonVariant::Filled);
    // Carries only the customer's id. showCustomer hides the button while the customer cannot take
    // work orders, so no check is made here.
    connect(m_workOrderButton, &QPushButton::clicked, this, [this] {
        m_context.createWorkOrder(this, WorkOrderPreselection { .customerId = m_customerId });
    });
    topRow->addWidget(m_workOrderButton);
    layout->addLayout(topRow);

    auto *header = new QFrame(column);
    header->setObjectName(u"customerDetailHeader"_s);
    setCardStyle(header);
    m_headerLayout = new QBoxLayout(QBoxLayout::LeftToRight, header);
    m_headerLayout->setContentsMargins(20, 16, 20, 16);
    auto *texts = new QVBoxLayout;
    m_name = wrappedTextLabel({}, TextStyle::HeadlineMedium, header);
    m_name->setObjectName(u"customerDetailName"_s);
    // Leaves room for two lines of the name: with a line spacing of 30 the limit is 64 pixels. A
    // longer name cannot push the header further down.
    m_name->setMaximumHeight(m_name->fontMetrics().lineSpacing() * 2 + 4);
    m_code = wrappedTextLabel({}, TextStyle::BodyMedium, header);
    m_code->setObjectName(u"customerDetailCode"_s);
    auto *badges = new QHBoxLayout;
    m_typeBadge = new StateBadge(header);
    m_typeBadge->setObjectName(u"customerTypeBadge"_s);
    m_stateBadge = new StateBadge(header);
    m_stateBadge->setObjectName(u"customerStateBadge"_s);
    badges->addWidget(m_typeBadge);
    badges->addWidget(m_stateBadge);
    badges->addStretch(1);
    texts->addWidget(m_name);
    texts->addWidget(m_code);
    texts->addLayout(badges);
    m_headerLayout->addLayout(texts, 1);
    auto *editButton = new QPushButton(u"Düzenle"_s, header);
    editButton->setObjectName(u"customerEditButton"_s);
    editButton->setAccessibleName(u"Düzenle"_s);
    editButton->setAutoDefault(false);
    editButton->setIcon(materialIcon(u"edit", QColor::fromRgba(palette::teal), 18));
    setButtonVariant(editButton, ButtonVariant::Outlined);
    connect(editButton, &QPushButton::clicked, this, &CustomerDetailPage::edit);
    m_headerLayout->addWidget(editButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(header);

    m_tabs = new QTabWidget(column);
    m_tabs->setObjectName(u"customerTabs"_s);
    m_tabs->setAccessibleName(u"Müşteri sekmeleri"_s);
    m_tabs->setUsesScrollButtons(true);
    m_tabs->tabBar()->setExpanding(false);
    m_tabs->addTab(buildGeneralTab(), tabTitles()[0]);
    const DetailTabs lentTabs = m_context.lentTabs(RecordKind::customer);
    // Starts at 1 because the general tab is already in place. The order follows tabTitles, not
    // the order of the lent tabs, and a lent tab whose title is not in the list is not shown. Each
    // tab is built now, not when it is first opened.
    for (qsizetype i = 1; i < tabTitles().size(); ++i) {
        const QString &title = tabTitles()[i];
        const DetailTab *lent = findDetailTab(lentTabs, title);
        m_tabs->addTab(lent ? lent->build(m_customerId, m_tabs) : placeholder(title), title);
    }
    m_tabs->setCurrentIndex(0);
    layout->addWidget(m_tabs, 1);
    return scroll;
}

QWidget *CustomerDetailPage::buildGeneralTab()
{
    auto *pane = new QWidget;
    pane->setObjectName(u"customerGeneralTab"_s);
    m_generalGrid = new QGridLayout(pane);
    m_generalGrid->setContentsMargins(20, 20, 20, 20);
    m_generalGrid->setHorizontalSpacing(24);
    m_generalGrid->setVerticalSpacing(14);
    for (const GeneralItem &item : generalItems()) {
        auto *box = new QWidget(pane);
        auto *boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(0, 0, 0, 0);
        boxLayout->setSpacing(2);
        auto *label = wrappedTextLabel(item.label, TextStyle::BodySmall, box);
        setStyleProperty(label, "tone", u"secondary"_s);
        auto *value = wrappedTextLabel({}, TextStyle::BodyMedium, box);
        value->setObjectName(u"generalValue_"_s + item.key);
        value->setAccessibleName(item.label);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        boxLayout->addWidget(label);
        boxLayout->addWidget(value);
        // Both lists grow together, so one index stands for the same item in each: the box is what
        // arrangeGeneral moves, the value label is what showCustomer fills.
        m_generalItems.append(box);
        m_generalValues.append(value);
    }
    // Puts the boxes into the grid for the first time. This relies on m_generalColumns not
    // starting at 2, because arrangeGeneral returns early when the count is unchanged.
    arrangeGeneral(2);
    return pane;
}

void CustomerDetailPage::arrangeGeneral(int columns)
{
    // Resizing calls this for every new width, but the grid is rebuilt only when the column count
    // changes.
    if (columns == m_generalColumns)
        return;
    m_generalColumns = columns;
    // Only takes the boxes out of the layout; they remain children of the pane and are added again
    // below.
    for (QWidget *item : std::as_const(m_generalItems))
        m_generalGrid->removeWidget(item);
    // The filler row of the other arrangement would otherwise stretch one of these rows.
    for (int row = 0; row < m_generalGrid->rowCount(); ++row)
        m_generalGrid->setRowStretch(row, 0);
    // The address and the notes always take a whole row.
    const qsizetype paired = m_generalItems.size() - 2;
    // Of the ten items the first eight are placed here, row by row. The sixth, with i = 5, lands
    // in row 2, column 1 with two columns and in row 5, column 0 with one.
    for (qsizetype i = 0; i < paired; ++i)
        m_generalGrid->addWidget(m_generalItems[i], int(i / columns), int(i % columns));
    // The first free row, rounded up so that a half-filled row still counts: (8 + 2 - 1) / 2 = 4
    // with two columns, (8 + 1 - 1) / 1 = 8 with one.
    const int next = int((paired + columns - 1) / columns);
    m_generalGrid->addWidget(m_generalItems[paired], next, 0, 1, columns);
    m_generalGrid->addWidget(m_generalItems[paired + 1], next + 1, 0, 1, columns);
    // An empty row below the notes takes the spare height, which keeps the items together at the
    // top: row 6 with two columns, row 10 with one.
    m_generalGrid->setRowStretch(next + 2, 1);
}

void CustomerDetailPage::refresh()
{
    const std::optional<Customer> customer
        = m_controller ? m_controller->customerById(m_customerId) : std::nullopt;
    // Covers a list that is still loading as well as an id that is not in it; the loading flag
    // tells the pane which one to show. The content stays built, so a record that turns up later
    // only needs filling in.
    if (!customer) {
        const bool loading = m_controller && m_controller->isLoading();
        m_missing->setLoading(loading);
        m_stack->setCurrentWidget(m_missing);
        return;
    }
    // Filled before the switch, so the content never appears with the texts of an earlier state.
    showCustomer(*customer);
    m_stack->setCurrentWidget(m_content);
}

void CustomerDetailPage::showCustomer(const Customer &customer)
{
    setScreenText(m_name, customer.name());
    setScreenText(m_code, customer.customerCode());
    m_typeBadge->setState(
        customerTypeLabel(customer.customerType()), QColor::fromRgba(palette::teal));
    showCustomerState(m_stateBadge, customer);
    // Decided anew on each refresh: archiving or deactivating the customer while the page is open
    // takes the button away, and restoring an active one brings it back.
    m_workOrderButton->setVisible(
        m_context.offersWorkOrders() && CustomerOperationPolicy::canCreateOperations(customer));
    // Must list the values in the order of generalItems, one for each item. An extra value would
    // index past the labels, and a swapped pair would show under the wrong captions.
    const QStringList values = { customer.name(), customerTypeLabel(customer.customerType()),
        customer.contactPerson(), customer.phone(), customer.alternativePhone(), customer.email(),
        customer.taxOffice(), customer.taxNumber(), customer.billingAddress(), customer.notes() };
    for (qsizetype i = 0; i < values.size(); ++i)
        setScreenText(m_generalValues[i], values[i].isEmpty() ? u"Belirtilmedi"_s : values[i]);
}

void CustomerDetailPage::goBack()
{
    // Outside a page navigator there is nothing to go back to, and the click does nothing.
    if (PageNavigator *navigator = PageNavigator::of(this))
        navigator->pop();
}

void CustomerDetailPage::edit()
{
    // Read at the moment of the click, so the form starts from the controller's current record; if
    // that is gone, no dialog opens.
    const std::optional<Customer> customer
        = m_controller ? m_controller->customerById(m_customerId) : std::nullopt;
    if (!customer)
        return;
    // The callback captures this guarded copy instead of the page, and submitUpdate can then tell
    // whether the controller still exists.
    const QPointer<CustomerController> controller = m_controller;
    auto *dialog = new CustomerFormDialog(
        customer, [controller](Customer c) { return submitUpdate(controller, std::move(c)); },
        this);
    // Saved or cancelled, the dialog deletes itself once closed; otherwise each edit would leave
    // one behind as a child of the page.
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    // Returns at once without waiting for the form. A successful save shows up through changed()
    // and refresh.
    dialog->open();
}

void CustomerDetailPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The 48 are the left and right margins of 24 in the scrolled column. Beyond 1500 the content
    // grows no further, so inner stops at 1452.
    const int inner = std::min(width(), kMaxContentWidth) - 48;
    const auto direction
        = inner >= kHeaderSideBySideFrom ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_headerLayout->direction() != direction)
        m_headerLayout->setDirection(direction);
    // Another 40 go to the grid's own side margins of 20. A page 680 wide has inner = 632, enough
    // for the header side by side, but 592 for the grid, which therefore gets one column.
    arrangeGeneral(inner - 40 >= kGeneralTwoColumnsFrom ? 2 : 1);
}

} // namespace tavrino
