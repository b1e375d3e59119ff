/*
 * Lays out the application's main window area and switches between its destinations. A selection
 * from the sidebar or from a page's actions goes through selectDestination(), which checks it,
 * lets showSelected() swap the page and then announces the change. Pages are built by the shell's
 * content object, so they must be deleted before it. Independently of the selection, the width
 * decides whether the single sidebar stands in its column or in the drawer, and which of the two
 * headers shows.
 */
#include "features/shell/presentation/app_shell.h"

#include "core/navigation/page_navigator.h"
#include "core/theme/app_theme.h"
#include "core/utils/heap_release.h"
#include "features/shell/presentation/desktop_header.h"
#include "features/shell/presentation/navigation_sidebar.h"
#include "features/shell/presentation/shell_app_bar.h"
#include "features/shell/presentation/shell_destinations.h"
#include "features/shell/presentation/shell_drawer.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavrino {

// The destinations are read through m_content because the `content` parameter is already empty
// after the move; m_content must therefore be declared before m_enabledDestinations.
AppShell::AppShell(std::unique_ptr<ShellContent> content, QWidget *parent)
    : QWidget(parent)
    , m_content(std::move(content))
    , m_enabledDestinations(m_content->enabledDestinations())
{
    setObjectName(u"appShell"_s);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor::fromRgba(palette::background));
    setPalette(colours);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    m_sidebarColumn = new QWidget(this);
    m_sidebarColumn->setObjectName(u"sidebarColumn"_s);
    m_sidebarColumn->setFixedWidth(sidebarWidth);
    m_sidebarColumnLayout = new QVBoxLayout(m_sidebarColumn);
    m_sidebarColumnLayout->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_sidebarColumn);

    auto *main = new QWidget(this);
    auto *column = new QVBoxLayout(main);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_desktopHeader = new DesktopHeader(main);
    m_appBar = new ShellAppBar(main);
    m_pages = new QStackedWidget(main);
    m_pages->setObjectName(u"destinationPages"_s);
    column->addWidget(m_desktopHeader);
    column->addWidget(m_appBar);
    column->addWidget(m_pages, 1);
    row->addWidget(main, 1);

    m_sidebar = new NavigationSidebar(m_sidebarColumn);
    m_sidebarColumnLayout->addWidget(m_sidebar);
    connect(m_sidebar, &NavigationSidebar::destinationClicked, this, &AppShell::selectDestination);

    m_drawer = new ShellDrawer(this);
    connect(m_appBar, &ShellAppBar::menuRequested, m_drawer, &ShellDrawer::openDrawer);

    // States the arrangement just built, with the sidebar in its column. A width below the limit
    // then counts as a change, and applyLayout() moves the sidebar into the drawer.
    m_wide = true;
    applyLayout(width() >= wideLayoutMinWidth);

    // The first page is built before the loads begin.
    showSelected();
    m_content->startLoads();
}

// Left to Qt, child widgets would be deleted in the QWidget destructor, after m_content is already
// gone; hence the explicit order here.
AppShell::~AppShell()
{
    // The pages hold the controllers: they go first, then the controllers are disposed.
    delete m_pages;
    m_pages = nullptr;
    m_content.reset();
}

QString AppShell::title() const
{
    return m_wide ? m_desktopHeader->title() : m_appBar->title();
}

void AppShell::selectDestination(int index)
{
    // A destination that is not enabled is ignored entirely: the drawer stays as it is and no
    // signal is sent.
    if (!m_enabledDestinations.contains(index))
        return;
    // Choosing the current destination again returns to its root page. The code below then keeps
    // the page, closes the drawer and emits nothing.
    if (index == m_selectedIndex) {
        if (PageNavigator *navigator = navigatorOf(index))
            navigator->popToRoot();
    }
    const bool changed = index != m_selectedIndex;
    m_selectedIndex = index;
    showSelected();
    m_drawer->closeDrawer();
    // Emitted last, so that receivers already find the new page and title in place.
    if (changed)
        Q_EMIT selectedIndexChanged(index);
}

void AppShell::showSelected()
{
    const QString label = destinationInfo(m_selectedIndex).label;
    m_desktopHeader->setTitle(label);
    m_appBar->setTitle(label);
    m_sidebar->setState(m_selectedIndex, m_enabledDestinations);
    // A repeated call refreshes the titles and the sidebar but keeps the existing page and its
    // state.
    if (m_navigator && m_navigatorIndex == m_selectedIndex)
        return;
    // Each showing of a destination builds its page anew (a list page takes its search text and
    // filters from its controller); the page left behind goes with any detail page over it.
    PageNavigator *previous = m_navigator;
    QWidget *page = m_content->buildPage(m_selectedIndex, pageActions(), nullptr);
    m_navigator = new PageNavigator(page, m_pages);
    m_navigator->setObjectName(u"destinationNavigator%1"_s.arg(m_selectedIndex));
    m_navigatorIndex = m_selectedIndex;
    // The new page becomes current before the old one leaves the stack, so the stack has no moment
    // without a page.
    m_pages->addWidget(m_navigator);
    m_pages->setCurrentWidget(m_navigator);
    if (previous) {
        // removeWidget() neither deletes the widget nor changes its parent, so the old page is
        // hidden until its deferred deletion.
        m_pages->removeWidget(previous);
        previous->hide();
        // The selection may come from a handler of the old page itself.
        previous->deleteLater();
        // A page over a long list frees many small pieces at once (a drop-down of every customer).
        connect(previous, &QObject::destroyed, this, [] { releaseFreedHeapSoon(); });
    }
}

ShellPageActions AppShell::pageActions()
{
    ShellPageActions actions;
    // Pages may keep the callback longer than the shell lives; the QPointer then makes a call do
    // nothing.
    QPointer<AppShell> self(this);
    actions.selectDestination = [self](int index) {
        if (self)
            self->selectDestination(index);
    };
    return actions;
}

void AppShell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyLayout(event->size().width() >= wideLayoutMinWidth);
}

void AppShell::applyLayout(bool wide)
{
    // Resizing sends many events; only crossing the width limit moves the sidebar.
    if (wide == m_wide)
        return;
    m_wide = wide;
    // The one sidebar changes its parent; pages and their data stay where they are.
    if (QLayout *from = m_sidebar->parentWidget() ? m_sidebar->parentWidget()->layout() : nullptr)
        from->removeWidget(m_sidebar);
    if (wide) {
        // The drawer is closed before its content is taken away.
        m_drawer->closeDrawer();
        m_sidebarColumnLayout->addWidget(m_sidebar);
        // Qt hides a widget when its parent changes, so it has to be shown again.
        m_sidebar->show();
    } else {
        m_drawer->setContent(m_sidebar);
    }
    // The column and the desktop header belong to the wide layout, the app bar to the narrow one.
    m_sidebarColumn->setVisible(wide);
    m_desktopHeader->setVisible(wide);
    m_appBar->setVisible(!wide);
}

} // namespace tavrino
