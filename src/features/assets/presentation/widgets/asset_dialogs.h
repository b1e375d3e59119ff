#pragma once

#include "features/assets/domain/models/asset.h"
#include "features/sites/domain/models/customer_site.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace tavrino {

class AssetController;

// The dialogs every device screen opens the same way (the assets page, the detail page, the device
// tab of the customer and site pages). None closes on a click outside except the status choice.

// The device form: a new device (with an optional site chosen in advance) or an edit of `asset`,
// saved through the controller's create or update.
void openAssetForm(QWidget *parent, AssetController *controller, std::optional<Asset> asset,
    std::optional<QString> initialSiteId = std::nullopt);

// The bulk dialog, saving its rows with one bulk create of the controller.
void openBulkAssetDialog(
    QWidget *parent, AssetController *controller, std::optional<QString> initialSiteId);

// "Cihaz durumunu seçin": the picked status, or nothing when the dialog closes without a pick.
// Object names: "assetStatusDialog", with one "assetStatusChoice" button per status.
QCoro::Task<std::optional<AssetStatus>> chooseAssetStatus(QWidget *parent, AssetStatus current);

// "Cihazı arşivle?": true only when the user agrees. Object names: "assetArchiveDialog",
// "assetArchiveConfirmButton", "assetArchiveCancelButton".
QCoro::Task<bool> confirmAssetArchive(QWidget *parent, Asset asset);

// "Cihazı başka tesise aktar": the id of the chosen target among `candidates` (the first one is
// chosen at start), or nothing when the user cancels or clicks outside. Object names:
// "assetTransferDialog", "assetTransferTarget", "assetTransferConfirmButton".
QCoro::Task<std::optional<QString>> chooseTransferTarget(
    QWidget *parent, QList<CustomerSite> candidates);

} // namespace tavrino
