/*
 * Opens the site form and the detail page, and runs the row actions as detached coroutines over
 * the site controller. Host and controller are held as QPointers, because either may be destroyed
 * while a question is open or a write is running, so they are tested again after a wait. A
 * controller that is gone when an operation starts becomes a StateFailure: runAndReport shows it
 * for row actions, while the submit tasks of the form pass it on to whoever awaits them.
 */
#include "features/sites/presentation/pages/site_screen_actions.h"

#include "core/navigation/page_navigator.h"
#include "core/utils/detached.h"
#include "core/utils/failures.h"
#include "core/utils/write_outcome.h"
#include "core/widgets/dialog_result.h"
#include "core/widgets/message_bar.h"
#include "features/sites/application/site_controller.h"
#include "features/sites/presentation/pages/site_detail_page.h"
#include "features/sites/presentation/pages/site_form_dialog.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// Called when an operation starts, not when its handler is built, so a controller destroyed in
// between gives a readable failure instead of a null dereference. Use the returned pointer for the
// immediate call only and keep the QPointer across a co_await.
SiteController *liveController(const QPointer<SiteController> &controller)
{
    if (!controller)
        throw StateFailure(u"Tesis listesi kapandı."_s);
    return controller.data();
}

using Action = std::function<QCoro::Task<void>()>;

// Runs a row action; a failure shows "İşlem tamamlanamadı: …" while the host is still shown.
QCoro::Task<void> runAndReport(QPointer<QWidget> host, Action action)
{
    // The action is called inside the try block because it can throw before it returns a task:
    // liveController runs as part of that call. The action itself is held by value, so the id it
    // captured lives until the operation ends.
    try {
        QCoro::Task<void> running = action();
        co_await std::move(running);
    } catch (...) {
        const QString text = writeFailureText(u"İşlem tamamlanamadı: "_s, std::current_exception());
        if (host && host->isVisible())
            MessageBar::show(host, text);
    }
}

// The parameters are values because the coroutine outlives the click that started it; a reference
// to the row's site could dangle after the first wait.
QCoro::Task<void> confirmAndArchive(
    QPointer<QWidget> host, QPointer<SiteController> controller, CustomerSite site)
{
    if (!host)
        co_return;
    auto *dialog = new OutsideClickDialog(host, u"Tesisi arşivle?"_s);
    dialog->setObjectName(u"siteArchiveConfirmDialog"_s);
    auto *text = new QLabel(site.name() + u" arşive taşınacak. Kalıcı olarak silinmeyecek."_s);
    text->setObjectName(u"siteArchiveConfirmText"_s);
    // A site name is free text; this way angle brackets in it show as typed instead of being read
    // as rich text.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    dialog->contentLayout()->addWidget(text);
    dialog->addRejectButton(u"Vazgeç"_s)->setObjectName(u"siteArchiveCancelButton"_s);
    dialog->addAcceptButton(u"Arşivle"_s)->setObjectName(u"siteArchiveConfirmButton"_s);
    // The host may close while the question is open, and take the dialog with it.
    const QPointer<OutsideClickDialog> guard(dialog);
    QCoro::Task<int> answer = awaitDialog(dialog);
    const int result = co_await std::move(answer);
    // When the host took the dialog with it the guard is null, and deleting null does nothing.
    delete guard.data();
    if (result != QDialog::Accepted || !host || !host->isVisible() || !controller)
        co_return;
    const QString id = site.id();
    Action archive = [controller, id] { return liveController(controller)->archive(id); };
    QCoro::Task<void> running = runAndReport(host, std::move(archive));
    co_await std::move(running);
}

// Drops the record that createSite returns, since Submit expects a task without a result.
// liveController runs inside the coroutine body, so its exception is kept in the task and reaches
// the awaiting side, not the code that builds the task.
QCoro::Task<void> submitCreate(QPointer<SiteController> controller, CustomerSite site)
{
    QCoro::Task<CustomerSite> call = liveController(controller)->createSite(std::move(site));
    co_await std::move(call);
}

QCoro::Task<void> submitUpdate(QPointer<SiteController> controller, CustomerSite site)
{
    QCoro::Task<CustomerSite> call = liveController(controller)->updateSite(std::move(site));
    co_await std::move(call);
}

} // namespace

void openSiteForm(QWidget *host, QPointer<SiteController> sites, std::optional<CustomerSite> site,
    std::optional<QString> initialCustomerId)
{
    if (!host || !sites)
        return;
    SiteFormDialog::Submit submit;
    // The presence of a site alone decides between update and create. Both lambdas keep the
    // QPointer, so a save made long after opening still notices that the controller is gone.
    if (site)
        submit = [sites](CustomerSite s) { return submitUpdate(sites, std::move(s)); };
    else
        submit = [sites](CustomerSite s) { return submitCreate(sites, std::move(s)); };
    auto *dialog = new SiteFormDialog(
        sites->customers(), std::move(submit), std::move(site), std::move(initialCustomerId), host);
    // open() returns at once, so the dialog has to outlive this function; it is deleted through
    // the event loop once it finishes, however it was closed.
    QObject::connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog->open();
}

SiteScreenActions::SiteScreenActions(
    QWidget *host, SiteScreens screens, PageContext context, QString backLabel)
    : m_host(host)
    , m_screens(std::move(screens))
    , m_context(std::move(context))
    , m_backLabel(std::move(backLabel))
{
}

void SiteScreenActions::openForm(
    std::optional<CustomerSite> site, std::optional<QString> initialCustomerId)
{
    openSiteForm(m_host, m_screens.sites, std::move(site), std::move(initialCustomerId));
}

void SiteScreenActions::openDetails(const CustomerSite &site)
{
    PageNavigator *navigator = m_host ? PageNavigator::of(m_host) : nullptr;
    if (!navigator || !m_screens.sites)
        return;
    navigator->push(new SiteDetailPage(m_screens, site.id(), m_context, m_backLabel));
}

SiteRowActions SiteScreenActions::rowActions()
{
    const QPointer<QWidget> host = m_host;
    const QPointer<SiteController> controller = m_screens.sites;
    // Turns a controller method into a row handler: run(&SiteController::activate) gives one that,
    // for a site with id "s1", calls activate("s1") under runAndReport.
    const auto run = [host, controller](auto operation) {
        return [host, controller, operation](const CustomerSite &site) {
            if (!controller)
                return;
            // Copied now, because the row's site is only a reference and the operation may outlast
            // it.
            const QString id = site.id();
            Action action = [controller, id, operation] {
                return (liveController(controller)->*operation)(id);
            };
            runDetached(runAndReport(host, std::move(action)));
        };
    };
    SiteRowActions actions;
    // This handler and the edit handler capture `this`, so the returned actions must not be called
    // after this object is destroyed. The others carry their own QPointers.
    actions.details = [this](const CustomerSite &site) { openDetails(site); };
    actions.edit = [this](const CustomerSite &site) { openForm(site); };
    actions.activate = run(&SiteController::activate);
    actions.deactivate = run(&SiteController::deactivate);
    actions.restore = run(&SiteController::restore);
    actions.archive = [host, controller](const CustomerSite &site) {
        runDetached(confirmAndArchive(host, controller, site));
    };
    return actions;
}

} // namespace tavrino
