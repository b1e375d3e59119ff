// The program as a user starts it, through the host beside the real application library, with
// the first-frame probe.
#include "first_frame_probe.h"
#include "host/linux/qt_host.h"

Q_COREAPP_STARTUP_FUNCTION(installFirstFrameProbe)

int main(int argc, char **argv)
{
    return tavrino::host::runQtHost(argc, argv);
}
