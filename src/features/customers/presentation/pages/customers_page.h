#pragma once

#include "core/navigation/page_context.h"
#include "core/widgets/list_page_frame.h"
#include "features/customers/domain/models/customer.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace tavrino {

class CustomerController;
class CustomerFilterBar;
class CustomerSummaryCards;
class CustomerTable;

// The customers destination: heading with "Yeni Müşteri", summary cards and the list card
// (filter bar, then a spinner, the load failure with "Yeniden dene", or the table). Reads and
// changes everything through the controller and redraws in place on its changes.
//
// Object names: "newCustomerButton", "customerListSpinner", "customerLoadError",
// "customerRetryButton", "archiveConfirmDialog" (with "archiveConfirmButton").
class CustomersPage : public ListPageFrame {
    Q_OBJECT

public:
    // The detail pages opened from here get `context` as it is: its lent tabs, and its
    // work-order shortcut when it offers one.
    CustomersPage(CustomerController *customers, PageContext context, QWidget *parent = nullptr);
    ~CustomersPage() override;

    void openDetails(const QString &customerId);
    void openForm(std::optional<Customer> customer);

private:
    void refresh();
    void runRowAction(std::function<QCoro::Task<void>()> action);
    QCoro::Task<void> confirmAndArchive(Customer customer);
    QCoro::Task<void> runAndReport(std::function<QCoro::Task<void>()> action);

    QPointer<CustomerController> m_controller;
    PageContext m_context;
    CustomerSummaryCards *m_summary = nullptr;
    CustomerFilterBar *m_filterBar = nullptr;
    CustomerTable *m_table = nullptr;
};

} // namespace tavrino
