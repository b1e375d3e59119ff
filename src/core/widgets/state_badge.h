#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace tavrino {

// A rounded pill with a short state text ("Aktif", "Pasif", "Arşivlendi"): the text in a colour
// on a light tint of the same colour.
class StateBadge : public QWidget {
    Q_OBJECT

public:
    explicit StateBadge(QWidget *parent = nullptr);
    StateBadge(const QString &text, QColor color, QWidget *parent = nullptr);

    // `tint` is the opacity of the background (0.12 unless a screen asks for another).
    void setState(const QString &text, QColor color, qreal tint = 0.12);
    // A screen that names both colours (text and background) gets exactly those.
    void setState(const QString &text, QColor color, QColor background);
    QString text() const { return m_text; }
    QColor color() const { return m_color; }
    // The colour the pill is filled with.
    QColor background() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QFont badgeFont() const;

    QString m_text;
    QColor m_color;
    qreal m_tint = 0.12;
    QColor m_background; // invalid: a tint of m_color
};

} // namespace tavrino
