#pragma once

#include "core/utils/memo.h"
#include "core/utils/paged_list.h"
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
// screens change customers. Every change ends with changed(), unless the controller is disposed.
class CustomerController : public QObject {
    Q_OBJECT

public:
    explicit CustomerController(
        std::shared_ptr<CustomerRepository> repository, QObject *parent = nullptr);
    ~CustomerController() override;

    // Every customer, archived ones included, in load order and then created ones.
    QList<Customer> customers() const;
    std::optional<Customer> customerById(const QString &id) const;
    QList<Customer> filteredCustomers() const;
    qsizetype filteredCount() const;
    int pageCount() const;
    QList<Customer> currentPageCustomers() const;
    CustomerSummary summary() const;

    bool isLoading() const { return m_loading; }
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    const QString &searchQuery() const { return m_searchQuery; }
    std::optional<CustomerType> typeFilter() const { return m_typeFilter; }
    CustomerStatusFilter statusFilter() const { return m_statusFilter; }
    CustomerSortField sortField() const { return m_sortField; }
    bool sortAscending() const { return m_sortAscending; }
    int page() const { return m_page; }
    int pageSize() const { return m_pageSize; }
    bool isDisposed() const { return m_disposed; }

    // Each returns to the first page.
    void setSearchQuery(const QString &text);
    void setTypeFilter(std::optional<CustomerType> type);
    void setStatusFilter(CustomerStatusFilter filter);
    // The same column again flips the direction; another one sorts ascending. The page stays.
    void sortBy(CustomerSortField field);
    // Held within 0 … pageCount − 1.
    void setPage(int page);
    // Only 10, 20 and 50; any other size is refused (false) and changes nothing.
    bool setPageSize(int size);

    // Reads the whole list. A failure is kept in errorMessage, never raised; when loads overlap
    // only the newest one's answer is taken.
    QCoro::Task<void> load();
    // The rest pass every failure on, with the list as it was.
    QCoro::Task<Customer> createCustomer(Customer customer);
    QCoro::Task<Customer> updateCustomer(Customer customer);
    QCoro::Task<void> setActive(QString id, bool isActive);
    QCoro::Task<void> archive(QString id);
    QCoro::Task<void> restore(QString id);

    // Operations still run to their end afterwards but notify nobody.
    void dispose();

    // The record with its nine editable texts trimmed.
    static Customer normalize(const Customer &customer);
    // Name, phone, alternative phone, e-mail, in that order; empty when the record passes.
    static CustomerFieldErrors validate(const Customer &customer);
    // Empty passes; otherwise "+" then digits, blanks, ( ) . - with 7 to 15 digits.
    static bool isValidPhone(const QString &phone);
    // Empty passes; otherwise something@something.something without blanks.
    static bool isValidEmail(const QString &email);

Q_SIGNALS:
    void changed();

private:
    const std::vector<int> &filteredIndexes() const;
    void invalidateFilter();
    // The list itself changed: the summary too.
    void listChanged();
    void clampPage();
    void notify();
    // Takes the server's answer in place of the record with its id; nothing when there is none.
    void replaceCustomer(const Customer &customer);

    std::shared_ptr<CustomerRepository> m_repository;
    CustomerListIndex m_index;
    Memo<std::vector<int>> m_filtered;
    Memo<CustomerSummary> m_summary; // over the whole list: only a list change resets it
    LoadTicket m_loads;
    bool m_disposed = false;
    bool m_loading = false;
    std::optional<QString> m_errorMessage;
    QString m_searchQuery;
    std::optional<CustomerType> m_typeFilter;
    CustomerStatusFilter m_statusFilter = CustomerStatusFilter::all;
    CustomerSortField m_sortField = CustomerSortField::name;
    bool m_sortAscending = true;
    int m_page = 0;
    int m_pageSize = paging::kDefaultPageSize;
};

} // namespace tavrino
