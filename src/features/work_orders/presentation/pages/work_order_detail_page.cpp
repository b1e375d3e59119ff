/*
 * Shows one work order with its status bar and tabs, and runs the user's changes to it. The first
 * show event starts load, which gathers the order, its lists and some images into locals, stores
 * them in the members and lets showState rebuild the tabs from them. Changes to lines, payments
 * and photos go through sendWrite and finishWrite under one flag, m_actionRunning, and end in a
 * new load. The coroutines for user actions hold the page by QPointer and test it after each wait,
 * because the user may leave in the meantime.
 */
#include "features/work_orders/presentation/pages/work_order_detail_page.h"

#include "core/navigation/page_navigator.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/utils/coroutines.h"
#include "core/utils/detached.h"
#include "core/utils/failures.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/message_bar.h"
#include "core/widgets/spinner.h"
#include "core/widgets/state_badge.h"
#include "core/widgets/text_label.h"
#include "features/work_orders/application/work_order_controller.h"
#include "features/work_orders/domain/models/work_order_write_uncertain.h"
#include "features/work_orders/presentation/widgets/work_order_action_dialogs.h"
#include "features/work_orders/presentation/widgets/work_order_detail_status_dialog.h"
#include "features/work_orders/presentation/widgets/work_order_form_dialog.h"
#include "features/work_orders/presentation/widgets/work_order_history_tabs.h"
#include "features/work_orders/presentation/widgets/work_order_item_dialog.h"
#include "features/work_orders/presentation/widgets/work_order_items_tab.h"
#include "features/work_orders/presentation/widgets/work_order_media_tab.h"
#include "features/work_orders/presentation/widgets/work_order_overview_tab.h"
#include "features/work_orders/presentation/widgets/work_order_payment_dialogs.h"

#include <QBoxLayout>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// Images fetched per load: the first photos and the first signed signatures.
constexpr int kPhotoImages = 8;
constexpr int kSignatureImages = 3;

// The icon is painted in the colour that suits the variant: white on a filled button, teal on the
// others. The text doubles as the accessible name, while `name` is the object name for lookups and
// styles.
QPushButton *headerButton(const QString &text, const QString &icon, ButtonVariant variant,
    const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAccessibleName(text);
    button->setAutoDefault(false);
    const QRgb color = variant == ButtonVariant::Filled ? palette::white : palette::teal;
    button->setIcon(materialIcon(icon, QColor::fromRgba(color), 18));
    setButtonVariant(button, variant);
    return button;
}

// The pane is created without a parent and takes over `inner` through its layout. The caller must
// put the pane into a layout or stack, which then owns both.
QWidget *centred(QWidget *inner, const QString &name)
{
    auto *pane = new QWidget;
    pane->setObjectName(name);
    auto *layout = new QVBoxLayout(pane);
    layout->addStretch(1);
    layout->addWidget(inner, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return pane;
}

// Turns a controller that has been destroyed into an ordinary failure. Callers use it inside their
// try block, so the throw ends as a message to the user and not as a null pointer call. Ask again
// after a wait, since the controller can go away during it.
WorkOrderController *live(const QPointer<WorkOrderController> &controller)
{
    if (!controller)
        throw StateFailure(u"İş emri listesi kapandı."_s);
    return controller.data();
}

// Awaits a sub-call of the load and keeps the first failure; the others still end normally.
template <typename T>
QCoro::Task<std::optional<T>> settle(QCoro::Task<T> call, std::optional<QString> &failure)
{
    // Stays empty when the call throws, and in that case `failure` is set. The caller relies on
    // this pairing: no failure after several calls means that each of them gave a value.
    std::optional<T> value;
    try {
        value = co_await std::move(call);
    } catch (...) {
        // With several calls sharing one `failure`, the first one awaited wins: if photos and
        // payments both fail, the text of photos is kept because load waits for photos first.
        if (!failure)
            failure = failureText(std::current_exception());
    }
    co_return value;
}

} // namespace

