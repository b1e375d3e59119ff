/*
 * Turns a site between its three forms: the plain field struct, the JSON object and the packed
 * record that the rest of the code passes around. JSON is read into the struct first, and the
 * constructor then packs the texts into one buffer and sets the other values beside it. Once
 * built, the data is held as const, so a change means building a new record, either through
 * copyWith or from an altered field struct.
 */
#include "features/sites/domain/models/customer_site.h"

#include "core/utils/iso_date_time.h"
#include "core/utils/json_fields.h"
#include "core/utils/record_edits.h"

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// A missing number becomes an explicit JSON null, because a default QJsonValue is null; the key is
// still written, and a real 0 stays 0.
QJsonValue numberOrNull(const std::optional<double> &value)
{
    return value ? QJsonValue(*value) : QJsonValue();
}

} // namespace

CustomerSite::CustomerSite(const CustomerSiteFields &f)
{
    auto *data = new Data;
    // The order matters: copyWith addresses the texts by constants such as Name and Phone, which
    // have to agree with the positions given here.
    data->texts = PackedTexts { f.id, f.siteCode, f.customerId, f.name, f.contactPerson, f.phone,
        f.alternativePhone, f.email, f.country, f.city, f.district, f.neighborhood, f.address,
        f.postalCode, f.workingHours, f.accessInstructions, f.serviceNotes };
    data->siteType = f.siteType;
    data->isActive = f.isActive;
    // The flag keeps a coordinate of 0 apart from none at all: latitude 0 is stored as true and 0,
    // a missing one as false and 0.
    data->hasLatitude = f.latitude.has_value();
    data->latitude = f.latitude.value_or(0);
    data->hasLongitude = f.longitude.has_value();
    data->longitude = f.longitude.value_or(0);
    data->createdAt = f.createdAt;
    data->updatedAt = f.updatedAt;
    // Without an archive date only this flag is meaningful, so code reading archivedAt from the
    // data has to test it first.
    data->isArchived = f.archivedAt.has_value();
    if (f.archivedAt)
        data->archivedAt = *f.archivedAt;
    // The shared pointer takes ownership here, and the data can no longer be altered through it.
    d = QExplicitlySharedDataPointer<const Data>(data);
}

// The reverse of the constructor: a field added there must be copied here too, or it is lost when
// a record is rebuilt from its fields.
CustomerSiteFields CustomerSite::fields() const
{
    CustomerSiteFields f;
    f.id = id();
    f.siteCode = siteCode();
    f.customerId = customerId();
    f.name = name();
    f.siteType = d->siteType;
    f.contactPerson = contactPerson();
    f.phone = phone();
    f.alternativePhone = alternativePhone();
    f.email = email();
    f.country = country();
    f.city = city();
    f.district = district();
    f.neighborhood = neighborhood();
    f.address = address();
    f.postalCode = postalCode();
    f.latitude = latitude();
    f.longitude = longitude();
    f.workingHours = workingHours();
    f.accessInstructions = accessInstructions();
    f.serviceNotes = serviceNotes();
    f.isActive = d->isActive;
    f.createdAt = d->createdAt;
    f.updatedAt = d->updatedAt;
    f.archivedAt = archivedAt();
    return f;
}

// Id, site code, customer id, name, type and the created and updated dates are read as required;
// everything else is optional.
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
    // The fallback is true, so a site sent without this key counts as active.
    f.isActive = read.optionalTruth(u"isActive"_s, true);
    f.createdAt = read.requiredDate(u"createdAt"_s);
    f.updatedAt = read.requiredDate(u"updatedAt"_s);
    f.archivedAt = read.optionalDate(u"archivedAt"_s);
    return CustomerSite(f);
}

QJsonObject CustomerSite::toJson() const
{
    // Starting from the write body keeps the shared keys identical in both forms; only the five
    // that a write leaves out are added.
    QJsonObject json = toWriteBody();
    json.insert(u"id"_s, id());
    json.insert(u"siteCode"_s, siteCode());
    json.insert(u"createdAt"_s, formatIsoDateTime(d->createdAt));
    json.insert(u"updatedAt"_s, formatIsoDateTime(d->updatedAt));
    json.insert(u"archivedAt"_s,
        d->isArchived ? QJsonValue(formatIsoDateTime(d->archivedAt)) : QJsonValue());
    return json;
}

// The body that create and update send. It omits id, siteCode, createdAt, updatedAt and
// archivedAt, so local changes to those do not reach the server this way, while isActive does
// travel.
QJsonObject CustomerSite::toWriteBody() const
{
    QJsonObject body;
    body.insert(u"customerId"_s, customerId());
    body.insert(u"name"_s, name());
    body.insert(u"siteType"_s, siteTypeName(d->siteType));
    body.insert(u"contactPerson"_s, contactPerson());
    body.insert(u"phone"_s, phone());
    body.insert(u"alternativePhone"_s, alternativePhone());
    body.insert(u"email"_s, email());
    body.insert(u"country"_s, country());
    body.insert(u"city"_s, city());
    body.insert(u"district"_s, district());
    body.insert(u"neighborhood"_s, neighborhood());
    body.insert(u"address"_s, address());
    body.insert(u"postalCode"_s, postalCode());
    body.insert(u"workingHours"_s, workingHours());
    body.insert(u"accessInstructions"_s, accessInstructions());
    body.insert(u"serviceNotes"_s, serviceNotes());
    body.insert(u"latitude"_s, numberOrNull(latitude()));
    body.insert(u"longitude"_s, numberOrNull(longitude()));
    body.insert(u"isActive"_s, d->isActive);
    return body;
}

CustomerSite CustomerSite::copyWith(const CustomerSiteEdits &edits) const
{
    // Only the edited texts are encoded again; the rest of the buffer is copied as it is.
    auto *data = new Data(*d);
    // Just these fourteen texts can be edited. Id, site code, customer id, type, coordinates,
    // active flag and dates come over from the copied data, and the original record stays as it
    // was.
    data->texts = d->texts.edited({ { Name, edits.name }, { ContactPerson, edits.contactPerson },
        { Phone, edits.phone }, { AlternativePhone, edits.alternativePhone },
        { Email, edits.email }, { Country, edits.country }, { City, edits.city },
        { District, edits.district }, { Neighborhood, edits.neighborhood },
        { Address, edits.address }, { PostalCode, edits.postalCode },
        { WorkingHours, edits.workingHours }, { AccessInstructions, edits.accessInstructions },
        { ServiceNotes, edits.serviceNotes } });
    return CustomerSite(QExplicitlySharedDataPointer<const Data>(data));
}

QString CustomerSite::stateLabel() const
{
    // Both flags are needed because they are stored separately: an archived site can still be
    // marked active.
    return recordStateLabel(isArchived(), d->isActive);
}

bool operator==(const CustomerSite &a, const CustomerSite &b)
{
    // Copies that share their data are equal without looking at a single field.
    if (a.d == b.d)
        return true;
    const CustomerSite::Data &x = *a.d;
    const CustomerSite::Data &y = *b.d;
    // Coordinates are compared through their accessors, so a missing one differs from 0. The
    // archive dates count only when the site is archived; the flags have already been found equal
    // by then, so testing one side is enough.
    return x.texts == y.texts && x.siteType == y.siteType && x.isActive == y.isActive
        && a.latitude() == b.latitude() && a.longitude() == b.longitude()
        && x.createdAt == y.createdAt && x.updatedAt == y.updatedAt && x.isArchived == y.isArchived
        && (!x.isArchived || x.archivedAt == y.archivedAt);
}

} // namespace tavrino
