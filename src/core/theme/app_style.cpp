/*
 * Draws fields, check boxes, radio buttons and arrows in the theme's colours on top of the Fusion
 * style. The free functions do the painting; the AppStyle overrides pick one by element or control
 * and pass whatever they do not handle to the base style. Geometry and painting depend on each
 * other: sizeFromContents reserves the room that subControlRect and subElementRect divide up, and
 * drawComplexControl places its chevrons in those same rectangles. A change to a padding or button
 * width therefore has to be made in each of them. State such as focus, hover or an open popup
 * comes from the style option, while the error mark is a property of the widget.
 */
#include "core/theme/app_style.h"

#include "core/theme/app_theme.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr qreal kDisabledOpacity = 0.38;

// The colour as given while the option is enabled, otherwise the same colour at 38 % opacity.
// Callers pass the option they paint with, so dimming needs no separate branch in the drawing
// code.
QColor stateColor(QRgb rgb, const QStyleOption *option)
{
    const QColor color = QColor::fromRgba(rgb);
    return option->state & QStyle::State_Enabled ? color : withAlpha(color, kDisabledOpacity);
}

// A chevron drawn with a round pen, the look of the icon font's expand_more.
void drawChevron(QPainter *painter, const QRectF &rect, Qt::ArrowType direction, QColor color)
{
    const qreal size = std::min(rect.width(), rect.height());
    // Half the chevron's width; its height is half the width. The arrow of a combo box 38 px high
    // gets a 20 x 26 area, so half is 20 * 0.22 = 4.4 and the chevron measures 8.8 x 4.4. The
    // lower bound of 2.5 keeps it readable in very small areas.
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
    // Covers Qt::DownArrow and any other value.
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
    // At most 5 px each way from the centre, and 1 px less than the room there is: a 10 x 10 area
    // gives 4, a 20 x 20 area gives 5.
    const qreal half = std::min<qreal>(5.0, std::min(rect.width(), rect.height()) / 2 - 1);
    const QPointF c = rect.center();
    const qreal tipY = up ? c.y() - half : c.y() + half;
    const qreal tailY = up ? c.y() + half : c.y() - half;
    // The wings end nine tenths of the way back from the tip to the centre, on the shaft's side:
    // with half = 5 and an upward arrow, the tip is 5 px above the centre and the wing ends 0.5 px
    // above it.
    const qreal wingY = up ? tipY + half * 0.9 : tipY - half * 0.9;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawLine(QPointF(c.x(), tipY), QPointF(c.x(), tailY));
    painter->drawPolyline(QPolygonF() << QPointF(c.x() - half * 0.9, wingY) << QPointF(c.x(), tipY)
                                      << QPointF(c.x() + half * 0.9, wingY));
    painter->restore();
}

