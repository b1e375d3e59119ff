/*
 * Shows one site record and keeps it current. The constructor builds the widgets once with empty
 * texts, then refresh looks the site up by id, fills the labels through showSite and switches the
 * stack between the content and the missing pane. The site controller's changed signal runs
 * refresh again, so the page stores the site's id rather than the record, and the button handlers
 * look the site up anew. Labels and values are paired by list position, which ties buildContent to
 * showSite. resizeEvent adapts the header and both info cards to the width.
 */
#include "features/sites/presentation/pages/site_detail_page.h"

#include "core/navigation/page_navigator.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/utils/bidi_text.h"
#include "core/widgets/detail_missing_pane.h"
#include "core/widgets/scroll_page.h"
#include "core/widgets/state_badge.h"
#include "core/widgets/text_label.h"
#include "features/customers/application/customer_controller.h"
#include "features/sites/application/site_controller.h"
#include "features/sites/domain/services/site_coordinates.h"
#include "features/sites/presentation/widgets/site_row_actions.h"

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
constexpr int kMaxCardWidth = 1100;
// Measured inside the page margins that resizeEvent subtracts, so the header turns side by side
// from a page width of 720 + 48 = 768.
constexpr int kHeaderSideBySideFrom = 720;
// Measured inside both the page margins and the card margins: 600 + 40 + 48 means two columns from
// a page width of 688.
constexpr int kTwoColumnsFrom = 600;

// The order here is the tab order. buildContent recognises the first and last titles as the info
// tabs and looks the others up among the lent tabs by their text, so a changed title has to be
// changed on the lending side as well. The static list keeps the returned reference valid.
const QStringList &tabTitles()
{
    static const QStringList titles = { u"Genel Bilgiler"_s, u"Cihaz Envanteri"_s,
        u"Servis Geçmişi"_s, u"Bakım Sözleşmeleri"_s, u"Belgeler"_s, u"Teknik Notlar"_s };
    return titles;
}

// Returns a pane without a parent; QTabWidget::addTab takes ownership of it.
QWidget *emptyModule(const QString &title)
{
    auto *pane = new QWidget;
    pane->setObjectName(u"siteTabPlaceholder"_s);
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(24, 40, 24, 40);
    auto *icon = new QLabel(pane);
    icon->setPixmap(materialIcon(u"layers"_s, QColor::fromRgba(palette::grey), 40).pixmap(40, 40));
    auto *heading = wrappedTextLabel(title, TextStyle::TitleMedium, pane);
    auto *text
        = wrappedTextLabel(u"Bu bölüm sonraki geliştirme aşamalarında kullanılabilir olacak."_s,
            TextStyle::BodyMedium, pane);
    for (QLabel *label : { icon, heading, text }) {
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    layout->addStretch(1);
    return pane;
}

// The accessible name is a copy of the text at creation, so whoever changes the text later has to
// set the name too, as showSite does for the customer button. With autoDefault off, Enter does not
// press the button by itself if the page sits inside a dialog.
QPushButton *actionButton(const QString &text, const QString &icon, ButtonVariant variant,
    QRgb iconColor, const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setAccessibleName(text);
    button->setAutoDefault(false);
    button->setIcon(materialIcon(icon, QColor::fromRgba(iconColor), 18));
    setButtonVariant(button, variant);
    return button;
}

} // namespace

