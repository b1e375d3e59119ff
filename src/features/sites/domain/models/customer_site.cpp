#include "features/sites/domain/models/customer_site.h"

#include "core/utils/iso_date_time.h"
#include "core/utils/json_fields.h"
#include "core/utils/record_edits.h"

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

QJsonValue numberOrNull(const std::optional<double> &value)
{
    return value ? QJsonValue(*value) : QJsonValue();
}

} // namespace

CustomerSite::CustomerSite(CustomerSiteFields fields)
    : d(std::make_shared<const CustomerSiteFields>(std::move(fields)))
{
}

CustomerSite CustomerSite::fromJson(const QJsonObject &json)
{
    const JsonFields read(json, u"Tesis"_s);
    CustomerSiteFields f;
    f.id = read.requiredText(u"id"_s);
    f.siteCode = read.requiredText(u"siteCode"_s);
    f.customerId = read.requiredText(u"customerId"_s);
    f.name = read.requiredText(u"name"_s);
    f.siteType = siteTypeFromJson(read.requiredText(u"siteType"_s));
    f.contactPerson = read.optionalText(u"contactPerson"_s);
    f.phone = read.optionalText(u"phone"_s);
    f.alternativePhone = read.optionalText(u"alternativePhone"_s);
    f.email = read.optionalText(u"email"_s);
    f.country = read.optionalText(u"country"_s);
    f.city = read.optionalText(u"city"_s);
    f.district = read.optionalText(u"district"_s);
    f.neighborhood = read.optionalText(u"neighborhood"_s);
    f.address = read.optionalText(u"address"_s);
    f.postalCode = read.optionalText(u"postalCode"_s);
    f.latitude = read.optionalNumber(u"latitude"_s);
    f.longitude = read.optionalNumber(u"longitude"_s);
    f.workingHours = read.optionalText(u"workingHours"_s);
    f.accessInstructions = read.optionalText(u"accessInstructions"_s);
    f.serviceNotes = read.optionalText(u"serviceNotes"_s);
    f.isActive = read.optionalTruth(u"isActive"_s, true);
    f.createdAt = read.requiredDate(u"createdAt"_s);
    f.updatedAt = read.requiredDate(u"updatedAt"_s);
    f.archivedAt = read.optionalDate(u"archivedAt"_s);
    return CustomerSite(std::move(f));
}

QJsonObject CustomerSite::toJson() const
{
    QJsonObject json = toWriteBody();
    json.insert(u"id"_s, d->id);
    json.insert(u"siteCode"_s, d->siteCode);
    json.insert(u"createdAt"_s, formatIsoDateTime(d->createdAt));
    json.insert(u"updatedAt"_s, formatIsoDateTime(d->updatedAt));
    json.insert(u"archivedAt"_s,
        d->archivedAt ? QJsonValue(formatIsoDateTime(*d->archivedAt)) : QJsonValue());
    return json;
}

QJsonObject CustomerSite::toWriteBody() const
{
    QJsonObject body;
    body.insert(u"customerId"_s, d->customerId);
    body.insert(u"name"_s, d->name);
    body.insert(u"siteType"_s, siteTypeName(d->siteType));
    body.insert(u"contactPerson"_s, d->contactPerson);
    body.insert(u"phone"_s, d->phone);
    body.insert(u"alternativePhone"_s, d->alternativePhone);
    body.insert(u"email"_s, d->email);
    body.insert(u"country"_s, d->country);
    body.insert(u"city"_s, d->city);
    body.insert(u"district"_s, d->district);
    body.insert(u"neighborhood"_s, d->neighborhood);
    body.insert(u"address"_s, d->address);
    body.insert(u"postalCode"_s, d->postalCode);
    body.insert(u"workingHours"_s, d->workingHours);
    body.insert(u"accessInstructions"_s, d->accessInstructions);
    body.insert(u"serviceNotes"_s, d->serviceNotes);
    body.insert(u"latitude"_s, numberOrNull(d->latitude));
    body.insert(u"longitude"_s, numberOrNull(d->longitude));
    body.insert(u"isActive"_s, d->isActive);
    return body;
}

CustomerSite CustomerSite::copyWith(const CustomerSiteEdits &edits) const
{
    CustomerSiteFields data = *d;
    takeEdit(data.name, edits.name);
    takeEdit(data.contactPerson, edits.contactPerson);
    takeEdit(data.phone, edits.phone);
    takeEdit(data.alternativePhone, edits.alternativePhone);
    takeEdit(data.email, edits.email);
    takeEdit(data.country, edits.country);
    takeEdit(data.city, edits.city);
    takeEdit(data.district, edits.district);
    takeEdit(data.neighborhood, edits.neighborhood);
    takeEdit(data.address, edits.address);
    takeEdit(data.postalCode, edits.postalCode);
    takeEdit(data.workingHours, edits.workingHours);
    takeEdit(data.accessInstructions, edits.accessInstructions);
    takeEdit(data.serviceNotes, edits.serviceNotes);
    return CustomerSite(std::make_shared<const CustomerSiteFields>(std::move(data)));
}

QString CustomerSite::stateLabel() const
{
    return recordStateLabel(isArchived(), d->isActive);
}

bool operator==(const CustomerSite &a, const CustomerSite &b)
{
    if (a.d == b.d)
        return true;
    const CustomerSiteFields &x = *a.d;
    const CustomerSiteFields &y = *b.d;
    return x.id == y.id && x.siteCode == y.siteCode && x.customerId == y.customerId
        && x.name == y.name && x.siteType == y.siteType && x.contactPerson == y.contactPerson
        && x.phone == y.phone && x.alternativePhone == y.alternativePhone && x.email == y.email
        && x.country == y.country && x.city == y.city && x.district == y.district
        && x.neighborhood == y.neighborhood && x.address == y.address
        && x.postalCode == y.postalCode && x.latitude == y.latitude && x.longitude == y.longitude
        && x.workingHours == y.workingHours && x.accessInstructions == y.accessInstructions
        && x.serviceNotes == y.serviceNotes && x.isActive == y.isActive
        && x.createdAt == y.createdAt && x.updatedAt == y.updatedAt && x.archivedAt == y.archivedAt;
}

} // namespace tavrino
