#include "app/host_entry.h"

#include "app/after_first_paint.h"
#include "app/shell_areas.h"
#include "app/tavrino_app.h"
#include "core/theme/app_theme.h"
#include "core/utils/heap_release.h"
#include "core/widgets/closed_combo_wheel.h"

#include <QApplication>
#include <QLayout>
#include <QVBoxLayout>

#include <exception>

using namespace Qt::StringLiterals;

int tavrino_app_main(QWidget *content, int argc, const char *const *argv)
{
    (void)argc;
    (void)argv;
    // No exception may cross into the host, which knows only this function's result.
    try {
        auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
        if (!content || !application)
            return 1;
        tavrino::keepLargeBlocksApart();
        QApplication::setApplicationName(u"Tavrino Manager"_s);
        tavrino::AppTheme::light().apply(*application);
        tavrino::installClosedComboWheelPassThrough(*application);

        QLayout *layout = content->layout();
        if (!layout) {
            layout = new QVBoxLayout(content);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        tavrino::TransportSettings settings = tavrino::TransportSettings::fromBuild();
        // The system's certificate store (read only when the build trusts an extra authority)
        // is read once the user sees the window, well before a sign-in is typed.
        tavrino::runAfterFirstPaint([settings] { settings.readSystemAuthoritiesAhead(); });
        layout->addWidget(
            tavrino::createMainWindow(std::move(settings), &tavrino::buildAppShell, content));
        return 0;
    } catch (const std::exception &) {
        return 1;
    } catch (...) {
        return 1;
    }
}
