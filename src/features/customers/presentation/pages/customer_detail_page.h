#pragma once

#include "core/navigation/page_context.h"

#include <QPointer>
#include <QWidget>

class QBoxLayout;
class QGridLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;

namespace tavrino {

class DetailMissingPane;
class Customer;
class CustomerController;
class StateBadge;

// The full page of one customer, found by id in the controller's list on every change: header
// with "Düzenle", the work-order shortcut while the customer takes new operations, and eight
// tabs. Without the customer it shows a spinner while loading, else "Müşteri kaydı bulunamadı.".
// "Müşteri listesine dön" goes back.
//
// Object names: "customerBackButton", "customerWorkOrderButton", "customerEditButton",
// "customerDetailName", "customerDetailCode", "customerTypeBadge", "customerStateBadge",
// "customerTabs", "customerNotFound", "customerDetailSpinner", "generalValue_<key>".
class CustomerDetailPage : public QWidget {
    Q_OBJECT

public:
    // "Yeni İş Emri" only when `context` offers work orders. The tabs `context` lends customer
    // pages fill the tabs of their titles (the sites and devices of the customer); the others
    // show a neutral notice.
    CustomerDetailPage(CustomerController *customers, QString customerId, PageContext context,
        QWidget *parent = nullptr);
    ~CustomerDetailPage() override;

    const QString &customerId() const { return m_customerId; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildContent();
    QWidget *buildGeneralTab();
    void refresh();
    void showCustomer(const Customer &customer);
    void arrangeGeneral(int columns);
    void goBack();
    void edit();

    QPointer<CustomerController> m_controller;
    QString m_customerId;
    PageContext m_context;
    QStackedWidget *m_stack = nullptr;
    DetailMissingPane *m_missing = nullptr;
    QWidget *m_content = nullptr;
    QPushButton *m_workOrderButton = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_code = nullptr;
    StateBadge *m_typeBadge = nullptr;
    StateBadge *m_stateBadge = nullptr;
    QBoxLayout *m_headerLayout = nullptr;
    QTabWidget *m_tabs = nullptr;
    QGridLayout *m_generalGrid = nullptr;
    QList<QWidget *> m_generalItems;
    QList<QLabel *> m_generalValues;
    int m_generalColumns = 0;
};

} // namespace tavrino
