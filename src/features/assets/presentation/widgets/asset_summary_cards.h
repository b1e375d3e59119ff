#pragma once

#include "features/assets/application/asset_list_options.h"

#include <QWidget>

class QGridLayout;

namespace tavrino {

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

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange(int columns);

    QGridLayout *m_grid = nullptr;
    QList<SummaryCard *> m_cards;
    int m_columns = 0;
};

} // namespace tavrino
