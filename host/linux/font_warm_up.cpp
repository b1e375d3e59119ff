#include "font_warm_up.h"

#include <QFontDatabase>
#include <QThread>

#include <system_error>

#if defined(TAVRINO_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace tavrino::host {

FontConfigWarmUp::FontConfigWarmUp()
{
#if defined(TAVRINO_HAVE_FONTCONFIG)
    // Loads the process's default configuration, the one the toolkit's font database reads later;
    // the library is thread-safe, and the toolkit's own FcInit() then finds it loaded.
    try {
        m_thread = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
        // No helper thread: the font database reads the configuration itself when first used.
    }
#endif
}

FontConfigWarmUp::~FontConfigWarmUp()
{
    join();
}

void FontConfigWarmUp::join()
{
    if (m_thread.joinable())
        m_thread.join();
}

FontListWarmUp::FontListWarmUp()
    // The font database is guarded by the toolkit's own lock: a text measured meanwhile on the
    // main thread waits for the list instead of building it a second time.
    : m_thread(QThread::create([] { QFontDatabase::families(); }))
{
    m_thread->setObjectName(QStringLiteral("fontListWarmUp"));
    m_thread->start();
}

FontListWarmUp::~FontListWarmUp()
{
    join();
}

void FontListWarmUp::join()
{
    m_thread->wait();
}

} // namespace tavrino::host
