/*
 * Turns a device's state into what its row or card shows: the menu entries, the badge's text and
 * colour, and a line with brand and model. The text and the colour both test archived first, then
 * inactive, then the status; they must keep the same order, or a badge's words and colour would
 * disagree.
 */
#include "features/assets/presentation/widgets/asset_row_actions.h"

#include "core/widgets/row_menu_button.h"
#include "core/widgets/state_badge.h"

using namespace Qt::StringLiterals;

namespace tavrino {

void fillAssetMenu(RowMenuButton *button, const Asset &asset, const AssetRowActions &actions)
{
    button->clear();
    // The lambda copies the action and the asset, because it runs on a later click, when the
    // references given to fillAssetMenu() may be gone. An entry whose action is empty is still
    // listed and does nothing.
    const auto entry = [&](const QString &text, const QString &icon,
                           const std::function<void(const Asset &)> &action) {
        QAction *added = button->addAction(text, icon, [action, asset] {
            if (action)
                action(asset);
        });
        added->setObjectName(text);
    };
    entry(u"Detay"_s, u"visibility"_s, actions.open);
    entry(u"Düzenle"_s, u"edit"_s, actions.edit);
    entry(u"Durum değiştir"_s, u"published_with_changes"_s, actions.changeStatus);
    if (!asset.isArchived()) {
        if (asset.isActive())
            entry(u"Pasife al"_s, u"toggle_off"_s, actions.toggleActive);
        else
            entry(u"Aktifleştir"_s, u"toggle_on"_s, actions.toggleActive);
        entry(u"Arşivle"_s, u"archive"_s, actions.archive);
    } else {
        entry(u"Arşivden geri yükle"_s, u"unarchive"_s, actions.restore);
    }
}

QString assetStateText(const Asset &asset)
{
    if (asset.isArchived())
        return u"Arşivlendi"_s;
    // An inactive device keeps its status in the text, while assetStateColor() gives it one colour
    // whatever the status.
    if (!asset.isActive())
        return u"Pasif · "_s + assetStatusLabel(asset.status());
    return assetStatusLabel(asset.status());
}

QColor assetStateColor(const Asset &asset)
{
    if (asset.isArchived())
        return QColor::fromRgba(0xFF6B7A8C);
    if (!asset.isActive())
        return QColor::fromRgba(0xFFB5791A);
    switch (asset.status()) {
    case AssetStatus::operational:
        return QColor::fromRgba(0xFF35865D);
    case AssetStatus::faulty:
        return QColor::fromRgba(0xFFBD5B55);
    case AssetStatus::maintenanceRequired:
        return QColor::fromRgba(0xFFE3A33B);
    case AssetStatus::underRepair:
        return QColor::fromRgba(0xFF7C67B8);
    case AssetStatus::outOfService:
        return QColor::fromRgba(0xFF69798B);
    // Leaves the switch for the final return, which is the same colour as that of an archived
    // device.
    case AssetStatus::unknown:
        break;
    }
    return QColor::fromRgba(0xFF6B7A8C);
}

void showAssetState(StateBadge *badge, const Asset &asset)
{
    const QString text = assetStateText(asset);
    badge->setState(text, assetStateColor(asset), 0.09);
    badge->setAccessibleName(text);
}

QString brandAndModel(const Asset &asset)
{
    QStringList parts;
    for (const QString &part : { asset.brand(), asset.model() }) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(u" / "_s);
}

} // namespace tavrino
