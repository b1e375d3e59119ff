/*
 * Moves device records between JSON, the plain AssetData and the packed Asset. Reading goes
 * fromJson, then AssetData, then the constructor, which puts the texts in one buffer, turns the
 * category into an index and the dates into compact words, and moves whatever does not fit into a
 * shared Extras block. The getters, data() and both JSON writers unpack from there. A Data block
 * is filled before it is wrapped in a pointer to const and does not change afterwards, so copies
 * can share it.
 */
#include "features/assets/domain/models/asset.h"

#include "core/utils/json_fields.h"

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// A built-in id wins: the constant is taken whole and the record's own label, organisation and
// network flag are not looked at.
AssetCategory categoryOf(const JsonFields &fields)
{
    const QJsonValue id = fields.json().value(u"categoryId"_s);
    // The id is read raw first, as a missing or non-string one must not fail here: it falls
    // through to requiredText below, which refuses it with the usual failure.
    if (id.isString()) {
        if (const AssetCategory *builtIn = findBuiltInCategory(id.toString()))
            return *builtIn;
    }
    AssetCategory category;
    category.id = fields.requiredText(u"categoryId"_s);
    category.label = fields.nullableText(u"categoryLabel"_s).value_or(u"Diğer"_s);
    category.organizationId = fields.nullableText(u"categoryOrganizationId"_s);
    category.supportsNetwork = fields.optionalTruth(u"categorySupportsNetwork"_s, false);
    return category;
}

// Unlike every other member, a status that is missing, null, of another type or unknown reads as
// `unknown` instead of failing the record.
AssetStatus statusOf(const QJsonObject &json)
{
    const QJsonValue value = json.value(u"status"_s);
    return value.isString() ? assetStatusFromName(value.toString()) : AssetStatus::unknown;
}

// In the zone it was read or entered in, with its microseconds when they are not zero.
QJsonValue dateValue(const std::optional<IsoTimestamp> &date)
{
    return date ? QJsonValue(date->toString()) : QJsonValue();
}

// As every record reads its dates (the same texts refused with the same failure), with the
// microseconds and the zone kept.
IsoTimestamp requiredDeviceDate(const JsonFields &fields, const QString &key)
{
    // A text that parse cannot read is left to requiredDate, which either reads it or raises the
    // failure every record raises for it.
    if (std::optional<IsoTimestamp> stamp = IsoTimestamp::parse(fields.requiredText(key)))
        return *stamp;
    return IsoTimestamp::fromDateTime(fields.requiredDate(key));
}

std::optional<IsoTimestamp> deviceDate(const JsonFields &fields, const QString &key)
{
    // Only an absent date gives nothing; one that is present but malformed still fails the record.
    if (!fields.has(key))
        return std::nullopt;
    return requiredDeviceDate(fields, key);
}

} // namespace

Asset::Asset(const AssetData &data)
{
    auto *packed = new Data;
    // The order must match the Text enum, since getters find a text by its position: siteId is
    // third here and SiteId is 2. Swapping two entries would still compile and mix up the fields.
    packed->texts = PackedTexts { data.id, data.assetCode, data.siteId, data.name, data.brand,
        data.model, data.serialNumber, data.description, data.physicalLocation, data.ipAddress,
        data.macAddress, data.firmwareVersion, data.qrIdentifier, data.technicalNotes };
    Extras extras;
    bool needsExtras = false;
    const AssetCategory *builtIn = findBuiltInCategory(data.category.id);
    // The whole category is compared, not only its id: a built-in id with, say, another label is
    // kept in the extras so that category() answers it unchanged.
    if (builtIn && *builtIn == data.category) {
        // The pointer's distance from the start of the list is the index that category() uses
        // later, so the third category is stored as 2. This needs a lookup that points into
        // builtInCategories() itself.
        packed->builtInCategory = quint8(builtIn - builtInCategories().constData());
    } else {
        extras.category = data.category;
        needsExtras = true;
    }
    // In the order of the Date enum, as date() and the day getters index by it.
    const std::optional<IsoTimestamp> dates[DateCount] = { data.installationDate,
        data.warrantyStartDate, data.warrantyEndDate, data.lastMaintenanceDate,
        data.nextMaintenanceDate, data.archivedAt, data.createdAt, data.updatedAt };
    for (int i = 0; i < DateCount; ++i) {
        packed->dates[i] = CompactTimestamp::from(dates[i]);
        // The offset is kept apart for a date whose compact form cannot hold it. The dereference
        // counts on an absent date answering false here.
        if (packed->dates[i].hasOffsetBeside()) {
            extras.offsetMinutes[i] = CompactTimestamp::offsetMinutes(*dates[i]);
            needsExtras = true;
        }
    }
    // Without extras the pointer stays null. A date that reports an offset beside must always come
    // with extras, because date() and operator== then dereference them unchecked.
    if (needsExtras)
        packed->extras = sharedExtras(extras);
    packed->status = quint8(data.status);
    packed->isActive = data.isActive;
    d = QExplicitlySharedDataPointer<const Data>(packed);
}