WorkOrderDetailPage::WorkOrderDetailPage(
    WorkOrderScreens screens, QString workOrderId, const PageContext &context, QWidget *parent)
    : QWidget(parent)
    , m_screens(screens)
    , m_controller(screens.workOrders)
    , m_workOrderId(std::move(workOrderId))
    , m_context(context)
    , m_pdfOutput(defaultServiceFormOutput())
{
    // Nothing is fetched during construction. The page builds its header and the three fixed panes
    // here, and the tabs are added by showState once an order has been loaded.
    setObjectName(u"workOrderDetailPage"_s);
    m_dialogs.edit = [](QWidget *parent, WorkOrderScreens screens, WorkOrder order) {
        return showWorkOrderForm(parent, screens, std::move(order), {});
    };
    m_dialogs.assign = &showAssignDialog;

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());
    m_body = new QStackedWidget(this);
    auto *spinner = new Spinner(nullptr, 36);
    spinner->setObjectName(u"workOrderDetailSpinner"_s);
    m_spinnerPane = centred(spinner, u"workOrderDetailLoading"_s);
    m_errorPane = buildErrorPane();
    QLabel *notFound = wrappedTextLabel(u"İş emri bulunamadı."_s, TextStyle::BodyMedium, nullptr);
    notFound->setObjectName(u"workOrderDetailNotFound"_s);
    m_notFoundPane = centred(notFound, u"workOrderDetailNotFoundPane"_s);
    m_body->addWidget(m_spinnerPane);
    m_body->addWidget(m_errorPane);
    m_body->addWidget(m_notFoundPane);
    layout->addWidget(m_body, 1);
    showState();
}

WorkOrderDetailPage::~WorkOrderDetailPage() = default;

// Takes effect at the next click, because the header buttons read m_dialogs when they are clicked.
// A dialog left empty makes its button do nothing, as openOrderDialog returns at once.
void WorkOrderDetailPage::setOrderDialogs(OrderDialogs dialogs)
{
    m_dialogs = std::move(dialogs);
}

// A download that is already running keeps the output it started with, since openPdf takes a copy
// before it waits.
void WorkOrderDetailPage::setServiceFormOutput(ServiceFormOutput output)
{
    m_pdfOutput = std::move(output);
}

void WorkOrderDetailPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget gets a show event each time it becomes visible again, so without this flag coming
    // back to the page would load the order anew and rebuild its tabs.
    if (m_started)
        return;
    m_started = true;
    runDetached(load());
}

QWidget *WorkOrderDetailPage::buildHeader()
{
    auto *bar = new QFrame(this);
    bar->setObjectName(u"workOrderDetailHeader"_s);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(12, 10, 20, 10);
    layout->setSpacing(10);
    auto *back = new QToolButton(bar);
    back->setObjectName(u"workOrderDetailBack"_s);
    back->setToolTip(u"Geri"_s);
    back->setAccessibleName(u"Geri"_s);
    back->setIcon(materialIcon(u"arrow_back"_s, QColor::fromRgba(palette::navy), 22));
    connect(back, &QToolButton::clicked, this, &WorkOrderDetailPage::goBack);
    layout->addWidget(back);
    m_title = wrappedTextLabel({}, TextStyle::TitleLarge, bar);
    m_title->setObjectName(u"workOrderDetailTitle"_s);
    m_title->setWordWrap(false);
    layout->addWidget(m_title, 1);

    m_pdfButton = headerButton(u"PDF Servis Formu"_s, u"picture_as_pdf"_s, ButtonVariant::Tonal,
        u"workOrderPdfButton"_s, bar);
    connect(m_pdfButton, &QPushButton::clicked, this, [this] {
        // The header outlives the reloads, so its handlers take the order held at the moment of
        // the click. The handlers in the tabs and the status bar instead keep a copy of the order
        // they were built for.
        if (m_order)
            runDetached(openPdf(this, *m_order));
    });
    m_assignButton = headerButton(u"Görevlendir"_s, u"assignment_ind"_s, ButtonVariant::Outlined,
        u"workOrderAssignButton"_s, bar);
    connect(m_assignButton, &QPushButton::clicked, this, [this] {
        if (m_order)
            runDetached(openOrderDialog(this, m_dialogs.assign, *m_order));
    });
    m_editButton = headerButton(
        u"Düzenle"_s, u"edit"_s, ButtonVariant::Filled, u"workOrderEditButton"_s, bar);
    connect(m_editButton, &QPushButton::clicked, this, [this] {
        if (m_order)
            runDetached(openOrderDialog(this, m_dialogs.edit, *m_order));
    });
    layout->addWidget(m_pdfButton);
    layout->addWidget(m_assignButton);
    layout->addWidget(m_editButton);
    return bar;
}

