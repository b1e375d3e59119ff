#pragma once

#include "features/customers/domain/models/customer.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QComboBox;
class QGridLayout;
class QLineEdit;

namespace tavrino {

class ChoiceListModel;
class FormField;
class SiteController;

// Search text and the customer, type, city and state filters. The search field starts with the
// controller's search text and is never rebuilt, so typing keeps focus; the drop-downs follow the
// controller (their entries too: customers and cities change with the lists). One row from 1180
// wide (shares 4, 3, 2, 2, 2); below that search on top, then customer and type, then city and
// state side by side.
//
// Object names: "siteSearchField", "siteCustomerFilter", "siteTypeFilter", "siteCityFilter",
// "siteStatusFilter".
class SiteFilterBar : public QWidget {
    Q_OBJECT

public:
    explicit SiteFilterBar(SiteController *controller, QWidget *parent = nullptr);

    void refresh();
    QLineEdit *searchField() const { return m_search; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange(bool oneRow);
    void refreshCustomers();
    void refreshCities();

    QPointer<SiteController> m_controller;
    QGridLayout *m_layout = nullptr;
    QLineEdit *m_search = nullptr;
    QComboBox *m_customer = nullptr;
    ChoiceListModel *m_customerChoices = nullptr;
    QComboBox *m_type = nullptr;
    QComboBox *m_city = nullptr;
    QComboBox *m_status = nullptr;
    QList<QWidget *> m_cells;
    // What the drop-downs were last filled from: the customers as a shared copy of the
    // controller's list, the cities none before the first fill, so that an empty list (while the
    // first load runs, or after it failed) still gets its "all" entry.
    QList<Customer> m_shownCustomers;
    std::optional<QStringList> m_shownCities;
    std::optional<bool> m_oneRow;
};

} // namespace tavrino
