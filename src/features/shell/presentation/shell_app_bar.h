#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QToolButton;

namespace tavrino {

// The header of the narrow layout: the menu button that opens the drawer, the destination's label
// and the header actions. Object names: "shellMenuButton", "shellAppBarTitle".
class ShellAppBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int barHeight = 64;

    explicit ShellAppBar(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    QToolButton *menuButton() const { return m_menu; }

Q_SIGNALS:
    void menuRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QToolButton *m_menu = nullptr;
    QLabel *m_title = nullptr;
};

} // namespace tavrino
