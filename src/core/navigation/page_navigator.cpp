/*
 * Keeps pages as the widgets of a stack in opening order: index 0 is the root, the last index the
 * page in view. Pushing appends, popping takes from the end, and both announce the new count.
 */
#include "core/navigation/page_navigator.h"

namespace tavrino {

PageNavigator::PageNavigator(QWidget *root, QWidget *parent)
    : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("pageNavigator"));
    addWidget(root);
}

PageNavigator *PageNavigator::of(const QWidget *widget)
{
    // The search starts at the parent, so a navigator passed in yields the one around it, not
    // itself.
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto *navigator = qobject_cast<PageNavigator *>(w))
            return navigator;
    }
    return nullptr;
}

void PageNavigator::push(QWidget *page)
{
    addWidget(page);
    setCurrentWidget(page);
    Q_EMIT depthChanged(count());
}

bool PageNavigator::pop()
{
    if (count() <= 1)
        return false;
    QWidget *page = widget(count() - 1);
    removeWidget(page);
    setCurrentIndex(count() - 1);
    // A page may pop itself from one of its own handlers: delete it once that handler returns.
    page->deleteLater();
    Q_EMIT depthChanged(count());
    return true;
}

void PageNavigator::popToRoot()
{
    while (pop()) { }
}

void PageNavigator::setRoot(QWidget *root)
{
    popToRoot();
    QWidget *old = widget(0);
    // The old root moves to index 1 and leaves only afterwards, so the stack is never empty.
    insertWidget(0, root);
    setCurrentIndex(0);
    if (old) {
        removeWidget(old);
        old->deleteLater();
    }
}

} // namespace tavrino
