/*
 * Reads a device's history from JSON and gives each kind of action its display text. One table
 * serves both directions: fromJson looks up the server's name in it and assetHistoryActionLabel
 * takes the label from it. listFromJson passes each element through fromJson and lets its failure
 * through, so no partial list is returned.
 */
#include "features/assets/domain/models/asset_history_entry.h"

#include "core/utils/failures.h"
#include "core/utils/json_fields.h"

using namespace Qt::StringLiterals;

namespace tavrino {

// Each row ties an action to its wire name and its Turkish label: "archived" reads as
// AssetHistoryAction::archived and shows as "Arşivlendi". A new action needs a row here, or any
// history that contains it is refused. The table is built once, on the first call.
const EnumTable<AssetHistoryAction> &assetHistoryActionTable()
{
    // No fallback is ever read: an unknown action fails the history (see AssetHistoryEntry).
    static const EnumTable<AssetHistoryAction> table(
        {
            { AssetHistoryAction::created, u"created"_s, u"Cihaz oluşturuldu"_s },
            { AssetHistoryAction::updated, u"updated"_s, u"Cihaz bilgileri düzenlendi"_s },
            { AssetHistoryAction::statusChanged, u"statusChanged"_s, u"Durum değiştirildi"_s },
            { AssetHistoryAction::deactivated, u"deactivated"_s, u"Pasife alındı"_s },
            { AssetHistoryAction::activated, u"activated"_s, u"Aktifleştirildi"_s },
            { AssetHistoryAction::archived, u"archived"_s, u"Arşivlendi"_s },
            { AssetHistoryAction::restored, u"restored"_s, u"Arşivden geri yüklendi"_s },
            { AssetHistoryAction::transferred, u"transferred"_s, u"Tesis transferi yapıldı"_s },
        },
        AssetHistoryAction::updated);
    return table;
}

QString assetHistoryActionLabel(AssetHistoryAction action)
{
    return assetHistoryActionTable().label(action);
}

AssetHistoryEntry AssetHistoryEntry::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json, u"Cihaz geçmişi"_s);
    AssetHistoryEntry entry;
    entry.id = fields.requiredText(u"id"_s);
    fields.requiredText(u"assetId"_s);
    const QString action = fields.requiredText(u"action"_s);
    entry.occurredAt = requiredTimestamp(fields, u"occurredAt"_s);
    entry.summary = fields.requiredText(u"summary"_s);
    // Looked up after the other members are read, so a bad "occurredAt" or "summary" is reported
    // before an unknown action. find answers nothing for an unknown name, and fail must throw, as
    // `known` is dereferenced right after.
    const std::optional<AssetHistoryAction> known = assetHistoryActionTable().find(action);
    if (!known)
        fields.fail(u"action"_s, u"bilinen bir işlem"_s);
    entry.action = *known;
    return entry;
}

QList<AssetHistoryEntry> AssetHistoryEntry::listFromJson(const QJsonArray &array)
{
    QList<AssetHistoryEntry> entries;
    entries.reserve(array.size());
    for (const QJsonValue &value : array) {
        // toObject() would turn any other value into an empty object, and the failure would then
        // blame a missing "id" instead of the element itself. An empty array passes and gives an
        // empty list.
        if (!value.isObject())
            throw FormatFailure(u"Cihaz geçmişi yanıtında her öğe bir JSON nesnesi olmalı"_s);
        entries.append(fromJson(value.toObject()));
    }
    return entries;
}

} // namespace tavrino
