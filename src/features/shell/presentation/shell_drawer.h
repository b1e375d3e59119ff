#pragma once

#include <QPointer>
#include <QWidget>

namespace tavrino {

// The narrow layout's drawer: a navy panel at the left over a dimmed shell. A click on the dimmed
// part or Escape closes it. It covers its parent entirely and follows the parent's size.
// Object names: "shellDrawer", "shellDrawerPanel".
class ShellDrawer : public QWidget {
    Q_OBJECT

public:
    static constexpr int panelWidth = 276;

    explicit ShellDrawer(QWidget *parent);

    // Puts `content` into the panel (the drawer does not own it beyond being its parent).
    void setContent(QWidget *content);
    QWidget *panel() const { return m_panel; }

    bool isOpen() const { return isVisible(); }
    void openDrawer();
    // Answers whether it was open.
    bool closeDrawer();

Q_SIGNALS:
    void openChanged(bool open);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void follow();

    QWidget *m_panel = nullptr;
};

} // namespace tavrino
