#pragma once

#include "features/customers/application/customer_list_options.h"

#include <QWidget>

namespace tavrino {

class CardGridLayout;
class SummaryCard;

// "Toplam müşteri", "Aktif müşteri", "Kurumsal müşteri", "Bireysel müşteri": at most four in a row
// from a window 1120 wide, two from 650, one below that, and never more than fit at 210 each.
// Object names: "summaryTotal", "summaryActive", "summaryCorporate", "summaryIndividual".
class CustomerSummaryCards : public QWidget {
    Q_OBJECT

public:
    explicit CustomerSummaryCards(QWidget *parent = nullptr);

    void setSummary(const CustomerSummary &summary);
    // Cards per row as last arranged.
    int columns() const;

private:
    CardGridLayout *m_grid = nullptr;
    QList<SummaryCard *> m_cards;
};

} // namespace tavrino
