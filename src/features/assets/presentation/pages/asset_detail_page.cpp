/*
 * Shows one device as a full page and keeps it in step with the controller's list. The constructor
 * builds the widgets once, with empty value labels; from then on refresh looks the device up by
 * id, on every change signal, and showAsset writes the texts into the existing labels. `m_shown`,
 * `m_customerId` and `m_siteId` hold the result of the last successful lookup, and the button
 * handlers read them at click time. A transfer runs as a coroutine that can outlast the page, so
 * it holds guarded pointers and checks them again after the dialog.
 */
#include "features/assets/presentation/pages/asset_detail_page.h"

#include "core/navigation/page_navigator.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/utils/bidi_text.h"
#include "core/utils/coroutines.h"
#include "core/utils/detached.h"
#include "core/utils/failures.h"
#include "core/utils/write_outcome.h"
#include "core/widgets/detail_missing_pane.h"
#include "core/widgets/field_grid.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/message_bar.h"
#include "core/widgets/scroll_page.h"
#include "core/widgets/state_badge.h"
#include "core/widgets/text_label.h"
#include "features/assets/application/asset_controller.h"
#include "features/assets/presentation/widgets/asset_dialogs.h"
#include "features/assets/presentation/widgets/asset_history_tab.h"
#include "features/assets/presentation/widgets/asset_row_actions.h"

#include <QBoxLayout>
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

constexpr int kMaxContentWidth = 1400;
constexpr int kInfoMaxWidth = 1100;
constexpr int kSmallerNameBelow = 800;

// Built on the first call and shared afterwards. The positions matter: buildContent picks the
// labels by index, 0 to 7, in the order in which it adds the tabs, so a label inserted here shifts
// the titles after it.
const QStringList &tabLabels()
{
    static const QStringList labels = { u"Genel Bilgiler"_s, u"Teknik Bilgiler"_s,
        u"Ağ Bilgileri"_s, u"Garanti ve Bakım"_s, u"Cihaz Geçmişi"_s, u"Servis Geçmişi"_s,
        u"Fotoğraflar ve Belgeler"_s, u"QR Kimliği"_s };
    return labels;
}

// The label and value pairs of the four info tabs and the QR tab, in the order shown.
const QStringList kGeneralLabels
    = { u"Cihaz adı"_s, u"Cihaz kodu"_s, u"Kategori"_s, u"Durum"_s, u"Kayıt durumu"_s,
          u"Marka / model"_s, u"Müşteri"_s, u"Tesis"_s, u"Fiziksel konum"_s, u"Açıklama"_s };
// The labels carry no key to their values. showAsset matches them by position, so a label added,
// removed or moved here needs the same change in the matching row of `values` there. For example
// "Seri numarası" is entry 1 of this list and receives entry 1 of the second row, the serial
// number.
const QStringList kTechnicalLabels = { u"Kategori"_s, u"Seri numarası"_s, u"Firmware sürümü"_s,
    u"Açıklama"_s, u"Teknik notlar"_s, u"Güvenlik"_s };
const QStringList kNetworkLabels = { u"IP adresi"_s, u"MAC adresi"_s, u"Not"_s };
const QStringList kWarrantyLabels = { u"Kurulum tarihi"_s, u"Garanti başlangıcı"_s,
    u"Garanti bitişi"_s, u"Son bakım"_s, u"Sonraki bakım"_s };
const QStringList kQrLabels = { u"QR kimliği"_s, u"Kullanım"_s };

// `text` may be empty, as for the customer and site buttons, whose text and accessible name
// showAsset sets later. With auto-default off, Enter in a surrounding dialog does not press the
// button.
QPushButton *outlinedButton(
    const QString &text, const QString &icon, const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setAccessibleName(text);
    button->setAutoDefault(false);
    button->setIcon(materialIcon(icon, QColor::fromRgba(palette::teal), 18));
    setButtonVariant(button, ButtonVariant::Outlined);
    return button;
}