void drawCheckBox(QPainter *painter, const QStyleOption *option)
{
    // Leaves room for the pen, which is drawn half outside its path. An 18 px indicator gives a 15
    // px box.
    const QRectF box = QRectF(option->rect).adjusted(1.5, 1.5, -1.5, -1.5);
    const bool on = option->state & QStyle::State_On;
    const bool partial = option->state & QStyle::State_NoChange;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (on || partial) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(stateColor(palette::teal, option));
        // The filled box has no outline, so it is grown to match the outlined one: 15 + 1.5 = 16.5
        // px, against 15 + 1.8 = 16.8 px with the pen. Without this the box would seem to shrink
        // when ticked.
        painter->drawRoundedRect(box.adjusted(-0.75, -0.75, 0.75, 0.75), 2.5, 2.5);
        painter->setPen(QPen(
            QColor::fromRgba(palette::white), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Tested before the tick, so the bar wins if both states are set. It covers the middle
        // half of the box, from 25 % to 75 % of its width.
        if (partial) {
            painter->drawLine(QPointF(box.left() + box.width() * 0.25, box.center().y()),
                QPointF(box.right() - box.width() * 0.25, box.center().y()));
        } else {
            // Short stroke down, then long stroke up, in fractions of the box. In a 15 px box the
            // corner of the tick lies 6.3 px from the left and 3.9 px above the bottom.
            painter->drawPolyline(QPolygonF()
                << QPointF(box.left() + box.width() * 0.22, box.center().y())
                << QPointF(box.left() + box.width() * 0.42, box.bottom() - box.height() * 0.26)
                << QPointF(box.right() - box.width() * 0.2, box.top() + box.height() * 0.28));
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
        // The dot keeps a gap to the ring: a 15 px ring is inset by 4.05 px on each side, which
        // leaves a dot 6.9 px wide.
        const qreal inset = ring.width() * 0.27;
        painter->drawEllipse(ring.adjusted(inset, inset, -inset, -inset));
    }
    painter->restore();
}

// Least height of a field in sizeFromContents; larger text makes the field grow beyond it.
constexpr int kFieldHeight = 38;
constexpr int kFieldPaddingX = 12;
// Width kept for a combo box's arrow. subControlRect cuts it off the field and sizeFromContents
// adds it to the text width, so both follow this value.
constexpr int kArrowArea = 32;
constexpr qreal kFieldRadius = 8;

// Reads the dynamic property "error". A widget that never had it set, or no widget at all, counts
// as having no error.
bool hasErrorFlag(const QWidget *widget)
{
    return widget && widget->property("error").toBool();
}

// The outlined field of the theme: white, 1 px outline, 2 px teal with focus, 2 px error colour
// while the field has a message.
void drawField(QPainter *painter, const QRect &rect, const QStyleOption *option,
    const QWidget *widget, bool open = false)
{
    const bool enabled = option->state & QStyle::State_Enabled;
    const bool readOnly = option->state & QStyle::State_ReadOnly;
    // A combo box with its list open is drawn as focused, whether or not the option reports focus.
    const bool focus = (option->state & QStyle::State_HasFocus) || open;
    const bool hover = option->state & QStyle::State_MouseOver;

    QColor border = QColor::fromRgba(palette::outline);
    qreal width = 1.0;
    // The first match wins: disabled, then error, then focus, then hover. A read-only field
    // ignores focus and hover but still shows an error; a disabled one shows none.
    if (!enabled) {
        border = QColor::fromRgba(palette::divider);
    } else if (hasErrorFlag(widget)) {
        border = QColor::fromRgba(palette::error);
        width = 2.0;
    } else if (focus && !readOnly) {
        border = QColor::fromRgba(palette::teal);
        width = 2.0;
    } else if (hover && !readOnly) {
        border = QColor::fromRgba(palette::grey);
    }
    const QColor fill
        = QColor::fromRgba(enabled && !readOnly ? palette::white : palette::background);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The pen is centred on its path, so the path moves in by half the pen's width. Both the 1 px
    // and the 2 px outline then stay inside the rectangle, and the field keeps its size when it
    // gains focus.
    const qreal inset = width / 2;
    painter->setPen(QPen(border, width));
    painter->setBrush(fill);
    painter->drawRoundedRect(
        QRectF(rect).adjusted(inset, inset, -inset, -inset), kFieldRadius, kFieldRadius);
    painter->restore();
}

// A null widget is no field, because each cast then gives null.
bool isField(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QAbstractSpinBox *>(widget);
}

} // namespace

// The proxy takes ownership of the Fusion style, which handles everything the overrides leave to
// it.
AppStyle::AppStyle()
    : QProxyStyle(QStyleFactory::create(u"Fusion"_s))
{
}

void AppStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    // Fields show a darker outline under the pointer.
    if (isField(widget))
        widget->setAttribute(Qt::WA_Hover);
}

void AppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
    QPainter *painter, const QWidget *widget) const
{
    // A case that returns has dealt with the element; one that breaks goes on to the base style at
    // the end. That also happens when the option is not of the type the case needs.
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
            // Also reached for a column without a sort marker, so that the base style does not
            // draw an arrow there.
            return;
        }
        break;
    case PE_PanelLineEdit:
        if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option)) {
            // Line edits inside combo and spin boxes have no frame: their container draws it.
            if (frame->lineWidth > 0)
                drawField(painter, option->rect, option, widget);
            return;
        }
        break;
    // Draws the complete field, fill included, as it is the same function that serves the panel.
    case PE_FrameLineEdit:
        drawField(painter, option->rect, option, widget);
        return;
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
    if (control == CC_ComboBox) {
        const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
        if (option->subControls & SC_ComboBoxFrame) {
            const bool open = option->state & State_On;
            // An option that is not a combo box option is taken to have a frame. Without a frame
            // the field is left out, but the arrow below is still drawn.
            if (!combo || combo->frame)
                drawField(painter, option->rect, option, widget, open);
        }
        if (option->subControls & SC_ComboBoxArrow) {
            // The same rectangle that subControlRect reports for the arrow, so the chevron follows
            // it, also when the layout is mirrored. Without the 6 px margin the chevron would come
            // out larger, since its size depends on the area.
            const QRect arrow = subControlRect(control, option, SC_ComboBoxArrow, widget);
            const bool open = option->state & State_On;
            drawChevron(painter, QRectF(arrow).adjusted(6, 6, -6, -6),
                open ? Qt::UpArrow : Qt::DownArrow, stateColor(palette::grey, option));
        }
        return;
    }
    if (control == CC_SpinBox) {
        const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option);
        if (spin && spin->frame && (option->subControls & SC_SpinBoxFrame))
            drawField(painter, option->rect, option, widget);
        if (spin && spin->buttonSymbols != QAbstractSpinBox::NoButtons) {
            // Each button is dimmed by itself: at the highest value, stepping up is not enabled
            // and only the upper chevron fades. The flag is cleared on a copy and never set, so a
            // disabled spin box keeps both chevrons faded.
            const auto drawStep = [&](SubControl part, Qt::ArrowType direction, bool enabled) {
                QStyleOption step(*option);
                if (!enabled)
                    step.state &= ~State_Enabled;
                const QRect rect = subControlRect(control, option, part, widget);
                drawChevron(painter, QRectF(rect).adjusted(2, 1, -2, -1), direction,
                    stateColor(palette::grey, &step));
            };
            drawStep(
                SC_SpinBoxUp, Qt::UpArrow, spin->stepEnabled & QAbstractSpinBox::StepUpEnabled);
            drawStep(SC_SpinBoxDown, Qt::DownArrow,
                spin->stepEnabled & QAbstractSpinBox::StepDownEnabled);
        }
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

