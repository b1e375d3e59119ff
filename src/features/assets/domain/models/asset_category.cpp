/*
 * Keeps the device categories built into the client and finds one by its id. Both functions hand
 * out references or pointers into a single list that is built on first use and never changed, so
 * callers may hold on to them while the program runs. The search goes through a hash from id to
 * position, which is filled from that list on the first lookup.
 */
#include "features/assets/domain/models/asset_category.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace tavrino {

// The order is part of the contract: an Asset stores its built-in category as a quint8 position in
// this list, so a position has to fit in 0 to 255.
const QList<AssetCategory> &builtInCategories()
{
    static const QList<AssetCategory> categories = {
        { u"ip_camera"_s, u"IP Kamera"_s, std::nullopt, true },
        { u"analog_camera"_s, u"Analog Kamera"_s, std::nullopt, false },
        { u"ptz_camera"_s, u"PTZ Kamera"_s, std::nullopt, true },
        { u"nvr"_s, u"NVR"_s, std::nullopt, true },
        { u"dvr"_s, u"DVR"_s, std::nullopt, true },
        { u"alarm_panel"_s, u"Alarm Paneli"_s, std::nullopt, false },
        { u"alarm_detector"_s, u"Alarm Dedektörü"_s, std::nullopt, false },
        { u"siren"_s, u"Siren"_s, std::nullopt, false },
        { u"barrier"_s, u"Bariyer"_s, std::nullopt, false },
        { u"turnstile"_s, u"Turnike"_s, std::nullopt, false },
        { u"card_reader"_s, u"Kart Okuyucu"_s, std::nullopt, false },
        { u"access_panel"_s, u"Geçiş Kontrol Paneli"_s, std::nullopt, false },
        { u"electronic_lock"_s, u"Elektronik Kilit"_s, std::nullopt, false },
        { u"poe_switch"_s, u"PoE Switch"_s, std::nullopt, true },
        { u"network_switch"_s, u"Network Switch"_s, std::nullopt, true },
        { u"router"_s, u"Router"_s, std::nullopt, true },
        { u"access_point"_s, u"Access Point"_s, std::nullopt, true },
        { u"ups"_s, u"UPS"_s, std::nullopt, false },
        { u"power_supply"_s, u"Güç Kaynağı"_s, std::nullopt, false },
        { u"fire_panel"_s, u"Yangın Algılama Paneli"_s, std::nullopt, false },
        { u"smoke_detector"_s, u"Duman Dedektörü"_s, std::nullopt, false },
        { u"intercom"_s, u"İnterkom"_s, std::nullopt, false },
        { u"computer"_s, u"Bilgisayar"_s, std::nullopt, true },
        { u"server"_s, u"Sunucu"_s, std::nullopt, true },
        { u"solar_panel"_s, u"Güneş Paneli"_s, std::nullopt, false },
        { u"inverter"_s, u"İnverter"_s, std::nullopt, true },
        { u"other"_s, u"Diğer"_s, std::nullopt, false },
    };
    return categories;
}

const AssetCategory *findBuiltInCategory(const QString &id)
{
    // Holds positions rather than copies, so the pointer returned below leads to the list's own
    // entry. For example "ptz_camera" is stored with position 2.
    static const QHash<QString, qsizetype> byId = [] {
        QHash<QString, qsizetype> index;
        const QList<AssetCategory> &all = builtInCategories();
        // Ids must be unique: a repeated one would overwrite the earlier position.
        for (qsizetype i = 0; i < all.size(); ++i)
            index.insert(all[i].id, i);
        return index;
    }();
    const auto it = byId.constFind(id);
    // Ids match exactly, including case, so "NVR" finds nothing and gives a null pointer that the
    // caller has to test.
    return it == byId.constEnd() ? nullptr : &builtInCategories()[*it];
}

} // namespace tavrino
