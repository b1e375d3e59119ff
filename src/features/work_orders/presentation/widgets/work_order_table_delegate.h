#pragma once

#include <QStyledItemDelegate>

namespace tavrino {

// Draws the cells of the work-order table that are more than a text: the customer over the site
// (the site in small text), the status as a compact chip and the row's icon buttons ("Detay",
// and "Görevlendir" where the row offers it). Drawn rather than made of widgets, so that a list
// of thousands of orders costs no widget per row.
class WorkOrderTableDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    enum Action { NoAction = -1, Details = 0, Assign = 1 };

    explicit WorkOrderTableDelegate(QObject *parent = nullptr);

    // Where the button of `action` stands in an Actions cell of `cell`.
    static QRect actionRect(const QRect &cell, Action action);
    // The button under `pos` in the Actions cell of `index`, or NoAction.
    static Action actionAt(const QModelIndex &index, const QRect &cell, QPoint pos);
    // The width of an Actions cell with both buttons.
    static int actionsWidth();
    static QString actionToolTip(Action action);

    // How wide the text of the cell is in the font it is drawn in, without the cell's padding:
    // what tells the widest cell of a column apart, cheaply.
    int textAdvance(const QStyleOptionViewItem &option, const QModelIndex &index) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
        const QModelIndex &index) override;
};

} // namespace tavrino
