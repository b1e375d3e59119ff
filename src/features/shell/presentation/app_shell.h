#pragma once

#include "core/navigation/page_navigator.h"
#include "features/shell/presentation/shell_content.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <memory>

class QStackedWidget;
class QVBoxLayout;

namespace tavrino {

class DesktopHeader;
class NavigationSidebar;
class ShellAppBar;
class ShellDrawer;

// The main window of an open session that grants "dashboard": the navigation sidebar beside the
// page of the selected destination. It owns the content that the composition root made for the
// session (repositories, controllers, pages) for its whole life; the sign-in gate replaces the
// shell when the session's key changes.
//
// From 900 logical pixels on, the sidebar stands in a fixed column with the desktop header over
// the page; below that, an app bar with a menu button opens the sidebar in a drawer. Crossing the
// width moves the one sidebar and keeps the page. The shown destination's page sits in a
// navigator of its own (detail pages open over it); it is built anew each time its destination
// is shown, and dropped with whatever stands over it when another destination is chosen.
// Object names: "appShell", "sidebarColumn", "destinationPages", "destinationNavigator<index>",
// and those of NavigationSidebar, DesktopHeader, ShellAppBar and ShellDrawer.
class AppShell : public QWidget {
    Q_OBJECT

public:
    static constexpr int wideLayoutMinWidth = 900;
    static constexpr int sidebarWidth = 260;

    explicit AppShell(std::unique_ptr<ShellContent> content, QWidget *parent = nullptr);
    ~AppShell() override;

    int selectedIndex() const { return m_selectedIndex; }
    const QSet<int> &enabledDestinations() const { return m_enabledDestinations; }
    bool isWideLayout() const { return m_wide; }

    // Shows the destination and closes the drawer; an index that is not enabled is ignored.
    // Selecting the shown destination again returns it to its own page.
    void selectDestination(int index);

    // The navigator of the shown destination; null for any other (their pages are gone).
    PageNavigator *navigatorOf(int index) const
    {
        return index == m_navigatorIndex ? m_navigator.data() : nullptr;
    }

    NavigationSidebar *sidebar() const { return m_sidebar; }
    ShellDrawer *drawer() const { return m_drawer; }
    // The title shown in the current header.
    QString title() const;

Q_SIGNALS:
    void selectedIndexChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyLayout(bool wide);
    void showSelected();
    ShellPageActions pageActions();

    std::unique_ptr<ShellContent> m_content;
    QSet<int> m_enabledDestinations;
    int m_selectedIndex = 0;
    bool m_wide = false;

    QWidget *m_sidebarColumn = nullptr;
    QVBoxLayout *m_sidebarColumnLayout = nullptr;
    NavigationSidebar *m_sidebar = nullptr;
    DesktopHeader *m_desktopHeader = nullptr;
    ShellAppBar *m_appBar = nullptr;
    QStackedWidget *m_pages = nullptr;
    ShellDrawer *m_drawer = nullptr;
    QPointer<PageNavigator> m_navigator;
    int m_navigatorIndex = -1;
};

} // namespace tavrino
