/*
 * Builds a row of titled counters once, each starting at "0", and later changes their numbers in
 * place. The constructor creates the cards from one list and keeps them in m_cards in that order;
 * setSummary then writes the counts by position, so the two lists have to stay in step.
 */
#include "features/assets/presentation/widgets/asset_summary_cards.h"

#include "core/widgets/card_grid_layout.h"
#include "core/widgets/summary_card.h"

using namespace Qt::StringLiterals;

namespace tavrino {

AssetSummaryCards::AssetSummaryCards(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"assetSummaryCards"_s);
    m_grid = new CardGridLayout(this);
    m_grid->setSpacing(12);
    m_grid->setItemWidthRange(170, QWIDGETSIZE_MAX);
    m_grid->setBreakpoints({ { 1200, 5 }, { 620, 2 } }, CardGridLayout::Measure::OwnWidth);
    struct CardInfo {
        QString objectName;
        QString icon;
        QString title;
        QRgb color;
    };
    const QList<CardInfo> cards = {
        { u"assetSummaryTotal"_s, u"devices"_s, u"Toplam cihaz"_s, 0xFF168078 },
        { u"assetSummaryOperational"_s, u"check_circle"_s, u"Çalışıyor"_s, 0xFF35865D },
        { u"assetSummaryFaulty"_s, u"error"_s, u"Arızalı"_s, 0xFFBD5B55 },
        { u"assetSummaryMaintenance"_s, u"build"_s, u"Bakım gerekli"_s, 0xFFE3A33B },
        { u"assetSummaryWarranty"_s, u"verified_user"_s, u"Garanti yaklaşıyor"_s, 0xFF7C67B8 },
    };
    for (const CardInfo &info : cards) {
        auto *card = new SummaryCard(info.icon, info.title, QColor::fromRgba(info.color), this);
        card->setObjectName(info.objectName);
        card->setAccessibleName(info.title);
        card->setValue(u"0"_s);
        m_cards.append(card);
        m_grid->addWidget(card);
    }
}

void AssetSummaryCards::setSummary(const AssetSummary &summary)
{
    // Same order as the cards list in the constructor: index 2 is the faulty count because the
    // third card is "Arızalı".
    const int values[] = { summary.total, summary.operational, summary.faulty,
        summary.maintenanceRequired, summary.warrantyApproaching };
    // The loop runs over the cards, so a card added without a value here would read past the end
    // of the array.
    for (int i = 0; i < m_cards.size(); ++i)
        m_cards[i]->setValue(QString::number(values[i]));
}

} // namespace tavrino
