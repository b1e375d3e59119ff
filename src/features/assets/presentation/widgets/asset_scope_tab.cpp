/*
 * Shows the devices of one site or of one customer, with summary cards, buttons for adding devices
 * and a list whose rows open or edit a device. The constructor builds the widgets once and
 * connects the controller's changed signal to refresh, which then derives everything visible from
 * the controller's current data. Rows are pooled: refresh adds missing ones, refills those in use
 * and hides the rest, and each row calls back into the tab for its actions. m_creationAllowed, set
 * by refresh, governs both add buttons and their click handlers. Without permission or a
 * controller only a notice is built and refresh is not connected.
 */
#include "features/assets/presentation/widgets/asset_scope_tab.h"

#include "core/navigation/page_navigator.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/utils/bidi_text.h"
#include "core/widgets/spinner.h"
#include "core/widgets/text_label.h"
#include "features/assets/application/asset_controller.h"
#include "features/assets/presentation/pages/asset_detail_page.h"
#include "features/assets/presentation/widgets/asset_dialogs.h"
#include "features/assets/presentation/widgets/asset_summary_cards.h"
#include "features/customers/domain/services/customer_operation_policy.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// Caps the content column; resizeEvent applies the same cap when it works out the width for the
// heading.
constexpr int kMaxWidth = 1300;
constexpr int kHeadingSideBySideFrom = 740;

QLabel *infoNotice(QWidget *parent)
{
    auto *label = wrappedTextLabel({}, TextStyle::BodySmall, parent);
    label->setStyleSheet(u"QLabel { background: #E8F1FB; color: #1D5FA8; border-radius: 8px; "
                         u"padding: 10px 12px; }"_s);
    return label;
}

QFrame *borderedBox(QWidget *parent)
{
    auto *box = new QFrame(parent);
    setCardStyle(box);
    return box;
}

// Active and archived are separate states, so a site that is active but archived does not count as
// open.
bool isOpenSite(const CustomerSite &site)
{
    return site.isActive() && !site.isArchived();
}

// The button shows only an icon, so the tooltip text also serves as its accessible name.
QToolButton *iconButton(
    const QString &icon, const QString &tooltip, const QString &objectName, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(materialIcon(icon, QColor::fromRgba(palette::teal), 20));
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    return button;
}

} // namespace

// One device of the scope; reused from a pool across redraws.
class AssetScopeTab::Row : public QWidget {
public:
    // Rows are children of m_list, so they can be created only after the tab's constructor has
    // built it. As descendants of the tab they are deleted with it, which lets them keep a plain
    // pointer to it.
    explicit Row(AssetScopeTab *tab)
        : QWidget(tab->m_list)
        , m_tab(tab)
    {
        setObjectName(u"scopeRow"_s);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(16, 10, 10, 10);
        layout->setSpacing(14);
        auto *icon = new QLabel(this);
        icon->setFixedSize(40, 40);
        icon->setAlignment(Qt::AlignCenter);
        const QColor teal = QColor::fromRgba(palette::teal);
        icon->setPixmap(materialPixmap(u"devices", teal, 20));
        icon->setStyleSheet(
            u"background: %1; border-radius: 20px;"_s.arg(cssColor(withAlpha(teal, 0.1))));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        m_title = wrappedTextLabel({}, TextStyle::TitleMedium, this);
        m_title->setObjectName(u"scopeRowTitle"_s);
        m_title->setWordWrap(false);
        // Ignoring the width hint lets the title shrink below its text. Otherwise a long name
        // would widen the row instead of being shortened by elide.
        m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        m_subtitle = wrappedTextLabel({}, TextStyle::BodySmall, this);
        m_subtitle->setObjectName(u"scopeRowSubtitle"_s);
        // Limits the subtitle to two lines of text: with a line spacing of 16 the maximum height
        // is 34.
        m_subtitle->setMaximumHeight(m_subtitle->fontMetrics().lineSpacing() * 2 + 2);
        texts->addWidget(m_title);
        texts->addWidget(m_subtitle);
        auto *details = iconButton(u"open_in_new"_s, u"Detay"_s, u"scopeDetailsButton"_s, this);
        auto *edit = iconButton(u"edit"_s, u"Düzenle"_s, u"scopeEditButton"_s, this);
        // The device is read at the time of the click, not captured, because a pooled row may show
        // another device after a refresh. Before the first fill m_asset is empty and the click
        // does nothing.
        connect(details, &QToolButton::clicked, this, [this] {
            if (m_asset)
                m_tab->openDetails(m_asset->id());
        });
        connect(edit, &QToolButton::clicked, this, [this] {
            if (m_asset)
                m_tab->edit(*m_asset);
        });
        layout->addWidget(icon, 0, Qt::AlignTop);
        layout->addLayout(texts, 1);
        layout->addWidget(details);
        layout->addWidget(edit);
    }