// The text is left empty here and filled by showState when a load has failed. The retry button
// starts a full load, which clears the error and shows the spinner.
QWidget *WorkOrderDetailPage::buildErrorPane()
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setSpacing(8);
    m_errorText = wrappedTextLabel({}, TextStyle::BodyMedium, box);
    m_errorText->setObjectName(u"workOrderDetailError"_s);
    m_errorText->setAlignment(Qt::AlignCenter);
    auto *retry = new QPushButton(u"Yeniden dene"_s, box);
    retry->setObjectName(u"workOrderDetailRetry"_s);
    retry->setAccessibleName(u"Yeniden dene"_s);
    retry->setAutoDefault(false);
    retry->setIcon(materialIcon(u"refresh"_s, QColor::fromRgba(palette::teal), 18));
    setButtonVariant(retry, ButtonVariant::Text);
    connect(retry, &QPushButton::clicked, this, [this] { runDetached(load()); });
    layout->addWidget(m_errorText);
    layout->addWidget(retry, 0, Qt::AlignHCenter);
    return centred(box, u"workOrderDetailErrorPane"_s);
}

// Works from m_order and m_pdfBusy alone, so openPdf can refresh the header without touching the
// tabs or their scroll position.
void WorkOrderDetailPage::showHeader()
{
    const bool held = m_order.has_value();
    setScreenText(m_title,
        held ? (*m_order)->workOrderCode + u" · "_s + (*m_order)->title : u"İş Emri Detayı"_s);
    // Assigning and editing are offered while the order can still change. An archived, completed
    // or cancelled order loses both buttons but keeps the PDF button, which needs just a held
    // order.
    const bool open = held && !m_order->isArchived()
        && (*m_order)->status != WorkOrderStatus::completed
        && (*m_order)->status != WorkOrderStatus::cancelled;
    m_pdfButton->setVisible(held);
    m_pdfButton->setEnabled(!m_pdfBusy);
    m_pdfButton->setText(m_pdfBusy ? u"Hazırlanıyor..."_s : u"PDF Servis Formu"_s);
    m_assignButton->setVisible(open);
    m_editButton->setVisible(open);
}

void WorkOrderDetailPage::showState()
{
    // The tests that follow are ranked: loading, then failure, then no order, then the tabs. The
    // header is refreshed first in every case, and it still shows the last order during a reload
    // because m_order is not cleared when a load starts.
    showHeader();
    if (m_loading) {
        m_body->setCurrentWidget(m_spinnerPane);
        return;
    }
    if (m_errorMessage) {
        setScreenText(m_errorText, *m_errorMessage);
        m_body->setCurrentWidget(m_errorPane);
        return;
    }
    if (!m_order) {
        m_body->setCurrentWidget(m_notFoundPane);
        return;
    }
    // Built anew after every load, so the tabs start again on "Genel Bilgiler".
    QWidget *content = buildContent(*m_order);
    // The new tabs are added and made current before the old ones leave the stack, so the stack
    // does not fall back to the spinner or an error pane in between.
    m_body->addWidget(content);
    m_body->setCurrentWidget(content);
    // The old tabs may be inside a signal of one of their buttons: taken out now, deleted later.
    if (m_content) {
        m_content->hide();
        m_content->setParent(nullptr);
        m_content->deleteLater();
    }
    m_content = content;
}

