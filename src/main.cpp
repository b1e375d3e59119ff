/*
 * Hands the command line to the Qt host and returns its result.
 */
#include "host/linux/qt_host.h"

int main(int argc, char **argv)
{
    return tavrino::host::runQtHost(argc, argv);
}
