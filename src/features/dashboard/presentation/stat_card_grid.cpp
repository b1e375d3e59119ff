/*
 * Places the stat cards in equal columns without a QLayout and paints their shadows beneath them.
 * place sets the geometry when a card is added or the grid is resized, and paintEvent draws around
 * that geometry. heightForWidth repeats the arithmetic of place for the parent layout, so the two
 * must stay in step or the last row would be cut off or leave a gap.
 */
#include "features/dashboard/presentation/stat_card_grid.h"

#include "features/dashboard/presentation/dashboard_layout.h"
#include "features/dashboard/presentation/stat_card.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

#include <cmath>

namespace tavrino {

StatCardGrid::StatCardGrid(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("statCardGrid"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Makes the parent layout ask heightForWidth, as a narrower grid has fewer columns and so
    // needs more rows.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void StatCardGrid::addCard(StatCard *card)
{
    card->setParent(this);
    m_cards.append(card);
    place();
    updateGeometry();
}

int StatCardGrid::columns() const
{
    return dashboardColumnsFor(width());
}

// The tallest card sets the height for every row, and it never falls below the card minimum, even
// with no cards.
int StatCardGrid::rowHeight(int cardWidth) const
{
    int height = StatCard::minimumCardHeight;
    for (const StatCard *card : m_cards) {
        const int wanted = card->hasHeightForWidth() ? card->heightForWidth(cardWidth)
                                                     : card->sizeHint().height();
        height = std::max(height, wanted);
    }
    return height;
}

int StatCardGrid::heightForWidth(int width) const
{
    const int columns = dashboardColumnsFor(width);
    // Rounds up: 4 cards in 3 columns give (4 + 2) / 3 = 2 rows. Without cards it is 0 rows, and
    // the height is 0.
    const int rows = int((m_cards.size() + columns - 1) / columns);
    const double cardWidth = (width - DashboardLayout::cardGap * (columns - 1)) / double(columns);
    return rows * rowHeight(int(cardWidth)) + std::max(0, rows - 1) * DashboardLayout::cardGap;
}

QSize StatCardGrid::sizeHint() const
{
    return QSize(600, heightForWidth(600));
}

void StatCardGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void StatCardGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // A blur of 16 approximated by four rings that fade outwards: each adds a quarter of the
    // colour's alpha, so that it reaches 0x07 right beneath the card.
    constexpr int kRings = 4;
    painter.setBrush(QColor(0x12, 0x24, 0x3B, 0x07 / 4 + 1));
    for (const StatCard *card : std::as_const(m_cards)) {
        const QRectF base = QRectF(card->geometry()).translated(0, 4);
        for (int ring = kRings; ring >= 1; --ring) {
            // The rings reach 8, 6, 4 and 2 beyond the card. The corner radius grows by the same
            // amount, which keeps their curves parallel to the card's own 14.
            const qreal grow = ring * 2.0;
            painter.drawRoundedRect(base.adjusted(-grow, -grow, grow, grow), 14 + grow, 14 + grow);
        }
    }
}

void StatCardGrid::place()
{
    const int columns = dashboardColumnsFor(width());
    const double step = (width() - DashboardLayout::cardGap * (columns - 1)) / double(columns)
        + DashboardLayout::cardGap;
    const int height = rowHeight(int(step - DashboardLayout::cardGap));
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        const int column = int(i % columns);
        const int row = int(i / columns);
        // Both edges are rounded from the exact step, so rounding errors do not add up across a
        // row. At 1100 wide the step is 371.33 and the cards span 0–357, 371–729 and 743–1100: one
        // is a pixel wider, both gaps are 14 and the last card ends at the edge.
        const int left = int(std::lround(column * step));
        const int right = int(std::lround((column + 1) * step - DashboardLayout::cardGap));
        m_cards[i]->setGeometry(
            left, row * (height + DashboardLayout::cardGap), right - left, height);
    }
}

} // namespace tavrino