// Builds the tabs from the members that load has just stored, so those must be in place first.
// Each handler captures `order` by value, which lets a click act on the order shown even if
// m_order is replaced before the handler's coroutine ends.
QWidget *WorkOrderDetailPage::buildContent(const WorkOrder &order)
{
    auto *content = new QWidget;
    content->setObjectName(u"workOrderDetailContent"_s);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 12, 20, 20);
    layout->setSpacing(12);
    layout->addWidget(buildStatusBar(order));
    if (m_partialFailure) {
        QLabel *failed = wrappedTextLabel(*m_partialFailure, TextStyle::BodyMedium, content);
        failed->setObjectName(u"workOrderPartialFailure"_s);
        setStyleProperty(failed, "tone", u"error"_s);
        layout->addWidget(failed);
    }

    auto *card = new QFrame(content);
    card->setObjectName(u"workOrderDetailCard"_s);
    setCardStyle(card);
    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(8, 8, 8, 8);
    auto *tabs = new QTabWidget(card);
    tabs->setObjectName(u"workOrderDetailTabs"_s);
    tabs->setAccessibleName(u"İş emri sekmeleri"_s);
    tabs->setUsesScrollButtons(true);
    // Tabs keep their natural width and full text; when they do not fit, the bar scrolls instead
    // of shortening the Turkish titles.
    tabs->tabBar()->setExpanding(false);
    tabs->tabBar()->setElideMode(Qt::ElideNone);
    // The tab views scroll on the white of the card.
    tabs->setStyleSheet(
        u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"_s);

    auto *items = new WorkOrderItemsTab(order, m_items, m_payments, m_partialFailure);
    connect(items, &WorkOrderItemsTab::addItemRequested, this,
        [this, order] { runDetached(addItem(this, order)); });
    connect(items, &WorkOrderItemsTab::deleteItemRequested, this, [this, order](const QString &id) {
        const QString orderId = order->id;
        // The lambda is a plain function that hands back the controller's task. If it were a
        // coroutine itself, its captures would vanish with the std::function when sendWrite
        // returns, while the call could still be suspended.
        startWrite([orderId, id](WorkOrderController *c) { return c->deleteItem(orderId, id); },
            u"Kalem silinemedi: "_s);
    });
    connect(items, &WorkOrderItemsTab::recordPaymentRequested, this,
        [this, order] { runDetached(recordPayment(this, order)); });
    connect(items, &WorkOrderItemsTab::voidPaymentRequested, this,
        [this, order](const QString &id) { runDetached(voidPayment(this, order, id)); });
    auto *media
        = new WorkOrderMediaTab(order, m_photos, m_photoBytes, m_signatures, m_signatureBytes);
    connect(
        media, &WorkOrderMediaTab::deletePhotoRequested, this, [this, order](const QString &id) {
            const QString orderId = order->id;
            // The photo id goes along as the last argument so that finishWrite can drop the held
            // image bytes once the deletion is certain.
            startWrite(
                [orderId, id](WorkOrderController *c) { return c->deletePhoto(orderId, id); },
                u"Fotoğraf silinemedi: "_s, id);
        });
    // Tabs are also built while a write is still running, because finishWrite reloads before it
    // clears the flag. Without these two lines the new tabs would not take over the disabled
    // state.
    items->setActionsEnabled(!m_actionRunning);
    media->setActionsEnabled(!m_actionRunning);
    m_itemsTab = items;
    m_mediaTab = media;

    tabs->addTab(buildWorkOrderOverviewTab(order), u"Genel Bilgiler"_s);
    // Three lines give "Malzeme ve Ücret (3)"; five photos and two signatures give "(5/2)" on the
    // next tab. After a partial failure the lists are empty, so both titles count zero and the
    // message above the card tells why.
    tabs->addTab(items, u"Malzeme ve Ücret ("_s + QString::number(m_items.items.size()) + u')');
    tabs->addTab(media,
        u"Fotoğraf ve İmza ("_s + QString::number(m_photos.size()) + u'/'
            + QString::number(m_signatures.size()) + u')');
    tabs->addTab(buildWorkOrderAssignmentsTab(order), u"Görevlendirme Geçmişi"_s);
    tabs->addTab(buildWorkOrderHistoryTab(order), u"İşlem Geçmişi"_s);
    tabs->setCurrentIndex(0);
    cardLayout->addWidget(tabs);
    layout->addWidget(card, 1);
    return content;
}

QWidget *WorkOrderDetailPage::buildStatusBar(const WorkOrder &order)
{
    auto *bar = new QFrame;
    bar->setObjectName(u"workOrderStatusBar"_s);
    setCardStyle(bar);
    auto *flow = new FlowLayout(bar, 8, 8);
    flow->setContentsMargins(14, 10, 14, 10);
    const QColor teal = QColor::fromRgba(palette::teal);
    const QColor navy = QColor::fromRgba(palette::navy);
    auto *status = new StateBadge(bar);
    status->setObjectName(u"statusChip"_s);
    status->setState(u"Durum: "_s + workOrderStatusLabel(order->status), teal, 0.12);
    auto *priority = new StateBadge(bar);
    priority->setObjectName(u"priorityChip"_s);
    priority->setState(u"Öncelik: "_s + workOrderPriorityLabel(order->priority), navy, 0.06);
    auto *type = new StateBadge(bar);
    type->setObjectName(u"serviceTypeChip"_s);
    type->setState(u"Tür: "_s + workOrderServiceTypeLabel(order->serviceType), navy, 0.06);
    flow->addWidget(status);
    flow->addWidget(priority);
    flow->addWidget(type);

    const QList<WorkOrderStatus> &next = allowedNextStatuses(order->status);
    // An archived order, or one with no next step, gets just the three badges. Any other gets one
    // button per allowed status: for a planned order these are assigned, postponed and cancelled.
    if (order.isArchived() || next.isEmpty())
        return bar;
    QLabel *caption = wrappedTextLabel(u"Geçişler:"_s, TextStyle::BodySmall, bar);
    caption->setWordWrap(false);
    flow->addWidget(caption);
    for (const WorkOrderStatus target : next) {
        const QString label = workOrderStatusLabel(target);
        auto *chip = new QPushButton(label, bar);
        // The wire text makes the object name stable and independent of the label's language, for
        // example "transitionChip_onTheWay".
        chip->setObjectName(u"transitionChip_"_s + workOrderStatusApiValue(target));
        chip->setAccessibleName(label);
        chip->setAutoDefault(false);
        setButtonVariant(chip, ButtonVariant::Outlined);
        // The captured order carries its version, so changeStatus sends the version that belongs
        // to the status the user saw.
        connect(chip, &QPushButton::clicked, this,
            [this, order, target] { runDetached(changeStatus(this, order, target)); });
        flow->addWidget(chip);
    }
    return bar;
}

