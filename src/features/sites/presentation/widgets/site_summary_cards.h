#pragma once

#include "features/sites/application/site_list_options.h"

#include <QWidget>

class QGridLayout;

namespace tavrino {

class SummaryCard;

// "Toplam tesis", "Aktif tesis", "Pasif tesis", "Tesis sahibi müşteri": four in a row from 1000
// wide, two from 560, one below that, 14 apart. Object names: "siteSummaryTotal",
// "siteSummaryActive", "siteSummaryInactive", "siteSummaryCustomers".
class SiteSummaryCards : public QWidget {
    Q_OBJECT

public:
    explicit SiteSummaryCards(QWidget *parent = nullptr);

    void setSummary(const SiteSummary &summary);
    int columns() const { return m_columns; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange(int columns);

    QGridLayout *m_grid = nullptr;
    QList<SummaryCard *> m_cards;
    int m_columns = 0;
};

} // namespace tavrino
