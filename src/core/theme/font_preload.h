#pragma once

#include <memory>
#include <thread>

class QThread;

namespace tavrino {

// Font work a start does off the main thread, so that the first window waits for it as little as
// possible. Nothing here changes which fonts are used or how they look.

// Reads the system's font configuration (dozens of files and caches) on a helper thread. It needs
// no display, so it runs while the application connects to one. Made before the QApplication;
// join() once the QApplication exists. Does nothing where the toolkit does not use fontconfig.
class FontConfigPreload {
public:
    FontConfigPreload();
    ~FontConfigPreload();
    FontConfigPreload(const FontConfigPreload &) = delete;
    FontConfigPreload &operator=(const FontConfigPreload &) = delete;

    void join();

private:
    std::thread m_thread;
};

// Gathers the toolkit's list of installed fonts on a helper thread while the main thread sets up
// the theme and builds the first window; the first text to be measured takes the finished list.
// Needs the QApplication and must go before it: the destructor waits for the thread.
class FontListPreload {
public:
    FontListPreload();
    ~FontListPreload();
    FontListPreload(const FontListPreload &) = delete;
    FontListPreload &operator=(const FontListPreload &) = delete;

private:
    std::unique_ptr<QThread> m_thread;
};

} // namespace tavrino
