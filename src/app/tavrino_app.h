#pragma once

#include "core/network/https_transport.h"
#include "features/auth/login_gate.h"
#include "tavrino_app_export.h"

namespace tavrino {

// The program's window: the sign-in gate with a new session on the given transport settings,
// titled "Tavrino Manager", 1280 by 720. Every start begins signed out; nothing is read. Built
// straight into `parent` when given: a styled tree moved to a new parent is styled anew.
TAVRINO_APP_EXPORT LoginGate *createMainWindow(
    TransportSettings settings, ShellFactory shellFactory, QWidget *parent = nullptr);

} // namespace tavrino