QCoro::Task<void> WorkOrderDetailPage::load()
{
    // Tested after the waits, before any member is touched, because the page can be destroyed
    // while the coroutine is suspended.
    const Lifetime alive(this);
    // Tells overlapping loads apart. If a first load takes stamp 1 and a second takes 2 before the
    // first ends, the first finds 1 against 2 and stores nothing, and the second alone ends the
    // loading state.
    const quint64 stamp = ++m_loadStamp;
    m_loading = true;
    m_errorMessage.reset();
    showState();
    const QPointer<WorkOrderController> controller = m_controller;
    const QString id = m_workOrderId;

    // Results are gathered in locals and moved to the members at the very end, so a load that
    // fails or is overtaken leaves the last good data untouched. The image caches are the
    // exception: they are filled as the bytes arrive.
    std::optional<WorkOrder> order;
    WorkOrderItemsSummary items = WorkOrderItemsSummary::empty();
    WorkOrderPaymentsSummary payments = WorkOrderPaymentsSummary::empty();
    QList<WorkOrderPhotoEntry> photos;
    QList<WorkOrderSignatureEntry> signatures;
    std::optional<QString> partial;
    std::optional<QString> failure;
    try {
        QCoro::Task<std::optional<WorkOrder>> detail = live(controller)->fetchDetail(id);
        order = co_await std::move(detail);
        if (!alive)
            co_return;
        // An empty answer is not a failure. The lists are skipped, m_order becomes empty and
        // showState picks the pane for an order that was not found.
        if (order) {
            const QString orderId = (*order)->id;
            WorkOrderController *c = live(controller);
            // The shared pointer keeps the repository alive through the image fetches even if the
            // controller goes away. `c` itself is used just up to the first wait that follows,
            // after which it may no longer be valid.
            const std::shared_ptr<WorkOrderRepository> repository = c->repository();
            // The four lists are asked for at once; a failure of any leaves all four empty.
            QCoro::Task<WorkOrderItemsSummary> itemsCall = c->getItems(orderId);
            QCoro::Task<QList<WorkOrderPhotoEntry>> photosCall = c->getPhotos(orderId);
            QCoro::Task<QList<WorkOrderSignatureEntry>> signaturesCall = c->getSignatures(orderId);
            QCoro::Task<WorkOrderPaymentsSummary> paymentsCall = c->getPayments(orderId);
            // Shared by the four settle calls, which write to it by reference. It lives in this
            // coroutine's frame, and each settle is awaited before the frame can end.
            std::optional<QString> subFailure;
            auto itemsWait = settle(std::move(itemsCall), subFailure);
            const std::optional<WorkOrderItemsSummary> gotItems = co_await std::move(itemsWait);
            auto photosWait = settle(std::move(photosCall), subFailure);
            const std::optional<QList<WorkOrderPhotoEntry>> gotPhotos
                = co_await std::move(photosWait);
            auto signaturesWait = settle(std::move(signaturesCall), subFailure);
            const std::optional<QList<WorkOrderSignatureEntry>> gotSignatures
                = co_await std::move(signaturesWait);
            auto paymentsWait = settle(std::move(paymentsCall), subFailure);
            const std::optional<WorkOrderPaymentsSummary> gotPayments
                = co_await std::move(paymentsWait);
            if (!alive)
                co_return;
            if (subFailure) {
                partial = u"Bazı bilgiler yüklenemedi: "_s + *subFailure;
            } else {
                // Reading the four optionals without a test is allowed here, because settle leaves
                // one empty only after it has recorded a failure.
                items = *gotItems;
                photos = *gotPhotos;
                signatures = *gotSignatures;
                payments = *gotPayments;
            }

            // One image after the other; a held image is never fetched again.
            for (qsizetype i = 0; i < photos.size() && i < kPhotoImages; ++i) {
                // The limit goes by position, not by fetches: of twelve photos the first eight are
                // considered, and those already held use up a place.
                const QString photoId = photos[i].id;
                if (m_photoBytes.contains(photoId))
                    continue;
                try {
                    QCoro::Task<QByteArray> fetch = repository->getPhotoBytes(orderId, photoId);
                    const QByteArray bytes = co_await std::move(fetch);
                    if (!alive)
                        co_return;
                    // An empty answer is not kept, so the next load asks for that image again.
                    if (!bytes.isEmpty())
                        m_photoBytes.insert(photoId, bytes);
                } catch (...) {
                    // A photo that cannot be fetched does not fail the page; its entry stays in
                    // the list without bytes. The page may have gone during the failed wait, hence
                    // the test here as well.
                    if (!alive)
                        co_return;
                }
            }
            int signed_ = 0;
            for (const WorkOrderSignatureEntry &signature : signatures) {
                if (!signature.isSigned())
                    continue;
                // Unsigned entries are skipped before they are counted. The third signed one makes
                // the counter 3 and is still fetched; the fourth makes it 4 and ends the loop.
                if (++signed_ > kSignatureImages)
                    break;
                if (m_signatureBytes.contains(signature.id))
                    continue;
                try {
                    QCoro::Task<QByteArray> fetch
                        = repository->getSignatureImageBytes(orderId, signature.id);
                    const QByteArray bytes = co_await std::move(fetch);
                    if (!alive)
                        co_return;
                    if (!bytes.isEmpty())
                        m_signatureBytes.insert(signature.id, bytes);
                } catch (...) {
                    if (!alive)
                        co_return;
                }
            }
        }
    } catch (...) {
        // Reached when the order itself cannot be read or the controller is gone. Failures of the
        // lists and the images have been caught before this point.
        failure = failureText(std::current_exception());
    }
    // A load that ends after a newer one started leaves the page to the newer one.
    if (!alive || stamp != m_loadStamp)
        co_return;
    if (failure) {
        // The members keep the order of the last good load, so the header still names it while the
        // error pane is shown.
        m_errorMessage = failure;
    } else {
        m_order = order;
        m_items = items;
        m_payments = payments;
        m_photos = photos;
        m_signatures = signatures;
        m_partialFailure = partial;
    }
    // Must come before showState, which would otherwise stay on the spinner.
    m_loading = false;
    showState();
}

