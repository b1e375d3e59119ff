/*
 * Plans the creation of many similar devices at one site. The preview checks the request and
 * builds numbered rows, the rows may then be edited and are checked again, and finally they become
 * Asset drafts. Both checks and the final step build their data through draftData, so the
 * validated fields are the ones that the drafts carry. Nothing is kept between calls: the caller
 * passes the request, rows and site devices each time. The last step does no checking, so
 * validateRows has to come before it.
 */
#include "features/assets/application/bulk_asset_planner.h"

#include "core/utils/ipv4_address.h"
#include "features/assets/domain/services/asset_validation_service.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace tavrino::bulk_assets {

namespace {

const QString kDuplicateAddress = u"Bu tesiste aynı IP adresini kullanan cihaz var: "_s;

// The sequence number of a row: at least two digits.
QString numberText(qint64 number)
{
    // Pads 7 to 07 and leaves 123 as it is, since rightJustified does not cut longer text unless
    // told to.
    return QString::number(number).rightJustified(2, u'0');
}

// Row fields can come from user edits, so they are trimmed here again. Site, category, dates and
// notes come from the request and are the same for the whole batch.
QList<AssetData> draftData(
    const BulkAssetRequest &request, const QList<BulkAssetPreviewRow> &rows, const QDateTime &now)
{
    QList<AssetData> result;
    result.reserve(rows.size());
    for (const BulkAssetPreviewRow &row : rows) {
        AssetData data;
        data.siteId = request.siteId;
        data.category = request.category;
        data.name = row.name.trimmed();
        data.brand = row.brand.trimmed();
        data.model = row.model.trimmed();
        data.serialNumber = row.serialNumber.trimmed();
        data.physicalLocation = row.physicalLocation.trimmed();
        data.ipAddress = row.ipAddress.trimmed();
        data.installationDate = request.installationDate;
        data.warrantyStartDate = request.warrantyStartDate;
        data.warrantyEndDate = request.warrantyEndDate;
        data.status = AssetStatus::unknown;
        data.technicalNotes = request.notes.trimmed();
        data.isActive = true;
        // One time is used for all rows, so the devices of a batch carry equal creation and update
        // stamps.
        data.createdAt = IsoTimestamp::fromDateTime(now);
        data.updatedAt = data.createdAt;
        result.append(std::move(data));
    }
    return result;
}

// The drafts are checked as members, before any record is built.
std::optional<QString> firstDraftProblem(
    const BulkAssetRequest &request, const QList<BulkAssetPreviewRow> &rows, const QDateTime &now)
{
    // Stops at the first row with a problem and gives only that row's first message.
    for (const AssetData &draft : draftData(request, rows, now)) {
        const FieldErrors errors = AssetValidationService::validate(draft, now);
        if (!errors.isEmpty())
            return errors.firstMessage();
    }
    return std::nullopt;
}

// Compares the first three octets, which is the whole network part of a /24 address.
bool sameNetwork(const Ipv4Octets &a, const Ipv4Octets &b)
{
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

} // namespace

BulkAssetPreview preview(
    const BulkAssetRequest &request, const QList<Asset> &siteAssets, const QDateTime &now)
{
    const auto failed = [](const QString &message) { return BulkAssetPreview { {}, message }; };
    // Checked before the quantity is used, so the address sum and the row loop below work with a
    // small positive number.
    if (request.quantity < 1 || request.quantity > kMaxQuantity)
        return failed(u"Cihaz adedi 1 ile 256 arasında olmalıdır."_s);
    const QString prefix = request.namePrefix.trimmed();
    if (prefix.isEmpty())
        return failed(u"Cihaz adı ön eki zorunludur."_s);
    if (request.startNumber < 0)
        return failed(u"Başlangıç sıra numarası geçersiz."_s);

    std::optional<Ipv4Octets> start;
    const QString startIp = request.startIp.trimmed();
    if (!startIp.isEmpty()) {
        start = parseIpv4(startIp);
        if (!start)
            return failed(u"Başlangıç IP adresi geçersiz."_s);
        const int first = (*start)[3];
        // The last host number, counting the first: a start at .250 with 5 devices ends at .254
        // and passes, while 6 would reach .255 and fail. With a start address the limit is thus
        // 254 devices, not 256.
        const int last = first + request.quantity - 1;
        if (first < 1 || last > 254)
            return failed(
                u"Otomatik adresler aynı /24 ağındaki 1–254 host aralığında kalmalıdır."_s);
        for (const Asset &asset : siteAssets) {
            // The same address at another site is no clash.
            if (!asset.isAtSite(request.siteId) || asset.ipAddress().isEmpty())
                continue;
            // A recorded address that does not parse is passed over, as it cannot be placed in the
            // range.
            const std::optional<Ipv4Octets> recorded = parseIpv4(asset.ipAddress());
            if (recorded && sameNetwork(*recorded, *start) && (*recorded)[3] >= first
                && (*recorded)[3] <= last)
                return failed(u"IP adresi aralığında bu tesiste kayıtlı cihazlarla çakışma var."_s);
        }
    }

    const QString brand = request.brand.trimmed();
    const QString model = request.model.trimmed();
    const QString location = request.locationPrefix.trimmed();
    QList<BulkAssetPreviewRow> rows;
    rows.reserve(request.quantity);
    for (int i = 0; i < request.quantity; ++i) {
        // Widened to qint64 before adding, so a start number near the top of the int range does
        // not overflow.
        const QString n = numberText(qint64(request.startNumber) + i);
        BulkAssetPreviewRow row;
        row.name = prefix + u' ' + n;
        row.brand = brand;
        row.model = model;
        // Without a prefix the location stays empty; otherwise each device would get a bare number
        // as its place.
        if (!location.isEmpty())
            row.physicalLocation = location + u' ' + n;
        if (start) {
            Ipv4Octets address = *start;
            // No carry into the third octet is needed, because the range check above keeps the
            // last host at 254 or below.
            address[3] += i;
            row.ipAddress = formatIpv4(address);
        }
        rows.append(row);
    }
    if (std::optional<QString> problem = firstDraftProblem(request, rows, now))
        return failed(*problem);
    return BulkAssetPreview { rows, std::nullopt };
}

std::optional<QString> validateRows(const BulkAssetRequest &request,
    const QList<BulkAssetPreviewRow> &rows, const QList<Asset> &siteAssets, const QDateTime &now)
{
    if (rows.size() != request.quantity)
        return u"Önizlemedeki cihaz sayısı istekle eşleşmiyor."_s;
    const QString startIp = request.startIp.trimmed();
    // A blank start address leaves this empty, and then edited rows may use addresses from
    // different networks.
    const std::optional<Ipv4Octets> start = startIp.isEmpty() ? std::nullopt : parseIpv4(startIp);

    QSet<QString> recorded;
    for (const Asset &asset : siteAssets) {
        // Devices without an address add an empty string, which does no harm because rows with a
        // blank address are skipped before the lookup.
        if (asset.isAtSite(request.siteId))
            recorded.insert(asset.ipAddress().trimmed().toLower());
    }
    QSet<QString> seen;
    for (const BulkAssetPreviewRow &row : rows) {
        if (row.name.trimmed().isEmpty())
            return u"Her cihaz için bir ad girin."_s;
        const QString ip = row.ipAddress.trimmed();
        if (ip.isEmpty())
            continue;
        const std::optional<Ipv4Octets> address = parseIpv4(ip);
        if (!address)
            return u"Toplu önizlemede yalnız geçerli IPv4 adresleri kullanılabilir."_s;
        // Edited addresses need not stay consecutive; they only have to remain in the start
        // address's network with a host number from 1 to 254.
        if (start && (!sameNetwork(*address, *start) || (*address)[3] < 1 || (*address)[3] > 254))
            return u"Otomatik IP adresleri başlangıç adresiyle aynı /24 ağında kalmalıdır."_s;
        const QString key = ip.toLower();
        // Catches a clash with a recorded device as well as one between two rows of the same
        // batch.
        if (seen.contains(key) || recorded.contains(key))
            return kDuplicateAddress + ip;
        seen.insert(key);
    }
    // The general device rules run last, so the batch's own messages about names and addresses
    // come first.
    return firstDraftProblem(request, rows, now);
}

QList<Asset> drafts(
    const BulkAssetRequest &request, const QList<BulkAssetPreviewRow> &rows, const QDateTime &now)
{
    QList<Asset> result;
    result.reserve(rows.size());
    for (const AssetData &data : draftData(request, rows, now))
        result.append(Asset(data));
    return result;
}

} // namespace tavrino::bulk_assets
