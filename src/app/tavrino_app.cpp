/*
 * Builds the sign-in window around a new LoginGateState and hands it the factory for the shell.
 * Under a parent with a layout, as in the host, the layout decides the size instead of the resize
 * here.
 */
#include "app/tavrino_app.h"

#include "features/auth/login_gate_state.h"

using namespace Qt::StringLiterals;

namespace tavrino {

LoginGate *createMainWindow(TransportSettings settings, ShellFactory shellFactory, QWidget *parent)
{
    auto *gate
        = new LoginGate(new LoginGateState(std::move(settings)), std::move(shellFactory), parent);
    gate->setWindowTitle(u"Tavrino Manager"_s);
    gate->resize(1280, 720);
    return gate;
}

} // namespace tavrino
