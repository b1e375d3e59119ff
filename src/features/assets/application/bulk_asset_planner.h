#pragma once

#include "features/assets/domain/models/asset.h"
#include "features/assets/domain/models/bulk_asset_request.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavrino {

// Turns a bulk request into numbered rows with consecutive addresses inside one /24 network,
// checks edited rows, and makes the drafts that one bulk create sends. `siteAssets` are the loaded
// devices of the request's site (archived and inactive ones included): the only ones an address
// can clash with. `now` is the caller's local time, for the installation-date rule.
namespace bulk_assets {

inline constexpr int kMaxQuantity = 256;

// Never fails: the first problem becomes the preview's error, and then there are no rows.
BulkAssetPreview preview(
    const BulkAssetRequest &request, const QList<Asset> &siteAssets, const QDateTime &now);

// The first problem of the (possibly edited) rows, or nothing when they may be saved.
std::optional<QString> validateRows(const BulkAssetRequest &request,
    const QList<BulkAssetPreviewRow> &rows, const QList<Asset> &siteAssets, const QDateTime &now);

// One draft per row, in row order; `now` stamps them.
QList<Asset> drafts(
    const BulkAssetRequest &request, const QList<BulkAssetPreviewRow> &rows, const QDateTime &now);

} // namespace bulk_assets

} // namespace tavrino
