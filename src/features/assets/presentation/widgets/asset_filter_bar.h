#pragma once

#include "features/customers/domain/models/customer.h"
#include "features/sites/domain/models/customer_site.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QComboBox;
class QGridLayout;
class QLineEdit;

namespace tavrino {

class AssetController;
class ChoiceListModel;
class FormField;

// The search field and the eight drop-downs of the device list. The search field starts with the
// controller's search text and is never rebuilt, so typing keeps focus; every drop-down shows the
// controller's current value and refills its entries only when they change. From 1400 wide two
// rows (search, customer, site, category; then the other five); narrower the search field stands
// alone and the drop-downs wrap three to a line from 760, two below that.
//
// Object names: "assetSearchField", "assetCustomerFilter", "assetSiteFilter",
// "assetCategoryFilter", "assetBrandFilter", "assetStatusFilter", "assetWarrantyFilter",
// "assetMaintenanceFilter", "assetActiveFilter".
class AssetFilterBar : public QWidget {
    Q_OBJECT

public:
    explicit AssetFilterBar(AssetController *controller, QWidget *parent = nullptr);

    void refresh();
    QLineEdit *searchField() const { return m_search; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class Arrangement { None, Wide, Three, Two };
    QComboBox *addCombo(const QString &objectName, const QString &label);
    void arrange(Arrangement arrangement);

    QPointer<AssetController> m_controller;
    QGridLayout *m_grid = nullptr;
    QLineEdit *m_search = nullptr;
    FormField *m_searchField = nullptr;
    QList<FormField *> m_fields;
    QComboBox *m_customer = nullptr;
    ChoiceListModel *m_customerChoices = nullptr;
    QComboBox *m_site = nullptr;
    QComboBox *m_category = nullptr;
    QComboBox *m_brand = nullptr;
    QComboBox *m_status = nullptr;
    QComboBox *m_warranty = nullptr;
    QComboBox *m_maintenance = nullptr;
    QComboBox *m_active = nullptr;
    Arrangement m_arrangement = Arrangement::None;
    QList<Customer> m_shownCustomers;
    QList<CustomerSite> m_shownSites;
};

} // namespace tavrino
