#include "app/tavrino_app.h"

#include "core/theme/app_theme.h"

#include <QApplication>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace tavrino {

int runTavrinoApp(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(u"Tavrino Manager"_s);
    QApplication::setApplicationDisplayName(u"Tavrino Manager"_s);
    AppTheme::light().apply(application);

    QLabel window(u"Tavrino"_s);
    window.setWindowTitle(u"Tavrino Manager"_s);
    window.resize(1280, 720);
    window.show();
    return QApplication::exec();
}

} // namespace tavrino
