#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace tavrino {

// A tab that one area lends another's detail page (a customer's sites, a site's devices), so that
// the page shows it without knowing the area behind it. `build` makes the tab's content for the
// record shown by the page; the page owns what it returns.
struct DetailTab {
    QString title;
    std::function<QWidget *(const QString &recordId, QWidget *parent)> build;
};

using DetailTabs = QList<DetailTab>;

// The tab of `title` among `tabs`, or null.
inline const DetailTab *findDetailTab(const DetailTabs &tabs, const QString &title)
{
    for (const DetailTab &tab : tabs) {
        if (tab.title == title && tab.build)
            return &tab;
    }
    return nullptr;
}

} // namespace tavrino
