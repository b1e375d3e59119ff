#include "app_library.h"

#include "host/core/app_entry.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <vector>

namespace tavrino::host {

namespace {

// The content widget with the client in it. The frame callback runs on the loop turn after a
// redraw was asked for: by then the client's first layout and polish have been done, and the
// window's first paint follows its show at once.
class ContentViewController : public ViewController {
public:
    explicit ContentViewController(QWidget *content)
        : m_content(content)
    {
    }

    ~ContentViewController() override { delete m_content.data(); }

    bool hasEngine() const override { return true; }
    bool hasView() const override { return !m_content.isNull(); }
    NativeView viewWindow() const override { return m_content.data(); }

    void setNextFrameCallback(std::function<void()> callback) override
    {
        m_frameCallback = std::move(callback);
    }

    void forceRedraw() override
    {
        if (!m_content)
            return;
        m_content->updateGeometry();
        QTimer::singleShot(0, m_content.data(), [this] {
            std::function<void()> callback = std::move(m_frameCallback);
            m_frameCallback = nullptr;
            if (callback)
                callback();
        });
    }

    // Qt follows font changes of the system by itself.
    void reloadSystemFonts() override { }

private:
    QPointer<QWidget> m_content;
    std::function<void()> m_frameCallback;
};

} // namespace

std::unique_ptr<ViewController> AppLibrary::createViewController(
    int width, int height, const EngineProject &project)
{
    const QString path = QString::fromStdString(project.appLibraryPath);
    // Only a file named by an absolute path is loaded: never one the loader would search for.
    if (!QDir::isAbsolutePath(path) || !QFileInfo(path).isFile())
        return nullptr;

    QLibrary library(path);
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load())
        return nullptr;
    const auto entry = reinterpret_cast<AppEntry>(library.resolve(kAppEntryName));
    if (!entry)
        return nullptr;

    std::vector<const char *> argv;
    argv.reserve(project.arguments.size() + 1);
    for (const std::string &argument : project.arguments)
        argv.push_back(argument.c_str());
    argv.push_back(nullptr);

    auto *content = new QWidget(m_contentParent.data());
    content->setObjectName(QStringLiteral("hostContent"));
    content->resize(width, height);
    if (entry(content, int(project.arguments.size()), argv.data()) != 0) {
        delete content;
        return nullptr;
    }
    return std::make_unique<ContentViewController>(content);
}

} // namespace tavrino::host
