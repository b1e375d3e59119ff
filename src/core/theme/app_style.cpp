#include "core/theme/app_style.h"

#include "core/theme/app_theme.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr qreal kDisabledOpacity = 0.38;

QColor stateColor(QRgb rgb, const QStyleOption *option)
{
    const QColor color = QColor::fromRgba(rgb);
    return option->state & QStyle::State_Enabled ? color : withAlpha(color, kDisabledOpacity);
}

// A chevron drawn with a round pen, the look of the icon font's expand_more.
void drawChevron(QPainter *painter, const QRectF &rect, Qt::ArrowType direction, QColor color)
{
    const qreal size = std::min(rect.width(), rect.height());
    const qreal half = std::max<qreal>(2.5, size * 0.22);
    const QPointF c = rect.center();
    QPolygonF points;
    switch (direction) {
    case Qt::UpArrow:
        points << QPointF(c.x() - half, c.y() + half / 2) << QPointF(c.x(), c.y() - half / 2)
               << QPointF(c.x() + half, c.y() + half / 2);
        break;
    case Qt::LeftArrow:
        points << QPointF(c.x() + half / 2, c.y() - half) << QPointF(c.x() - half / 2, c.y())
               << QPointF(c.x() + half / 2, c.y() + half);
        break;
    case Qt::RightArrow:
        points << QPointF(c.x() - half / 2, c.y() - half) << QPointF(c.x() + half / 2, c.y())
               << QPointF(c.x() - half / 2, c.y() + half);
        break;
    default:
        points << QPointF(c.x() - half, c.y() - half / 2) << QPointF(c.x(), c.y() + half / 2)
               << QPointF(c.x() + half, c.y() - half / 2);
        break;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPolyline(points);
    painter->restore();
}

// An arrow with a shaft, as the sort marker of table headers.
void drawSortArrow(QPainter *painter, const QRectF &rect, bool up, QColor color)
{
    const qreal half = std::min<qreal>(5.0, std::min(rect.width(), rect.height()) / 2 - 1);
    const QPointF c = rect.center();
    const qreal tipY = up ? c.y() - half : c.y() + half;
    const qreal tailY = up ? c.y() + half : c.y() - half;
    const qreal wingY = up ? tipY + half * 0.9 : tipY - half * 0.9;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawLine(QPointF(c.x(), tipY), QPointF(c.x(), tailY));
    painter->drawPolyline(QPolygonF() << QPointF(c.x() - half * 0.9, wingY)
                                      << QPointF(c.x(), tipY)
                                      << QPointF(c.x() + half * 0.9, wingY));
    painter->restore();
}

void drawCheckBox(QPainter *painter, const QStyleOption *option)
{
    const QRectF box = QRectF(option->rect).adjusted(1.5, 1.5, -1.5, -1.5);
    const bool on = option->state & QStyle::State_On;
    const bool partial = option->state & QStyle::State_NoChange;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (on || partial) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(stateColor(palette::teal, option));
        painter->drawRoundedRect(box.adjusted(-0.75, -0.75, 0.75, 0.75), 2.5, 2.5);
        painter->setPen(QPen(QColor::fromRgba(palette::white), 2.0, Qt::SolidLine, Qt::RoundCap,
                             Qt::RoundJoin));
        if (partial) {
            painter->drawLine(QPointF(box.left() + box.width() * 0.25, box.center().y()),
                              QPointF(box.right() - box.width() * 0.25, box.center().y()));
        } else {
            painter->drawPolyline(QPolygonF()
                                  << QPointF(box.left() + box.width() * 0.22, box.center().y())
                                  << QPointF(box.left() + box.width() * 0.42,
                                             box.bottom() - box.height() * 0.26)
                                  << QPointF(box.right() - box.width() * 0.2,
                                             box.top() + box.height() * 0.28));
        }
    } else {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(stateColor(palette::grey, option), 1.8));
        painter->drawRoundedRect(box, 2, 2);
    }
    painter->restore();
}

void drawRadioButton(QPainter *painter, const QStyleOption *option)
{
    const QRectF ring = QRectF(option->rect).adjusted(1.5, 1.5, -1.5, -1.5);
    const bool on = option->state & QStyle::State_On;
    const QColor color = stateColor(on ? palette::teal : palette::grey, option);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(color, 1.8));
    painter->drawEllipse(ring);
    if (on) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(color);
        const qreal inset = ring.width() * 0.27;
        painter->drawEllipse(ring.adjusted(inset, inset, -inset, -inset));
    }
    painter->restore();
}

} // namespace

AppStyle::AppStyle()
    : QProxyStyle(QStyleFactory::create(u"Fusion"_s))
{
}

void AppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                             QPainter *painter, const QWidget *widget) const
{
    switch (element) {
    case PE_IndicatorCheckBox:
        drawCheckBox(painter, option);
        return;
    case PE_IndicatorRadioButton:
        drawRadioButton(painter, option);
        return;
    case PE_IndicatorArrowDown:
        drawChevron(painter, option->rect, Qt::DownArrow, stateColor(palette::grey, option));
        return;
    case PE_IndicatorArrowUp:
        drawChevron(painter, option->rect, Qt::UpArrow, stateColor(palette::grey, option));
        return;
    case PE_IndicatorArrowLeft:
        drawChevron(painter, option->rect, Qt::LeftArrow, stateColor(palette::grey, option));
        return;
    case PE_IndicatorArrowRight:
        drawChevron(painter, option->rect, Qt::RightArrow, stateColor(palette::grey, option));
        return;
    case PE_IndicatorHeaderArrow:
        if (const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option)) {
            // QHeaderView reports ascending order as SortDown; ascending shows an upward arrow.
            if (header->sortIndicator != QStyleOptionHeader::None) {
                drawSortArrow(painter, option->rect,
                              header->sortIndicator == QStyleOptionHeader::SortDown,
                              QColor::fromRgba(palette::teal));
            }
            return;
        }
        break;
    case PE_FrameFocusRect:
        // Table cells show their selection tint; the dotted focus frame only adds noise.
        if (qobject_cast<const QAbstractItemView *>(widget))
            return;
        break;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void AppStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                  QPainter *painter, const QWidget *widget) const
{
    // Under a style sheet the combo box asks only for its arrow; Fusion would add its own button.
    if (control == CC_ComboBox && option->subControls == SC_ComboBoxArrow) {
        const QRect arrow = subControlRect(control, option, SC_ComboBoxArrow, widget);
        drawChevron(painter, QRectF(arrow).adjusted(2, 2, -2, -2), Qt::DownArrow,
                    stateColor(palette::grey, option));
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

int AppStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                          const QWidget *widget) const
{
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return 18;
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
        return 8;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int AppStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                        QStyleHintReturn *returnData) const
{
    switch (hint) {
    case SH_LineEdit_PasswordCharacter:
        return 0x2022; // "•"
    case SH_DialogButtonBox_ButtonsHaveIcons:
        return 0;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

} // namespace tavrino
