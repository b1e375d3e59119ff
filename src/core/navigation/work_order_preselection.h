#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrino {

// What the work-order form opens with: nothing from the operations centre, the customer from a
// customer's page, customer and site from a site's, and also the device from a device's.
struct WorkOrderPreselection {
    std::optional<QString> customerId;
    std::optional<QString> siteId;
    QStringList assetIds;
};

} // namespace tavrino
