#pragma once

#include "core/navigation/detail_tab.h"
#include "features/shell/presentation/shell_content.h"

#include <QMetaObject>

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
    // Stops handing customer changes to the site controller.
    void unhook();

private:
    CustomerController *m_customers;
    std::unique_ptr<SiteController> m_controller;
    QMetaObject::Connection m_customerListener;
};

} // namespace tavrino
