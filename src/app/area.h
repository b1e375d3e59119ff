#pragma once

#include "app/area_controllers.h"
#include "app/shell_route.h"
#include "core/navigation/page_context.h"

#include <QList>

#include <functional>
#include <memory>

class QWidget;

namespace tavrino {

// The start-up loads in the order the shell starts them, one after the other without waiting:
// customers, sites, devices, work orders, the operations-centre figures, employees, teams.
enum class LoadSlot { customers, sites, assets, workOrders, dashboard, employees, teams };

struct StartupLoad {
    LoadSlot slot;
    // Starts the load and returns at its first wait; failures stay with the controller.
    std::function<void()> start;
};

// What an area's install unit is made with: the route (company, enabled destinations, the
// repositories) and the controllers of the areas installed before it, to which it adds its own.
struct AreaSetup {
    const ShellRoute &route;
    AreaControllers &controllers;
};

// One business area in the shell: its controllers (made in the constructor from the route's
// repositories and the controllers below), its start-up loads, the root page of its destination,
// the detail pages of its records that other areas open, and the tabs it lends their detail
// pages. Every page gets its area's controllers and the page context, nothing else.
//
// An install unit also states, as a static member, the repositories it adds to the route:
//     static void addRepositories(RouteBuilder &builder);
// and is registered with one line in `installed_areas.cpp`: `installArea<TheArea>()`.
class Area {
public:
    virtual ~Area() = default;

    // The destination whose page the area builds; its permission (the destination table's)
    // enables the area's loads and its page.
    virtual int destination() const = 0;

    // Started by the shell when the destination is enabled, in the order of their slots.
    virtual QList<StartupLoad> startupLoads() { return {}; }

    // The root page of the destination, built anew each time it is shown; null keeps the
    // destination's neutral page.
    virtual QWidget *buildPage(const PageContext &context, QWidget *parent) = 0;

    // The detail page of one of this area's records opened from another area's page, or null
    // when the area owns no record of `kind`.
    virtual QWidget *buildDetailPage(
        RecordKind kind, const QString &recordId, const PageContext &context)
    {
        Q_UNUSED(kind)
        Q_UNUSED(recordId)
        Q_UNUSED(context)
        return nullptr;
    }

    // The tabs this area lends the detail page of a record of `host` (another area's).
    virtual DetailTabs lentTabs(RecordKind host, const PageContext &context)
    {
        Q_UNUSED(host)
        Q_UNUSED(context)
        return {};
    }

    // The area that owns the work-order form opens it here; the shell offers the path to the
    // pages only while service management is enabled and an area answers true.
    virtual bool opensWorkOrderForm() const { return false; }
    virtual void openWorkOrderForm(QWidget *from, const WorkOrderPreselection &preselection)
    {
        Q_UNUSED(from)
        Q_UNUSED(preselection)
    }
};

// How the shell installs an area: the repositories it adds to a new route, and its unit.
struct AreaInstall {
    void (*addRepositories)(RouteBuilder &builder);
    std::unique_ptr<Area> (*create)(AreaSetup &setup);
};

// An area that makes no repositories of its own (it works over other areas' controllers) leaves
// out `addRepositories`.
template <typename A> AreaInstall installArea()
{
    void (*addRepositories)(RouteBuilder &) = [](RouteBuilder &) {};
    if constexpr (requires(RouteBuilder & builder) { A::addRepositories(builder); })
        addRepositories = &A::addRepositories;
    return { addRepositories,
        [](AreaSetup &setup) -> std::unique_ptr<Area> { return std::make_unique<A>(setup); } };
}

} // namespace tavrino
