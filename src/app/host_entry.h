#pragma once

#include "tavrino_app_export.h"

class QWidget;

// The application's entry point for the host program, looked up by name in the loaded library.
// Builds the client into `content` (a child of the host's window) on the host's QApplication and
// gives 0, or gives non-zero and leaves `content` empty when there is no QApplication or the
// client could not be built. Never creates a QApplication; the arguments are not read.
extern "C" TAVRINO_APP_EXPORT int tavrino_app_main(
    QWidget *content, int argc, const char *const *argv);
