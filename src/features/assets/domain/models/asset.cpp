#include "features/assets/domain/models/asset.h"

#include "core/utils/iso_date_time.h"
#include "core/utils/json_fields.h"
#include "core/utils/record_edits.h"
#include "core/utils/text_pool.h"

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

AssetCategory categoryOf(const JsonFields &fields)
{
    const QJsonValue id = fields.json().value(u"categoryId"_s);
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

QJsonValue dateValue(const std::optional<QDateTime> &date)
{
    return date ? QJsonValue(formatIsoDateTime(*date)) : QJsonValue();
}

} // namespace

Asset::Asset(AssetData data)
    : d(std::make_shared<const AssetData>(std::move(data)))
{
}

Asset Asset::fromJson(const QJsonObject &json, TextPool *pool)
{
    const JsonFields fields(json, u"Cihaz"_s);
    AssetData data;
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
    data.installationDate = fields.optionalDate(u"installationDate"_s);
    data.warrantyStartDate = fields.optionalDate(u"warrantyStartDate"_s);
    data.warrantyEndDate = fields.optionalDate(u"warrantyEndDate"_s);
    data.lastMaintenanceDate = fields.optionalDate(u"lastMaintenanceDate"_s);
    data.nextMaintenanceDate = fields.optionalDate(u"nextMaintenanceDate"_s);
    data.status = statusOf(json);
    data.qrIdentifier = fields.requiredText(u"qrIdentifier"_s);
    data.technicalNotes = fields.optionalText(u"technicalNotes"_s);
    data.isActive = fields.optionalTruth(u"isActive"_s, true);
    data.createdAt = fields.requiredDate(u"createdAt"_s);
    data.updatedAt = fields.requiredDate(u"updatedAt"_s);
    data.archivedAt = fields.optionalDate(u"archivedAt"_s);
    if (pool) {
        for (QString *text : { &data.siteId, &data.brand, &data.model, &data.firmwareVersion,
                 &data.physicalLocation, &data.category.id, &data.category.label })
            *text = pool->intern(*text);
    }
    return Asset(std::move(data));
}

QJsonObject Asset::toJson() const
{
    QJsonObject json = toWriteBody();
    json.insert(u"id"_s, d->id);
    json.insert(u"assetCode"_s, d->assetCode);
    json.insert(u"categoryLabel"_s, d->category.label);
    json.insert(u"categoryOrganizationId"_s,
        d->category.organizationId ? QJsonValue(*d->category.organizationId) : QJsonValue());
    json.insert(u"categorySupportsNetwork"_s, d->category.supportsNetwork);
    json.insert(u"qrIdentifier"_s, d->qrIdentifier);
    json.insert(u"createdAt"_s, formatIsoDateTime(d->createdAt));
    json.insert(u"updatedAt"_s, formatIsoDateTime(d->updatedAt));
    json.insert(u"archivedAt"_s, dateValue(d->archivedAt));
    return json;
}

QJsonObject Asset::toWriteBody() const
{
    QJsonObject body;
    body.insert(u"siteId"_s, d->siteId);
    body.insert(u"name"_s, d->name);
    body.insert(u"categoryId"_s, d->category.id);
    body.insert(u"brand"_s, d->brand);
    body.insert(u"model"_s, d->model);
    body.insert(u"serialNumber"_s, d->serialNumber);
    body.insert(u"description"_s, d->description);
    body.insert(u"physicalLocation"_s, d->physicalLocation);
    body.insert(u"ipAddress"_s, d->ipAddress);
    body.insert(u"macAddress"_s, d->macAddress);
    body.insert(u"firmwareVersion"_s, d->firmwareVersion);
    body.insert(u"technicalNotes"_s, d->technicalNotes);
    body.insert(u"installationDate"_s, dateValue(d->installationDate));
    body.insert(u"warrantyStartDate"_s, dateValue(d->warrantyStartDate));
    body.insert(u"warrantyEndDate"_s, dateValue(d->warrantyEndDate));
    body.insert(u"lastMaintenanceDate"_s, dateValue(d->lastMaintenanceDate));
    body.insert(u"nextMaintenanceDate"_s, dateValue(d->nextMaintenanceDate));
    body.insert(u"status"_s, assetStatusName(d->status));
    body.insert(u"isActive"_s, d->isActive);
    return body;
}

Asset Asset::copyWith(const AssetEdits &edits) const
{
    AssetData data = *d;
    takeEdit(data.name, edits.name);
    takeEdit(data.brand, edits.brand);
    takeEdit(data.model, edits.model);
    takeEdit(data.serialNumber, edits.serialNumber);
    takeEdit(data.description, edits.description);
    takeEdit(data.physicalLocation, edits.physicalLocation);
    takeEdit(data.ipAddress, edits.ipAddress);
    takeEdit(data.macAddress, edits.macAddress);
    takeEdit(data.firmwareVersion, edits.firmwareVersion);
    takeEdit(data.technicalNotes, edits.technicalNotes);
    return Asset(std::make_shared<const AssetData>(std::move(data)));
}

} // namespace tavrino
