/*
 * Paints, measures and hit-tests the table cells that are more than one plain text, and hands the
 * other columns to the styled base class. Painting, button lookup and tooltips share one rectangle
 * calculation, so a button reacts where it is drawn. Painting and measuring share the fonts and
 * paddings set here, so a change to one of them moves both. What a row shows or offers is read
 * through model roles, never from the order itself.
 */
#include "features/work_orders/presentation/widgets/work_order_table_delegate.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "features/work_orders/presentation/widgets/work_order_table_model.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// Where a cell's text starts (the item padding and the text margin), as the header's titles.
constexpr int kInset = 11;
// Kept free at the right edge; the elided text and the size hints both count it.
constexpr int kTrailing = 8;
constexpr int kButton = 32;
constexpr int kButtonGap = 2;
constexpr int kIcon = 18;
constexpr int kChipPaddingX = 10;
constexpr int kChipPaddingY = 3;

// Painting, textAdvance and sizeHint must all take the chip's font from here, or the chip would no
// longer fit the width measured for it.
QFont chipFont(const QFont &base)
{
    QFont font = base;
    font.setPixelSize(12);
    font.setWeight(QFont::DemiBold);
    return font;
}

// The size comes from the theme's small style, the families from the view's font, so that both
// lines of a cell keep one typeface.
QFont smallFont(const QFont &base)
{
    QFont font = AppTheme::light().font(TextStyle::BodySmall);
    font.setFamilies(base.families());
    return font;
}

// The model hands out the status as its label, so the label is what gets compared. Both sides come
// from workOrderStatusLabel, so a reworded label still finds its colour. Statuses not named here
// are navy.
QColor chipColour(const QString &label)
{
    if (label == workOrderStatusLabel(WorkOrderStatus::completed))
        return QColor::fromRgba(palette::teal);
    if (label == workOrderStatusLabel(WorkOrderStatus::cancelled)
        || label == workOrderStatusLabel(WorkOrderStatus::postponed))
        return QColor::fromRgba(palette::grey);
    return QColor::fromRgba(palette::navy);
}

} // namespace

WorkOrderTableDelegate::WorkOrderTableDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QRect WorkOrderTableDelegate::actionRect(const QRect &cell, Action action)
{
    // With a cell starting at x = 100, Details begins at 100 + 11 - 6 = 105 and ends at 136;
    // Assign begins 34 further on, at 139. NoAction is -1 and has no place of its own, so it must
    // not be passed.
    const int left = cell.left() + kInset - 6 + int(action) * (kButton + kButtonGap);
    // The + 1 makes up for QRect's centre rounding down: in a cell from y 0 with height 48 the
    // centre is 23, and the button covers 8 to 39 with 8 free on both sides.
    return QRect(left, cell.center().y() - kButton / 2 + 1, kButton, kButton);
}

WorkOrderTableDelegate::Action WorkOrderTableDelegate::actionAt(
    const QModelIndex &index, const QRect &cell, QPoint pos)
{
    if (index.column() != WorkOrderTableModel::Actions)
        return NoAction;
    if (actionRect(cell, Details).contains(pos))
        return Details;
    // Where the row offers no assignment, the empty place of the second button counts as NoAction.
    if (index.data(WorkOrderTableModel::OffersAssignRole).toBool()
        && actionRect(cell, Assign).contains(pos))
        return Assign;
    return NoAction;
}

int WorkOrderTableDelegate::actionsWidth()
{
    // 5 + 64 + 2 + 8 = 79. It repeats the steps of actionRect and has to change with it.
    return kInset - 6 + 2 * kButton + kButtonGap + kTrailing;
}

QString WorkOrderTableDelegate::actionToolTip(Action action)
{
    switch (action) {
    case Details:
        return u"Detay"_s;
    case Assign:
        return u"Görevlendir"_s;
    case NoAction:
        break;
    }
    return {};
}

int WorkOrderTableDelegate::textAdvance(
    const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    switch (index.column()) {
    case WorkOrderTableModel::CustomerSite: {
        const QStringList lines = index.data(WorkOrderTableModel::LinesRole).toStringList();
        // value() gives an empty text for a missing line, which measures 0 instead of failing.
        return std::max(QFontMetrics(option.font).horizontalAdvance(lines.value(0)),
            QFontMetrics(smallFont(option.font)).horizontalAdvance(lines.value(1)));
    }
    case WorkOrderTableModel::Status:
        return QFontMetrics(chipFont(option.font))
            .horizontalAdvance(index.data(Qt::DisplayRole).toString());
    case WorkOrderTableModel::Actions:
        return 0;
    default: {
        // The option need not have been through initStyleOption, so the model's own font, where it
        // gives one, is asked for here.
        const QVariant font = index.data(Qt::FontRole);
        const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : option.font);
        return metrics.horizontalAdvance(index.data(Qt::DisplayRole).toString());
    }
    }
}

void WorkOrderTableDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int column = index.column();
    if (column != WorkOrderTableModel::CustomerSite && column != WorkOrderTableModel::Status
        && column != WorkOrderTableModel::Actions) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The cell's background and rule as the style draws them, without its text.
    QStyleOptionViewItem base = option;
    initStyleOption(&base, index);
    // initStyleOption has just filled in the display text; left there, the style would draw it
    // beneath the content painted below.
    base.text.clear();
    base.icon = QIcon();
    // An option without a widget falls back to the application's style.
    QStyle *style = base.widget ? base.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &base, painter, base.widget);
    // The painter goes on to other cells, so pen, brush, font and antialiasing are put back at the
    // end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect cell = option.rect;
    if (column == WorkOrderTableModel::CustomerSite) {
        const QStringList lines = index.data(WorkOrderTableModel::LinesRole).toStringList();
        const QRect text = cell.adjusted(kInset, 0, -kTrailing, 0);
        const QFont small = smallFont(option.font);
        const int firstHeight = QFontMetrics(option.font).height();
        const int secondHeight = QFontMetrics(small).height();
        // Both lines are centred as one block: with heights 18 and 14 around a centre of 23, the
        // first starts at 7 and the second at 25.
        const int top = cell.center().y() - (firstHeight + secondHeight) / 2;
        painter->setPen(QColor::fromRgba(palette::navy));
        painter->setFont(option.font);
        painter->drawText(QRect(text.left(), top, text.width(), firstHeight),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            QFontMetrics(option.font).elidedText(lines.value(0), Qt::ElideRight, text.width()));
        painter->setPen(QColor::fromRgba(palette::grey));
        painter->setFont(small);
        painter->drawText(QRect(text.left(), top + firstHeight, text.width(), secondHeight),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            QFontMetrics(small).elidedText(lines.value(1), Qt::ElideRight, text.width()));
    } else if (column == WorkOrderTableModel::Status) {
        const QString label = index.data(Qt::DisplayRole).toString();
        const QFont font = chipFont(option.font);
        const QFontMetrics metrics(font);
        // A label 60 wide makes a chip 80 wide; sizeHint adds the same padding.
        const QSize size(metrics.horizontalAdvance(label) + 2 * kChipPaddingX,
            metrics.height() + 2 * kChipPaddingY);
        const QRect chip(
            QPoint(cell.left() + kInset, cell.center().y() - size.height() / 2 + 1), size);
        const QColor colour = chipColour(label);
        painter->setPen(Qt::NoPen);
        painter->setBrush(withAlpha(colour, 0.12));
        // A radius of half the height makes both ends round.
        painter->drawRoundedRect(chip, size.height() / 2.0, size.height() / 2.0);
        painter->setPen(colour);
        painter->setFont(font);
        painter->drawText(chip, Qt::AlignCenter, label);
    } else {
        const QColor teal = QColor::fromRgba(palette::teal);
        // The icon is rendered for the device's pixel ratio so that it stays sharp on scaled
        // screens.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QList<std::pair<Action, QString>> buttons = { { Details, u"visibility"_s } };
        // The same role decides in actionAt, so a drawn button and a clickable one go together.
        if (index.data(WorkOrderTableModel::OffersAssignRole).toBool())
            buttons.append({ Assign, u"assignment_ind"_s });
        for (const auto &[action, icon] : buttons) {
            const QRect button = actionRect(cell, action);
            const QPixmap pixmap = materialPixmap(icon, teal, kIcon, ratio);
            // In a button from 105 to 136 the icon covers 112 to 129, with 7 free on each side.
            const QRect target(button.center().x() - kIcon / 2 + 1,
                button.center().y() - kIcon / 2 + 1, kIcon, kIcon);
            painter->drawPixmap(target, pixmap);
        }
    }
    painter->restore();
}

QSize WorkOrderTableDelegate::sizeHint(
    const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Only the height of the base hint is kept for the custom cells; its width belongs to the
    // plain display text, which is not what paint draws there.
    const QSize base = QStyledItemDelegate::sizeHint(option, index);
    switch (index.column()) {
    case WorkOrderTableModel::CustomerSite: {
        const QStringList lines = index.data(WorkOrderTableModel::LinesRole).toStringList();
        const int widest = std::max(QFontMetrics(option.font).horizontalAdvance(lines.value(0)),
            QFontMetrics(smallFont(option.font)).horizontalAdvance(lines.value(1)));
        return QSize(kInset + widest + kTrailing, base.height());
    }
    case WorkOrderTableModel::Status: {
        const QFontMetrics metrics(chipFont(option.font));
        const QString label = index.data(Qt::DisplayRole).toString();
        // A label 60 wide asks for 11 + 60 + 20 + 8 = 99.
        return QSize(kInset + metrics.horizontalAdvance(label) + 2 * kChipPaddingX + kTrailing,
            base.height());
    }
    case WorkOrderTableModel::Actions:
        return QSize(actionsWidth(), base.height());
    default:
        return base;
    }
}

bool WorkOrderTableDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
    const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event && event->type() == QEvent::ToolTip
        && index.column() == WorkOrderTableModel::Actions) {
        const Action action = actionAt(index, option.rect, event->pos());
        // Between the buttons a tip still open from one of them is taken away.
        if (action == NoAction)
            QToolTip::hideText();
        else
            QToolTip::showText(event->globalPos(), actionToolTip(action), view);
        // Handled here even without a button, so the base class does not look for a tooltip of its
        // own.
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace tavrino
