/*
 * Shows four customer counts as a row of cards that wraps with the window's width. The constructor
 * builds the cards with "0" as their value, and setSummary() later replaces the numbers in place.
 * Cards and numbers are matched by position alone, through the order of m_cards.
 */
#include "features/customers/presentation/widgets/customer_summary_cards.h"

#include "core/theme/app_theme.h"
#include "core/widgets/card_grid_layout.h"
#include "core/widgets/summary_card.h"

using namespace Qt::StringLiterals;

namespace tavrino {

CustomerSummaryCards::CustomerSummaryCards(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"customerSummaryCards"_s);
    m_grid = new CardGridLayout(this);
    m_grid->setSpacing(16);
    m_grid->setItemWidthRange(210, 400);
    // Four cards at their least width take 4 × 210 + 3 × 16 = 888, so a wide window alone does not
    // ensure four in a row.
    m_grid->setBreakpoints({ { 1120, 4 }, { 650, 2 } }, CardGridLayout::Measure::WindowWidth);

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
        card->setValue(u"0"_s);
        m_cards.append(card);
        m_grid->addWidget(card);
    }
}

void CustomerSummaryCards::setSummary(const CustomerSummary &summary)
{
    // The order must be that of the cards in the constructor. The loop runs over m_cards, so a
    // further card needs a further value here.
    const int values[] = { summary.total, summary.active, summary.corporate, summary.individual };
    for (int i = 0; i < m_cards.size(); ++i)
        m_cards[i]->setValue(QString::number(values[i]));
}

int CustomerSummaryCards::columns() const
{
    return m_grid->columns();
}

} // namespace tavrino
