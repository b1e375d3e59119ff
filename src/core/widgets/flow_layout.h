#pragma once

#include <QLayout>
#include <QList>

namespace tavrino {

// Lays items out left to right and wraps onto a new row when the width runs out; rows are as
// high as their tallest item. Used for filter bars, card rows and chip lists.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(
        QWidget *parent = nullptr, int horizontalSpacing = 8, int verticalSpacing = 8);
    ~FlowLayout() override;

    void setHorizontalSpacing(int spacing);
    int horizontalSpacing() const { return m_horizontalSpacing; }
    void setVerticalSpacing(int spacing);
    int verticalSpacing() const { return m_verticalSpacing; }
    // Both spacings at once; spacing() answers the horizontal one.
    void setSpacing(int spacing) override;
    int spacing() const override { return m_horizontalSpacing; }
    // Where each row stands in the width: left (the default), right or centred.
    void setRowAlignment(Qt::Alignment alignment) { m_rowAlignment = alignment; }
    Qt::Alignment rowAlignment() const { return m_rowAlignment; }

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Places the items in `rect` (or only measures when `apply` is false); returns the height.
    int arrange(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> m_items;
    int m_horizontalSpacing;
    int m_verticalSpacing;
    Qt::Alignment m_rowAlignment = Qt::AlignLeft;
};

} // namespace tavrino