// Compares the contents only; the reference count inherited from QSharedData plays no part.
bool Asset::Extras::holds(const Extras &other) const
{
    return category == other.category
        && std::equal(
            std::begin(offsetMinutes), std::end(offsetMinutes), std::begin(other.offsetMinutes));
}

QExplicitlySharedDataPointer<const Asset::Extras> Asset::sharedExtras(const Extras &extras)
{
    // The organisation's own categories are few, a server writes its offsets alike, and a list
    // repeats them over many devices: the records read on one thread share the instances of the
    // last few seen.
    constexpr int kRecent = 8;
    // One set per thread, so the search and the replacement need no lock. The slots hold
    // references, which keeps these instances alive even when no record uses them.
    thread_local QExplicitlySharedDataPointer<const Extras> recent[kRecent];
    thread_local int next = 0;
    for (const auto &seen : recent) {
        if (seen && seen->holds(extras))
            return seen;
    }
    QExplicitlySharedDataPointer<const Extras> made(new Extras(extras));
    // The slots are refilled in turn: after slot 7, (7 + 1) % 8 gives 0, so the ninth new instance
    // replaces the first. Records that still use the replaced one keep it alive through their own
    // pointer.
    recent[next] = made;
    next = (next + 1) % kRecent;
    return made;
}

Asset Asset::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json, u"Cihaz"_s);
    AssetData data;
    // Members are read in this order and the first bad one throws, so it is the one the failure
    // names. Nothing is packed until all have been read.
    data.id = fields.requiredText(u"id"_s);
    data.assetCode = fields.requiredText(u"assetCode"_s);
    data.siteId = fields.requiredText(u"siteId"_s);
    data.category = categoryOf(fields);
    data.name = fields.requiredText(u"name"_s);
    data.brand = fields.optionalText(u"brand"_s);
    data.model = fields.optionalText(u"model"_s);
    data.serialNumber = fields.optionalText(u"serialNumber"_s);
    data.description = fields.optionalText(u"description"_s);
    data.physicalLocation = fields.optionalText(u"physicalLocation"_s);
    data.ipAddress = fields.optionalText(u"ipAddress"_s);
    data.macAddress = fields.optionalText(u"macAddress"_s);
    data.firmwareVersion = fields.optionalText(u"firmwareVersion"_s);
    data.installationDate = deviceDate(fields, u"installationDate"_s);
    data.warrantyStartDate = deviceDate(fields, u"warrantyStartDate"_s);
    data.warrantyEndDate = deviceDate(fields, u"warrantyEndDate"_s);
    data.lastMaintenanceDate = deviceDate(fields, u"lastMaintenanceDate"_s);
    data.nextMaintenanceDate = deviceDate(fields, u"nextMaintenanceDate"_s);
    // Read from the raw object, not through `fields`, because a bad status must not throw.
    data.status = statusOf(json);
    data.qrIdentifier = fields.requiredText(u"qrIdentifier"_s);
    data.technicalNotes = fields.optionalText(u"technicalNotes"_s);
    // A record without the flag counts as active, as AssetData does by default.
    data.isActive = fields.optionalTruth(u"isActive"_s, true);
    data.createdAt = requiredDeviceDate(fields, u"createdAt"_s);
    data.updatedAt = requiredDeviceDate(fields, u"updatedAt"_s);
    data.archivedAt = deviceDate(fields, u"archivedAt"_s);
    return Asset(data);
}

// Unpacks the record into a separate copy. Changes that copyWith does not offer, such as another
// site, are made on this copy and passed to the constructor.
AssetData Asset::data() const
{
    AssetData data;
    data.id = id();
    data.assetCode = assetCode();
    data.siteId = siteId();
    data.category = category();
    data.name = name();
    data.brand = brand();
    data.model = model();
    data.serialNumber = serialNumber();
    data.description = description();
    data.physicalLocation = physicalLocation();
    data.ipAddress = ipAddress();
    data.macAddress = macAddress();
    data.firmwareVersion = firmwareVersion();
    data.installationDate = installationDate();
    data.warrantyStartDate = warrantyStartDate();
    data.warrantyEndDate = warrantyEndDate();
    data.lastMaintenanceDate = lastMaintenanceDate();
    data.nextMaintenanceDate = nextMaintenanceDate();
    data.status = status();
    data.qrIdentifier = qrIdentifier();
    data.technicalNotes = technicalNotes();
    data.isActive = d->isActive;
    data.createdAt = createdAt();
    data.updatedAt = updatedAt();
    data.archivedAt = archivedAt();
    return data;
}

