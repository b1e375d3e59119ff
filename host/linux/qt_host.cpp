#include "qt_host.h"

#include "app_library.h"
#include "font_warm_up.h"
#include "host/core/engine_project.h"
#include "host/core/host_start.h"
#include "host_window.h"
#include "library_warm_up.h"

#include <QApplication>
#include <QFileInfo>

#include <memory>

namespace tavrino::host {

namespace {

// The program's own folder, from the file the kernel started: not the working directory, and
// not argv[0], which the caller chooses.
std::string ownFolder()
{
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    return self.canonicalFilePath().isEmpty()
        ? std::string()
        : self.canonicalFilePath().section(QLatin1Char('/'), 0, -2).toStdString();
}

// The client library's place beside the program: "data/libapp.so".
ProjectLayout linuxLayout()
{
    return { '/', "libapp.so" };
}

class QtPlatform : public HostPlatform {
public:
    QtPlatform(int argc, char **argv)
        : m_arguments(argv && argc > 1 ? argv + 1 : argv, argv && argc > 1 ? argv + argc : argv)
        , m_toolkitArgc(argc > 0 ? 1 : 0)
        , m_libraryWarmUp(makeEngineProject(ownFolder(), linuxLayout()).appLibraryPath)
        , m_application(m_toolkitArgc, argv)
    {
        // Only the window decides when the program ends, as its quit flag says.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    // A Linux program inherits its streams from whoever started it.
    bool attachParentConsole() override { return true; }
    bool debuggerPresent() override { return false; }
    void allocateDebugConsole() override { }
    void initializeCom() override { }
    void uninitializeCom() override { }

    std::string programFolder() override { return ownFolder(); }
    ProjectLayout projectLayout() override { return linuxLayout(); }
    std::vector<std::string> commandLineArguments() override { return m_arguments; }

    std::unique_ptr<HostWindow> makeWindow(const EngineProject &project) override
    {
        auto window = std::make_unique<QtHostWindow>(project, m_library);
        m_library.setContentParent(window->widget());
        return window;
    }

    void runMessageLoop() override { QApplication::exec(); }

private:
    std::vector<std::string> m_arguments;
    // Qt reads its own options from the arguments it gets: it gets the program's name alone.
    int m_toolkitArgc;
    // Started before the application connects to the display, finished long before a text is
    // measured; the font list follows once the application exists, while the client loads.
    FontConfigWarmUp m_fontConfig;
    // The client library loads beside the application's start in the same way.
    LibraryWarmUp m_libraryWarmUp;
    QApplication m_application;
    FontListWarmUp m_fontList;
    AppLibrary m_library;
};

} // namespace

int runQtHost(int argc, char **argv)
{
    QtPlatform platform(argc, argv);
    return runHost(platform);
}

} // namespace tavrino::host
