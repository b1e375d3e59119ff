#pragma once

#include <QList>
#include <QSet>
#include <QWidget>

class QScrollArea;

namespace tavrino {

class SidebarEntry;

// The navy column of the main window: brand, the destinations the context allows with the
// selected one marked, and a fixed footer. It holds no state of its own: the shell sets the
// selection and the enabled destinations, and a click only asks the shell to select.
// Object names: "sidebarEntry<index>" (SidebarEntry), "sidebarEntries" (the scrolling list).
class NavigationSidebar : public QWidget {
    Q_OBJECT

public:
    explicit NavigationSidebar(QWidget *parent = nullptr);

    void setState(int selectedIndex, const QSet<int> &enabledDestinations);
    int selectedIndex() const { return m_selectedIndex; }
    const QSet<int> &enabledDestinations() const { return m_enabled; }

    SidebarEntry *entry(int index) const;
    QScrollArea *entryList() const { return m_entryList; }

Q_SIGNALS:
    // A click on an entry; the shell decides whether the selection changes.
    void destinationClicked(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildBrand();
    QWidget *buildCaption();
    QScrollArea *buildEntries();
    QWidget *buildFooter();

    QList<SidebarEntry *> m_entries;
    QScrollArea *m_entryList = nullptr;
    int m_selectedIndex = -1;
    QSet<int> m_enabled;
};

} // namespace tavrino
