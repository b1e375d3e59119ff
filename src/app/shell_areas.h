#pragma once

#include "app/shell_route.h"
#include "core/navigation/detail_tab.h"
#include "core/navigation/record_pages.h"
#include "core/session/shell_session.h"
#include "features/shell/presentation/shell_content.h"

#include <memory>

class QWidget;

namespace tavrino {

class AssetController;
class AssetsArea;
class CustomerController;
class CustomersArea;
class DashboardArea;
class SettingsArea;
class SiteController;
class SitesArea;
class WorkOrderController;
class WorkOrdersArea;

// The composition root of one shell: each business area's install unit, made in a fixed order
// since later controllers read earlier ones, the loads the areas start with the shell, and the
// page of each destination. A destination whose area is not part of the client yet shows a
// neutral page with its label.
class ShellAreas : public ShellContent {
public:
    // Creates the controllers and wires them together; loads nothing yet.
    explicit ShellAreas(ShellRoute route);
    // Unhooks the listeners and disposes the controllers, in that order. The pages built by
    // `buildPage` must be gone by then: they hold the controllers.
    ~ShellAreas() override;

    ShellAreas(const ShellAreas &) = delete;
    ShellAreas &operator=(const ShellAreas &) = delete;

    QSet<int> enabledDestinations() const override { return m_route.enabledDestinations; }
    // Customers, sites, assets, work orders, the operations-centre figures, then employees and
    // teams, as far as their destinations are enabled. Failures stay with the controllers.
    void startLoads() override;
    QWidget *buildPage(
        int destinationIndex, const ShellPageActions &actions, QWidget *parent) override;

    CustomerController *customerController() const;
    SiteController *siteController() const;
    AssetController *assetController() const;
    WorkOrderController *workOrderController() const;

private:
    // Opens customer and site detail pages for the pages of other areas (a device's links).
    RecordPages recordPages();
    DetailTabs customerTabs();

    ShellRoute m_route;
    std::unique_ptr<CustomersArea> m_customers;
    std::unique_ptr<SitesArea> m_sites;
    std::unique_ptr<AssetsArea> m_assets;
    std::unique_ptr<SettingsArea> m_settings;
    std::unique_ptr<WorkOrdersArea> m_workOrders;
    std::unique_ptr<DashboardArea> m_dashboard;
};

// The main shell of a session: the route of its repositories, the areas over them and the shell
// window that shows them.
QWidget *buildAppShell(const ShellSession &session, QWidget *parent);

} // namespace tavrino
