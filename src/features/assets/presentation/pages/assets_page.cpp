/*
 * Shows the device inventory: heading buttons, summary cards, a filter bar and a table inside the
 * shared list frame. The controller's change signal drives refresh, which updates these parts from
 * the controller's current state. Row actions travel the other way: the table calls the handlers
 * set up in the constructor, and those that write to the controller go through runAndReport, which
 * turns a failure into a message bar. Because a write or a dialog can outlast the page, the
 * coroutines hold guarded pointers and copied ids.
 */
#include "features/assets/presentation/pages/assets_page.h"

#include "core/navigation/page_navigator.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/utils/detached.h"
#include "core/utils/failures.h"
#include "core/utils/write_outcome.h"
#include "core/widgets/message_bar.h"
#include "core/widgets/text_label.h"
#include "features/assets/application/asset_controller.h"
#include "features/assets/presentation/pages/asset_detail_page.h"
#include "features/assets/presentation/widgets/asset_dialogs.h"
#include "features/assets/presentation/widgets/asset_filter_bar.h"
#include "features/assets/presentation/widgets/asset_summary_cards.h"
#include "features/assets/presentation/widgets/asset_table.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr int kMaxContentWidth = 1550;
constexpr int kHeadingSideBySideFrom = 650;
constexpr int kNarrowPageBelow = 600;

// Throws instead of returning null. The actions call it when they run, inside runAndReport's try
// block, so a controller destroyed in the meantime is reported as a failed action.
AssetController *liveController(const QPointer<AssetController> &controller)
{
    if (!controller)
        throw StateFailure(u"Cihaz listesi kapandı."_s);
    return controller.data();
}

QPushButton *headingButton(const QString &text, const QString &icon, ButtonVariant variant,
    const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setAccessibleName(text);
    button->setAutoDefault(false);
    const QRgb iconColor = variant == ButtonVariant::Filled ? palette::white : palette::teal;
    button->setIcon(materialIcon(icon, QColor::fromRgba(iconColor), 18));
    setButtonVariant(button, variant);
    return button;
}

// A free function, because its result goes to the base class constructor, before any member of the
// page exists. The margins are the wide-page values; resizeEvent sets them again with the same 24
// above and 30 below, so change both places together.
ListPageLook assetsLook()
{
    ListPageLook look;
    look.scrollName = u"assetsScroll"_s;
    look.columnName = u"assetsColumn"_s;
    look.listCardName = u"assetListCard"_s;
    look.maxContentWidth = kMaxContentWidth;
    look.margins = { 32, 24, 32, 30 };
    look.spacing = 18;
    look.headingSideBySideFrom = kHeadingSideBySideFrom;
    look.headingSpacing = 12;
    look.title = u"Cihaz Envanteri"_s;
    look.titleName = u"assetsTitle"_s;
    look.subtitle = u"Müşterilere ait tesislerdeki teknik varlıkları yönetin."_s;
    look.stateNames = { u"assetListSpinner"_s, u"assetLoadError"_s, u"assetLoadErrorText"_s,
        u"assetRetryButton"_s };
    look.errorIcon = { u"cloud_off"_s, QColor::fromRgba(palette::error), 36 };
    return look;
}

} // namespace

// The base frame is complete by the time the body runs, so its heading, column and list card can
// serve as parents here. The final refresh comes after the summary, filter bar and table are
// created, since it uses all three.
AssetsPage::AssetsPage(AssetController *assets, PageContext context, QWidget *parent)
    : ListPageFrame(assetsLook(), parent)
    , m_controller(assets)
    , m_context(std::move(context))
{
    setObjectName(u"assetsPage"_s);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    auto *bulkButton = headingButton(u"Toplu Cihaz Ekle"_s, u"playlist_add"_s,
        ButtonVariant::Outlined, u"bulkAssetButton"_s, heading());
    connect(bulkButton, &QPushButton::clicked, this,
        [this] { openBulkAssetDialog(this, m_controller, std::nullopt); });
    auto *newButton = headingButton(
        u"Yeni Cihaz"_s, u"add"_s, ButtonVariant::Filled, u"newAssetButton"_s, heading());
    connect(newButton, &QPushButton::clicked, this,
        [this] { openAssetForm(this, m_controller, std::nullopt); });
    buttons->addWidget(bulkButton);
    buttons->addWidget(newButton);
    buttons->addStretch(1);
    addHeadingActions(buttons);

    m_summary = new AssetSummaryCards(column());
    addAboveList(m_summary);

    m_filterBar = new AssetFilterBar(assets, listCard());
    setFilterBar(m_filterBar);
    connect(this, &ListPageFrame::retryClicked, this, [this] {
        if (m_controller)
            runDetached(m_controller->load());
    });

    AssetRowActions actions;
    actions.open = [this](const Asset &asset) { openDetails(asset.id()); };
    actions.edit = [this](const Asset &asset) { openAssetForm(this, m_controller, asset); };
    actions.changeStatus = [this](const Asset &asset) { changeStatus(this, asset); };
    actions.toggleActive = [this](const Asset &asset) {
        const QString id = asset.id();
        // The wanted state is fixed at the click from the row's device: an active one sends false,
        // an inactive one true. The controller gets that value, not a request to flip whatever
        // state it holds later.
        const bool active = !asset.isActive();
        // Captures the guarded controller and plain values but not `this`, so the action can still
        // run to its end after the page has been destroyed.
        runAction([controller = m_controller, id, active]() -> QCoro::Task<void> {
            auto call = liveController(controller)->setActive(id, active);
            co_await std::move(call);
        });
    };
    actions.archive = [this](const Asset &asset) { confirmAndArchive(this, asset); };
    actions.restore = [this](const Asset &asset) {
        const QString id = asset.id();
        runAction([controller = m_controller, id]() -> QCoro::Task<void> {
            auto call = liveController(controller)->restore(id);
            co_await std::move(call);
        });
    };
    m_table = new AssetTable(assets, std::move(actions), listParent());
    setList(m_table);

    connect(assets, &AssetController::changed, this, &AssetsPage::refresh);
    refresh();
}