// The flag is the lock for line, payment and photo writes, and the two tabs mirror it. Whoever
// sets it to true must see that each way out clears it, or the tabs stay disabled for as long as
// the page lives.
void WorkOrderDetailPage::setActionRunning(bool running)
{
    m_actionRunning = running;
    if (m_itemsTab)
        m_itemsTab->setActionsEnabled(!running);
    if (m_mediaTab)
        m_mediaTab->setActionsEnabled(!running);
}

void WorkOrderDetailPage::showWarnings(const QStringList &warnings)
{
    if (warnings.isEmpty())
        return;
    MessageBar::show(this, warnings.join(u' '), QColor::fromRgba(palette::warning));
}

void WorkOrderDetailPage::goBack()
{
    if (PageNavigator *navigator = PageNavigator::of(this))
        navigator->pop();
}

// The page comes as a QPointer and the order by value, so both sit in the coroutine's frame and do
// not depend on the click that started it.
QCoro::Task<void> WorkOrderDetailPage::openPdf(QPointer<WorkOrderDetailPage> page, WorkOrder order)
{
    if (!page || page->m_pdfBusy)
        co_return;
    // Kept apart from m_actionRunning, so a form can be prepared while a write is running. Until
    // it is cleared at the end, the button is disabled and a second call returns at once.
    page->m_pdfBusy = true;
    page->showHeader();
    const QPointer<WorkOrderController> controller = page->m_controller;
    const ServiceFormOutput output = page->m_pdfOutput;
    const QString id = order->id;
    QString message;
    try {
        QCoro::Task<QByteArray> download = live(controller)->downloadServiceReportPdf(id);
        const QByteArray bytes = co_await std::move(download);
        // Nothing is written or opened for a page the user has left.
        if (!page)
            co_return;
        const QString path
            = saveServiceForm(bytes, output.folder, serviceFormFileName(order->workOrderCode));
        // Without an `open` function the form is just saved, and the message still gives its path.
        if (output.open)
            output.open(QUrl::fromLocalFile(QDir::fromNativeSeparators(path)));
        message = u"PDF servis formu oluşturuldu: "_s + path;
    } catch (...) {
        message = u"PDF indirilemedi: "_s + failureText(std::current_exception());
    }
    if (!page)
        co_return;
    MessageBar::show(page, message);
    page->m_pdfBusy = false;
    page->showHeader();
}

