#include "host_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <iostream>

namespace tavrino::host {

class TopLevelWidget : public QWidget {
public:
    explicit TopLevelWidget(QtHostWindow &owner)
        : m_owner(owner)
    {
        setObjectName(QStringLiteral("hostWindow"));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        event->accept();
        m_owner.closed();
    }

    // Qt sends every widget this when the application's font changes (a system font change too).
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ApplicationFontChange)
            m_owner.fontsChanged();
        return QWidget::event(event);
    }

private:
    QtHostWindow &m_owner;
};

QtHostWindow::QtHostWindow(const EngineProject &project, EmbeddingLibrary &library)
    : m_widget(std::make_unique<TopLevelWidget>(*this))
    , m_view(project, library, std::cerr)
{
}

QtHostWindow::~QtHostWindow()
{
    m_view.onDestroy();
}

QWidget *QtHostWindow::widget() const
{
    return m_widget.get();
}

bool QtHostWindow::create(const std::string &title, LogicalPoint origin, LogicalSize size)
{
    m_widget->setWindowTitle(QString::fromStdString(title));
    // Qt's pixels are already logical: the toolkit scales them for the screen.
    m_widget->setGeometry(origin.x, origin.y, size.width, size.height);
    return m_view.onCreate(*this);
}

void QtHostWindow::closed()
{
    m_view.onDestroy();
    if (m_quitWhenClosed)
        QCoreApplication::exit(0);
}

ClientRect QtHostWindow::clientArea()
{
    const QRect area = m_widget->contentsRect();
    return { area.left(), area.top(), area.left() + area.width(), area.top() + area.height() };
}

void QtHostWindow::attachChildView(NativeView child)
{
    auto *content = static_cast<QWidget *>(child);
    m_widget->layout()->addWidget(content);
    // A content that takes no focus itself passes it on: Qt gives it to the content's first
    // focusable widget when the window is activated.
    if (content->focusPolicy() != Qt::NoFocus)
        content->setFocus();
}

void QtHostWindow::show()
{
    m_widget->showNormal();
}

} // namespace tavrino::host