// "07.03.2024", in the date's own zone (an offset's wall clock, UTC for "Z"); empty for no date.
QString formatDate(const std::optional<IsoTimestamp> &date)
{
    if (!date)
        return {};
    const QDateTime value = date->toDateTime();
    // The conversion keeps the instant and changes only the wall clock, which decides the day.
    // 2024-03-07T01:30+03:00 is 22:30 UTC on 6 March; with its offset of 10800 seconds applied it
    // reads 01:30 again and prints "07.03.2024", not the 6th.
    const QDateTime own = date->zone() == IsoTimestamp::Zone::Offset
        ? value.toOffsetFromUtc(date->offsetSeconds())
        : value;
    return own.toString(u"dd.MM.yyyy"_s);
}

// Turns a controller that has been destroyed into an exception, so the caller's catch block
// reports it like any other failed write. Call it inside the try block and use the raw pointer at
// once; it is not guarded after the return.
AssetController *liveController(const QPointer<AssetController> &controller)
{
    if (!controller)
        throw StateFailure(u"Cihaz listesi kapandı."_s);
    return controller.data();
}

} // namespace

// The order counts. buildContent hands `m_controller` and `m_assetId` to the history tab, so both
// are set in the initialiser list, and refresh comes last because it switches between the two
// stack pages. `assets` may be null: nothing is connected then, and refresh shows the missing pane
// without a spinner.
AssetDetailPage::AssetDetailPage(
    AssetController *assets, QString assetId, PageContext context, QWidget *parent)
    : QWidget(parent)
    , m_controller(assets)
    , m_assetId(std::move(assetId))
    , m_context(std::move(context))
{
    setObjectName(u"assetDetailPage"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    m_missing = new DetailMissingPane(u"Cihaz detayı"_s, u"Cihaz kaydı bulunamadı."_s,
        { u"assetMissingBackButton"_s, u"assetDetailSpinner"_s, u"assetNotFound"_s });
    connect(m_missing, &DetailMissingPane::backClicked, this, &AssetDetailPage::goBack);
    m_content = buildContent();
    m_stack->addWidget(m_missing);
    m_stack->addWidget(m_content);
    layout->addWidget(m_stack);
    if (assets)
        connect(assets, &AssetController::changed, this, &AssetDetailPage::refresh);
    refresh();
}

AssetDetailPage::~AssetDetailPage() = default;

// Creates the widgets without any device data and returns the scroll area for the stack. Texts,
// visibility and enabled states that depend on the device are left to showAsset.
QWidget *AssetDetailPage::buildContent()
{
    const auto [scroll, column] = makeScrollPage(kMaxContentWidth);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(24, 16, 24, 24);
    layout->setSpacing(16);

    auto *topRow = new QHBoxLayout;
    auto *back = new QPushButton(u"Cihaz envanterine dön"_s, column);
    back->setObjectName(u"assetBackButton"_s);
    back->setAccessibleName(u"Cihaz envanterine dön"_s);
    back->setAutoDefault(false);
    back->setIcon(materialIcon(u"arrow_back", QColor::fromRgba(palette::teal), 18));
    setButtonVariant(back, ButtonVariant::Text);
    connect(back, &QPushButton::clicked, this, &AssetDetailPage::goBack);
    topRow->addWidget(back);
    topRow->addStretch(1);
    m_workOrderButton = new QPushButton(u"Yeni İş Emri"_s, column);
    m_workOrderButton->setObjectName(u"assetWorkOrderButton"_s);
    m_workOrderButton->setAccessibleName(u"Yeni İş Emri"_s);
    m_workOrderButton->setAutoDefault(false);
    m_workOrderButton->setIcon(materialIcon(u"add_task", QColor::fromRgba(palette::white), 18));
    setButtonVariant(m_workOrderButton, ButtonVariant::Filled);
    connect(m_workOrderButton, &QPushButton::clicked, this, &AssetDetailPage::createWorkOrder);
    topRow->addWidget(m_workOrderButton);
    layout->addLayout(topRow);

    auto *header = new QFrame(column);
    header->setObjectName(u"assetDetailHeader"_s);
    setCardStyle(header);
    auto *headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(20, 16, 20, 16);
    headerLayout->setSpacing(12);
    auto *identity = new QHBoxLayout;
    identity->setSpacing(14);
    auto *icon = new QLabel(header);
    icon->setFixedSize(52, 52);
    icon->setAlignment(Qt::AlignCenter);
    const QColor teal = QColor::fromRgba(palette::teal);
    icon->setPixmap(materialPixmap(u"devices", teal, 28));
    icon->setStyleSheet(
        u"background: %1; border-radius: 12px;"_s.arg(cssColor(withAlpha(teal, 0.1))));
    identity->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(6);
    m_name = wrappedTextLabel({}, TextStyle::HeadlineMedium, header);
    m_name->setObjectName(u"assetDetailName"_s);
    auto *line = new QHBoxLayout;
    line->setSpacing(12);
    m_code = wrappedTextLabel({}, TextStyle::BodyMedium, header);
    m_code->setObjectName(u"assetDetailCode"_s);
    m_code->setWordWrap(false);
    QFont codeFont = m_code->font();
    codeFont.setBold(true);
    m_code->setFont(codeFont);
    setStyleProperty(m_code, "tone", u"primary"_s);
    m_brand = wrappedTextLabel({}, TextStyle::BodyMedium, header);
    m_brand->setObjectName(u"assetDetailBrand"_s);
    m_brand->setWordWrap(false);
    m_badge = new StateBadge(header);
    m_badge->setObjectName(u"assetDetailBadge"_s);
    line->addWidget(m_code);
    line->addWidget(m_brand);
    line->addWidget(m_badge);
    line->addStretch(1);
    texts->addWidget(m_name);
    texts->addLayout(line);
    identity->addLayout(texts, 1);
    headerLayout->addLayout(identity);

    auto *actions = new QWidget(header);
    actions->setObjectName(u"assetHeaderActions"_s);
    auto *flow = new FlowLayout(actions, 10, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->setRowAlignment(Qt::AlignRight);
    m_customerButton = outlinedButton({}, u"person"_s, u"assetCustomerButton"_s, actions);
    // The id is read at the click, not captured when the button is built, so the link follows a
    // device that has moved to another site or customer since then.
    connect(m_customerButton, &QPushButton::clicked, this, [this] {
        if (m_customerId)
            m_context.openCustomer(this, *m_customerId);
    });
    m_siteButton = outlinedButton({}, u"apartment"_s, u"assetSiteButton"_s, actions);
    connect(m_siteButton, &QPushButton::clicked, this, [this] {
        if (m_siteId)
            m_context.openSite(this, *m_siteId);
    });
    auto *transferButton
        = outlinedButton(u"Transfer"_s, u"swap_horiz"_s, u"assetTransferButton"_s, actions);
    // The device is passed on by value. A refresh while the dialog is open may replace or clear
    // `m_shown` without touching the copy that the transfer works with.
    connect(transferButton, &QPushButton::clicked, this, [this] {
        if (m_shown)
            runDetached(transfer(this, *m_shown));
    });
    auto *editButton = outlinedButton(u"Düzenle"_s, u"edit"_s, u"assetEditButton"_s, actions);
    connect(editButton, &QPushButton::clicked, this, [this] {
        if (m_shown)
            openAssetForm(this, m_controller, *m_shown);
    });
    for (QPushButton *button : { m_customerButton, m_siteButton, transferButton, editButton })
        flow->addWidget(button);
    headerLayout->addWidget(actions);
    layout->addWidget(header);

    m_tabs = new QTabWidget(column);
    m_tabs->setObjectName(u"assetTabs"_s);
    m_tabs->setAccessibleName(u"Cihaz sekmeleri"_s);
    m_tabs->setUsesScrollButtons(true);
    m_tabs->tabBar()->setExpanding(false);
    // The buildInfoTab calls append to `m_infoTabs` in this order, and showAsset walks that list
    // beside its rows of values, so the calls must stay in the order of those rows. The number
    // passed in counts info tabs, not tab positions: the QR tab is info tab 4 but sits at position
    // 7, after the history and the two placeholders.
    m_tabs->addTab(buildInfoTab(0, u"Genel bilgiler"_s, kGeneralLabels), tabLabels()[0]);
    m_tabs->addTab(buildInfoTab(1, u"Teknik bilgiler"_s, kTechnicalLabels), tabLabels()[1]);
    m_tabs->addTab(buildInfoTab(2, u"Ağ bilgileri"_s, kNetworkLabels), tabLabels()[2]);
    m_tabs->addTab(buildInfoTab(3, u"Garanti ve bakım"_s, kWarrantyLabels), tabLabels()[3]);
    m_history = new AssetHistoryTab(m_controller, m_assetId);
    m_historyIndex = m_tabs->addTab(m_history, tabLabels()[4]);
    m_tabs->addTab(buildPlaceholder(tabLabels()[5]), tabLabels()[5]);
    m_tabs->addTab(buildPlaceholder(tabLabels()[6]), tabLabels()[6]);
    m_tabs->addTab(buildInfoTab(4, u"QR kimliği"_s, kQrLabels), tabLabels()[7]);
    // Done before the connection below, so the selection changes made while the tabs are added do
    // not reach the handler.
    m_tabs->setCurrentIndex(0);
    // The history is asked for whenever its tab is shown.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == m_historyIndex && m_shown)
            m_history->followDevice(m_shown->updatedAt(), true);
    });
    layout->addWidget(m_tabs, 1);
    return scroll;
}

