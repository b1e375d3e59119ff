#include "features/sites/presentation/pages/sites_page.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/utils/detached.h"
#include "core/widgets/list_state_stack.h"
#include "core/widgets/scroll_page.h"
#include "core/widgets/text_label.h"
#include "features/sites/application/site_controller.h"
#include "features/sites/presentation/widgets/site_filter_bar.h"
#include "features/sites/presentation/widgets/site_summary_cards.h"
#include "features/sites/presentation/widgets/site_table.h"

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

} // namespace

SitesPage::SitesPage(SiteScreens screens, PageContext context, QWidget *parent)
    : QWidget(parent)
    , m_actions(this, std::move(screens), std::move(context), u"Tesis listesine dön"_s)
{
    setObjectName(u"sitesPage"_s);
    SiteController *controller = m_actions.screens().sites;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    const auto [scroll, column] = makeScrollPage(kMaxContentWidth, this);
    scroll->setObjectName(u"sitesScroll"_s);
    outer->addWidget(scroll);

    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    auto *heading = new QWidget(column);
    m_headingLayout = new QBoxLayout(QBoxLayout::LeftToRight, heading);
    m_headingLayout->setContentsMargins(0, 0, 0, 0);
    auto *texts = new QVBoxLayout;
    texts->addWidget(
        wrappedTextLabel(u"Tesisler ve Şubeler"_s, TextStyle::HeadlineMedium, heading));
    texts->addWidget(wrappedTextLabel(
        u"Müşterilere bağlı hizmet noktalarını yönetin."_s, TextStyle::BodyMedium, heading));
    m_headingLayout->addLayout(texts, 1);
    auto *newButton = new QPushButton(u"Yeni Tesis"_s, heading);
    newButton->setObjectName(u"newSiteButton"_s);
    newButton->setAccessibleName(u"Yeni Tesis"_s);
    newButton->setAutoDefault(false);
    newButton->setIcon(materialIcon(u"add", QColor::fromRgba(palette::white), 18));
    setButtonVariant(newButton, ButtonVariant::Filled);
    connect(newButton, &QPushButton::clicked, this, [this] { m_actions.openForm(std::nullopt); });
    m_headingLayout->addWidget(newButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(heading);

    m_summary = new SiteSummaryCards(column);
    layout->addWidget(m_summary);

    auto *card = new QFrame(column);
    card->setObjectName(u"siteListCard"_s);
    setCardStyle(card);
    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    cardLayout->setSpacing(0);
    m_filterBar = new SiteFilterBar(controller, card);
    cardLayout->addWidget(m_filterBar);
    cardLayout->addWidget(makeDivider(card));

    m_listState = new ListStateStack(
        { u"siteListSpinner"_s, u"siteLoadError"_s, u"siteLoadErrorText"_s, u"siteRetryButton"_s },
        u"cloud_off"_s, card);
    connect(m_listState, &ListStateStack::retryClicked, this, [this] {
        if (SiteController *sites = m_actions.screens().sites)
            runDetached(sites->load());
    });

    m_table = new SiteTable(controller, m_actions.rowActions(), {}, m_listState);
    m_listState->setContent(m_table);
    cardLayout->addWidget(m_listState);
    layout->addWidget(card);
    layout->addStretch(1);

    if (controller)
        connect(controller, &SiteController::changed, this, &SitesPage::refresh);
    refresh();
}

SitesPage::~SitesPage() = default;

void SitesPage::refresh()
{
    SiteController *controller = m_actions.screens().sites;
    if (!controller)
        return;
    m_summary->setSummary(controller->summary());
    m_filterBar->refresh();
    if (controller->isLoading()) {
        m_listState->showLoading();
    } else if (const auto &error = controller->errorMessage()) {
        m_listState->showError(*error);
    } else {
        m_table->setRows(controller->currentPageSites());
        m_listState->showContent();
    }
}

void SitesPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int headingWidth = std::min(width(), kMaxContentWidth) - 48;
    const auto direction = headingWidth >= kHeadingSideBySideFrom ? QBoxLayout::LeftToRight
                                                                  : QBoxLayout::TopToBottom;
    if (m_headingLayout->direction() != direction)
        m_headingLayout->setDirection(direction);
}

} // namespace tavrino
