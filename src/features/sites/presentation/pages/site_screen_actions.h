#pragma once

#include "core/navigation/page_context.h"
#include "features/sites/domain/models/customer_site.h"
#include "features/sites/presentation/widgets/site_row_actions.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace tavrino {

class CustomerController;
class SiteController;

// The controllers every site screen is built with (beside its page context): the sites and the
// customers they belong to.
struct SiteScreens {
    QPointer<SiteController> sites;
    QPointer<CustomerController> customers;
};

// The operations the sites page and a customer's sites tab share, bound to the screen that shows
// them (`host`): the form dialog, the detail page, the row actions with their failure message and
// the archive question. The detail pages get `context` (its work-order shortcut included) and
// `backLabel`. Answers that arrive after the host is gone are dropped.
class SiteScreenActions {
public:
    SiteScreenActions(QWidget *host, SiteScreens screens, PageContext context, QString backLabel);

    // `site` empty: create, with the customer of `initialCustomerId` chosen.
    void openForm(std::optional<CustomerSite> site, std::optional<QString> initialCustomerId = {});
    void openDetails(const CustomerSite &site);
    // Details, edit, activate, deactivate, restore and archive (after "Tesisi arşivle?").
    SiteRowActions rowActions();

    const SiteScreens &screens() const { return m_screens; }

private:
    QPointer<QWidget> m_host;
    SiteScreens m_screens;
    PageContext m_context;
    QString m_backLabel;
};

// Opens the edit form of a site over `host`, saving through the site controller.
void openSiteForm(QWidget *host, QPointer<SiteController> sites, std::optional<CustomerSite> site,
    std::optional<QString> initialCustomerId);

} // namespace tavrino