// Serves both the assign and the edit button. `dialog` is copied into the frame, so replacing the
// page's dialogs while one is open does not take away the function that is running.
QCoro::Task<void> WorkOrderDetailPage::openOrderDialog(
    QPointer<WorkOrderDetailPage> page, OrderDialog dialog, WorkOrder order)
{
    if (!page || !dialog)
        co_return;
    // The dialog shows its own failures; only a saved order comes back.
    QCoro::Task<std::optional<WorkOrder>> shown = dialog(page, page->m_screens, order);
    const std::optional<WorkOrder> saved = co_await std::move(shown);
    if (!page || !saved)
        co_return;
    // The warnings come with the answer to the save, so they are taken from `saved` before the
    // page reads the order again.
    page->showWarnings((*saved)->scheduleWarnings);
    QCoro::Task<void> reload = page->load();
    co_await std::move(reload);
}

QCoro::Task<void> WorkOrderDetailPage::changeStatus(
    QPointer<WorkOrderDetailPage> page, WorkOrder order, WorkOrderStatus status)
{
    if (!page)
        co_return;
    QCoro::Task<std::optional<QString>> asking = askStatusNote(page, status);
    const std::optional<QString> note = co_await std::move(asking);
    // A missing note means the user backed out, and nothing is sent. An empty text is still a note
    // and lets the change go on.
    if (!page || !note)
        co_return;
    const QPointer<WorkOrderController> controller = page->m_controller;
    const QString id = order->id;
    const qint64 version = order->version;
    const QString text = *note;
    std::optional<QString> failure;
    // Three outcomes follow: success reloads silently, a known failure just shows its message, and
    // an unknown outcome does both. The handler for the unknown case has to stand before the
    // general one, which would otherwise take it.
    bool unknown = false;
    try {
        QCoro::Task<WorkOrder> call = live(controller)->changeStatus(id, status, version, text);
        co_await std::move(call);
    } catch (const WorkOrderOutcomeUnknownException &lost) {
        // The change may have been made: the page reads the order again before anything else.
        failure = lost.text();
        unknown = true;
    } catch (...) {
        failure = u"Durum güncellenemedi: "_s + failureText(std::current_exception());
    }
    if (!page)
        co_return;
    if (!failure || unknown) {
        QCoro::Task<void> reload = page->load();
        co_await std::move(reload);
        // The reload is another wait during which the page can go. The message comes after it,
        // over the order as it now stands.
        if (!page)
            co_return;
    }
    if (failure)
        MessageBar::show(page, *failure);
}

void WorkOrderDetailPage::startWrite(std::function<QCoro::Task<void>(WorkOrderController *)> call,
    const QString &failurePrefix, std::optional<QString> deletedPhotoId)
{
    // For writes that start directly from a click. The ones that ask first set the flag themselves
    // before their dialog and then call sendWrite, since this test would turn them away.
    if (m_actionRunning)
        return;
    setActionRunning(true);
    sendWrite(std::move(call), failurePrefix, std::move(deletedPhotoId));
}

// Expects m_actionRunning to be set already and takes over the duty to clear it: here if the
// controller is gone, otherwise in finishWrite.
void WorkOrderDetailPage::sendWrite(std::function<QCoro::Task<void>(WorkOrderController *)> call,
    const QString &failurePrefix, std::optional<QString> deletedPhotoId)
{
    if (!m_controller) {
        MessageBar::show(this, failurePrefix + u"Bad state: İş emri listesi kapandı."_s);
        setActionRunning(false);
        return;
    }
    // The controller is used right after the test, with no wait between them, so it cannot vanish
    // in the meantime. From here on the running task belongs to finishWrite.
    QCoro::Task<void> running = call(m_controller.data());
    runDetached(finishWrite(this, std::move(running), failurePrefix, std::move(deletedPhotoId)));
}

