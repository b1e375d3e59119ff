#include "app/tavrino_app.h"

#include "app/shell_areas.h"
#include "core/theme/app_theme.h"
#include "core/theme/font_preload.h"
#include "core/widgets/closed_combo_wheel.h"
#include "features/auth/login_gate_state.h"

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
    // The font configuration is read while the application connects to the display, the font
    // list gathered while the theme and the sign-in window are built.
    FontConfigPreload fontConfig;
    // Only the program's name reaches the toolkit: the arguments are not read, so that none of
    // them (a style sheet file, a session to restore) changes how a start looks or behaves.
    int toolkitArgc = argc > 0 ? 1 : 0;
    QApplication application(toolkitArgc, argv);
    fontConfig.join();
    const FontListPreload fontList;
    QApplication::setApplicationName(u"Tavrino Manager"_s);
    QApplication::setApplicationDisplayName(u"Tavrino Manager"_s);
    AppTheme::light().apply(application);
    installClosedComboWheelPassThrough(application);

    const std::unique_ptr<LoginGate> window(
        createMainWindow(TransportSettings::fromBuild(), &buildAppShell));
    window->show();
    return QApplication::exec();
}

} // namespace tavrino
