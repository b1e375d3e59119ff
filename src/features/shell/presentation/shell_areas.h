#pragma once

#include "features/shell/presentation/shell_route.h"
#include "features/shell/presentation/work_order_shortcut.h"

#include <QSet>

#include <functional>
#include <memory>

class QWidget;

namespace tavrino {

class CustomerController;

// What the shell lends the pages it builds.
struct ShellPageActions {
    std::function<void(int destinationIndex)> selectDestination;
    // Empty unless service management is enabled.
    CreateWorkOrder createWorkOrder;
};

// The one place where the business areas plug into the shell. Each area brings its repository
// (made by the route), its controller (made here in a fixed order, since later controllers read
// earlier ones), the loads it starts with the shell and the page of its destination. A destination
// whose area is not part of the client yet shows a neutral page with its label.
class ShellAreas {
public:
    // Creates the controllers and wires them together; loads nothing yet.
    explicit ShellAreas(const ShellRoute &route);
    // Unhooks the listeners and disposes the controllers, in that order. The pages built by
    // `buildPage` must be gone by then: they hold the controllers.
    ~ShellAreas();

    ShellAreas(const ShellAreas &) = delete;
    ShellAreas &operator=(const ShellAreas &) = delete;

    // Starts, without waiting, the loads of the enabled destinations: customers, sites, assets,
    // work orders, the operations-centre figures, then employees and teams. Failures stay with
    // the controllers, whose pages show them.
    void startLoads(const QSet<int> &enabledDestinations);

    // The root page of a destination, built the first time it is selected.
    QWidget *buildPage(int destinationIndex, const ShellPageActions &actions, QWidget *parent);

    CustomerController *customerController() const { return m_customerController.get(); }

private:
    ShellRoute m_route;
    std::unique_ptr<CustomerController> m_customerController;
};

} // namespace tavrino
