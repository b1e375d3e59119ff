/*
 * Holds the areas of one shell together and routes requests between them. The constructor installs
 * them over a finished route and then links their controllers; afterwards start-up loads, pages,
 * detail pages and lent tabs are all found by asking the areas in installation order. Pages reach
 * back through a PageContext whose functions share a Guard, not a pointer to this object, so they
 * turn inert once the shell's areas go.
 */
#include "app/shell_areas.h"

#include "app/controller_chain.h"
#include "features/shell/presentation/app_shell.h"
#include "features/shell/presentation/pending_destination_page.h"
#include "features/shell/presentation/shell_destinations.h"

#include <algorithm>

namespace tavrino {

ShellAreas::ShellAreas(ShellRoute route, const QList<AreaInstall> &areas)
    : m_route(std::move(route))
    , m_guard(std::make_shared<Guard>())
{
    for (const AreaInstall &install : areas) {
        // Each area gets the same route and controller registry, so what one constructor adds the
        // next can look up.
        AreaSetup setup { m_route, m_controllers };
        m_areas.push_back(install.create(setup));
    }
    m_chain = std::make_unique<ControllerChain>(m_controllers);
    m_guard->areas = this;
}

ShellAreas::~ShellAreas()
{
    // The order matters: first contexts still held by pages stop reaching the areas, then the
    // links between controllers are cut, and only then do controllers go. The areas are popped one
    // by one because a vector's own destructor promises no order.
    m_guard->areas = nullptr;
    m_chain->unhook();
    while (!m_areas.empty())
        m_areas.pop_back();
}

bool ShellAreas::isEnabled(int destinationIndex) const
{
    return m_route.enabledDestinations.contains(destinationIndex);
}

void ShellAreas::startLoads()
{
    QList<StartupLoad> loads;
    for (const std::unique_ptr<Area> &area : m_areas) {
        if (isEnabled(area->destination()))
            loads.append(area->startupLoads());
    }
    // Stable, so loads that share a slot keep the installation order of their areas.
    std::stable_sort(loads.begin(), loads.end(),
        [](const StartupLoad &a, const StartupLoad &b) { return a.slot < b.slot; });
    for (const StartupLoad &load : std::as_const(loads))
        load.start();
}

QWidget *ShellAreas::buildPage(
    int destinationIndex, const ShellPageActions &actions, QWidget *parent)
{
    QWidget *page = nullptr;
    if (isEnabled(destinationIndex)) {
        for (const std::unique_ptr<Area> &area : m_areas) {
            if (area->destination() == destinationIndex) {
                page = area->buildPage(pageContext(actions), parent);
                // The first area with this destination decides: if it gives null, no other is
                // tried and the pending page is shown.
                break;
            }
        }
    }
    return page ? page : new PendingDestinationPage(destinationIndex, parent);
}

PageContext ShellAreas::pageContext(const ShellPageActions &actions) const
{
    auto links = std::make_shared<PageLinks>();
    const std::shared_ptr<Guard> guard = m_guard;
    links->buildDetailPage = [guard](RecordKind kind, const QString &recordId,
                                 const PageContext &context) -> QWidget * {
        return guard->areas ? guard->areas->buildDetailPage(kind, recordId, context) : nullptr;
    };
    links->lentTabs = [guard](RecordKind host, const PageContext &context) {
        return guard->areas ? guard->areas->lentTabs(host, context) : DetailTabs();
    };
    links->selectDestination = actions.selectDestination;
    // The work-order shortcut exists only while service management is enabled.
    if (isEnabled(destination::service) && workOrderFormArea()) {
        links->createWorkOrder = [guard](QWidget *from, const WorkOrderPreselection &preselection) {
            // Looked up again at each call, since the areas may have gone since the context was
            // made.
            if (Area *area = guard->areas ? guard->areas->workOrderFormArea() : nullptr)
                area->openWorkOrderForm(from, preselection);
        };
    }
    return PageContext(std::move(links));
}

QWidget *ShellAreas::buildDetailPage(
    RecordKind kind, const QString &recordId, const PageContext &context)
{
    for (const std::unique_ptr<Area> &area : m_areas) {
        // The first page wins; an area that does not own the kind must give null or it would hide
        // the owner behind it.
        if (QWidget *page = area->buildDetailPage(kind, recordId, context))
            return page;
    }
    return nullptr;
}

DetailTabs ShellAreas::lentTabs(RecordKind host, const PageContext &context)
{
    DetailTabs tabs;
    for (const std::unique_ptr<Area> &area : m_areas)
        tabs += area->lentTabs(host, context);
    return tabs;
}

Area *ShellAreas::workOrderFormArea() const
{
    for (const std::unique_ptr<Area> &area : m_areas) {
        if (area->opensWorkOrderForm())
            return area.get();
    }
    return nullptr;
}

QWidget *buildAppShell(const ShellSession &session, QWidget *parent)
{
    // The route is built from installedAreas(), the same list the ShellAreas constructor defaults
    // to, so each area finds the repositories its own install step added.
    return new AppShell(std::make_unique<ShellAreas>(buildShellRoute(session)), parent);
}

} // namespace tavrino
