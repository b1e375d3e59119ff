#pragma once

namespace tavrino {

class AssetController;
class CustomerController;
class EmployeeController;
class SiteController;
class TeamController;
class WorkOrderController;

// What the work-order screens read: the order list they change, and the in-memory lists of the
// other areas their pickers offer (never loaded by these screens themselves).
struct WorkOrderScreens {
    WorkOrderController *workOrders = nullptr;
    CustomerController *customers = nullptr;
    SiteController *sites = nullptr;
    AssetController *assets = nullptr;
    EmployeeController *employees = nullptr;
    TeamController *teams = nullptr;
};

} // namespace tavrino