    // Fills the row and hides QWidget::show by its name, but does not change the visibility;
    // refresh does that with setVisible. The full name is kept in m_name because the label may
    // hold only a shortened form.
    void show(const Asset &asset, const QString &siteName)
    {
        m_asset = asset;
        m_name = screenText(asset.name());
        setAccessibleName(asset.name());
        elide();
        setScreenText(m_subtitle,
            asset.assetCode() + u" · "_s + asset.category().label + u" · "_s + siteName + u" · "_s
                + (asset.isArchived() ? u"Arşivlendi"_s : assetStatusLabel(asset.status())));
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // Shortening starts from the full name each time, so a row that grows wider gets its cut
        // letters back.
        elide();
    }

private:
    void elide()
    {
        // The floor of 40 pixels keeps some text in the title when the label has little or no
        // width yet.
        m_title->setText(m_title->fontMetrics().elidedText(
            m_name, Qt::ElideRight, std::max(40, m_title->width())));
    }

    AssetScopeTab *m_tab;
    std::optional<Asset> m_asset;
    QString m_name;
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
};

// recordId is a site id or a customer id depending on scope, so each use of it has to look at
// m_scope first. The context is stored without work orders and passed on to the detail pages
// opened from here.
AssetScopeTab::AssetScopeTab(AssetController *assets, Scope scope, QString recordId,
    PageContext context, bool permitted, QWidget *parent)
    : QWidget(parent)
    , m_controller(assets)
    , m_scope(scope)
    , m_recordId(std::move(recordId))
    , m_context(context.withoutWorkOrders())
{
    setObjectName(u"assetScopeTab"_s);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 16, 0, 16);
    auto *column = new QWidget(this);
    column->setMaximumWidth(kMaxWidth);
    outer->addWidget(column, 1);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);

    // This path returns before the heading, the list and the signal connection are made, so code
    // that can run afterwards must not assume them; resizeEvent tests m_headingLayout for that
    // reason.
    if (!permitted || !assets) {
        auto *notice = infoNotice(column);
        notice->setObjectName(u"scopeNotPermitted"_s);
        notice->setText(u"Cihaz envanterini görüntüleme yetkiniz bulunmuyor."_s);
        layout->addWidget(notice);
        layout->addStretch(1);
        return;
    }

    auto *heading = new QWidget(column);
    m_headingLayout = new QBoxLayout(QBoxLayout::LeftToRight, heading);
    m_headingLayout->setContentsMargins(0, 0, 0, 0);
    m_headingLayout->setSpacing(12);
    auto *texts = new QVBoxLayout;
    m_title = wrappedTextLabel(
        scope == Scope::Site ? u"Tesis cihaz envanteri"_s : u"Müşterinin cihazları"_s,
        TextStyle::TitleLarge, heading);
    m_title->setObjectName(u"scopeTitle"_s);
    m_subtitle = wrappedTextLabel({}, TextStyle::BodyMedium, heading);
    m_subtitle->setObjectName(u"scopeSubtitle"_s);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    m_headingLayout->addLayout(texts, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    m_bulkButton = new QPushButton(u"Toplu ekle"_s, heading);
    m_bulkButton->setObjectName(u"scopeBulkButton"_s);
    m_bulkButton->setAccessibleName(u"Toplu ekle"_s);
    m_bulkButton->setAutoDefault(false);
    m_bulkButton->setIcon(materialIcon(u"playlist_add", QColor::fromRgba(palette::teal), 18));
    setButtonVariant(m_bulkButton, ButtonVariant::Outlined);
    // The site is worked out at the click, so it reflects the controller's data at that moment
    // rather than at construction.
    connect(m_bulkButton, &QPushButton::clicked, this, [this] {
        if (m_creationAllowed)
            openBulkAssetDialog(this, m_controller, preselectedSite());
    });
    m_newButton = new QPushButton(u"Yeni cihaz"_s, heading);
    m_newButton->setObjectName(u"scopeNewButton"_s);
    m_newButton->setAccessibleName(u"Yeni cihaz"_s);
    m_newButton->setAutoDefault(false);
    m_newButton->setIcon(materialIcon(u"add", QColor::fromRgba(palette::white), 18));
    setButtonVariant(m_newButton, ButtonVariant::Filled);
    // std::nullopt in place of a device asks for a new one; edit passes the existing device to the
    // same function.
    connect(m_newButton, &QPushButton::clicked, this, [this] {
        if (m_creationAllowed)
            openAssetForm(this, m_controller, std::nullopt, preselectedSite());
    });
    buttons->addWidget(m_bulkButton);
    buttons->addWidget(m_newButton);
    // Keeps the buttons together at the left when the heading is stacked and their line spans the
    // full width.
    buttons->addStretch(1);
    m_headingLayout->addLayout(buttons);
    layout->addWidget(heading);

    m_infoNotice = infoNotice(column);
    m_infoNotice->setObjectName(u"scopeInfoNotice"_s);
    m_infoNotice->setText(u"Yeni cihaz eklemek için müşteri ve tesis etkin, arşivlenmemiş "
                          u"durumda olmalıdır. Mevcut cihaz geçmişi korunur."_s);
    layout->addWidget(m_infoNotice);

    m_summary = new AssetSummaryCards(column);
    layout->addWidget(m_summary);

    m_state = new QStackedWidget(column);
    m_loading = new QWidget(m_state);
    auto *loadingLayout = new QVBoxLayout(m_loading);
    loadingLayout->setContentsMargins(0, 32, 0, 32);
    auto *spinner = new Spinner(m_loading);
    spinner->setObjectName(u"scopeSpinner"_s);
    loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);
    m_loadError = infoNotice(m_state);
    m_loadError->setObjectName(u"scopeLoadError"_s);
    m_list = borderedBox(m_state);
    m_list->setObjectName(u"scopeList"_s);
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(0, 4, 0, 4);
    m_listLayout->setSpacing(0);
    m_empty = borderedBox(m_state);
    m_empty->setObjectName(u"scopeEmpty"_s);
    auto *emptyLayout = new QVBoxLayout(m_empty);
    emptyLayout->setContentsMargins(24, 32, 24, 32);
    auto *emptyIcon = new QLabel(m_empty);
    emptyIcon->setPixmap(materialPixmap(u"devices_other", QColor::fromRgba(palette::grey), 36));
    emptyIcon->setAlignment(Qt::AlignCenter);
    auto *emptyText
        = wrappedTextLabel(u"Bu kapsamda cihaz kaydı yok."_s, TextStyle::BodyMedium, m_empty);
    emptyText->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(emptyIcon);
    emptyLayout->addWidget(emptyText);
    m_state->addWidget(m_loading);
    m_state->addWidget(m_loadError);
    m_state->addWidget(m_list);
    m_state->addWidget(m_empty);
    layout->addWidget(m_state);
    layout->addStretch(1);

    // The explicit call below fills the tab from data the controller already holds, without
    // waiting for the next signal. It must stay last, because refresh uses the widgets built
    // above.
    connect(assets, &AssetController::changed, this, &AssetScopeTab::refresh);
    refresh();
}

