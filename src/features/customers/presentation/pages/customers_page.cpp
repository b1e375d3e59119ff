/*
 * Assembles the customer management page inside the shared list frame and ties its controls to the
 * controller. Every change the controller signals leads to refresh(), which updates the summary,
 * the filters and the list state. Row actions and the form start detached tasks that call the
 * controller. Those tasks can outlive the page, so they hold the controller through a QPointer and
 * check that the page is alive before touching it. A failed row action ends in a message bar on
 * the page, while a failed save is reported by the form.
 */
#include "features/customers/presentation/pages/customers_page.h"

#include "core/navigation/page_navigator.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/utils/detached.h"
#include "core/utils/failures.h"
#include "core/utils/write_outcome.h"
#include "core/widgets/dialog_result.h"
#include "core/widgets/message_bar.h"
#include "core/widgets/outside_click_dialog.h"
#include "core/widgets/scroll_page.h"
#include "core/widgets/text_label.h"
#include "features/customers/application/customer_controller.h"
#include "features/customers/presentation/pages/customer_detail_page.h"
#include "features/customers/presentation/pages/customer_form_dialog.h"
#include "features/customers/presentation/widgets/customer_filter_bar.h"
#include "features/customers/presentation/widgets/customer_summary_cards.h"
#include "features/customers/presentation/widgets/customer_table.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr int kMaxContentWidth = 1500;
constexpr int kHeadingSideBySideFrom = 490;

// Turns a vanished controller into an ordinary failure. The exception reaches the same handlers as
// a failed write, so the user gets a message instead of a call on a null pointer.
CustomerController *liveController(const QPointer<CustomerController> &controller)
{
    if (!controller)
        throw StateFailure(u"Müşteri listesi kapandı."_s);
    return controller.data();
}

// Adapts createCustomer() to the form's Submit type by dropping the returned customer. The
// parameters are taken by value, so they live in the coroutine until the call has finished.
QCoro::Task<void> submitCreate(QPointer<CustomerController> controller, Customer customer)
{
    QCoro::Task<Customer> call = liveController(controller)->createCustomer(std::move(customer));
    co_await std::move(call);
}

QCoro::Task<void> submitUpdate(QPointer<CustomerController> controller, Customer customer)
{
    QCoro::Task<Customer> call = liveController(controller)->updateCustomer(std::move(customer));
    co_await std::move(call);
}

ListPageLook customersLook()
{
    ListPageLook look;
    look.scrollName = u"customersScroll"_s;
    look.columnName = u"customersColumn"_s;
    look.listCardName = u"customerListCard"_s;
    look.maxContentWidth = kMaxContentWidth;
    look.headingSideBySideFrom = kHeadingSideBySideFrom;
    look.title = u"Müşteri Yönetimi"_s;
    look.subtitle = u"Müşteri kayıtlarını, türlerini ve iletişim bilgilerini yönetin."_s;
    look.stateNames = { u"customerListSpinner"_s, u"customerLoadError"_s,
        u"customerLoadErrorText"_s, u"customerRetryButton"_s };
    return look;
}

} // namespace

CustomersPage::CustomersPage(CustomerController *customers, PageContext context, QWidget *parent)
    : ListPageFrame(customersLook(), parent)
    , m_controller(customers)
    , m_context(std::move(context))
{
    setObjectName(u"customersPage"_s);
    auto *newButton = new QPushButton(u"Yeni Müşteri"_s, heading());
    newButton->setObjectName(u"newCustomerButton"_s);
    newButton->setAccessibleName(u"Yeni Müşteri"_s);
    newButton->setAutoDefault(false);
    newButton->setIcon(materialIcon(u"add", QColor::fromRgba(palette::white), 18));
    setButtonVariant(newButton, ButtonVariant::Filled);
    connect(newButton, &QPushButton::clicked, this, [this] { openForm(std::nullopt); });
    addHeadingAction(newButton, Qt::AlignRight | Qt::AlignVCenter);

    auto *notice
        = wrappedTextLabel(u"Kayıtlar sunucuda saklanır. Diğer modüller henüz bağlı değil."_s,
            TextStyle::BodySmall, column());
    notice->setObjectName(u"customersNotice"_s);
    addAboveList(notice);

    m_summary = new CustomerSummaryCards(column());
    addAboveList(m_summary);

    m_filterBar = new CustomerFilterBar(customers, listCard());
    setFilterBar(m_filterBar);
    // Loads again after a failure; the outcome comes back through changed().
    connect(this, &ListPageFrame::retryClicked, this, [this] {
        if (m_controller)
            runDetached(m_controller->load());
    });

    // The table and its cards call these with a reference to a customer they hold themselves. A
    // handler that starts asynchronous work therefore copies what it needs first, because a redraw
    // may replace that customer.
    CustomerRowActions actions;
    actions.details = [this](const Customer &c) { openDetails(c.id()); };
    actions.edit = [this](const Customer &c) { openForm(c); };
    actions.toggleActive = [this](const Customer &c) {
        const QString id = c.id();
        // The target state is fixed at the click: an active customer yields setActive(id, false),
        // a passive one setActive(id, true).
        const bool active = !c.isActive();
        runRowAction([controller = m_controller, id, active] {
            return liveController(controller)->setActive(id, active);
        });
    };
    actions.archive = [this](const Customer &c) { runDetached(confirmAndArchive(c)); };
    actions.restore = [this](const Customer &c) {
        const QString id = c.id();
        runRowAction(
            [controller = m_controller, id] { return liveController(controller)->restore(id); });
    };
    m_table = new CustomerTable(customers, std::move(actions), listParent());
    setList(m_table);

    // Connected once the summary, the filter bar and the table exist, because refresh() uses all
    // three. The direct call after it shows what the controller already holds.
    connect(customers, &CustomerController::changed, this, &CustomersPage::refresh);
    refresh();
}

