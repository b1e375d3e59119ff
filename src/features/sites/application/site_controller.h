#pragma once

#include "core/utils/paged_list_controller.h"
#include "core/utils/write_outcome.h"
#include "features/customers/domain/models/customer.h"
#include "features/customers/domain/repositories/customer_repository.h"
#include "features/sites/application/site_list_index.h"
#include "features/sites/application/site_list_options.h"
#include "features/sites/domain/models/customer_site.h"
#include "features/sites/domain/repositories/site_repository.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

namespace tavrino {

// The company's whole site list for the session, with its own copy of the customers so that it
// can show and search each site's customer name: filtered by customer, type, city, state and
// search text, sorted by a column, cut into pages and counted. The only way the screens change
// sites. Every change ends with changed(), and a change of the records (or of the customers they
// show) also with listChanged().
class SiteController : public PagedListController<SiteListFilters, SiteSortField, SiteSummary> {
    Q_OBJECT

public:
    SiteController(std::shared_ptr<SiteRepository> repository,
        std::shared_ptr<CustomerRepository> customerRepository, QObject *parent = nullptr);
    ~SiteController() override;

    // Every site, archived ones included, in load order and then created ones.
    QList<CustomerSite> sites() const;
    std::optional<CustomerSite> siteById(const QString &id) const;
    // The controller's own copy of the customers.
    QList<Customer> customers() const;
    // The first customer of the own copy with this id, or nothing.
    std::optional<Customer> customerFor(const QString &customerId) const;
    // Every site of the customer, archived and inactive ones included, in Turkish name order.
    QList<CustomerSite> sitesForCustomer(const QString &customerId) const;
    // Distinct trimmed, non-empty cities of all sites, in Turkish order.
    QStringList cities() const;

    QList<CustomerSite> filteredSites() const;
    QList<CustomerSite> currentPageSites() const;
    static SiteSummary summarize(const QList<CustomerSite> &sites);

    const std::optional<QString> &customerFilter() const { return filters().customerId; }
    std::optional<SiteType> typeFilter() const { return filters().type; }
    const std::optional<QString> &cityFilter() const { return filters().city; }
    SiteStatusFilter statusFilter() const { return filters().status; }

    // Each returns to the first page.
    void setCustomerFilter(std::optional<QString> customerId);
    void setTypeFilter(std::optional<SiteType> type);
    // Both the chosen city and each site's city are trimmed and folded before they are compared.
    void setCityFilter(std::optional<QString> city);
    void setStatusFilter(SiteStatusFilter filter);

    // Sites, then customers. A failure is kept in errorMessage ("Tesis verileri yüklenemedi: …"),
    // never raised; sites taken before a failed customer call stay. When loads overlap only the
    // newest one's answers are taken. A site a write returned while it ran is kept, unless the
    // load brought a newer copy.
    QCoro::Task<void> load() override;
    // The own customer copy becomes the given list (the shell hands over every change of the
    // customer list). A list equal to the one held changes nothing and notifies nobody.
    void replaceCustomers(QList<Customer> customers);
    // The rest trim the texts where they send a record and pass every failure on, with the list
    // as it was; one that may have reached the server reloads the list first and is raised as
    // WriteOutcomeUnknownFailure.
    QCoro::Task<CustomerSite> createSite(CustomerSite site);
    QCoro::Task<CustomerSite> updateSite(CustomerSite site);
    QCoro::Task<void> activate(QString id);
    QCoro::Task<void> deactivate(QString id);
    QCoro::Task<void> archive(QString id);
    QCoro::Task<void> restore(QString id);

    // The record with its fourteen editable texts trimmed.
    static CustomerSite normalize(const CustomerSite &site);

private:
    std::vector<int> queryRows() const override;
    SiteSummary computeSummary() const override;
    // Takes the server's answer in place of the record with its id; nothing when there is none.
    void replaceSite(const CustomerSite &site);
    QCoro::Task<void> change(QCoro::Task<CustomerSite> call);

    std::shared_ptr<SiteRepository> m_repository;
    std::shared_ptr<CustomerRepository> m_customerRepository;
    SiteListIndex m_index;
    WritesDuringLoad<CustomerSite> m_writesDuringLoad;
};

} // namespace tavrino