AssetsPage::~AssetsPage() = default;

// The table's own refresh is passed to showListState as a callback together with the loading flag
// and the error text, so the frame that shows those states also has the means to update the rows.
void AssetsPage::refresh()
{
    if (!m_controller)
        return;
    m_summary->setSummary(m_controller->summary());
    m_filterBar->refresh();
    showListState(
        m_controller->isLoading(), m_controller->errorMessage(), [this] { m_table->refresh(); });
}

// Without a navigator around the page, or without a controller, nothing opens. The new page gets
// its own copy of the context and finds the device by id itself.
void AssetsPage::openDetails(const QString &assetId)
{
    PageNavigator *navigator = PageNavigator::of(this);
    if (!navigator || !m_controller)
        return;
    navigator->push(new AssetDetailPage(m_controller, assetId, m_context));
}

// Drops the action when the controller is already gone. The task is not awaited here; runAndReport
// catches the action's failures itself.
void AssetsPage::runAction(std::function<QCoro::Task<void>()> action)
{
    if (m_controller)
        runAndReport(this, std::move(action));
}

// `action` is taken by value for a reason: a lambda coroutine reads its captures from the lambda
// object, not from its own frame. Keeping the function in this frame until the await ends keeps
// the captured controller, id and state alive.
QCoro::Task<void> AssetsPage::runAndReport(
    QPointer<AssetsPage> page, std::function<QCoro::Task<void>()> action)
{
    try {
        QCoro::Task<void> running = action();
        co_await std::move(running);
    } catch (...) {
        const QString text = writeFailureText(u"İşlem tamamlanamadı: "_s, std::current_exception());
        if (page && page->isVisible())
            MessageBar::show(page, text);
    }
}

QCoro::Task<void> AssetsPage::changeStatus(QPointer<AssetsPage> page, Asset asset)
{
    QCoro::Task<std::optional<AssetStatus>> choice = chooseAssetStatus(page, asset.status());
    const std::optional<AssetStatus> picked = co_await std::move(choice);
    // An empty choice ends the action without a write. The page is tested before its controller is
    // read, because it may have been destroyed while the dialog was open.
    if (!picked || !page || !page->m_controller)
        co_return;
    const QPointer<AssetController> controller = page->m_controller;
    const QString id = asset.id();
    const AssetStatus status = *picked;
    std::function<QCoro::Task<void>()> action = [controller, id, status]() -> QCoro::Task<void> {
        auto call = liveController(controller)->setStatus(id, status);
        co_await std::move(call);
    };
    QCoro::Task<void> running = runAndReport(page, std::move(action));
    co_await std::move(running);
}

// Same course as changeStatus, with a yes or no question in front: nothing is archived unless the
// answer is yes and both page and controller are still there. The device is a copy, so its id is
// still valid after the wait.
QCoro::Task<void> AssetsPage::confirmAndArchive(QPointer<AssetsPage> page, Asset asset)
{
    QCoro::Task<bool> question = confirmAssetArchive(page, asset);
    const bool agreed = co_await std::move(question);
    if (!agreed || !page || !page->m_controller)
        co_return;
    const QPointer<AssetController> controller = page->m_controller;
    const QString id = asset.id();
    std::function<QCoro::Task<void>()> action = [controller, id]() -> QCoro::Task<void> {
        auto call = liveController(controller)->archive(id);
        co_await std::move(call);
    };
    QCoro::Task<void> running = runAndReport(page, std::move(action));
    co_await std::move(running);
}

void AssetsPage::resizeEvent(QResizeEvent *event)
{
    // A narrow page has narrower sides; the heading lays itself out within them.
    const int side = width() < kNarrowPageBelow ? 18 : 32;
    // Set before the base class handles the event, so the heading is laid out within the new
    // sides: 599 pixels gives 18 on each side, 600 gives 32.
    columnLayout()->setContentsMargins(side, 24, side, 30);
    ListPageFrame::resizeEvent(event);
    QFont titleFont = titleLabel()->font();
    // Read after the base call, when the heading has settled for the new width. The title is 28
    // pixels beside the buttons and 23 otherwise; the comparison below avoids setting an unchanged
    // font, and with it a needless new layout, on each resize step.
    const int titleSize = headingSideBySide() ? 28 : 23;
    if (titleFont.pixelSize() != titleSize) {
        titleFont.setPixelSize(titleSize);
        titleLabel()->setFont(titleFont);
    }
}

} // namespace tavrino
