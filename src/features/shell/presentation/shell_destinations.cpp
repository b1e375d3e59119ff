/*
 * Holds the fixed table of destinations and derives from it which ones a set of permissions opens.
 * Other code reaches the rows only through destinationInfo, which checks the index first.
 */
#include "features/shell/presentation/shell_destinations.h"

#include <array>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

const std::array<DestinationInfo, destination::count> &table()
{
    // A row's position is its destination index, so the rows must stay in the order of the
    // constants.
    static const std::array<DestinationInfo, destination::count> entries { {
        { u"Operasyon Merkezi"_s, u"space_dashboard"_s, QString() },
        { u"Müşteriler"_s, u"people"_s, u"customers"_s },
        { u"Tesisler ve Şubeler"_s, u"apartment"_s, u"sites"_s },
        { u"Cihaz Envanteri"_s, u"devices"_s, u"assets"_s },
        { u"Servis Yönetimi"_s, u"handyman"_s, u"service"_s },
        { u"Personel ve Ekipler"_s, u"badge"_s, u"employees"_s },
        { u"Ayarlar"_s, u"settings"_s, u"settings"_s },
    } };
    return entries;
}

} // namespace

const DestinationInfo &destinationInfo(int index)
{
    static const DestinationInfo none;
    if (index < 0 || index >= destination::count)
        return none;
    return table()[static_cast<std::size_t>(index)];
}

QSet<int> enabledDestinationsFor(const QSet<QString> &permissions)
{
    // Row 0 is put in unconditionally and the loop starts at 1, so its empty permission is never
    // looked up. Granting "customers" and "assets" gives 0, 1 and 3.
    QSet<int> enabled { destination::operationsCentre };
    for (int index = 1; index < destination::count; ++index) {
        if (permissions.contains(destinationInfo(index).permission))
            enabled.insert(index);
    }
    return enabled;
}

} // namespace tavrino
