/*
 * Ties each site type to its wire name and its Turkish label in one table, from which the four
 * public functions answer, so listing, showing, writing and reading a type share the same rows. A
 * new type needs a row here as well as its enum member, placed in the enum's order.
 */
#include "features/sites/domain/models/site_type.h"

#include "core/utils/enum_table.h"

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

const EnumTable<SiteType> &siteTypes()
{
    // Built on the first call and kept until the program ends, which allSiteTypes() needs because
    // it hands out a reference. The last argument is the fallback: an unknown name reads as other.
    static const EnumTable<SiteType> table(
        {
            { SiteType::headquarters, u"headquarters"_s, u"Merkez Ofis"_s },
            { SiteType::branch, u"branch"_s, u"Şube"_s },
            { SiteType::residentialSite, u"residentialSite"_s, u"Konut Sitesi"_s },
            { SiteType::apartment, u"apartment"_s, u"Apartman"_s },
            { SiteType::factory, u"factory"_s, u"Fabrika"_s },
            { SiteType::warehouse, u"warehouse"_s, u"Depo"_s },
            { SiteType::logisticsCenter, u"logisticsCenter"_s, u"Lojistik Merkezi"_s },
            { SiteType::truckPark, u"truckPark"_s, u"TIR Parkı"_s },
            { SiteType::store, u"store"_s, u"Mağaza"_s },
            { SiteType::shoppingCenter, u"shoppingCenter"_s, u"AVM"_s },
            { SiteType::hotel, u"hotel"_s, u"Otel"_s },
            { SiteType::hospital, u"hospital"_s, u"Hastane"_s },
            { SiteType::school, u"school"_s, u"Okul"_s },
            { SiteType::other, u"other"_s, u"Diğer"_s },
        },
        SiteType::other);
    return table;
}

} // namespace

const QList<SiteType> &allSiteTypes()
{
    return siteTypes().values();
}

QString siteTypeLabel(SiteType type)
{
    return siteTypes().label(type);
}

QString siteTypeName(SiteType type)
{
    return siteTypes().wireName(type);
}

SiteType siteTypeFromJson(const QString &name)
{
    return siteTypes().fromWireName(name);
}

} // namespace tavrino