// Builds a card of caption and value pairs and keeps pointers to the value labels for showAsset.
// `index` goes only into the object names: index 0 with the label "Durum" gives
// "assetInfo_0_Durum", so renaming a label also renames the widget.
QWidget *AssetDetailPage::buildInfoTab(int index, const QString &title, const QStringList &labels)
{
    auto *pane = new QWidget;
    auto *paneLayout = new QVBoxLayout(pane);
    paneLayout->setContentsMargins(0, 16, 0, 16);
    auto *card = new QFrame(pane);
    card->setObjectName(u"assetInfoTab"_s);
    setCardStyle(card);
    card->setMaximumWidth(kInfoMaxWidth);
    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(20, 16, 20, 20);
    cardLayout->setSpacing(14);
    cardLayout->addWidget(wrappedTextLabel(title, TextStyle::TitleMedium, card));
    auto *grid = new FieldGrid({ { 600, 2 } }, card);
    grid->setSpacing(24, 14);
    InfoTab tab { title, {} };
    for (const QString &label : labels) {
        auto *box = new QWidget;
        auto *boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(0, 0, 0, 0);
        boxLayout->setSpacing(2);
        auto *name = wrappedTextLabel(label, TextStyle::BodySmall, box);
        setStyleProperty(name, "tone", u"secondary"_s);
        auto *value = wrappedTextLabel({}, TextStyle::BodyMedium, box);
        value->setObjectName(u"assetInfo_%1_%2"_s.arg(index).arg(label));
        value->setAccessibleName(label);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        boxLayout->addWidget(name);
        boxLayout->addWidget(value);
        // A pair beside a taller one keeps its texts at the top of the row.
        boxLayout->addStretch(1);
        grid->addField(box);
        tab.values.append(value);
    }
    cardLayout->addWidget(grid);
    paneLayout->addWidget(card, 0, Qt::AlignTop);
    paneLayout->addStretch(1);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The stored pointers do not own the labels; the widget tree does. They stay usable because
    // the page builds its tabs once and does not remove them.
    m_infoTabs.append(tab);
    return pane;
}

