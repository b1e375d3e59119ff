#pragma once

#include "core/utils/iso_timestamp.h"
#include "features/assets/domain/models/asset_category.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavrino {

// One request for many numbered devices of one kind at one site. Texts are kept as typed; the
// operations trim what they use. A quantity or start number typed as something other than a
// whole number arrives as 0.
struct BulkAssetRequest {
    QString siteId; // "" when no site is chosen
    AssetCategory category;
    QString brand;
    QString model;
    QString namePrefix;
    int quantity = 0; // 1 … 256 accepted
    int startNumber = 0; // 0 or more accepted
    QString locationPrefix;
    QString startIp; // may be empty: the rows then get no address
    std::optional<IsoTimestamp> installationDate;
    std::optional<IsoTimestamp> warrantyStartDate;
    std::optional<IsoTimestamp> warrantyEndDate;
    QString notes;
};

// One generated (or edited) device of a bulk preview.
struct BulkAssetPreviewRow {
    QString name;
    QString brand;
    QString model;
    QString serialNumber;
    QString physicalLocation;
    QString ipAddress;

    friend bool operator==(const BulkAssetPreviewRow &, const BulkAssetPreviewRow &) = default;
};

// The rows of a request, or the first problem that stopped them (then there are no rows).
struct BulkAssetPreview {
    QList<BulkAssetPreviewRow> rows;
    std::optional<QString> error;

    bool isValid() const { return !error && !rows.isEmpty(); }
};

} // namespace tavrino
