/*
 * Draws one sidebar row entirely by hand on top of QAbstractButton, which supplies the click and
 * key handling. Two flags steer the painting: the selection, set from outside through setSelected,
 * and the hover, kept by the enter and leave events. A click does not select the row by itself.
 * The geometry constants are shared by sizeHint, markerRect and paintEvent, so a change to one
 * moves all three together.
 */
#include "features/shell/presentation/sidebar_entry.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace tavrino {

namespace {

constexpr QRgb idleIconColor = 0xFFB4C0CE;
constexpr QRgb idleLabelColor = 0xFFD1D9E2;
constexpr int radius = 10;
constexpr int glyphSize = 19;
constexpr int gap = 12;
constexpr int markerWidth = 4;
constexpr int markerHeight = 22;
constexpr int markerEndGap = 10;
constexpr int markerRadius = 4;

} // namespace

SidebarEntry::SidebarEntry(int index, const QString &label, const QString &icon, QWidget *parent)
    : QAbstractButton(parent)
    , m_index(index)
    , m_icon(icon)
{
    setText(label);
    setAccessibleName(label);
    setToolTip(QString());
    setCursor(Qt::PointingHandCursor);
    // Focus comes by Tab and not by click, so a mouse click does not bring up the focus outline.
    setFocusPolicy(Qt::TabFocus);
    setFixedHeight(entryHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont font = AppTheme::light().baseFont();
    font.setPixelSize(13);
    font.setWeight(QFont::Medium);
    setFont(font);
}

void SidebarEntry::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    // The heavier weight widens the label, and sizeHint follows because it measures with the
    // current font.
    QFont changed = font();
    changed.setWeight(selected ? QFont::DemiBold : QFont::Medium);
    setFont(changed);
    update();
}

QRect SidebarEntry::markerRect() const
{
    // In a row 240 wide the bar starts at x = 240 - 10 - 4 = 226 and y = (46 - 22) / 2 = 12.
    return { width() - markerEndGap - markerWidth, (entryHeight - markerHeight) / 2, markerWidth,
        markerHeight };
}

QSize SidebarEntry::sizeHint() const
{
    // The fixed parts add up to 12 + 19 + 12 + 4 + 10 = 57, so a label 100 wide asks for 157. Room
    // for the marker is counted even when the row is not selected.
    return { gap + glyphSize + gap + fontMetrics().horizontalAdvance(text()) + markerWidth
            + markerEndGap,
        entryHeight };
}

void SidebarEntry::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius, radius);
    // The fill starts transparent, and zero alpha means nothing to draw. A press lightens the
    // selection tint or lays faint white on an idle row; hover tints only an idle row that is not
    // pressed.
    QColor fill = Qt::transparent;
    if (m_selected)
        fill = withAlpha(QColor::fromRgba(palette::teal), 0.20);
    // Hover and press tints stand in for the ripple of a touch surface.
    if (isDown())
        fill = fill.alpha() ? fill.lighter(120) : withAlpha(Qt::white, 0.10);
    else if (m_hovered && !m_selected)
        fill = withAlpha(Qt::white, 0.05);
    if (fill.alpha())
        painter.fillPath(shape, fill);
    if (hasFocus()) {
        painter.setPen(QPen(withAlpha(QColor::fromRgba(palette::sidebarAccent), 0.6), 1));
        painter.drawPath(shape);
    }

    const QRect iconRect(gap, (entryHeight - glyphSize) / 2, glyphSize, glyphSize);
    painter.setFont(materialIconFont(glyphSize));
    painter.setPen(QColor::fromRgba(m_selected ? palette::sidebarAccent : idleIconColor));
    painter.drawText(iconRect, Qt::AlignCenter, QString(materialGlyph(m_icon)));

    // QRect::right() is the last pixel inside, hence the + 1: 30 + 1 + 12 puts the label at x =
    // 43.
    const int labelLeft = iconRect.right() + 1 + gap;
    const int labelRight = m_selected ? markerRect().left() : width();
    // A row narrower than the label's start would give a negative width, so the width stops at
    // zero.
    const QRect labelRect(labelLeft, 0, std::max(0, labelRight - labelLeft), entryHeight);
    // The painter still has the icon font and must go back to the widget's font, which is also the
    // one the elision below measures with.
    painter.setFont(font());
    painter.setPen(
        m_selected ? QColor::fromRgba(palette::white) : QColor::fromRgba(idleLabelColor));
    painter.drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        fontMetrics().elidedText(text(), Qt::ElideRight, labelRect.width()));

    if (m_selected) {
        QPainterPath marker;
        marker.addRoundedRect(QRectF(markerRect()), markerRadius, markerRadius);
        painter.fillPath(marker, QColor::fromRgba(palette::sidebarAccent));
    }
}

void SidebarEntry::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SidebarEntry::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

} // namespace tavrino
