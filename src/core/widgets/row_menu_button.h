#pragma once

#include <QToolButton>

#include <functional>

class QMenu;

namespace tavrino {

// The vertical-dots button at the end of a table row or card that opens a menu of the record's
// actions. Owners may rebuild the entries in aboutToShowMenu. An entry's callback runs from the
// event loop after the menu has closed, so it may safely rebuild or delete the row.
class RowMenuButton : public QToolButton {
    Q_OBJECT

public:
    explicit RowMenuButton(const QString &tooltip, QWidget *parent = nullptr);

    QAction *addAction(const QString &text, const QString &iconName, std::function<void()> callback,
        bool enabled = true);
    void clear();
    QMenu *actionsMenu() const { return m_menu; }
    // Opens the menu below the button, as a click does.
    void openMenu();

Q_SIGNALS:
    void aboutToShowMenu();

private:
    QMenu *m_menu = nullptr;
};

} // namespace tavrino
