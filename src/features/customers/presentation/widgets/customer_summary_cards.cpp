#include "features/customers/presentation/widgets/customer_summary_cards.h"

#include "core/theme/app_theme.h"
#include "core/widgets/summary_card.h"

#include <QGridLayout>
#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace tavrino {

CustomerSummaryCards::CustomerSummaryCards(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"customerSummaryCards"_s);
    struct CardInfo {
        QString objectName;
        QString icon;
        QString title;
    };
    const QList<CardInfo> cards = { { u"summaryTotal"_s, u"groups"_s, u"Toplam müşteri"_s },
        { u"summaryActive"_s, u"check_circle"_s, u"Aktif müşteri"_s },
        { u"summaryCorporate"_s, u"business"_s, u"Kurumsal müşteri"_s },
        { u"summaryIndividual"_s, u"person"_s, u"Bireysel müşteri"_s } };
    for (const CardInfo &info : cards) {
        auto *card = new SummaryCard(info.icon, info.title, QColor::fromRgba(palette::teal), this);
        card->setObjectName(info.objectName);
        card->setAccessibleName(info.title);
        card->setMinimumWidth(210);
        card->setMaximumWidth(400);
        card->setSizePolicy(QSizePolicy::Expanding, card->sizePolicy().verticalPolicy());
        card->setValue(u"0"_s);
        m_cards.append(card);
        // Each card fills its share of the row up to 400 wide and then keeps to the left.
        auto *cell = new QWidget(this);
        auto *cellLayout = new QHBoxLayout(cell);
        cellLayout->setContentsMargins(0, 0, 0, 0);
        cellLayout->addWidget(card, 1);
        cellLayout->addStretch(0);
        m_cells.append(cell);
    }
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(16);
    arrange(4);
}

void CustomerSummaryCards::setSummary(const CustomerSummary &summary)
{
    const int values[] = { summary.total, summary.active, summary.corporate, summary.individual };
    for (int i = 0; i < m_cards.size(); ++i)
        m_cards[i]->setValue(QString::number(values[i]));
}

void CustomerSummaryCards::arrange(int columns)
{
    if (columns == m_columns)
        return;
    m_columns = columns;
    for (QWidget *cell : std::as_const(m_cells))
        m_grid->removeWidget(cell);
    for (int i = 0; i < m_cells.size(); ++i)
        m_grid->addWidget(m_cells[i], i / columns, i % columns);
    for (int column = 0; column < m_cells.size(); ++column)
        m_grid->setColumnStretch(column, column < columns ? 1 : 0);
}

void CustomerSummaryCards::resizeEvent(QResizeEvent *event)
{
    const int windowWidth = window()->width();
    arrange(windowWidth >= 1120 ? 4 : windowWidth >= 650 ? 2 : 1);
    QWidget::resizeEvent(event);
}

} // namespace tavrino
