/*
 * Builds the tab that lists one customer's sites: a caption and create button, a notice, and a
 * stack that shows either a spinner, an error text, or the summary cards with the table. The
 * constructor creates the widgets once, and refresh() then fills them from the site and customer
 * controllers. Both controllers' changed signals lead back to refresh(), which works the display
 * out again from their current state. Either controller pointer may be null, and the code then
 * leaves out what depends on it.
 */
#include "features/sites/presentation/pages/customer_sites_tab.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/widgets/spinner.h"
#include "core/widgets/text_label.h"
#include "features/customers/application/customer_controller.h"
#include "features/customers/domain/services/customer_operation_policy.h"
#include "features/sites/application/site_controller.h"
#include "features/sites/presentation/widgets/site_summary_cards.h"
#include "features/sites/presentation/widgets/site_table.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// Widest the content column may grow, in pixels: in a tab 1600 wide, 300 stay outside the column.
constexpr int kMaxContentWidth = 1300;

} // namespace

CustomerSitesTab::CustomerSitesTab(
    SiteScreens screens, QString customerId, PageContext context, QWidget *parent)
    : QWidget(parent)
    , m_customerId(std::move(customerId))
    , m_actions(this, std::move(screens), context.withoutWorkOrders(), u"Müşteri tesislerine dön"_s)
{
    setObjectName(u"customerSitesTab"_s);
    // The parameter `screens` has been moved into m_actions, so the controllers must be read
    // through m_actions from here on. The pointer may be null.
    SiteController *sites = m_actions.screens().sites;
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 16, 0, 0);
    auto *column = new QWidget(this);
    column->setMaximumWidth(kMaxContentWidth);
    outer->addWidget(column, 1);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);

    auto *heading = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->addWidget(wrappedTextLabel(u"Müşteri tesisleri"_s, TextStyle::TitleLarge, column));
    // Starts empty because the text contains the customer's code, which refresh() looks up.
    m_caption = wrappedTextLabel({}, TextStyle::BodyMedium, column);
    m_caption->setObjectName(u"customerSitesCaption"_s);
    texts->addWidget(m_caption);
    heading->addLayout(texts, 1);
    m_newButton = new QPushButton(u"Yeni tesis"_s, column);
    m_newButton->setObjectName(u"newCustomerSiteButton"_s);
    m_newButton->setAccessibleName(u"Yeni tesis"_s);
    m_newButton->setAutoDefault(false);
    m_newButton->setIcon(materialIcon(u"add", QColor::fromRgba(palette::white), 18));
    setButtonVariant(m_newButton, ButtonVariant::Filled);
    connect(m_newButton, &QPushButton::clicked, this,
        [this] { m_actions.openForm(std::nullopt, m_customerId); });
    heading->addWidget(m_newButton, 0, Qt::AlignVCenter);
    layout->addLayout(heading);

    auto *notice = new QFrame(column);
    notice->setObjectName(u"customerSitesNotice"_s);
    // The id selector limits the background and border to this frame; a bare rule would also reach
    // the labels inside it.
    notice->setStyleSheet(u"#customerSitesNotice { background: #FFF4E0; border: 1px solid "
                          u"#F2C46D; border-radius: 8px; }"_s);
    auto *noticeLayout = new QHBoxLayout(notice);
    noticeLayout->setContentsMargins(12, 10, 12, 10);
    auto *noticeIcon = new QLabel(notice);
    noticeIcon->setPixmap(materialIcon(u"info"_s, QColor::fromRgb(0xFFB26A00), 18).pixmap(18, 18));
    auto *noticeText = new QLabel(u"Pasif veya arşivlenmiş müşterilere yeni tesis eklenemez. "
                                  u"Mevcut tesis ilişkileri korunur."_s,
        notice);
    noticeText->setTextFormat(Qt::PlainText);
    noticeText->setWordWrap(true);
    noticeText->setStyleSheet(u"color: #8A5300; background: transparent; border: none;"_s);
    noticeLayout->addWidget(noticeIcon, 0, Qt::AlignTop);
    noticeLayout->addWidget(noticeText, 1);
    m_notice = notice;
    layout->addWidget(notice);

    // The three panes share one place. refresh() selects them by pointer, so the order in which
    // they are added decides only which one is current before its first choice.
    m_state = new QStackedWidget(column);
    m_loadingPane = new QWidget(m_state);
    auto *loadingLayout = new QVBoxLayout(m_loadingPane);
    loadingLayout->setContentsMargins(0, 40, 0, 40);
    auto *spinner = new Spinner(m_loadingPane);
    spinner->setObjectName(u"customerSitesSpinner"_s);
    loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);
    m_errorText = wrappedTextLabel({}, TextStyle::BodyMedium, m_state);
    m_errorText->setObjectName(u"customerSitesError"_s);
    setStyleProperty(m_errorText, "tone", u"error"_s);
    m_errorText->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_listPane = new QWidget(m_state);
    auto *listLayout = new QVBoxLayout(m_listPane);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(14);
    m_summary = new SiteSummaryCards(m_listPane);
    listLayout->addWidget(m_summary);
    auto *card = new QFrame(m_listPane);
    setCardStyle(card);
    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    m_table = new SiteTable(sites, m_actions.rowActions(),
        SiteTable::Options { .showPagination = false, .sortable = false }, card);
    cardLayout->addWidget(m_table);
    listLayout->addWidget(card);
    m_state->addWidget(m_loadingPane);
    m_state->addWidget(m_errorText);
    m_state->addWidget(m_listPane);
    layout->addWidget(m_state);
    // Takes up the spare height, so that short content stays at the top.
    layout->addStretch(1);

    if (sites)
        connect(sites, &SiteController::changed, this, &CustomerSitesTab::refresh);
    if (CustomerController *customers = m_actions.screens().customers)
        connect(customers, &CustomerController::changed, this, &CustomerSitesTab::refresh);
    // Must come last: refresh() uses the caption, button, notice, stack and panes without null
    // checks.
    refresh();
}

