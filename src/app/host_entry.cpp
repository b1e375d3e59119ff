#include "app/host_entry.h"

#include "app/shell_areas.h"
#include "app/tavrino_app.h"
#include "core/theme/app_theme.h"
#include "core/theme/font_preload.h"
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
        const tavrino::FontListPreload fontList;
        QApplication::setApplicationName(u"Tavrino Manager"_s);
        tavrino::AppTheme::light().apply(*application);
        tavrino::installClosedComboWheelPassThrough(*application);

        QLayout *layout = content->layout();
        if (!layout) {
            layout = new QVBoxLayout(content);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        layout->addWidget(tavrino::createMainWindow(
            tavrino::TransportSettings::fromBuild(), &tavrino::buildAppShell));
        return 0;
    } catch (const std::exception &) {
        return 1;
    } catch (...) {
        return 1;
    }
}