// The stretches above and below the icon and texts share the spare height, which keeps the group
// in the vertical middle of the tab.
QWidget *AssetDetailPage::buildPlaceholder(const QString &label)
{
    auto *pane = new QWidget;
    pane->setObjectName(u"assetTabPlaceholder"_s);
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(24, 40, 24, 40);
    layout->addStretch(1);
    auto *icon = new QLabel(pane);
    icon->setPixmap(materialPixmap(u"inventory_2", QColor::fromRgba(palette::grey), 40));
    icon->setAlignment(Qt::AlignCenter);
    auto *title = wrappedTextLabel(label, TextStyle::TitleMedium, pane);
    title->setAlignment(Qt::AlignCenter);
    auto *text = wrappedTextLabel(u"Bu modül henüz geliştirilmedi."_s, TextStyle::BodySmall, pane);
    text->setAlignment(Qt::AlignCenter);
    setStyleProperty(text, "tone", u"secondary"_s);
    layout->addWidget(icon);
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addStretch(1);
    return pane;
}

// Runs once from the constructor and then on each change signal. It searches the list afresh and
// keeps a copy, so no reference into the controller's list outlives the call. The content page is
// filled before it is brought to the front.
void AssetDetailPage::refresh()
{
    std::optional<Asset> found;
    if (m_controller) {
        for (const Asset &asset : m_controller->assets()) {
            if (asset.hasId(m_assetId)) {
                found = asset;
                break;
            }
        }
    }
    // Set before the branch, so a device that has left the list clears it too; the edit, transfer
    // and work order handlers then do nothing.
    m_shown = found;
    if (!found) {
        const bool loading = m_controller && m_controller->isLoading();
        m_missing->setLoading(loading);
        m_stack->setCurrentWidget(m_missing);
        return;
    }
    showAsset(*found);
    m_stack->setCurrentWidget(m_content);
}