QJsonObject Asset::toJson() const
{
    const AssetCategory &kind = category();
    // Starts from the nineteen members of the write body and adds nine more, so a member added
    // there appears here too.
    QJsonObject json = toWriteBody();
    json.insert(u"id"_s, id());
    json.insert(u"assetCode"_s, assetCode());
    json.insert(u"categoryLabel"_s, kind.label);
    json.insert(u"categoryOrganizationId"_s,
        kind.organizationId ? QJsonValue(*kind.organizationId) : QJsonValue());
    json.insert(u"categorySupportsNetwork"_s, kind.supportsNetwork);
    json.insert(u"qrIdentifier"_s, qrIdentifier());
    json.insert(u"createdAt"_s, createdAt().toString());
    json.insert(u"updatedAt"_s, updatedAt().toString());
    json.insert(u"archivedAt"_s, dateValue(archivedAt()));
    return json;
}

// The category goes out as its id alone. Empty texts are sent as "" and absent dates as null, so
// no member is ever left out.
QJsonObject Asset::toWriteBody() const
{
    QJsonObject body;
    body.insert(u"siteId"_s, siteId());
    body.insert(u"name"_s, name());
    body.insert(u"categoryId"_s, category().id);
    body.insert(u"brand"_s, brand());
    body.insert(u"model"_s, model());
    body.insert(u"serialNumber"_s, serialNumber());
    body.insert(u"description"_s, description());
    body.insert(u"physicalLocation"_s, physicalLocation());
    body.insert(u"ipAddress"_s, ipAddress());
    body.insert(u"macAddress"_s, macAddress());
    body.insert(u"firmwareVersion"_s, firmwareVersion());
    body.insert(u"technicalNotes"_s, technicalNotes());
    body.insert(u"installationDate"_s, dateValue(installationDate()));
    body.insert(u"warrantyStartDate"_s, dateValue(warrantyStartDate()));
    body.insert(u"warrantyEndDate"_s, dateValue(warrantyEndDate()));
    body.insert(u"lastMaintenanceDate"_s, dateValue(lastMaintenanceDate()));
    body.insert(u"nextMaintenanceDate"_s, dateValue(nextMaintenanceDate()));
    body.insert(u"status"_s, assetStatusName(status()));
    body.insert(u"isActive"_s, d->isActive);
    return body;
}

// An edit that is not set keeps the old text, while one set to "" empties it. Copying Data also
// copies the pointer to the extras, so the category and offsets stay shared with the source
// record.
Asset Asset::copyWith(const AssetEdits &edits) const
{
    // Only the edited texts are encoded again; the rest of the buffer is copied as it is.
    auto *data = new Data(*d);
    // The id, code, site and QR identifier have no entry here and so cannot be changed this way.
    data->texts = d->texts.edited({ { Name, edits.name }, { Brand, edits.brand },
        { Model, edits.model }, { SerialNumber, edits.serialNumber },
        { Description, edits.description }, { PhysicalLocation, edits.physicalLocation },
        { IpAddress, edits.ipAddress }, { MacAddress, edits.macAddress },
        { FirmwareVersion, edits.firmwareVersion }, { TechnicalNotes, edits.technicalNotes } });
    return Asset(QExplicitlySharedDataPointer<const Data>(data));
}

// The 0 is only a filler for dates that need no offset from outside. The extras need no null
// check, as the constructor makes them for each date kept this way and copyWith copies dates and
// extras together.
std::optional<IsoTimestamp> Asset::date(Date which) const
{
    const CompactTimestamp &compact = d->dates[which];
    return compact.timestamp(compact.hasOffsetBeside() ? d->extras->offsetMinutes[which] : 0);
}

// Dates compare as stored: the same instant read in another zone is another record, as it is
// sent back otherwise.
bool operator==(const Asset &a, const Asset &b)
{
    // Copies of one record share their data and are equal without a look at the contents.
    if (a.d == b.d)
        return true;
    const Asset::Data &x = *a.d;
    const Asset::Data &y = *b.d;
    // Categories are compared by value through category(), so equal ones held in different Extras
    // instances, as when read on two threads, still match.
    if (!(x.texts == y.texts && x.status == y.status && x.isActive == y.isActive
            && a.category() == b.category()))
        return false;
    for (int i = 0; i < Asset::DateCount; ++i) {
        if (x.dates[i] != y.dates[i])
            return false;
        // Equal compact dates can still differ in the offset kept beside them. As the words are
        // equal here, both records have extras.
        if (x.dates[i].hasOffsetBeside()
            && x.extras->offsetMinutes[i] != y.extras->offsetMinutes[i])
            return false;
    }
    return true;
}

} // namespace tavrino
