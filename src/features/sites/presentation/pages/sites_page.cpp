#include "features/sites/presentation/pages/sites_page.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/utils/detached.h"
#include "core/widgets/scroll_page.h"
#include "core/widgets/spinner.h"
#include "features/sites/application/site_controller.h"
#include "features/sites/presentation/widgets/site_filter_bar.h"
#include "features/sites/presentation/widgets/site_summary_cards.h"
#include "features/sites/presentation/widgets/site_table.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr int kMaxContentWidth = 1500;
constexpr int kHeadingSideBySideFrom = 490;

QLabel *textLabel(const QString &text, TextStyle style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    AppTheme::light().applyTextStyle(label, style);
    return label;
}

} // namespace

SitesPage::SitesPage(SiteScreens screens, CreateSiteWorkOrder onCreateWorkOrder, QWidget *parent)
    : QWidget(parent)
    , m_actions(this, std::move(screens), u"Tesis listesine dön"_s, std::move(onCreateWorkOrder))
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
    texts->addWidget(textLabel(u"Tesisler ve Şubeler"_s, TextStyle::HeadlineMedium, heading));
    texts->addWidget(textLabel(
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

    m_listState = new QStackedWidget(card);
    m_loadingPane = new QWidget(m_listState);
    auto *loadingLayout = new QVBoxLayout(m_loadingPane);
    loadingLayout->setContentsMargins(0, 48, 0, 48);
    auto *spinner = new Spinner(m_loadingPane);
    spinner->setObjectName(u"siteListSpinner"_s);
    loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);

    m_errorPane = new QWidget(m_listState);
    m_errorPane->setObjectName(u"siteLoadError"_s);
    auto *errorLayout = new QVBoxLayout(m_errorPane);
    errorLayout->setContentsMargins(24, 40, 24, 40);
    auto *cloud = new QLabel(m_errorPane);
    cloud->setPixmap(
        materialIcon(u"cloud_off"_s, QColor::fromRgba(palette::grey), 40).pixmap(40, 40));
    cloud->setAlignment(Qt::AlignCenter);
    m_errorText = textLabel({}, TextStyle::BodyMedium, m_errorPane);
    m_errorText->setObjectName(u"siteLoadErrorText"_s);
    m_errorText->setAlignment(Qt::AlignCenter);
    setStyleProperty(m_errorText, "tone", u"error"_s);
    auto *retry = new QPushButton(u"Yeniden dene"_s, m_errorPane);
    retry->setObjectName(u"siteRetryButton"_s);
    retry->setAccessibleName(u"Yeniden dene"_s);
    retry->setAutoDefault(false);
    retry->setIcon(materialIcon(u"refresh", QColor::fromRgba(palette::teal), 18));
    setButtonVariant(retry, ButtonVariant::Outlined);
    connect(retry, &QPushButton::clicked, this, [this] {
        if (SiteController *sites = m_actions.screens().sites)
            runDetached(sites->load());
    });
    errorLayout->addWidget(cloud);
    errorLayout->addWidget(m_errorText);
    errorLayout->addWidget(retry, 0, Qt::AlignCenter);

    m_table = new SiteTable(controller, m_actions.rowActions(), {}, m_listState);
    m_listState->addWidget(m_loadingPane);
    m_listState->addWidget(m_errorPane);
    m_listState->addWidget(m_table);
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
    QWidget *shown = m_table;
    if (controller->isLoading()) {
        shown = m_loadingPane;
    } else if (const auto &error = controller->errorMessage()) {
        m_errorText->setText(*error);
        shown = m_errorPane;
    } else {
        m_table->setRows(controller->currentPageSites());
    }
    m_listState->setCurrentWidget(shown);
    // As high as the shown pane, not the highest one.
    for (QWidget *pane : { m_loadingPane, m_errorPane, static_cast<QWidget *>(m_table) }) {
        pane->setSizePolicy(
            QSizePolicy::Preferred, pane == shown ? QSizePolicy::Preferred : QSizePolicy::Ignored);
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
