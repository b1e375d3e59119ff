#pragma once

#include "features/assets/application/asset_list_options.h"

#include <QWidget>

namespace tavrino {

class CardGridLayout;
class SummaryCard;

// "Toplam cihaz", "Çalışıyor", "Arızalı", "Bakım gerekli", "Garanti yaklaşıyor": five to a row
// from 1200 wide, two from 620, one below that, 12 apart. Object names: "assetSummaryTotal",
// "assetSummaryOperational", "assetSummaryFaulty", "assetSummaryMaintenance",
// "assetSummaryWarranty".
class AssetSummaryCards : public QWidget {
    Q_OBJECT

public:
    explicit AssetSummaryCards(QWidget *parent = nullptr);

    void setSummary(const AssetSummary &summary);

private:
    CardGridLayout *m_grid = nullptr;
    QList<SummaryCard *> m_cards;
};

} // namespace tavrino
