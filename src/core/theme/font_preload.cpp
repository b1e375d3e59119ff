#include "core/theme/font_preload.h"

#include <QFontDatabase>
#include <QThread>

#include <system_error>

#if defined(TAVRINO_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

using namespace Qt::StringLiterals;

namespace tavrino {

FontConfigPreload::FontConfigPreload()
{
#if defined(TAVRINO_HAVE_FONTCONFIG)
    // Loads the process's default configuration, the one the toolkit's font database reads later;
    // the library is thread-safe, and a second FcInit() only finds it loaded.
    try {
        m_thread = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
        // No helper thread: the font database reads the configuration itself when first used.
    }
#endif
}

FontConfigPreload::~FontConfigPreload()
{
    join();
}

void FontConfigPreload::join()
{
    if (m_thread.joinable())
        m_thread.join();
}

FontListPreload::FontListPreload()
    // The font database is guarded by the toolkit's own lock: a text measured meanwhile on the
    // main thread waits for the list instead of building it a second time.
    : m_thread(QThread::create([] { QFontDatabase::families(); }))
{
    m_thread->setObjectName(u"fontListPreload"_s);
    m_thread->start();
}

FontListPreload::~FontListPreload()
{
    m_thread->wait();
}

} // namespace tavrino
