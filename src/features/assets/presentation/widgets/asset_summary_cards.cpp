#include "features/assets/presentation/widgets/asset_summary_cards.h"

#include "core/widgets/summary_card.h"

#include <QGridLayout>
#include <QResizeEvent>

using namespace Qt::StringLiterals;

namespace tavrino {

AssetSummaryCards::AssetSummaryCards(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"assetSummaryCards"_s);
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
        card->setSizePolicy(QSizePolicy::Expanding, card->sizePolicy().verticalPolicy());
        card->setMinimumWidth(0);
        card->setValue(u"0"_s);
        m_cards.append(card);
    }
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(12);
    arrange(5);
}

void AssetSummaryCards::setSummary(const AssetSummary &summary)
{
    const int values[] = { summary.total, summary.operational, summary.faulty,
        summary.maintenanceRequired, summary.warrantyApproaching };
    for (int i = 0; i < m_cards.size(); ++i)
        m_cards[i]->setValue(QString::number(values[i]));
}

void AssetSummaryCards::arrange(int columns)
{
    if (columns == m_columns)
        return;
    m_columns = columns;
    for (SummaryCard *card : std::as_const(m_cards))
        m_grid->removeWidget(card);
    for (int i = 0; i < m_cards.size(); ++i)
        m_grid->addWidget(m_cards[i], i / columns, i % columns);
    for (int column = 0; column < m_cards.size(); ++column)
        m_grid->setColumnStretch(column, column < columns ? 1 : 0);
}

void AssetSummaryCards::resizeEvent(QResizeEvent *event)
{
    const int width = event->size().width();
    arrange(width >= 1200 ? 5 : width >= 620 ? 2 : 1);
    QWidget::resizeEvent(event);
}

} // namespace tavrino
