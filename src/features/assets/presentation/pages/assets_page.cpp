#include "features/assets/presentation/pages/assets_page.h"

#include "core/navigation/page_navigator.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/utils/detached.h"
#include "core/utils/failures.h"
#include "core/utils/write_outcome.h"
#include "core/widgets/message_bar.h"
#include "core/widgets/scroll_page.h"
#include "core/widgets/spinner.h"
#include "core/widgets/text_label.h"
#include "features/assets/application/asset_controller.h"
#include "features/assets/presentation/pages/asset_detail_page.h"
#include "features/assets/presentation/widgets/asset_dialogs.h"
#include "features/assets/presentation/widgets/asset_filter_bar.h"
#include "features/assets/presentation/widgets/asset_summary_cards.h"
#include "features/assets/presentation/widgets/asset_table.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr int kMaxContentWidth = 1550;
constexpr int kHeadingSideBySideFrom = 650;
constexpr int kNarrowPageBelow = 600;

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

} // namespace

AssetsPage::AssetsPage(AssetController *assets, PageContext context, QWidget *parent)
    : QWidget(parent)
    , m_controller(assets)
    , m_context(std::move(context))
{
    setObjectName(u"assetsPage"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    const auto [scroll, column] = makeScrollPage(kMaxContentWidth, this);
    scroll->setObjectName(u"assetsScroll"_s);
    column->setObjectName(u"assetsColumn"_s);
    outer->addWidget(scroll);

    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(32, 24, 32, 30);
    layout->setSpacing(18);

    auto *heading = new QWidget(column);
    m_headingLayout = new QBoxLayout(QBoxLayout::LeftToRight, heading);
    m_headingLayout->setContentsMargins(0, 0, 0, 0);
    m_headingLayout->setSpacing(12);
    auto *texts = new QVBoxLayout;
    m_title = wrappedTextLabel(u"Cihaz Envanteri"_s, TextStyle::HeadlineMedium, heading);
    m_title->setObjectName(u"assetsTitle"_s);
    texts->addWidget(m_title);
    texts->addWidget(wrappedTextLabel(u"Müşterilere ait tesislerdeki teknik varlıkları yönetin."_s,
        TextStyle::BodyMedium, heading));
    m_headingLayout->addLayout(texts, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    auto *bulkButton = headingButton(u"Toplu Cihaz Ekle"_s, u"playlist_add"_s,
        ButtonVariant::Outlined, u"bulkAssetButton"_s, heading);
    connect(bulkButton, &QPushButton::clicked, this,
        [this] { openBulkAssetDialog(this, m_controller, std::nullopt); });
    auto *newButton = headingButton(
        u"Yeni Cihaz"_s, u"add"_s, ButtonVariant::Filled, u"newAssetButton"_s, heading);
    connect(newButton, &QPushButton::clicked, this,
        [this] { openAssetForm(this, m_controller, std::nullopt); });
    buttons->addWidget(bulkButton);
    buttons->addWidget(newButton);
    buttons->addStretch(1);
    m_headingLayout->addLayout(buttons);
    layout->addWidget(heading);

    m_summary = new AssetSummaryCards(column);
    layout->addWidget(m_summary);

    auto *card = new QFrame(column);
    card->setObjectName(u"assetListCard"_s);
    setCardStyle(card);
    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    cardLayout->setSpacing(0);
    m_filterBar = new AssetFilterBar(assets, card);
    cardLayout->addWidget(m_filterBar);
    cardLayout->addWidget(makeDivider(card));

    m_listState = new QStackedWidget(card);
    m_loadingPane = new QWidget(m_listState);
    auto *loadingLayout = new QVBoxLayout(m_loadingPane);
    loadingLayout->setContentsMargins(0, 48, 0, 48);
    auto *spinner = new Spinner(m_loadingPane);
    spinner->setObjectName(u"assetListSpinner"_s);
    loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);

    m_errorPane = new QWidget(m_listState);
    m_errorPane->setObjectName(u"assetLoadError"_s);
    auto *errorLayout = new QVBoxLayout(m_errorPane);
    errorLayout->setContentsMargins(24, 40, 24, 40);
    auto *errorIcon = new QLabel(m_errorPane);
    errorIcon->setPixmap(materialPixmap(u"cloud_off", QColor::fromRgba(palette::error), 36));
    errorIcon->setAlignment(Qt::AlignCenter);
    m_errorText = wrappedTextLabel({}, TextStyle::BodyMedium, m_errorPane);
    m_errorText->setObjectName(u"assetLoadErrorText"_s);
    m_errorText->setAlignment(Qt::AlignCenter);
    setStyleProperty(m_errorText, "tone", u"error"_s);
    auto *retry = headingButton(u"Yeniden dene"_s, u"refresh"_s, ButtonVariant::Outlined,
        u"assetRetryButton"_s, m_errorPane);
    connect(retry, &QPushButton::clicked, this, [this] {
        if (m_controller)
            runDetached(m_controller->load());
    });
    errorLayout->addWidget(errorIcon);
    errorLayout->addWidget(m_errorText);
    errorLayout->addWidget(retry, 0, Qt::AlignCenter);

    AssetRowActions actions;
    actions.open = [this](const Asset &asset) { openDetails(asset.id()); };
    actions.edit = [this](const Asset &asset) { openAssetForm(this, m_controller, asset); };
    actions.changeStatus = [this](const Asset &asset) { changeStatus(this, asset); };
    actions.toggleActive = [this](const Asset &asset) {
        const QString id = asset.id();
        const bool active = !asset.isActive();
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
    m_table = new AssetTable(assets, std::move(actions), m_listState);

    m_listState->addWidget(m_loadingPane);
    m_listState->addWidget(m_errorPane);
    m_listState->addWidget(m_table);
    cardLayout->addWidget(m_listState);
    layout->addWidget(card);
    layout->addStretch(1);

    connect(assets, &AssetController::changed, this, &AssetsPage::refresh);
    refresh();
}

AssetsPage::~AssetsPage() = default;

void AssetsPage::refresh()
{
    if (!m_controller)
        return;
    m_summary->setSummary(m_controller->summary());
    m_filterBar->refresh();
    QWidget *shown = m_table;
    if (m_controller->isLoading()) {
        shown = m_loadingPane;
    } else if (const auto &error = m_controller->errorMessage()) {
        m_errorText->setText(*error);
        shown = m_errorPane;
    } else {
        m_table->refresh();
    }
    m_listState->setCurrentWidget(shown);
    // As high as the shown pane, not the highest one.
    for (QWidget *pane : { m_loadingPane, m_errorPane, static_cast<QWidget *>(m_table) }) {
        pane->setSizePolicy(
            QSizePolicy::Preferred, pane == shown ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    }
}

void AssetsPage::openDetails(const QString &assetId)
{
    PageNavigator *navigator = PageNavigator::of(this);
    if (!navigator || !m_controller)
        return;
    navigator->push(new AssetDetailPage(m_controller, assetId, m_context));
}

void AssetsPage::runAction(std::function<QCoro::Task<void>()> action)
{
    if (m_controller)
        runAndReport(this, std::move(action));
}

QCoro::Task<void> AssetsPage::runAndReport(
    QPointer<AssetsPage> page, std::function<QCoro::Task<void>()> action)
{
    try {
        QCoro::Task<void> running = action();
        co_await std::move(running);
    } catch (...) {
        const QString text = writeFailureText(u"İşlem tamamlanamadı: "_s, std::current_exception());
        if (page)
            MessageBar::show(page, text);
    }
}

QCoro::Task<void> AssetsPage::changeStatus(QPointer<AssetsPage> page, Asset asset)
{
    QCoro::Task<std::optional<AssetStatus>> choice = chooseAssetStatus(page, asset.status());
    const std::optional<AssetStatus> picked = co_await std::move(choice);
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
    QWidget::resizeEvent(event);
    const bool narrowPage = width() < kNarrowPageBelow;
    if (auto *column = findChild<QWidget *>(u"assetsColumn"_s)) {
        const int side = narrowPage ? 18 : 32;
        column->layout()->setContentsMargins(side, 24, side, 30);
    }
    const int headingWidth = std::min(width(), kMaxContentWidth) - (narrowPage ? 36 : 64);
    const bool sideBySide = headingWidth >= kHeadingSideBySideFrom;
    const auto direction = sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_headingLayout->direction() != direction)
        m_headingLayout->setDirection(direction);
    QFont titleFont = m_title->font();
    const int titleSize = sideBySide ? 28 : 23;
    if (titleFont.pixelSize() != titleSize) {
        titleFont.setPixelSize(titleSize);
        m_title->setFont(titleFont);
    }
}

} // namespace tavrino