AssetScopeTab::~AssetScopeTab() = default;

// For a site the record's own id is returned without checking that the site is open; refresh tests
// that separately. For a customer the first open site in the controller's order wins: with A
// archived and B and C open, the result is B.
std::optional<QString> AssetScopeTab::preselectedSite() const
{
    if (m_scope == Scope::Site)
        return m_recordId;
    if (!m_controller)
        return std::nullopt;
    for (const CustomerSite &site : m_controller->sites()) {
        if (site.customerId() == m_recordId && isOpenSite(site))
            return site.id();
    }
    // A customer without an open site ends here, and refresh then turns creation off.
    return std::nullopt;
}

void AssetScopeTab::refresh()
{
    if (!m_controller)
        return;
    const QList<Customer> customers = m_controller->customers();
    // Holds the local list by reference, so it must not be used beyond this call. The result is a
    // copy, empty when the id is unknown.
    const auto customerOf = [&customers](const QString &id) -> std::optional<Customer> {
        for (const Customer &customer : customers) {
            if (customer.hasId(id))
                return customer;
        }
        return std::nullopt;
    };

    QList<Asset> listed;
    if (m_scope == Scope::Site) {
        const std::optional<CustomerSite> site = m_controller->siteFor(m_recordId);
        const std::optional<Customer> customer
            = site ? customerOf(site->customerId()) : std::nullopt;
        m_subtitle->setText((site ? site->siteCode() : QString()) + u" tesisine bağlı cihazlar."_s);
        // Needs the site to be found and open and its customer to be found and accepted by the
        // policy. An unknown site therefore disables adding, while its devices are still asked for
        // below.
        m_creationAllowed = site && isOpenSite(*site) && customer
            && CustomerOperationPolicy::canCreateOperations(*customer);
        listed = m_controller->assetsForSite(m_recordId);
    } else {
        const std::optional<Customer> customer = customerOf(m_recordId);
        setScreenText(m_subtitle,
            (customer ? customer->customerCode() : QString())
                + u" müşterisinin tüm tesislerindeki cihazlar."_s);
        // An acceptable customer is not enough: at least one open site is needed, since the new
        // device is preset to it.
        m_creationAllowed = customer && CustomerOperationPolicy::canCreateOperations(*customer)
            && preselectedSite().has_value();
        listed = m_controller->assetsForCustomer(m_recordId);
    }
    m_bulkButton->setEnabled(m_creationAllowed);
    m_newButton->setEnabled(m_creationAllowed);
    // The notice explains the disabled buttons, so it is visible exactly when they are off.
    m_infoNotice->setVisible(!m_creationAllowed);
    // Runs before the pane is chosen, so the cards are updated during loading and after an error
    // as well.
    m_summary->setSummary(m_controller->summarize(listed));

    QWidget *shown = nullptr;
    // The order of these tests matters: an empty list during loading or after an error must not be
    // presented as a scope without devices.
    if (m_controller->isLoading()) {
        shown = m_loading;
    } else if (const auto &error = m_controller->errorMessage()) {
        // The reference from the condition stays valid here, as a variable declared in an if
        // condition lives until the whole statement ends.
        setScreenText(m_loadError, *error);
        shown = m_loadError;
    } else if (listed.isEmpty()) {
        shown = m_empty;
    } else {
        // The pool only grows. Going from five devices to three keeps five rows and hides the last
        // two; going back to five creates none.
        while (m_rows.size() < listed.size()) {
            auto *row = new Row(this);
            // Each row except the first gets a divider before it, so the layout reads row,
            // divider, row, and row i sits at index 2i. The visibility code below relies on this
            // arrangement.
            if (!m_rows.isEmpty())
                m_listLayout->addWidget(makeDivider(m_list));
            m_listLayout->addWidget(row);
            m_rows.append(row);
        }
        // Runs over the whole pool, not just the listed devices, so that rows left from a longer
        // list are hidden.
        for (qsizetype i = 0; i < m_rows.size(); ++i) {
            const bool used = i < listed.size();
            if (used) {
                // Looked up for each device because a customer's devices can belong to different
                // sites. A site that is not found still leaves the row usable, with a replacement
                // text for its name.
                const auto site = m_controller->siteFor(listed[i].siteId());
                m_rows[i]->show(listed[i], site ? site->name() : u"Tesis bulunamadı"_s);
            }
            m_rows[i]->setVisible(used);
            // The divider before a row goes with it.
            const int index = m_listLayout->indexOf(m_rows[i]);
            // The first row is at index 0 and has no divider. The third is at index 4, so the
            // divider at 3 is shown or hidden with it.
            if (index > 0) {
                if (QWidget *divider = m_listLayout->itemAt(index - 1)->widget())
                    divider->setVisible(used);
            }
        }
        shown = m_list;
    }
    m_state->setCurrentWidget(shown);
    // A stacked widget sizes itself for its largest page unless a page's size policy is Ignored.
    // Ignoring the height of the hidden pages keeps a long list from leaving blank space under a
    // short message; the page shown must be set back to Preferred, as an earlier refresh may have
    // ignored it.
    for (int i = 0; i < m_state->count(); ++i) {
        QWidget *pane = m_state->widget(i);
        pane->setSizePolicy(
            QSizePolicy::Preferred, pane == shown ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    }
}

void AssetScopeTab::openDetails(const QString &assetId)
{
    PageNavigator *navigator = PageNavigator::of(this);
    // Tested before the page is created, so none is built when there is nowhere to push it.
    if (!navigator || !m_controller)
        return;
    // Opened from a customer's or a site's page: no work-order shortcut.
    navigator->push(new AssetDetailPage(m_controller, assetId, m_context));
}

// Nothing in the tab is altered here; the rows are refilled when the controller next emits
// changed.
void AssetScopeTab::edit(const Asset &asset)
{
    openAssetForm(this, m_controller, asset);
}

void AssetScopeTab::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_headingLayout)
        return;
    // The column never exceeds kMaxWidth even if the tab does, so the capped value is compared. At
    // 739 the buttons go below the titles, at 740 beside them.
    const int width = std::min(event->size().width(), kMaxWidth);
    const auto direction
        = width >= kHeadingSideBySideFrom ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Sets the direction only when it crosses the threshold, which avoids a needless new layout at
    // each step of a resize.
    if (m_headingLayout->direction() != direction)
        m_headingLayout->setDirection(direction);
}

} // namespace tavrino