// The order matters: m_backLabel is set before buildContent reads it, and refresh comes last
// because showSite writes into labels that buildContent creates. The missing pane and the content
// get their parent when they are added to the stack.
SiteDetailPage::SiteDetailPage(
    SiteScreens screens, QString siteId, PageContext context, QString backLabel, QWidget *parent)
    : QWidget(parent)
    , m_siteId(std::move(siteId))
    , m_screens(std::move(screens))
    , m_context(std::move(context))
    , m_backLabel(std::move(backLabel))
{
    setObjectName(u"siteDetailPage"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    m_missing = new DetailMissingPane(u"Tesis detayı"_s, u"Tesis kaydı bulunamadı."_s,
        { u"siteMissingBackButton"_s, u"siteDetailSpinner"_s, u"siteNotFound"_s });
    connect(m_missing, &DetailMissingPane::backClicked, this, &SiteDetailPage::goBack);
    m_content = buildContent();
    m_stack->addWidget(m_missing);
    m_stack->addWidget(m_content);
    layout->addWidget(m_stack);
    // Without a controller there is nothing to follow, and refresh leaves the page on the missing
    // pane in its not-loading state.
    if (m_screens.sites)
        connect(m_screens.sites, &SiteController::changed, this, &SiteDetailPage::refresh);
    // The signal reports later changes only, so the first fill is done by hand.
    refresh();
}

SiteDetailPage::~SiteDetailPage() = default;

QString SiteDetailPage::placeLine(const CustomerSite &site)
{
    QStringList parts;
    for (const QString &part :
        { site.neighborhood(), site.district(), site.city(), site.postalCode(), site.country() }) {
        // Dropping empty parts before the join avoids stray commas: with just a district "Kadıköy"
        // and a city "İstanbul" the line is "Kadıköy, İstanbul".
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(u", "_s);
}

QString SiteDetailPage::coordinatesLine(const CustomerSite &site)
{
    // Half a position is treated as none; showSite then prints "Belirtilmedi" for the empty line.
    if (!site.latitude() || !site.longitude())
        return {};
    return site_coordinates::format(*site.latitude()) + u", "_s
        + site_coordinates::format(*site.longitude());
}

// Creates the scrolling content with blank name, code, badges and customer button; showSite fills
// them. It appends to m_general and m_notes through buildInfoTab, so it may run once per page.
QWidget *SiteDetailPage::buildContent()
{
    const auto [scroll, column] = makeScrollPage(kMaxContentWidth);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(24, 16, 24, 24);
    layout->setSpacing(16);

    auto *topRow = new QHBoxLayout;
    auto *back = actionButton(m_backLabel, u"arrow_back"_s, ButtonVariant::Text, palette::teal,
        u"siteBackButton"_s, column);
    connect(back, &QPushButton::clicked, this, &SiteDetailPage::goBack);
    topRow->addWidget(back);
    topRow->addStretch(1);
    m_workOrderButton = actionButton(u"Yeni İş Emri"_s, u"add_task"_s, ButtonVariant::Filled,
        palette::white, u"siteWorkOrderButton"_s, column);
    // The site is looked up at the click, so the preselection carries the current customer id, and
    // a site that has disappeared in the meantime makes the click do nothing.
    connect(m_workOrderButton, &QPushButton::clicked, this, [this] {
        const auto site = m_screens.sites ? m_screens.sites->siteById(m_siteId) : std::nullopt;
        if (site) {
            m_context.createWorkOrder(this,
                WorkOrderPreselection { .customerId = site->customerId(), .siteId = site->id() });
        }
    });
    topRow->addWidget(m_workOrderButton);
    layout->addLayout(topRow);

    auto *header = new QFrame(column);
    header->setObjectName(u"siteDetailHeader"_s);
    setCardStyle(header);
    m_headerLayout = new QBoxLayout(QBoxLayout::LeftToRight, header);
    m_headerLayout->setContentsMargins(20, 16, 20, 16);
    m_headerLayout->setSpacing(16);
    auto *tile = new QLabel(header);
    tile->setObjectName(u"siteDetailTile"_s);
    tile->setFixedSize(52, 52);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(
        materialIcon(u"apartment"_s, QColor::fromRgba(palette::teal), 28).pixmap(28, 28));
    // The selector has to match the object name set above, or the tile loses its background and
    // rounding.
    tile->setStyleSheet(u"#siteDetailTile { background: #E3F1EF; border-radius: 12px; }"_s);
    auto *identity = new QHBoxLayout;
    identity->setSpacing(14);
    identity->addWidget(tile, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    m_name = wrappedTextLabel({}, TextStyle::HeadlineMedium, header);
    m_name->setObjectName(u"siteDetailName"_s);
    auto *badges = new QHBoxLayout;
    m_code = wrappedTextLabel({}, TextStyle::BodyMedium, header);
    m_code->setObjectName(u"siteDetailCode"_s);
    // Keeps the code on one line, since it shares its row with the badges.
    m_code->setWordWrap(false);
    m_typeBadge = new StateBadge(header);
    m_typeBadge->setObjectName(u"siteTypeBadge"_s);
    m_stateBadge = new StateBadge(header);
    m_stateBadge->setObjectName(u"siteStateBadge"_s);
    badges->addWidget(m_code);
    badges->addWidget(m_typeBadge);
    badges->addWidget(m_stateBadge);
    badges->addStretch(1);
    texts->addWidget(m_name);
    texts->addLayout(badges);
    identity->addLayout(texts, 1);
    m_headerLayout->addLayout(identity, 1);
    // Both buttons share one widget, so the header moves them as a single item when resizeEvent
    // flips its direction.
    auto *actions = new QWidget(header);
    m_headerActions = new QBoxLayout(QBoxLayout::LeftToRight, actions);
    m_headerActions->setContentsMargins(0, 0, 0, 0);
    m_customerButton = actionButton(QString(), u"person"_s, ButtonVariant::Outlined, palette::teal,
        u"siteCustomerButton"_s, actions);
    connect(m_customerButton, &QPushButton::clicked, this, &SiteDetailPage::openCustomer);
    auto *editButton = actionButton(u"Düzenle"_s, u"edit"_s, ButtonVariant::Outlined, palette::teal,
        u"siteEditButton"_s, actions);
    connect(editButton, &QPushButton::clicked, this, &SiteDetailPage::edit);
    m_headerActions->addWidget(m_customerButton);
    m_headerActions->addWidget(editButton);
    m_headerLayout->addWidget(actions, 0, Qt::AlignVCenter);
    layout->addWidget(header);

    m_tabs = new QTabWidget(column);
    m_tabs->setObjectName(u"siteTabs"_s);
    m_tabs->setAccessibleName(u"Tesis sekmeleri"_s);
    m_tabs->setUsesScrollButtons(true);
    m_tabs->tabBar()->setExpanding(false);
    // Each pair holds a label and whether the item takes a whole row. The position links three
    // lists: these items, generalIcons and the `general` values in showSite. All have ten entries,
    // and inserting an item means inserting it at the same place in each.
    const QList<QPair<QString, bool>> general
        = { { u"Tesis adı"_s, false }, { u"Tesis türü"_s, false }, { u"Yetkili kişi"_s, false },
              { u"Telefon"_s, false }, { u"Alternatif telefon"_s, false }, { u"E-posta"_s, false },
              { u"Adres"_s, true }, { u"Mahalle, ilçe, il"_s, true }, { u"Koordinatlar"_s, false },
              { u"Çalışma saatleri"_s, true } };
    const QStringList generalIcons = { u"apartment"_s, u"category"_s, u"person"_s, u"phone"_s,
        u"phone_in_talk"_s, u"mail"_s, u"home"_s, u"map"_s, u"my_location"_s, u"schedule"_s };
    // Paired by position with noteIcons and with the `notes` values in showSite, whose third entry
    // is a fixed reminder and not a field of the site.
    const QList<QPair<QString, bool>> notes = { { u"Teknik servis notları"_s, true },
        { u"Erişim talimatları"_s, true }, { u"Güvenlik hatırlatması"_s, true } };
    const QStringList noteIcons = { u"build"_s, u"key"_s, u"shield"_s };
    const DetailTabs lentTabs = m_context.lentTabs(RecordKind::site);
    // The first and last titles are tested before the lent tabs, so a lent tab cannot replace an
    // info tab. A lent tab is built once here and receives just the site id; refresh does not
    // touch it, so it has to follow its own data.
    for (const QString &title : tabTitles()) {
        QWidget *tab = nullptr;
        if (title == tabTitles().first())
            tab = buildInfoTab(m_general, u"siteGeneralValue_"_s, general, generalIcons);
        else if (title == tabTitles().last())
            tab = buildInfoTab(m_notes, u"siteNotesValue_"_s, notes, noteIcons);
        else if (const DetailTab *lent = findDetailTab(lentTabs, title))
            tab = lent->build(m_siteId, m_tabs);
        else
            tab = emptyModule(title);
        m_tabs->addTab(tab, title);
    }
    m_tabs->setCurrentIndex(0);
    layout->addWidget(m_tabs, 1);
    return scroll;
}

// Fills `card` with item boxes and value labels in the order of `items`, naming each value label
// by prefix and index, such as "siteGeneralValue_0". The card keeps the pointers for showSite and
// arrange, while Qt's parent chain owns the widgets.
QWidget *SiteDetailPage::buildInfoTab(InfoCard &card, const QString &objectPrefix,
    const QList<QPair<QString, bool>> &items, const QStringList &icons)
{
    auto *pane = new QWidget;
    auto *paneLayout = new QVBoxLayout(pane);
    paneLayout->setContentsMargins(0, 16, 0, 0);
    auto *frame = new QFrame(pane);
    setCardStyle(frame);
    frame->setMaximumWidth(kMaxCardWidth);
    card.grid = new QGridLayout(frame);
    card.grid->setContentsMargins(20, 20, 20, 20);
    card.grid->setHorizontalSpacing(24);
    card.grid->setVerticalSpacing(14);
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto *box = new QWidget(frame);
        auto *boxLayout = new QHBoxLayout(box);
        boxLayout->setContentsMargins(0, 0, 0, 0);
        boxLayout->setSpacing(10);
        auto *glyph = new QLabel(box);
        // value() gives an empty name when there are fewer icons than items, where operator[]
        // would read out of range.
        glyph->setPixmap(
            materialIcon(icons.value(i), QColor::fromRgba(palette::teal), 20).pixmap(20, 20));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto *label = wrappedTextLabel(items[i].first, TextStyle::BodySmall, box);
        setStyleProperty(label, "tone", u"secondary"_s);
        auto *value = wrappedTextLabel({}, TextStyle::BodyMedium, box);
        value->setObjectName(objectPrefix + QString::number(i));
        value->setAccessibleName(items[i].first);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        texts->addWidget(label);
        texts->addWidget(value);
        boxLayout->addWidget(glyph, 0, Qt::AlignTop);
        boxLayout->addLayout(texts, 1);
        card.items.append({ box, items[i].second });
        card.values.append(value);
    }
    // Puts the boxes into the grid for the first time. `columns` starts at 0, so this call is not
    // skipped as unchanged; a later resize picks the count that fits.
    arrange(card, 2);
    paneLayout->addWidget(frame);
    paneLayout->addStretch(1);
    return pane;
}

// Lays the items out row by row. In the general card at two columns the first six fill rows 0 to
// 2, the address and place lines take rows 3 and 4, the coordinates sit at row 5, column 0, and
// the working hours go to row 6. With one column each item gets its own row.
void SiteDetailPage::arrange(InfoCard &card, int columns)
{
    // resizeEvent calls this on each size change, so an unchanged count must cost nothing.
    if (card.columns == columns)
        return;
    card.columns = columns;
    // removeWidget takes the box out of the layout but neither deletes nor reparents it, so it can
    // be added again at its new cell.
    for (const auto &item : std::as_const(card.items))
        card.grid->removeWidget(item.first);
    int row = 0;
    int column = 0;
    for (const auto &[widget, full] : std::as_const(card.items)) {
        if (full || columns == 1) {
            // A half-filled row is closed first; otherwise the full-width item would overlap the
            // box already in column 0.
            if (column > 0)
                ++row;
            card.grid->addWidget(widget, row++, 0, 1, columns);
            column = 0;
            continue;
        }
        card.grid->addWidget(widget, row, column);
        if (++column == columns) {
            column = 0;
            ++row;
        }
    }
    // Both columns are set each time: after a switch from two to one, column 1 would keep its
    // stretch and an empty half would remain.
    for (int c = 0; c < 2; ++c)
        card.grid->setColumnStretch(c, c < columns ? 1 : 0);
}

// Also covers a site that vanishes or arrives while the page is open. If the site is found during
// a reload, the content stays up and no spinner appears.
void SiteDetailPage::refresh()
{
    const auto site = m_screens.sites ? m_screens.sites->siteById(m_siteId) : std::nullopt;
    if (!site) {
        const bool loading = m_screens.sites && m_screens.sites->isLoading();
        m_missing->setLoading(loading);
        m_stack->setCurrentWidget(m_missing);
        return;
    }
    // Filled before the switch, so the content does not come up with outdated values.
    showSite(*site);
    m_stack->setCurrentWidget(m_content);
}

// Uses the controller without a null check; refresh calls it only after a lookup through that
// controller has succeeded.
void SiteDetailPage::showSite(const CustomerSite &site)
{
    const auto customer = m_screens.sites->customerFor(site.customerId());
    // Cleared when the customer is not found, so openCustomer has no stale id to open.
    m_customerId = customer ? std::optional<QString>(customer->id()) : std::nullopt;
    setScreenText(m_name, site.name());
    setScreenText(m_code, site.siteCode());
    m_typeBadge->setState(siteTypeLabel(site.siteType()), QColor::fromRgba(palette::teal));
    showSiteState(m_stateBadge, site);
    m_customerButton->setText(screenText(customer ? customer->name() : u"Müşteri bulunamadı"_s));
    m_customerButton->setAccessibleName(m_customerButton->text());
    m_customerButton->setEnabled(customer.has_value());
    m_workOrderButton->setVisible(
        m_context.offersWorkOrders() && site.isActive() && !site.isArchived());
    const QStringList general = { site.name(), siteTypeLabel(site.siteType()), site.contactPerson(),
        site.phone(), site.alternativePhone(), site.email(), site.address(), placeLine(site),
        coordinatesLine(site), site.workingHours() };
    // Indexes the labels directly, so the list above must not be longer than the items given to
    // buildInfoTab.
    for (qsizetype i = 0; i < general.size(); ++i)
        setScreenText(m_general.values[i], general[i].isEmpty() ? u"Belirtilmedi"_s : general[i]);
    const QStringList notes = { site.serviceNotes(), site.accessInstructions(),
        u"Parola veya alarm kodu gibi hassas kimlik bilgilerini bu alanda saklamayın."_s };
    for (qsizetype i = 0; i < notes.size(); ++i)
        setScreenText(m_notes.values[i], notes[i].isEmpty() ? u"Belirtilmedi"_s : notes[i]);
}

void SiteDetailPage::goBack()
{
    // Outside a page navigator the back buttons do nothing.
    if (PageNavigator *navigator = PageNavigator::of(this))
        navigator->pop();
}

// Hands the form a freshly looked-up record, not the values last shown.
void SiteDetailPage::edit()
{
    const auto site = m_screens.sites ? m_screens.sites->siteById(m_siteId) : std::nullopt;
    if (site)
        openSiteForm(this, m_screens.sites, *site, std::nullopt);
}

void SiteDetailPage::openCustomer()
{
    if (m_customerId)
        m_context.openCustomer(this, *m_customerId);
}

// Example for a page width of 760: inner is 712, below 720, so the header stacks; the card has 712
// - 40 = 672, at least 600, so the items stay in two columns.
void SiteDetailPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // 48 is the sum of the 24 pixel side margins set in buildContent.
    const int inner = std::min(width(), kMaxContentWidth) - 48;
    const bool wide = inner >= kHeaderSideBySideFrom;
    const auto direction = wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_headerLayout->direction() != direction)
        m_headerLayout->setDirection(direction);
    // A smaller name when the header is narrow.
    AppTheme::light().applyTextStyle(
        m_name, wide ? TextStyle::HeadlineMedium : TextStyle::TitleLarge);
    // Caps the name at two lines plus 4 pixels. It has to follow the style change, because the
    // line spacing comes from the font just applied.
    m_name->setMaximumHeight(m_name->fontMetrics().lineSpacing() * 2 + 4);
    // 40 is the sum of the 20 pixel side margins of the card's grid.
    const int cardWidth = std::min(inner, kMaxCardWidth) - 40;
    arrange(m_general, cardWidth >= kTwoColumnsFrom ? 2 : 1);
    arrange(m_notes, cardWidth >= kTwoColumnsFrom ? 2 : 1);
}

} // namespace tavrino