// Needs a live controller, which refresh guarantees by calling it only for a device found in the
// controller's list. The site and the customer may each be missing; their buttons then show a
// "bulunamadı" text and are disabled.
void AssetDetailPage::showAsset(const Asset &asset)
{
    const std::optional<CustomerSite> site = m_controller->siteFor(asset.siteId());
    const std::optional<Customer> customer = m_controller->customerForAsset(asset);
    m_siteId = site ? std::optional(site->id()) : std::nullopt;
    m_customerId = customer ? std::optional(customer->id()) : std::nullopt;

    m_fullName = screenText(asset.name());
    m_name->setText(m_fullName);
    // Leaves room for two lines of the wrapped name plus 4 pixels: a line spacing of 30 gives 64.
    // The limit depends on the font, so resizeEvent computes it again after changing the style.
    m_name->setMaximumHeight(m_name->fontMetrics().lineSpacing() * 2 + 4);
    setScreenText(m_code, asset.assetCode());
    // The trim removes the joining space when one part is empty: no brand and the model "X200"
    // gives "X200", and two empty parts give an empty text.
    setScreenText(m_brand, (asset.brand() + u' ' + asset.model()).trimmed());
    const bool operational = asset.status() == AssetStatus::operational;
    m_badge->setState(
        assetStatusLabel(asset.status()), QColor::fromRgba(operational ? 0xFF35865D : 0xFFB5791A));
    m_workOrderButton->setVisible(m_context.offersWorkOrders() && !asset.isArchived());
    m_customerButton->setText(screenText(customer ? customer->name() : u"Müşteri bulunamadı"_s));
    m_customerButton->setAccessibleName(m_customerButton->text());
    m_customerButton->setEnabled(customer.has_value());
    m_siteButton->setText(screenText(site ? site->name() : u"Tesis bulunamadı"_s));
    m_siteButton->setAccessibleName(m_siteButton->text());
    m_siteButton->setEnabled(site.has_value());

    // Archived is tested first, so an archived device reads "Arşivlendi" whether or not it is also
    // active.
    const QString state = asset.isArchived() ? u"Arşivlendi"_s
        : asset.isActive()                   ? u"Aktif"_s
                                             : u"Pasif"_s;
    // One row for each info tab, in the order of `m_infoTabs`, and in each row one value for each
    // label of that tab's list. Empty entries are fine, such as a date that is not set; the loop
    // below replaces them with "Belirtilmedi".
    const QList<QStringList> values = {
        { asset.name(), asset.assetCode(), asset.category().label, assetStatusLabel(asset.status()),
            state, brandAndModel(asset), customer ? customer->name() : QString(),
            site ? site->name() : QString(), asset.physicalLocation(), asset.description() },
        { asset.category().label, asset.serialNumber(), asset.firmwareVersion(),
            asset.description(), asset.technicalNotes(),
            u"Parolalar ve alarm kodları cihaz kayıtlarında tutulmaz."_s },
        { asset.ipAddress(), asset.macAddress(),
            asset.category().supportsNetwork
                ? QString()
                : u"Bu kategori için ağ alanları gerekli değildir."_s },
        { formatDate(asset.installationDate()), formatDate(asset.warrantyStartDate()),
            formatDate(asset.warrantyEndDate()), formatDate(asset.lastMaintenanceDate()),
            formatDate(asset.nextMaintenanceDate()) },
        { asset.qrIdentifier(),
            u"Bu kimlik tek başına yetkilendirme veya cihaz bilgilerine erişim sağlamaz."_s },
    };
    // The loop counts are taken from the labels, and `values` is indexed without a check. A row or
    // an entry fewer than the labels need would be read out of range.
    for (qsizetype tab = 0; tab < m_infoTabs.size(); ++tab) {
        const QList<QLabel *> &labels = m_infoTabs[tab].values;
        for (qsizetype i = 0; i < labels.size(); ++i) {
            const QString &value = values[tab][i];
            setScreenText(labels[i], value.isEmpty() ? u"Belirtilmedi"_s : value);
        }
    }
    // An edit or a transfer moves `updatedAt`: the history shown asks again.
    if (m_tabs->currentIndex() == m_historyIndex)
        m_history->followDevice(asset.updatedAt());
}

