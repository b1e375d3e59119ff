// The embedding library of a Windows build with Qt (TAVRINO_HOST_QT_VIEW): the host's own
// QApplication, the client library from "data" beside the program, and the client's content
// widget as the native child window of the host's window. Qt's messages go through the host's
// message loop like any other window's.
#include "host/core/app_entry.h"
#include "win32_view.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <windows.h>

#include <vector>

namespace tavrino::host {

namespace {

std::wstring Utf8ToWide(const std::string &text)
{
    const int length = MultiByteToWideChar(
        CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), int(text.size()), nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring wide(std::size_t(length), L'\0');
    MultiByteToWideChar(
        CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), int(text.size()), wide.data(), length);
    return wide;
}

class QtViewController : public Win32ViewController {
public:
    explicit QtViewController(QWidget *content)
        : m_content(content)
    {
        m_content->setWindowFlag(Qt::FramelessWindowHint);
        m_window = reinterpret_cast<HWND>(m_content->winId());
        // A child window from here on, so that the host's window can adopt it.
        const LONG_PTR style = GetWindowLongPtrW(m_window, GWL_STYLE);
        SetWindowLongPtrW(m_window, GWL_STYLE, (style & ~LONG_PTR(WS_POPUP)) | WS_CHILD);
        m_content->show();
    }
    ~QtViewController() override { delete m_content.data(); }

    bool hasEngine() const override { return true; }
    bool hasView() const override { return m_content && m_window; }
    NativeView viewWindow() const override { return m_window; }
    void setNextFrameCallback(std::function<void()> callback) override
    {
        m_frameCallback = std::move(callback);
    }
    void forceRedraw() override
    {
        m_content->update();
        QTimer::singleShot(0, m_content.data(), [this] {
            std::function<void()> callback = std::move(m_frameCallback);
            m_frameCallback = nullptr;
            if (callback)
                callback();
        });
    }
    // Qt follows the system's fonts by itself.
    void reloadSystemFonts() override { }
    std::optional<LRESULT> HandleTopLevelWindowProc(HWND, UINT, WPARAM, LPARAM) override
    {
        return std::nullopt;
    }

private:
    QPointer<QWidget> m_content;
    HWND m_window = nullptr;
    std::function<void()> m_frameCallback;
};

class QtLibrary : public EmbeddingLibrary {
public:
    QtLibrary()
        : m_application(m_argc, m_argv)
    {
        QApplication::setQuitOnLastWindowClosed(false);
    }

    std::unique_ptr<ViewController> createViewController(
        int width, int height, const EngineProject &project) override
    {
        const std::wstring path = Utf8ToWide(project.appLibraryPath);
        if (path.empty())
            return nullptr;
        // By its full path; its own dependencies from its folder, the program's and the system's.
        const HMODULE library = LoadLibraryExW(path.c_str(), nullptr,
            LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
        if (!library)
            return nullptr;
        const auto entry = reinterpret_cast<AppEntry>(
            reinterpret_cast<void *>(GetProcAddress(library, kAppEntryName)));
        if (!entry)
            return nullptr;

        std::vector<const char *> argv;
        for (const std::string &argument : project.arguments)
            argv.push_back(argument.c_str());
        argv.push_back(nullptr);
        auto *content = new QWidget;
        content->resize(width, height);
        if (entry(content, int(project.arguments.size()), argv.data()) != 0) {
            delete content;
            return nullptr;
        }
        return std::make_unique<QtViewController>(content);
    }

private:
    // Qt gets the program's name alone: the arguments are the client's.
    int m_argc = 1;
    char m_name[8] = "manager";
    char *m_argv[2] = { m_name, nullptr };
    QApplication m_application;
};

} // namespace

std::unique_ptr<EmbeddingLibrary> MakeEmbeddingLibrary()
{
    return std::make_unique<QtLibrary>();
}

} // namespace tavrino::host
