#pragma once

#include "core/utils/paged_list_controller.h"
#include "core/utils/write_outcome.h"
#include "features/customers/application/customer_code_conflict_exception.h"
#include "features/customers/application/customer_list_index.h"
#include "features/customers/application/customer_list_options.h"
#include "features/customers/application/customer_validation_exception.h"
#include "features/customers/domain/models/customer.h"
#include "features/customers/domain/repositories/customer_repository.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

namespace tavrino {

// The company's whole customer list for the session, and what the screens show of it: filtered by
// type, state and search text, sorted by a column, cut into pages and counted. The only way the
// screens change customers. Every change ends with changed(), and a change of the records also
// with listChanged(), unless the controller is disposed.
class CustomerController
    : public PagedListController<CustomerListFilters, CustomerSortField, CustomerSummary> {
    Q_OBJECT

public:
    explicit CustomerController(
        std::shared_ptr<CustomerRepository> repository, QObject *parent = nullptr);
    ~CustomerController() override;

    // Every customer, archived ones included, in load order and then created ones.
    QList<Customer> customers() const;
    // The hash of each customer's id (core/utils/id_hash.h), in the order of customers(): read
    // together with it, both describe the same list.
    std::vector<quint32> customerIdHashes() const;
    std::optional<Customer> customerById(const QString &id) const;
    QList<Customer> filteredCustomers() const;
    QList<Customer> currentPageCustomers() const;

    std::optional<CustomerType> typeFilter() const { return filters().type; }
    CustomerStatusFilter statusFilter() const { return filters().status; }

    // Each returns to the first page.
    void setTypeFilter(std::optional<CustomerType> type);
    void setStatusFilter(CustomerStatusFilter filter);

    // Reads the whole list. A failure is kept in errorMessage, never raised; when loads overlap
    // only the newest one's answer is taken. A record a write returned while it ran is kept,
    // unless the load brought a newer copy.
    QCoro::Task<void> load() override;
    // The rest pass every failure on, with the list as it was; one that may have reached the
    // server reloads the list first and is raised as WriteOutcomeUnknownFailure.
    QCoro::Task<Customer> createCustomer(Customer customer);
    QCoro::Task<Customer> updateCustomer(Customer customer);
    QCoro::Task<void> setActive(QString id, bool isActive);
    QCoro::Task<void> archive(QString id);
    QCoro::Task<void> restore(QString id);

    // The record with its nine editable texts trimmed.
    static Customer normalize(const Customer &customer);
    // Name, phone, alternative phone, e-mail, in that order; empty when the record passes.
    static CustomerFieldErrors validate(const Customer &customer);
    // Empty passes; otherwise "+" then digits, blanks, ( ) . - with 7 to 15 digits.
    static bool isValidPhone(const QString &phone);
    // Empty passes; otherwise something@something.something without blanks.
    static bool isValidEmail(const QString &email);

private:
    std::vector<int> queryRows() const override;
    CustomerSummary computeSummary() const override;
    // Takes the server's answer in place of the record with its id; nothing when there is none.
    void replaceCustomer(const Customer &customer);
    QCoro::Task<void> change(QCoro::Task<Customer> call);

    std::shared_ptr<CustomerRepository> m_repository;
    CustomerListIndex m_index;
    WritesDuringLoad<Customer> m_writesDuringLoad;
};

} // namespace tavrino
