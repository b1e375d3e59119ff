#include "app/tavrino_app.h"

#include "core/theme/app_theme.h"
#include "features/auth/login_gate_state.h"
#include "features/shell/presentation/app_shell.h"

#include <QApplication>

#include <memory>

using namespace Qt::StringLiterals;

namespace tavrino {

LoginGate *createMainWindow(TransportSettings settings, ShellFactory shellFactory)
{
    auto *gate = new LoginGate(new LoginGateState(std::move(settings)), std::move(shellFactory));
    gate->setWindowTitle(u"Tavrino Manager"_s);
    gate->resize(1280, 720);
    return gate;
}

int runTavrinoApp(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(u"Tavrino Manager"_s);
    QApplication::setApplicationDisplayName(u"Tavrino Manager"_s);
    AppTheme::light().apply(application);

    const std::unique_ptr<LoginGate> window(createMainWindow(
        TransportSettings::fromBuild(),
        [](const ShellSession &session, QWidget *parent) -> QWidget * {
            return new AppShell(session, parent);
        }));
    window->show();
    return QApplication::exec();
}

} // namespace tavrino
