#pragma once

#include "core/widgets/list_page_frame.h"
#include "features/sites/presentation/pages/site_screen_actions.h"

namespace tavrino {

class SiteFilterBar;
class SiteSummaryCards;
class SiteTable;

// The sites destination: heading with "Yeni Tesis", summary cards over the whole list and the
// list card (filter bar, then a spinner, the load failure with "Yeniden dene", or the paged
// table). Reads and changes everything through the site controller and redraws in place on its
// changes; never loads by itself.
//
// Object names: "newSiteButton", "siteListSpinner", "siteLoadError", "siteLoadErrorText",
// "siteRetryButton", "siteArchiveConfirmDialog" (with "siteArchiveConfirmButton").
class SitesPage : public ListPageFrame {
    Q_OBJECT

public:
    // The detail pages opened from here get `context`, its work-order shortcut included.
    SitesPage(SiteScreens screens, PageContext context, QWidget *parent = nullptr);
    ~SitesPage() override;

    SiteScreenActions &actions() { return m_actions; }
    SiteTable *table() const { return m_table; }

private:
    void refresh();

    SiteScreenActions m_actions;
    SiteSummaryCards *m_summary = nullptr;
    SiteFilterBar *m_filterBar = nullptr;
    SiteTable *m_table = nullptr;
};

} // namespace tavrino
