#pragma once

#include <QColor>
#include <QWidget>

class QTimer;

namespace tavrino {

// An indeterminate circular progress indicator: a teal arc that turns while the widget is shown.
class Spinner : public QWidget {
    Q_OBJECT

public:
    explicit Spinner(QWidget *parent = nullptr, int diameter = 32);

    void setDiameter(int diameter);
    int diameter() const { return m_diameter; }
    void setColor(QColor color);
    QColor color() const { return m_color; }
    bool isSpinning() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTimer *m_timer = nullptr;
    QColor m_color;
    int m_diameter;
    int m_angle = 0;
    int m_step = 0;
};

} // namespace tavrino