QCoro::Task<void> WorkOrderDetailPage::finishWrite(QPointer<WorkOrderDetailPage> page,
    QCoro::Task<void> call, QString failurePrefix, std::optional<QString> deletedPhotoId)
{
    // At most one of the two gets a value, and neither does on success. `failure` means the write
    // did not happen, `unknown` that it may have.
    std::optional<QString> failure;
    std::optional<QString> unknown;
    try {
        co_await std::move(call);
    } catch (const WorkOrderWriteUncertain &lost) {
        unknown = WorkOrderOutcomeUnknownException(lost.text()).text();
    } catch (...) {
        failure = failurePrefix + failureText(std::current_exception());
    }
    if (!page)
        co_return;
    if (failure) {
        // Known not to have happened: the page keeps what it shows, cached images included.
        MessageBar::show(page, *failure);
        page->setActionRunning(false);
        co_return;
    }
    // The bytes go only when the photo is known to be deleted. After an unknown outcome it may
    // still exist, and keeping them spares a second fetch.
    if (deletedPhotoId && !unknown)
        page->m_photoBytes.remove(*deletedPhotoId);
    // The flag stays set during the reload, so no further write can start from tabs that show the
    // state before this one.
    QCoro::Task<void> reload = page->load();
    co_await std::move(reload);
    if (!page)
        co_return;
    if (unknown)
        MessageBar::show(page, *unknown);
    page->setActionRunning(false);
}

QCoro::Task<void> WorkOrderDetailPage::addItem(QPointer<WorkOrderDetailPage> page, WorkOrder order)
{
    if (!page || page->m_actionRunning)
        co_return;
    // Set before the dialog opens, so neither a second dialog nor a delete can start while the
    // user is typing. The test above and this line have no wait between them, so two clicks cannot
    // both pass.
    page->setActionRunning(true);
    QCoro::Task<std::optional<CreateWorkOrderItemInput>> asking = askNewItem(page);
    const std::optional<CreateWorkOrderItemInput> input = co_await std::move(asking);
    if (!page)
        co_return;
    if (!input) {
        // Backing out sends nothing, so the flag has to be released here; sendWrite takes care of
        // it on the other path.
        page->setActionRunning(false);
        co_return;
    }
    const QString orderId = order->id;
    const CreateWorkOrderItemInput line = *input;
    page->sendWrite([orderId, line](WorkOrderController *c) { return c->addItem(orderId, line); },
        u"Kalem eklenemedi: "_s);
}

QCoro::Task<void> WorkOrderDetailPage::recordPayment(
    QPointer<WorkOrderDetailPage> page, WorkOrder order)
{
    if (!page || page->m_actionRunning)
        co_return;
    page->setActionRunning(true);
    // The open amount from the last load, read before the dialog opens. It is handed to the
    // dialog, and the amount that is sent comes from the user's answer.
    const qint64 remaining = page->m_payments.remainingKurus;
    QCoro::Task<std::optional<NewPayment>> asking = askPayment(page, remaining);
    const std::optional<NewPayment> payment = co_await std::move(asking);
    if (!page)
        co_return;
    if (!payment) {
        page->setActionRunning(false);
        co_return;
    }
    const QString orderId = order->id;
    const NewPayment p = *payment;
    // The payment is captured by value, because the lambda is kept in a std::function and must not
    // refer to this coroutine's locals.
    page->sendWrite(
        [orderId, p](WorkOrderController *c) {
            return c->recordPayment(orderId, p.amountKurus, p.note, p.paymentMethod, p.referenceNo);
        },
        u"Tahsilat kaydedilemedi: "_s);
}

QCoro::Task<void> WorkOrderDetailPage::voidPayment(
    QPointer<WorkOrderDetailPage> page, WorkOrder order, QString paymentId)
{
    if (!page || page->m_actionRunning)
        co_return;
    // Same order as in addItem and recordPayment: take the flag, ask, then either release it or
    // hand it on to sendWrite.
    page->setActionRunning(true);
    QCoro::Task<std::optional<QString>> asking = askVoidReason(page);
    const std::optional<QString> reason = co_await std::move(asking);
    if (!page)
        co_return;
    // No reason means the user backed out, and the payment stays as it is. As with the status
    // note, the test is for a missing answer and not for an empty text.
    if (!reason) {
        page->setActionRunning(false);
        co_return;
    }
    const QString orderId = order->id;
    const QString text = *reason;
    page->sendWrite(
        [orderId, paymentId, text](
            WorkOrderController *c) { return c->voidPayment(orderId, paymentId, text); },
        u"Tahsilat iptal edilemedi: "_s);
}

} // namespace tavrino
