#pragma once

#include <memory>
#include <thread>

class QThread;

namespace tavrino::host {

// Font work the start does on helper threads while the main thread connects to the display and
// loads the client, so that the first window waits for it as little as possible. Nothing here
// changes which fonts are used or how they look.

// Reads the system's font configuration (dozens of files and caches) on a helper thread. It needs
// no display: made before the QApplication, it runs while the application connects to one.
// Does nothing where the toolkit does not use fontconfig.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp &) = delete;
    FontConfigWarmUp &operator=(const FontConfigWarmUp &) = delete;

    void join();

private:
    std::thread m_thread;
};

// Gathers the toolkit's list of installed fonts on a helper thread while the main thread loads the
// client and builds the first window; the first text to be measured takes the finished list.
// Needs the QApplication and must go before it: the destructor waits for the thread.
class FontListWarmUp {
public:
    FontListWarmUp();
    ~FontListWarmUp();
    FontListWarmUp(const FontListWarmUp &) = delete;
    FontListWarmUp &operator=(const FontListWarmUp &) = delete;

    void join();

private:
    std::unique_ptr<QThread> m_thread;
};

} // namespace tavrino::host