CustomerSitesTab::~CustomerSitesTab() = default;

void CustomerSitesTab::refresh()
{
    SiteController *sites = m_actions.screens().sites;
    CustomerController *customers = m_actions.screens().customers;
    // No customer controller and an unknown id end the same way: no customer, hence canCreate is
    // false.
    const auto customer = customers ? customers->customerById(m_customerId) : std::nullopt;
    const bool canCreate = customer && CustomerOperationPolicy::canCreateOperations(*customer);
    m_caption->setText(u"Yalnızca "_s + (customer ? customer->customerCode() : QString())
        + u" müşterisine bağlı tesisler."_s);
    // The button also needs the site controller, while the notice follows canCreate alone: an
    // eligible customer without that controller gets a disabled button and no notice.
    m_newButton->setEnabled(canCreate && sites);
    m_notice->setVisible(!canCreate);
    if (!sites)
        return;
    // Loading wins over an error, and an error over the list. In the first two cases the summary
    // and table keep their earlier contents, out of sight, until a later call reaches the list
    // branch.
    QWidget *shown = m_listPane;
    if (sites->isLoading()) {
        shown = m_loadingPane;
    } else if (const auto &error = sites->errorMessage()) {
        setScreenText(m_errorText, *error);
        shown = m_errorText;
    } else {
        // One list feeds both the cards and the table, so the counts and the rows come from the
        // same state.
        const QList<CustomerSite> list = sites->sitesForCustomer(m_customerId);
        m_summary->setSummary(SiteController::summarize(list));
        m_table->setRows(list);
    }
    m_state->setCurrentWidget(shown);
    // A stacked widget's size hint covers its largest page, but a page whose vertical policy is
    // Ignored counts as zero height. With a list pane of 900 pixels and an error text of 40,
    // showing the error asks for 40, not 900. Every pane is set on each pass, because the one
    // shown now may have been set to Ignored before.
    for (int i = 0; i < m_state->count(); ++i) {
        QWidget *pane = m_state->widget(i);
        pane->setSizePolicy(
            QSizePolicy::Preferred, pane == shown ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    }
}

} // namespace tavrino
