#pragma once

#include "core/utils/enum_table.h"
#include "core/utils/iso_timestamp.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace tavrino {

// The kinds of entry of a device's history, as the server names them.
enum class AssetHistoryAction {
    created,
    updated,
    statusChanged,
    deactivated,
    activated,
    archived,
    restored,
    transferred
};

const EnumTable<AssetHistoryAction> &assetHistoryActionTable();
QString assetHistoryActionLabel(AssetHistoryAction action);

// One event of a device's history as the server keeps it; the client only reads these.
struct AssetHistoryEntry {
    QString id;
    AssetHistoryAction action = AssetHistoryAction::created;
    IsoTimestamp occurredAt; // microseconds and zone as the server wrote them
    QString summary;

    // Every member is required ("assetId" is checked and not kept). An action name the client
    // does not know fails with FormatFailure like a member of the wrong type.
    static AssetHistoryEntry fromJson(const QJsonObject &json);
    // A whole history answer: a JSON list of entries; one bad entry fails all of them.
    static QList<AssetHistoryEntry> listFromJson(const QJsonArray &array);

    friend bool operator==(const AssetHistoryEntry &, const AssetHistoryEntry &) = default;
};

} // namespace tavrino
