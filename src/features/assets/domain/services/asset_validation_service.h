#pragma once

#include "core/utils/field_errors.h"
#include "features/assets/domain/models/asset.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrino {

// The rules a device must pass before it is sent, and the warnings a form shows while the user
// types. Stateless.
class AssetValidationService {
public:
    // Site, name, category, IP, MAC, warranty order, maintenance order, installation not after
    // today, in that order; every failing rule adds its field. `now` is the caller's local time.
    static FieldErrors validate(const Asset &asset, const QDateTime &now);
    // The same rules over a record's members, for drafts that are checked before they are built.
    static FieldErrors validate(const AssetData &asset, const QDateTime &now);

    // A duplicate IP address at the same site and a duplicate serial number anywhere, against
    // `assets` without the device `excludeId`. One pass over the list: the controller answers the
    // same question from its index (AssetDuplicateIndex) while the user types.
    static QStringList warnings(
        const Asset &asset, const QList<Asset> &assets, const std::optional<QString> &excludeId);

    // IPv4 by the strict dotted-quad reader, IPv6 (a text with ":") by the platform's parser.
    static bool isValidIpAddress(const QString &text);
    static bool isValidMacAddress(const QString &text);

    static QString duplicateIpWarning();
    static QString duplicateSerialWarning();
};

} // namespace tavrino
