#pragma once

#include "features/sites/presentation/pages/site_screen_actions.h"

#include <QWidget>

class QBoxLayout;
class QLabel;

namespace tavrino {

class ListStateStack;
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
class SitesPage : public QWidget {
    Q_OBJECT

public:
    // The detail pages opened from here get `context`, its work-order shortcut included.
    SitesPage(SiteScreens screens, PageContext context, QWidget *parent = nullptr);
    ~SitesPage() override;

    SiteScreenActions &actions() { return m_actions; }
    SiteTable *table() const { return m_table; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();

    SiteScreenActions m_actions;
    QBoxLayout *m_headingLayout = nullptr;
    SiteSummaryCards *m_summary = nullptr;
    SiteFilterBar *m_filterBar = nullptr;
    ListStateStack *m_listState = nullptr;
    SiteTable *m_table = nullptr;
};

} // namespace tavrino