void AssetDetailPage::createWorkOrder()
{
    // Nothing happens for a device whose site is not in the site list.
    const std::optional<CustomerSite> site
        = m_shown && m_controller ? m_controller->siteFor(m_shown->siteId()) : std::nullopt;
    if (!site)
        return;
    // The customer is taken from the site record, so the preselected customer and site belong
    // together. A site was found only if `m_shown` is set, which makes reading its id here valid.
    m_context.createWorkOrder(this,
        WorkOrderPreselection { .customerId = site->customerId(),
            .siteId = site->id(),
            .assetIds = { m_shown->id() } });
}

// Does nothing when the page is not inside a navigator.
void AssetDetailPage::goBack()
{
    if (PageNavigator *navigator = PageNavigator::of(this))
        navigator->pop();
}

// Asks for a target site and moves the device there. The parameters are values because the
// coroutine frame must keep them across the wait for the dialog; a reference to the caller's
// device could dangle by then. It ends quietly when the page, the controller or the current site
// is gone, or when the user picks nothing.
QCoro::Task<void> AssetDetailPage::transfer(QPointer<AssetDetailPage> page, Asset asset)
{
    if (!page || !page->m_controller)
        co_return;
    const std::optional<CustomerSite> current = page->m_controller->siteFor(asset.siteId());
    if (!current)
        co_return;
    QList<CustomerSite> candidates;
    for (const CustomerSite &site : page->m_controller->sites()) {
        // Offers only the other active, unarchived sites of the same customer. If the customer has
        // sites A, B and C, the device stands at A and C is archived, the list holds B alone.
        if (site.customerId() == current->customerId() && site.id() != current->id()
            && site.isActive() && !site.isArchived())
            candidates.append(site);
    }
    if (candidates.isEmpty()) {
        MessageBar::show(page, u"Aynı müşteride uygun başka tesis bulunamadı."_s);
        co_return;
    }
    QCoro::Task<std::optional<QString>> choice = chooseTransferTarget(page, candidates);
    const std::optional<QString> target = co_await std::move(choice);
    // The page may have been destroyed while the dialog was open, so the guarded pointer is tested
    // again before its members are read. The controller may be gone as well; liveController deals
    // with that inside the try block.
    if (!target || !page)
        co_return;
    const QPointer<AssetController> controller = page->m_controller;
    const QString id = asset.id();
    const QString targetId = *target;
    try {
        auto call = liveController(controller)->transfer(id, targetId);
        co_await std::move(call);
    } catch (...) {
        // The text is made inside the handler, where std::current_exception still refers to the
        // failure. The message bar appears only if the page still exists and is visible.
        const QString text
            = writeFailureText(u"Transfer tamamlanamadı: "_s, std::current_exception());
        if (page && page->isVisible())
            MessageBar::show(page, text);
    }
}

// Below 800 pixels the name takes the smaller style: 799 gives TitleLarge, 800 gives
// HeadlineMedium. The height limit must follow the style change, since it is measured from the
// label's new font.
void AssetDetailPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const TextStyle style
        = width() < kSmallerNameBelow ? TextStyle::TitleLarge : TextStyle::HeadlineMedium;
    AppTheme::light().applyTextStyle(m_name, style);
    m_name->setMaximumHeight(m_name->fontMetrics().lineSpacing() * 2 + 4);
}

} // namespace tavrino
