#include "library_warm_up.h"

#include <dlfcn.h>

#include <system_error>

namespace tavrino::host {

LibraryWarmUp::LibraryWarmUp(const std::string &path)
{
    if (path.empty() || path.front() != '/')
        return;
    try {
        // Kept open for the life of the process, as the main thread's load is: the client is
        // never unloaded. Binding every name now spares the main thread each first call's look-up.
        m_thread = std::thread([path] { (void)dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); });
    } catch (const std::system_error &) {
        // No helper thread: the main thread loads the library alone, as it always does.
    }
}

LibraryWarmUp::~LibraryWarmUp()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace tavrino::host
