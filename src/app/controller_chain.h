#pragma once

#include <QList>
#include <QMetaObject>

namespace tavrino {

class AreaControllers;

// Where one area's controller follows the list of another, all in one place: each change of the
// customer list goes to the site controller, and each change of the sites to the device
// controller's links to its sites and customers. Made after every area is installed; a link
// whose controllers are not both installed is left out.
class ControllerChain {
public:
    explicit ControllerChain(const AreaControllers &controllers);
    ~ControllerChain();

    ControllerChain(const ControllerChain &) = delete;
    ControllerChain &operator=(const ControllerChain &) = delete;

    // Stops every link; the shell does it before it disposes of a controller.
    void unhook();

private:
    QList<QMetaObject::Connection> m_links;
};

} // namespace tavrino
