#pragma once

#include "core/widgets/page_table_model.h"
#include "features/sites/domain/models/customer_site.h"

#include <functional>
#include <optional>

namespace tavrino {

// The shown sites as table rows.
class SiteTableModel : public PageTableModel<CustomerSite> {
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

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

protected:
    QVariant cellData(const QModelIndex &index, int role) const override;

private:
    std::function<std::optional<QString>(const QString &)> m_customerName;
};

} // namespace tavrino
