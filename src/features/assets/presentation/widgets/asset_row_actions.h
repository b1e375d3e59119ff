#pragma once

#include "features/assets/domain/models/asset.h"

#include <QColor>

#include <functional>

namespace tavrino {

class RowMenuButton;
class StateBadge;

// What a device row or card offers; the page fills them in.
struct AssetRowActions {
    std::function<void(const Asset &)> open;
    std::function<void(const Asset &)> edit;
    std::function<void(const Asset &)> changeStatus;
    std::function<void(const Asset &)> toggleActive;
    std::function<void(const Asset &)> archive;
    std::function<void(const Asset &)> restore;
};

// "Detay", "Düzenle", "Durum değiştir"; "Pasife al"/"Aktifleştir" while not archived; then
// "Arşivle", or "Arşivden geri yükle" once archived.
void fillAssetMenu(RowMenuButton *button, const Asset &asset, const AssetRowActions &actions);

// The badge text of a device: "Arşivlendi", "Pasif · <status>" or the status label.
QString assetStateText(const Asset &asset);
QColor assetStateColor(const Asset &asset);
void showAssetState(StateBadge *badge, const Asset &asset);

// The brand and the model, the non-empty ones joined by " / "; empty when both are.
QString brandAndModel(const Asset &asset);

} // namespace tavrino
