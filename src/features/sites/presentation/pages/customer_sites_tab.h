#pragma once

#include "features/sites/presentation/pages/site_screen_actions.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace tavrino {

class SiteSummaryCards;
class SiteTable;

// The "Tesisler ve Şubeler" tab of a customer's detail page: every site of that customer in name
// order (archived ones too) with their summary and the site table without paging, "Yeni tesis"
// while the customer takes new operations, and the row actions of the sites page. Follows both
// controllers: the customer's state and the site list show at once. Its headers do not sort: the
// rows keep their name order, and the sites page's sort stays as it was.
//
// Object names: "customerSitesTab", "newCustomerSiteButton", "customerSitesNotice",
// "customerSitesSpinner", "customerSitesError", "customerSitesCaption".
class CustomerSitesTab : public QWidget {
    Q_OBJECT

public:
    // The detail pages opened from here never offer a work order.
    CustomerSitesTab(
        SiteScreens screens, QString customerId, PageContext context, QWidget *parent = nullptr);
    ~CustomerSitesTab() override;

    SiteTable *table() const { return m_table; }
    SiteScreenActions &actions() { return m_actions; }

private:
    void refresh();

    QString m_customerId;
    SiteScreenActions m_actions;
    QLabel *m_caption = nullptr;
    QPushButton *m_newButton = nullptr;
    QWidget *m_notice = nullptr;
    QStackedWidget *m_state = nullptr;
    QWidget *m_loadingPane = nullptr;
    QLabel *m_errorText = nullptr;
    QWidget *m_listPane = nullptr;
    SiteSummaryCards *m_summary = nullptr;
    SiteTable *m_table = nullptr;
};

} // namespace tavrino
