#pragma once

#include <QSet>
#include <QString>

namespace tavrino {

// The seven destinations of the main shell, by index. The sidebar lists them in this order.
namespace destination {
inline constexpr int operationsCentre = 0;
inline constexpr int customers = 1;
inline constexpr int sites = 2;
inline constexpr int assets = 3;
inline constexpr int service = 4;
inline constexpr int staff = 5;
inline constexpr int settings = 6;
inline constexpr int count = 7;
} // namespace destination

struct DestinationInfo {
    QString label;
    // Ligature name in the material icon font.
    QString icon;
    // The permission that enables the destination; empty for the one that is always there.
    QString permission;
};

// The entry of `index` (0 to 6); an index outside the table answers an empty entry.
const DestinationInfo &destinationInfo(int index);

// 0 always, and each other destination whose permission the context grants.
QSet<int> enabledDestinationsFor(const QSet<QString> &permissions);

} // namespace tavrino
