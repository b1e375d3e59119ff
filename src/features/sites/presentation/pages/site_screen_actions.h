#pragma once

#include "core/navigation/detail_tab.h"
#include "features/sites/domain/models/customer_site.h"
#include "features/sites/presentation/widgets/site_row_actions.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace tavrino {

class CustomerController;
class SiteController;

// What every site screen is built with: the shell's controllers and the tabs other areas lend
// the site detail page and the customer detail page that it opens.
struct SiteScreens {
    QPointer<SiteController> sites;
    QPointer<CustomerController> customers;
    DetailTabs siteTabs;
    // Filled in by the shell when it knows them (the customer detail page's tabs include this
    // area's own sites tab).
    std::function<DetailTabs()> customerTabs;
};

// Opens the work-order form for a site; given only on pages opened from the sites page while
// service management is enabled.
using CreateSiteWorkOrder = std::function<void(const CustomerSite &)>;

// The operations the sites page and a customer's sites tab share, bound to the screen that shows
// them (`host`): the form dialog, the detail page, the row actions with their failure message and
// the archive question. Answers that arrive after the host is gone are dropped.
class SiteScreenActions {
public:
    SiteScreenActions(QWidget *host, SiteScreens screens, QString backLabel,
        CreateSiteWorkOrder onCreateWorkOrder);

    // `site` empty: create, with the customer of `initialCustomerId` chosen.
    void openForm(std::optional<CustomerSite> site, std::optional<QString> initialCustomerId = {});
    void openDetails(const CustomerSite &site);
    // Details, edit, activate, deactivate, restore and archive (after "Tesisi arşivle?").
    SiteRowActions rowActions();

    const SiteScreens &screens() const { return m_screens; }

private:
    QPointer<QWidget> m_host;
    SiteScreens m_screens;
    QString m_backLabel;
    CreateSiteWorkOrder m_onCreateWorkOrder;
};

// Opens the edit form of a site over `host`, saving through the site controller.
void openSiteForm(QWidget *host, QPointer<SiteController> sites, std::optional<CustomerSite> site,
    std::optional<QString> initialCustomerId);

} // namespace tavrino
