#pragma once

#include "features/employees/application/employee_list_options.h"

#include <QList>
#include <QWidget>

namespace tavrino {

class CardGridLayout;
class SummaryCard;

// The five staff figures: all five in one row from 650 wide, two to a row below.
// Object names: "summaryTotal", "summaryActive", "summaryTechnicians",
// "summaryAvailableTechnicians", "summaryActiveTeams".
class EmployeeSummaryCards : public QWidget {
    Q_OBJECT

public:
    explicit EmployeeSummaryCards(QWidget *parent = nullptr);

    void setSummary(const EmployeeSummary &summary);
    int columns() const;

private:
    CardGridLayout *m_grid = nullptr;
    QList<SummaryCard *> m_cards;
};

} // namespace tavrino
