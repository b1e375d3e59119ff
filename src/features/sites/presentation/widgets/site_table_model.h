#pragma once

#include "features/sites/domain/models/customer_site.h"

#include <QAbstractTableModel>
#include <QList>

#include <functional>

namespace tavrino {

// The shown sites, and nothing more, as table rows. Rows that stay are changed in place, so the
// widgets the view keeps on them (badge, menu) live on.
class SiteTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        Code,
        Name,
        Customer,
        Type,
        Location,
        Contact,
        Phone,
        State,
        Actions,
        ColumnCount
    };

    // `customerName` answers the name of a site's customer, or nothing when it is not known.
    explicit SiteTableModel(
        std::function<std::optional<QString>(const QString &customerId)> customerName,
        QObject *parent = nullptr);

    void setSites(const QList<CustomerSite> &sites);
    const CustomerSite *siteAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::function<std::optional<QString>(const QString &)> m_customerName;
    QList<CustomerSite> m_sites;
};

} // namespace tavrino
