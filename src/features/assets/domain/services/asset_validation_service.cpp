/*
 * Judges a device in two ways: validate collects errors by field, and warnings compares the device
 * with a list of others and returns messages about shared values. The checks in validate do not
 * depend on each other, so one call can report several fields. Texts are trimmed or lower-cased
 * only for the tests; the device itself is not changed.
 */
#include "features/assets/domain/services/asset_validation_service.h"

#include "core/utils/ipv4_address.h"
#include "core/utils/iso_date_time.h"

#include <QHostAddress>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

bool isIpv6(const QString &text)
{
    // Only the RFC 4291 text forms: no zone suffix, no brackets, no prefix length.
    if (text.contains(u'%') || text.contains(u'[') || text.contains(u'/'))
        return false;
    QHostAddress address;
    // setAddress reads IPv4 texts too, hence the check of the protocol.
    return address.setAddress(text) && address.protocol() == QAbstractSocket::IPv6Protocol;
}

// Both set and the second's day before the first's.
bool dayBefore(const std::optional<IsoTimestamp> &later, const std::optional<IsoTimestamp> &earlier)
{
    // Whole days are compared, so an end at 01:00 and a start at 23:00 of the same day are in
    // order. If either date is missing there is nothing to compare.
    return later && earlier && later->localDate() < earlier->localDate();
}

} // namespace

bool AssetValidationService::isValidIpAddress(const QString &text)
{
    if (text.contains(u':'))
        return isIpv6(text);
    return parseIpv4(text).has_value();
}

// Five pairs of hex digits, each followed by a colon or a hyphen, then a sixth pair.
// "AA:BB:CC:DD:EE:FF" matches, "AABBCCDDEEFF" does not, and the two separators may be mixed.
bool AssetValidationService::isValidMacAddress(const QString &text)
{
    // Anchored: a plain "$" would also match before a final line break.
    static const QRegularExpression shape(
        QRegularExpression::anchoredPattern(u"(?:[0-9A-Fa-f]{2}[:-]){5}[0-9A-Fa-f]{2}"_s));
    return shape.match(text).hasMatch();
}

FieldErrors AssetValidationService::validate(const Asset &asset, const QDateTime &now)
{
    return validate(asset.data(), now);
}

FieldErrors AssetValidationService::validate(const AssetData &asset, const QDateTime &now)
{
    FieldErrors errors;
    if (asset.siteId.trimmed().isEmpty())
        errors.set(u"siteId"_s, u"Tesis zorunludur."_s);
    if (asset.name.trimmed().isEmpty())
        errors.set(u"name"_s, u"Cihaz adı zorunludur."_s);
    if (asset.category.id.trimmed().isEmpty())
        errors.set(u"category"_s, u"Cihaz kategorisi zorunludur."_s);
    if (!asset.ipAddress.isEmpty() && !isValidIpAddress(asset.ipAddress.trimmed()))
        errors.set(u"ipAddress"_s, u"Geçerli IPv4 veya IPv6 adresi girin."_s);
    // Emptiness is tested before trimming: an empty address is allowed, but one of spaces only is
    // trimmed to "" and fails the pattern.
    if (!asset.macAddress.isEmpty() && !isValidMacAddress(asset.macAddress.trimmed()))
        errors.set(u"macAddress"_s, u"Geçerli MAC adresi girin."_s);
    if (dayBefore(asset.warrantyEndDate, asset.warrantyStartDate))
        errors.set(u"warrantyEndDate"_s, u"Garanti bitişi başlangıç tarihinden önce olamaz."_s);
    if (dayBefore(asset.nextMaintenanceDate, asset.lastMaintenanceDate))
        errors.set(u"nextMaintenanceDate"_s, u"Sonraki bakım, son bakım tarihinden önce olamaz."_s);
    // Today is still accepted; only a later day is an error. The caller supplies `now`, so the
    // result does not depend on a clock read here.
    if (asset.installationDate && asset.installationDate->localDate() > localCalendarDay(now))
        errors.set(u"installationDate"_s, u"Kurulum tarihi gelecekte olamaz."_s);
    return errors;
}

QString AssetValidationService::duplicateIpWarning()
{
    return u"Bu tesiste aynı IP adresini kullanan başka bir cihaz var."_s;
}

QString AssetValidationService::duplicateSerialWarning()
{
    return u"Bu seri numarası başka bir cihazda kullanılıyor."_s;
}

// Pass the id of a device that is already in the list as excludeId, or it will match its own
// record. Archived devices are compared like the others.
QStringList AssetValidationService::warnings(
    const Asset &asset, const QList<Asset> &assets, const std::optional<QString> &excludeId)
{
    // Lower case makes IPv6 digits match however they were typed. The comparison is on text, not
    // on the parsed address.
    const QString ip = asset.ipAddress().toLower();
    const QString serial = asset.serialNumber().trimmed().toLower();
    bool ipTaken = false;
    bool serialTaken = false;
    for (const Asset &other : assets) {
        if (excludeId && other.id() == *excludeId)
            continue;
        // An address clashes only within one site, while the serial number below is compared
        // across all sites.
        if (!ip.isEmpty() && !other.ipAddress().isEmpty() && other.siteId() == asset.siteId()
            && other.ipAddress().toLower() == ip)
            ipTaken = true;
        if (!serial.isEmpty() && other.serialNumber().trimmed().toLower() == serial)
            serialTaken = true;
    }
    // The loop only sets flags, so each message appears at most once, the address first, however
    // many devices match.
    QStringList found;
    if (ipTaken)
        found.append(duplicateIpWarning());
    if (serialTaken)
        found.append(duplicateSerialWarning());
    return found;
}

} // namespace tavrino
