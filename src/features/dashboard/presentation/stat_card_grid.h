#pragma once

#include <QList>
#include <QWidget>

namespace tavrino {

class StatCard;

// The figure cards in rows: as many columns as the dashboard's width rule gives for this
// widget's width (the content width), cards 14 apart both ways, each as wide as its share.
class StatCardGrid : public QWidget {
    Q_OBJECT

public:
    explicit StatCardGrid(QWidget *parent = nullptr);

    void addCard(StatCard *card);
    int columns() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(0, heightForWidth(width())); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    // The cards' soft shadow (navy at alpha 0x07, 4 down, blurred over 16) beneath each card.
    void paintEvent(QPaintEvent *event) override;

private:
    int rowHeight(int cardWidth) const;
    void place();

    QList<StatCard *> m_cards;
};

} // namespace tavrino
