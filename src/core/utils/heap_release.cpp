/*
 * Uses a zero-delay timer to run malloc_trim once control returns to the event loop; without glibc
 * the function does nothing.
 */
#include "core/utils/heap_release.h"

#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tavrino {

namespace {

bool g_releasePending = false;

} // namespace

void releaseFreedHeapSoon()
{
#if defined(__GLIBC__)
    if (g_releasePending)
        return;
    g_releasePending = true;
    QTimer::singleShot(0, [] {
        g_releasePending = false;
        malloc_trim(0);
    });
#endif
}

} // namespace tavrino
