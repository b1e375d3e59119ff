#pragma once

#include <QList>
#include <QString>

namespace tavrino {

// What kind of place a site is. The order is the order of every list that offers the types.
enum class SiteType {
    headquarters,
    branch,
    residentialSite,
    apartment,
    factory,
    warehouse,
    logisticsCenter,
    truckPark,
    store,
    shoppingCenter,
    hotel,
    hospital,
    school,
    other
};

// The fourteen types in their order.
const QList<SiteType> &allSiteTypes();

// The Turkish display text ("Merkez Ofis", "Şube", …).
QString siteTypeLabel(SiteType type);
// The wire form: the member name ("headquarters", "logisticsCenter", …).
QString siteTypeName(SiteType type);
// The member whose name equals the text exactly; `other` for anything else.
SiteType siteTypeFromJson(const QString &name);

} // namespace tavrino
