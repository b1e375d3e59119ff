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

void keepLargeBlocksApart()
{
#if defined(__GLIBC__)
    // Setting the threshold at all also stops glibc from moving it (and the trim threshold).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

} // namespace tavrino