// Divides the control into its parts. Rectangles are worked out for a left-to-right layout, and
// visualRect mirrors them for right-to-left. Other parts, such as the popup of a combo box, come
// from the base style.
QRect AppStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
    SubControl subControl, const QWidget *widget) const
{
    const QRect rect = option->rect;
    if (control == CC_ComboBox) {
        switch (subControl) {
        case SC_ComboBoxFrame:
            return rect;
        case SC_ComboBoxArrow:
            // QRect::right() is the last pixel inside, hence the + 1. In a field 200 px wide
            // starting at 0 the arrow covers 168 to 199, and the edit field below ends at 167.
            return visualRect(option->direction, rect,
                QRect(rect.right() - kArrowArea + 1, rect.top(), kArrowArea, rect.height()));
        case SC_ComboBoxEditField:
            return visualRect(
                option->direction, rect, rect.adjusted(kFieldPaddingX, 2, -kArrowArea, -2));
        default:
            break;
        }
    } else if (control == CC_SpinBox) {
        const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option);
        const bool buttons = !spin || spin->buttonSymbols != QAbstractSpinBox::NoButtons;
        // Without buttons the width is 0: both button rectangles are empty and the edit field
        // reaches to 4 px from the edge.
        const int buttonWidth = buttons ? 26 : 0;
        // In a field 200 px wide starting at 0 the buttons cover 170 to 195, which leaves 4 px to
        // the edge. The edit field ends at 169, directly beside them.
        const QRect buttonsArea(
            rect.right() - buttonWidth - 3, rect.top() + 4, buttonWidth, rect.height() - 8);
        switch (subControl) {
        case SC_SpinBoxFrame:
            return rect;
        case SC_SpinBoxUp:
            return visualRect(option->direction, rect,
                QRect(buttonsArea.topLeft(), QSize(buttonWidth, buttonsArea.height() / 2)));
        // Takes what the upper button leaves, so an odd height loses no pixel: 31 px is split into
        // 15 above and 16 below.
        case SC_SpinBoxDown:
            return visualRect(option->direction, rect,
                QRect(QPoint(buttonsArea.left(), buttonsArea.top() + buttonsArea.height() / 2),
                    QSize(buttonWidth, buttonsArea.height() - buttonsArea.height() / 2)));
        case SC_SpinBoxEditField:
            return visualRect(
                option->direction, rect, rect.adjusted(kFieldPaddingX, 2, -(buttonWidth + 4), -2));
        default:
            break;
        }
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

QRect AppStyle::subElementRect(
    SubElement element, const QStyleOption *option, const QWidget *widget) const
{
    if (element == SE_LineEditContents) {
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        // Only a line edit with its own frame is padded. One inside a combo or spin box already
        // lies in a padded edit field, and padding it again would push its text in twice.
        if (frame && frame->lineWidth > 0)
            return option->rect.adjusted(kFieldPaddingX, 2, -kFieldPaddingX, -2);
        return option->rect;
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

// Adds to the content size the room that the rectangles above take away. If one side changes
// alone, text is cut off or gaps appear.
QSize AppStyle::sizeFromContents(
    ContentsType type, const QStyleOption *option, const QSize &size, const QWidget *widget) const
{
    switch (type) {
    case CT_LineEdit:
        if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
            frame && frame->lineWidth > 0) {
            // Text 17 px high gives 29 and is raised to 38; text 30 px high gives 42. A line edit
            // without a frame gets the base style's size instead.
            return { size.width() + 2 * kFieldPaddingX,
                std::max(kFieldHeight, size.height() + 12) };
        }
        break;
    case CT_ComboBox:
        // 12 px of padding and 32 px for the arrow, as in subControlRect, and 4 px to spare:
        // content 100 px wide gives 148.
        return { size.width() + kFieldPaddingX + kArrowArea + 4,
            std::max(kFieldHeight, size.height() + 18) };
    case CT_SpinBox:
        // The 30 is the button width of 26 plus the 4 px beside it that subControlRect subtracts,
        // so it must follow that width.
        return { size.width() + kFieldPaddingX + 30, std::max(kFieldHeight, size.height() + 18) };
    default:
        break;
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

int AppStyle::pixelMetric(
    PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        // One size for check boxes and radio buttons; the drawing functions scale their shapes to
        // the rectangle that results from it.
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
        // Dialog buttons show their text without icons.
        return 0;
    case SH_ComboBox_Popup:
        // The list drops below the field instead of covering it.
        return 0;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

} // namespace tavrino
