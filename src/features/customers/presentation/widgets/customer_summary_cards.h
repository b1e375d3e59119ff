#pragma once

#include "features/customers/application/customer_list_options.h"

#include <QWidget>

class QGridLayout;

namespace tavrino {

class SummaryCard;

// "Toplam müşteri", "Aktif müşteri", "Kurumsal müşteri", "Bireysel müşteri": four in a row from a
// window 1120 wide, two from 650, one below that. Object names: "summaryTotal", "summaryActive",
// "summaryCorporate", "summaryIndividual".
class CustomerSummaryCards : public QWidget {
    Q_OBJECT

public:
    explicit CustomerSummaryCards(QWidget *parent = nullptr);

    void setSummary(const CustomerSummary &summary);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange(int columns);

    QGridLayout *m_grid = nullptr;
    QList<SummaryCard *> m_cards;
    QList<QWidget *> m_cells;
    int m_columns = 0;
};

} // namespace tavrino
