#pragma once

#include <QList>
#include <QWidget>

class QGridLayout;

namespace tavrino {

// Fields (or label and value pairs) in rows of equal columns, the column count chosen by the
// grid's own width: forms put two to a row on a wide dialog and one on a narrow one. A field
// added as a whole row always takes the full width; hidden fields take no place.
class FieldGrid : public QWidget {
    Q_OBJECT

public:
    struct Breakpoint {
        int fromWidth; // the count applies from this width on
        int columns;
    };

    // One column below every breakpoint.
    explicit FieldGrid(QList<Breakpoint> breakpoints, QWidget *parent = nullptr);

    // Takes ownership of `field`.
    void addField(QWidget *field, bool wholeRow = false);
    int columns() const { return m_columns; }
    void setSpacing(int horizontal, int vertical);
    // Lays the fields out again, for instance after one was shown or hidden.
    void relayout();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int columnsFor(int width) const;
    void arrange(int columns);

    struct Entry {
        QWidget *field;
        bool wholeRow;
    };
    QList<Breakpoint> m_breakpoints;
    QList<Entry> m_entries;
    QGridLayout *m_grid = nullptr;
    int m_columns = 1;
};

} // namespace tavrino
