/*
 * Covers the parent with a dimming layer that carries a panel at its left edge. Visibility is the
 * only open state, so opening and closing are show and hide plus a signal. An event filter on the
 * parent keeps the geometry in step, and the parent must therefore not be null.
 */
#include "features/shell/presentation/shell_drawer.h"

#include "core/theme/app_theme.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavrino {

ShellDrawer::ShellDrawer(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"shellDrawer"_s);
    setAccessibleName(u"Menü"_s);
    setFocusPolicy(Qt::StrongFocus);
    m_panel = new QWidget(this);
    m_panel->setObjectName(u"shellDrawerPanel"_s);
    m_panel->setAutoFillBackground(true);
    QPalette colours = m_panel->palette();
    colours.setColor(QPalette::Window, QColor::fromRgba(palette::navy));
    m_panel->setPalette(colours);
    auto *layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // An explicit hide keeps the drawer closed when the parent is shown later.
    hide();
    parent->installEventFilter(this);
    follow();
}

void ShellDrawer::setContent(QWidget *content)
{
    m_panel->layout()->addWidget(content);
    // Moving a widget to a new parent hides it, so it is shown again here; it becomes visible on
    // screen with the drawer.
    content->show();
}

void ShellDrawer::openDrawer()
{
    if (isOpen())
        return;
    follow();
    show();
    // Raising puts the drawer above its siblings, and the focus brings it the key presses that
    // Escape depends on.
    raise();
    setFocus(Qt::PopupFocusReason);
    Q_EMIT openChanged(true);
}

bool ShellDrawer::closeDrawer()
{
    if (!isOpen())
        return false;
    hide();
    Q_EMIT openChanged(false);
    return true;
}

void ShellDrawer::follow()
{
    if (QWidget *host = parentWidget())
        setGeometry(host->rect());
    m_panel->setGeometry(0, 0, panelWidth, height());
}

bool ShellDrawer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        follow();
    return QWidget::eventFilter(watched, event);
}

void ShellDrawer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), withAlpha(Qt::black, 0.54));
}

void ShellDrawer::mousePressEvent(QMouseEvent *event)
{
    // Presses that the panel's children ignore arrive here too, so the position decides: x = 275
    // is still panel, x = 276 closes.
    if (!m_panel->geometry().contains(event->position().toPoint())) {
        closeDrawer();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void ShellDrawer::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        closeDrawer();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace tavrino
