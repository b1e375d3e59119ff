/*
 * Fixes the one order in which areas add repositories, make controllers and are asked for pages.
 */
#include "app/installed_areas.h"

#include "app/areas/assets_area.h"
#include "app/areas/customers_area.h"
#include "app/areas/dashboard_area.h"
#include "app/areas/employees_area.h"
#include "app/areas/settings_area.h"
#include "app/areas/sites_area.h"
#include "app/areas/work_orders_area.h"

namespace tavrino {

const QList<AreaInstall> &installedAreas()
{
    // SitesArea looks up the CustomerController, and WorkOrdersArea several more, so neither may
    // move ahead of the areas that add them.
    static const QList<AreaInstall> areas {
        installArea<CustomersArea>(),
        installArea<SitesArea>(),
        installArea<AssetsArea>(),
        installArea<EmployeesArea>(),
        installArea<WorkOrdersArea>(),
        installArea<DashboardArea>(),
        installArea<SettingsArea>(),
    };
    return areas;
}

} // namespace tavrino
