#pragma once

#include <string>
#include <thread>

namespace tavrino::host {

// Loads the application library on a helper thread while the main thread makes the QApplication
// and connects to the display: mapping it, loading what it depends on and binding every name it
// takes from them. The main thread's own load (AppLibrary) then finds it loaded, and its result
// alone counts: a library this fails to load is simply loaded, or refused, there.
class LibraryWarmUp {
public:
    // Only an absolute path is loaded: never a name the loader would search for.
    explicit LibraryWarmUp(const std::string &path);
    ~LibraryWarmUp();
    LibraryWarmUp(const LibraryWarmUp &) = delete;
    LibraryWarmUp &operator=(const LibraryWarmUp &) = delete;

private:
    std::thread m_thread;
};

} // namespace tavrino::host
