/*
 * Starts the application and returns its result as the exit code.
 */
#include "app/tavrino_app.h"

int main(int argc, char **argv)
{
    return tavrino::runTavrinoApp(argc, argv);
}
