/*
 * A click first emits aboutToShowMenu, in which the owner can fill the menu, and then opens it
 * under the button. A chosen entry runs its callback later, from the event loop.
 */
#include "core/widgets/row_menu_button.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"

#include <QCoreApplication>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace tavrino {

RowMenuButton::RowMenuButton(const QString &tooltip, QWidget *parent)
    : QToolButton(parent)
{
    setObjectName(u"rowMenuButton"_s);
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setIcon(materialIcon(u"more_vert", QColor::fromRgba(palette::grey), 20));
    setIconSize(QSize(20, 20));
    m_menu = new QMenu(this);
    m_menu->setObjectName(u"rowMenu"_s);
    // popup() and not a QToolButton menu: that one runs a nested event loop.
    connect(this, &QToolButton::clicked, this, &RowMenuButton::openMenu);
}

QAction *RowMenuButton::addAction(
    const QString &text, const QString &iconName, std::function<void()> callback, bool enabled)
{
    QAction *action = m_menu->addAction(text);
    if (!iconName.isEmpty())
        action->setIcon(materialIcon(iconName, QColor::fromRgba(palette::navy), 18));
    action->setEnabled(enabled);
    connect(action, &QAction::triggered, this, [callback = std::move(callback)] {
        // Queued on the application object, so the callback runs after the menu has finished its
        // own handling and may even delete this button.
        if (callback)
            QMetaObject::invokeMethod(QCoreApplication::instance(), callback, Qt::QueuedConnection);
    });
    return action;
}

void RowMenuButton::clear()
{
    m_menu->clear();
}

void RowMenuButton::openMenu()
{
    Q_EMIT aboutToShowMenu();
    // Checked after the signal, since its receivers may have added or cleared entries.
    if (m_menu->isEmpty())
        return;
    const QSize hint = m_menu->sizeHint();
    // Lines up the right edges: a button 32 wide and a menu 180 wide give an x of -148.
    QPoint at = mapToGlobal(QPoint(width() - hint.width(), height()));
    m_menu->popup(at);
}

} // namespace tavrino
