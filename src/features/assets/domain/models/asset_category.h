#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace tavrino {

// What kind of device a record is. The built-in categories are constants of the client; a record
// may also carry a category of its own organisation, read from the record's category members.
struct AssetCategory {
    QString id;
    QString label; // Turkish display name
    std::optional<QString> organizationId;
    bool supportsNetwork = false; // the device has IP and MAC address fields

    friend bool operator==(const AssetCategory &, const AssetCategory &) = default;
};

// The 27 built-in categories in the order every list offers them.
const QList<AssetCategory> &builtInCategories();
// The built-in category with this id, or nothing.
const AssetCategory *findBuiltInCategory(const QString &id);

} // namespace tavrino
