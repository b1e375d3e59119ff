#pragma once

#include <QAbstractButton>
#include <QString>

namespace tavrino {

// One destination in the navigation sidebar: 46 high, rounded, icon and label; the selected one
// has a teal tint and the accent marker bar at its right end. Property "selected" for tests.
class SidebarEntry : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(bool selected READ isSelected)

public:
    static constexpr int entryHeight = 46;

    SidebarEntry(int index, const QString &label, const QString &icon, QWidget *parent = nullptr);

    int index() const { return m_index; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    // Where the marker bar stands (drawn only while selected).
    QRect markerRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int m_index;
    QString m_icon;
    bool m_selected = false;
    bool m_hovered = false;
};

} // namespace tavrino