CustomersPage::~CustomersPage() = default;

// Redraws from the controller's current state and keeps nothing of its own, so it can be called at
// any time and any number of times.
void CustomersPage::refresh()
{
    if (!m_controller)
        return;
    m_summary->setSummary(m_controller->summary());
    m_filterBar->refresh();
    // The table redraw is handed over as a callback, which leaves it to showListState() to run it
    // along with the state it picks.
    showListState(
        m_controller->isLoading(), m_controller->errorMessage(), [this] { m_table->refresh(); });
}

// Passes the id and not the record, so the detail page looks the customer up itself. Does nothing
// when the page is not inside a navigator.
void CustomersPage::openDetails(const QString &customerId)
{
    PageNavigator *navigator = PageNavigator::of(this);
    if (!navigator || !m_controller)
        return;
    navigator->push(new CustomerDetailPage(m_controller, customerId, m_context));
}

// Opens the form to edit the given customer, or to create one when there is none.
void CustomersPage::openForm(std::optional<Customer> customer)
{
    if (!m_controller)
        return;
    const QPointer<CustomerController> controller = m_controller;
    CustomerFormDialog::Submit submit;
    // Decided before `customer` is moved into the dialog below. The callbacks capture the
    // controller and not the page, so a save that is under way does not depend on the page.
    if (customer)
        submit = [controller](Customer c) { return submitUpdate(controller, std::move(c)); };
    else
        submit = [controller](Customer c) { return submitCreate(controller, std::move(c)); };
    auto *dialog = new CustomerFormDialog(std::move(customer), std::move(submit), this);
    // Deletion is deferred because the dialog can finish from within its own runSave(), which must
    // return before the object goes away.
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    // Returns at once; the dialog stays open on its own and reports through its signals.
    dialog->open();
}

void CustomersPage::runRowAction(std::function<QCoro::Task<void>()> action)
{
    if (m_controller)
        runDetached(runAndReport(std::move(action)));
}

// Runs one action and shows its failure on the page. The action is taken by value, so its captures
// stay valid for the whole wait.
QCoro::Task<void> CustomersPage::runAndReport(std::function<QCoro::Task<void>()> action)
{
    const Lifetime alive(this);
    try {
        // Called inside the try block because the action can throw before it returns a task, as
        // liveController() does when the controller is gone.
        QCoro::Task<void> running = action();
        co_await std::move(running);
    } catch (...) {
        const QString text = writeFailureText(u"İşlem tamamlanamadı: "_s, std::current_exception());
        if (alive)
            MessageBar::show(this, text);
    }
}

// Asks first and archives only on a clear yes. The customer is a copy, since the row it came from
// may be redrawn while the question is open.
QCoro::Task<void> CustomersPage::confirmAndArchive(Customer customer)
{
    const Lifetime alive(this);
    auto *dialog = new OutsideClickDialog(this, u"Müşteriyi arşivle?"_s);
    dialog->setObjectName(u"archiveConfirmDialog"_s);
    auto *text = new QLabel(customer.name() + u" arşive taşınacak. Kalıcı olarak silinmeyecek."_s);
    text->setObjectName(u"archiveConfirmText"_s);
    // A customer name may contain characters that look like markup; they are shown as typed.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    dialog->contentLayout()->addWidget(text);
    dialog->addRejectButton(u"Vazgeç"_s)->setObjectName(u"archiveCancelButton"_s);
    dialog->addAcceptButton(u"Arşivle"_s, ButtonVariant::Danger)
        ->setObjectName(u"archiveConfirmButton"_s);
    // The page may close while the question is open, and take the dialog with it.
    const QPointer<OutsideClickDialog> guard(dialog);
    QCoro::Task<int> answer = awaitDialog(dialog);
    const int result = co_await std::move(answer);
    // The guard is null if the dialog went away with the page, and deleting null does nothing.
    delete guard.data();
    // Cancelling or closing the question ends here. `alive` must be tested before m_controller,
    // which is a member of the page and gone with it.
    if (result != QDialog::Accepted || !alive || !m_controller)
        co_return;
    const QPointer<CustomerController> controller = m_controller;
    const QString id = customer.id();
    std::function<QCoro::Task<void>()> archive
        = [controller, id] { return liveController(controller)->archive(id); };
    // runAndReport() handles a failure of the archive call, so this coroutine needs no handler of
    // its own.
    QCoro::Task<void> running = runAndReport(std::move(archive));
    co_await std::move(running);
}

} // namespace tavrino
