// The program as its entry point starts it, with the first-frame probe.
#include "app/tavrino_app.h"
#include "first_frame_probe.h"

Q_COREAPP_STARTUP_FUNCTION(installFirstFrameProbe)

int main(int argc, char **argv)
{
    return tavrino::runTavrinoApp(argc, argv);
}
