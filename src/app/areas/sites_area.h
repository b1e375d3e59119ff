#pragma once

#include "core/navigation/detail_tab.h"
#include "features/shell/presentation/shell_content.h"
#include "features/sites/presentation/pages/site_screen_actions.h"

#include <QMetaObject>

#include <functional>
#include <memory>

class QWidget;

namespace tavrino {

class ApiCustomerRepository;
class ApiSiteRepository;
class CustomerController;
class SiteController;

// The sites area in the shell: its controller (over the site and the customer repository), fed
// every change of the customer list; its start-up load; its destination page; and the tab it
// lends the customer detail page.
class SitesArea {
public:
    SitesArea(std::shared_ptr<ApiSiteRepository> repository,
        std::shared_ptr<ApiCustomerRepository> customerRepository, CustomerController *customers);
    ~SitesArea();

    SitesArea(const SitesArea &) = delete;
    SitesArea &operator=(const SitesArea &) = delete;

    SiteController *controller() const { return m_controller.get(); }
    void startLoad();
    QWidget *buildPage(const ShellPageActions &actions, QWidget *parent);
    // The tabs the customer detail page shows from this area: "Tesisler ve Şubeler".
    DetailTabs customerTabs();
    // Tabs other areas lend the site detail page ("Cihaz Envanteri").
    void setSiteTabs(DetailTabs tabs) { m_siteTabs = std::move(tabs); }
    // Every tab of the customer detail page that the site screens open (this area's and the
    // ones other areas lend); only this area's own until the shell sets it.
    void setCustomerTabs(std::function<DetailTabs()> tabs) { m_allCustomerTabs = std::move(tabs); }
    // The detail page of a site opened from another area's page, without a work-order shortcut.
    QWidget *buildDetailPage(const QString &siteId, const QString &backLabel);
    // Stops handing customer changes to the site controller.
    void unhook();

private:
    SiteScreens screens();

    CustomerController *m_customers;
    DetailTabs m_siteTabs;
    std::function<DetailTabs()> m_allCustomerTabs;
    std::unique_ptr<SiteController> m_controller;
    QMetaObject::Connection m_customerListener;
};

} // namespace tavrino
