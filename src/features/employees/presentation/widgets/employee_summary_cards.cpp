/*
 * Lays out five figure cards in a grid and fills them from an EmployeeSummary. The constructor
 * creates the cards and keeps them in m_cards; setSummary() then writes the figures by position,
 * so both sides depend on the same order.
 */
#include "features/employees/presentation/widgets/employee_summary_cards.h"

#include "core/theme/app_theme.h"
#include "core/widgets/card_grid_layout.h"
#include "core/widgets/summary_card.h"

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr int kOneRowFrom = 650;
constexpr int kGap = 10;

} // namespace

EmployeeSummaryCards::EmployeeSummaryCards(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"employeeSummaryCards"_s);
    m_grid = new CardGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(kGap);
    // Five cards at the minimum of 90 with four gaps of 10 need 490, which fits into the 650 where
    // five columns begin.
    m_grid->setItemWidthRange(90, QWIDGETSIZE_MAX);
    // Measured on this widget's own width: 650 gives one row of five, 649 gives two columns and so
    // rows of 2, 2 and 1.
    m_grid->setBreakpoints({ { kOneRowFrom, 5 }, { 0, 2 } }, CardGridLayout::Measure::OwnWidth);

    struct CardInfo {
        QString objectName;
        QString icon;
        QString title;
    };
    const QList<CardInfo> cards = { { u"summaryTotal"_s, u"groups"_s, u"Toplam personel"_s },
        { u"summaryActive"_s, u"check_circle"_s, u"Aktif personel"_s },
        { u"summaryTechnicians"_s, u"engineering"_s, u"Teknisyen"_s },
        { u"summaryAvailableTechnicians"_s, u"event_available"_s, u"Müsait teknisyen"_s },
        { u"summaryActiveTeams"_s, u"group_work"_s, u"Aktif ekip"_s } };
    for (const CardInfo &info : cards) {
        auto *card = new SummaryCard(info.icon, info.title, QColor::fromRgba(palette::teal), this);
        card->setObjectName(info.objectName);
        card->setAccessibleName(info.title);
        card->setValueFirst(true);
        // Stands until the first setSummary().
        card->setValue(u"0"_s);
        m_cards.append(card);
        m_grid->addWidget(card);
    }
}

void EmployeeSummaryCards::setSummary(const EmployeeSummary &summary)
{
    // Same order and count as the cards in the constructor: the loop runs over m_cards, so a card
    // added there needs its value here or the index passes the end of the array.
    const int values[] = { summary.total, summary.active, summary.technicians,
        summary.availableTechnicians, summary.activeTeams };
    for (int i = 0; i < m_cards.size(); ++i)
        m_cards[i]->setValue(QString::number(values[i]));
}

int EmployeeSummaryCards::columns() const
{
    return m_grid->columns();
}

} // namespace tavrino
