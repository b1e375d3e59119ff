#pragma once

#include <QLayout>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace tavrino {

// Summary cards in rows of equal columns that re-arrange on every width they are given. The
// column count is the page's own breakpoint rule, limited to as many cards as fit at their
// minimum width, and then evened out (four cards that fit three to a row stand two and two).
// Cards are as wide as their column allows up to the maximum, placed from the left; below one
// minimum width a single card takes the whole row, so the grid never makes its page scroll
// sideways.
class CardGridLayout : public QLayout {
public:
    struct Breakpoint {
        int fromWidth; // the rule applies from this width on
        int columns;
    };
    // What a breakpoint's width is measured on.
    enum class Measure { OwnWidth, WindowWidth };

    explicit CardGridLayout(QWidget *parent = nullptr);
    ~CardGridLayout() override;

    // Widest first or in any order; below every breakpoint one column.
    void setBreakpoints(const QList<Breakpoint> &breakpoints, Measure measure);
    void setItemWidthRange(int minimum, int maximum);
    void setSpacing(int spacing) override;
    int spacing() const override { return m_spacing; }

    // Columns of the last arrangement.
    int columns() const { return m_columns; }
    // Columns that `count` items take in `width` under these rules.
    int columnsFor(int width, int windowWidth, int count) const;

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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QLayoutItem *> visibleItems() const;
    int windowWidth() const;
    void watchWindow();
    // Places the items in `rect` (or only measures when `apply` is false); returns the height.
    int arrange(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> m_items;
    QList<Breakpoint> m_breakpoints;
    Measure m_measure = Measure::OwnWidth;
    int m_minItemWidth = 0;
    int m_maxItemWidth = QWIDGETSIZE_MAX;
    int m_spacing = 16;
    mutable int m_columns = 1;
    QPointer<QWidget> m_watchedWindow;
};

} // namespace tavrino
