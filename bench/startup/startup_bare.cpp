// A bare Qt Widgets window of the program's size, with the first-frame probe: the yardstick.
#include "first_frame_probe.h"

#include <QApplication>
#include <QWidget>

Q_COREAPP_STARTUP_FUNCTION(installFirstFrameProbe)

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(1280, 720);
    window.show();
    return QApplication::exec();
}
