/*
 * Assembles the sites list inside a ListPageFrame and keeps it in step with the site controller.
 * User input goes out through the filter bar, the row actions and the retry button; the controller
 * answers with its changed signal, and refresh then redraws the summary, the filters and the list
 * from its current state. The page keeps no copy of the sites itself.
 */
#include "features/sites/presentation/pages/sites_page.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/utils/detached.h"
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

// Returned by a free function because the frame needs its look as a base class argument, before
// any member of the page exists.
ListPageLook sitesLook()
{
    ListPageLook look;
    look.scrollName = u"sitesScroll"_s;
    look.listCardName = u"siteListCard"_s;
    look.maxContentWidth = kMaxContentWidth;
    look.headingSideBySideFrom = kHeadingSideBySideFrom;
    look.title = u"Tesisler ve Şubeler"_s;
    look.subtitle = u"Müşterilere bağlı hizmet noktalarını yönetin."_s;
    look.stateNames = { u"siteListSpinner"_s, u"siteLoadError"_s, u"siteLoadErrorText"_s,
        u"siteRetryButton"_s };
    look.errorIcon = { u"cloud_off"_s, QColor::fromRgba(palette::grey), 40 };
    return look;
}

} // namespace

SitesPage::SitesPage(SiteScreens screens, PageContext context, QWidget *parent)
    : ListPageFrame(sitesLook(), parent)
    , m_actions(this, std::move(screens), std::move(context), u"Tesis listesine dön"_s)
{
    setObjectName(u"sitesPage"_s);
    SiteController *controller = m_actions.screens().sites;
    auto *newButton = new QPushButton(u"Yeni Tesis"_s, heading());
    newButton->setObjectName(u"newSiteButton"_s);
    newButton->setAccessibleName(u"Yeni Tesis"_s);
    // Inside a QDialog a push button would otherwise be auto-default and could react to Enter
    // pressed in another field.
    newButton->setAutoDefault(false);
    newButton->setIcon(materialIcon(u"add", QColor::fromRgba(palette::white), 18));
    setButtonVariant(newButton, ButtonVariant::Filled);
    connect(newButton, &QPushButton::clicked, this, [this] { m_actions.openForm(std::nullopt); });
    addHeadingAction(newButton, Qt::AlignLeft | Qt::AlignVCenter);

    m_summary = new SiteSummaryCards(column());
    addAboveList(m_summary);

    m_filterBar = new SiteFilterBar(controller, listCard());
    setFilterBar(m_filterBar);
    connect(this, &ListPageFrame::retryClicked, this, [this] {
        // The controller is looked up at the click, since it may have been destroyed after the
        // page was built.
        if (SiteController *sites = m_actions.screens().sites)
            runDetached(sites->load());
    });

    // The row handlers refer to m_actions, a member of this page, so the table must not call them
    // once the page is destroyed.
    m_table = new SiteTable(controller, m_actions.rowActions(), {}, listParent());
    setList(m_table);

    if (controller)
        connect(controller, &SiteController::changed, this, &SitesPage::refresh);
    // The signal reports later changes only, so the present state is drawn once here. This has to
    // stay after the summary, filter bar and table are created, because refresh uses all three.
    refresh();
}

SitesPage::~SitesPage() = default;

void SitesPage::refresh()
{
    SiteController *controller = m_actions.screens().sites;
    // Once the controller is gone the page keeps what it last showed.
    if (!controller)
        return;
    m_summary->setSummary(controller->summary());
    m_filterBar->refresh();
    // The rows are handed over as a callback, which leaves it to the frame's state handling when
    // the table is filled.
    showListState(controller->isLoading(), controller->errorMessage(),
        [this, controller] { m_table->setRows(controller->currentPageSites()); });
}

} // namespace tavrino
