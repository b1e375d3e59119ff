/*
 * Fills the development server's asset store with made-up devices: hand-written rows for two demo
 * companies and, on request, a chosen number of generated ones for the first of them. seedAssets()
 * drives the work: seedCompany() turns Demo rows into records, markStates() then alters a few of
 * them by position, and seedSynthetic() appends its devices behind them. Both seeders pass a
 * DeviceSample to device(), which builds the JSON record. Creation and history stamps count from a
 * fixed day, while warranty and maintenance dates count from today, so the latter stay spread
 * around the current date on every run.
 */
#include "asset_seed.h"

#include "demo_accounts.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace devserver {

// The list is built on the first call and shared afterwards. A category's position matters as much
// as its id: Demo::category and the generator index into it, so 4 means "dvr" in the tables below.
// Append new entries at the end; inserting or reordering would silently move existing demo devices
// to other categories.
const QList<DevCategory> &devCategories()
{
    static const QList<DevCategory> categories = {
        { u"ip_camera"_s, u"IP Kamera"_s, true },
        { u"analog_camera"_s, u"Analog Kamera"_s, false },
        { u"ptz_camera"_s, u"PTZ Kamera"_s, true },
        { u"nvr"_s, u"NVR"_s, true },
        { u"dvr"_s, u"DVR"_s, true },
        { u"alarm_panel"_s, u"Alarm Paneli"_s, false },
        { u"alarm_detector"_s, u"Alarm Dedektörü"_s, false },
        { u"siren"_s, u"Siren"_s, false },
        { u"barrier"_s, u"Bariyer"_s, false },
        { u"turnstile"_s, u"Turnike"_s, false },
        { u"card_reader"_s, u"Kart Okuyucu"_s, false },
        { u"access_panel"_s, u"Geçiş Kontrol Paneli"_s, false },
        { u"electronic_lock"_s, u"Elektronik Kilit"_s, false },
        { u"poe_switch"_s, u"PoE Switch"_s, true },
        { u"network_switch"_s, u"Network Switch"_s, true },
        { u"router"_s, u"Router"_s, true },
        { u"access_point"_s, u"Access Point"_s, true },
        { u"ups"_s, u"UPS"_s, false },
        { u"power_supply"_s, u"Güç Kaynağı"_s, false },
        { u"fire_panel"_s, u"Yangın Algılama Paneli"_s, false },
        { u"smoke_detector"_s, u"Duman Dedektörü"_s, false },
        { u"intercom"_s, u"İnterkom"_s, false },
        { u"computer"_s, u"Bilgisayar"_s, true },
        { u"server"_s, u"Sunucu"_s, true },
        { u"solar_panel"_s, u"Güneş Paneli"_s, false },
        { u"inverter"_s, u"İnverter"_s, true },
        { u"other"_s, u"Diğer"_s, false },
    };
    return categories;
}

namespace {

// The text fields point at UTF-16 literals, so the tables hold no QString objects; sampleOf()
// converts a row when it is seeded.
struct Demo {
    int category; // index into devCategories()
    const char16_t *name;
    const char16_t *brand;
    const char16_t *model;
    const char16_t *serial;
    const char16_t *ip;
    const char16_t *location;
    const char16_t *status;
    // Taken modulo the number of sites: with three sites, 7 becomes 7 % 3 = 1, so a short site
    // list still takes every row.
    int site; // index into the company's sites
};

// Every built-in category at least once; two devices share 192.168.1.10 at the first site, the
// same 10.0.0.5 stands at two sites, and serial HK-2291 is recorded twice.
const Demo kAnka[] = {
    { 0, u"Giriş Kamerası", u"Hikvision", u"DS-2CD2143", u"HK-2291", u"192.168.1.10", u"Ana giriş",
        u"operational", 0 },
    { 0, u"Otopark Kamerası", u"Hikvision", u"DS-2CD2143", u"HK-2291", u"192.168.1.10", u"Otopark",
        u"faulty", 0 },
    { 1, u"Depo Analog Kamerası", u"Dahua", u"HAC-B1A21", u"DH-1001", u"", u"Depo", u"operational",
        1 },
    { 2, u"Çatı PTZ Kamerası", u"Axis", u"Q6135-LE", u"AX-5512", u"10.0.0.5", u"Çatı",
        u"maintenanceRequired", 1 },
    { 3, u"Kayıt Cihazı NVR", u"Hikvision", u"DS-7608NI", u"HK-7608", u"192.168.1.2",
        u"Sistem odası", u"operational", 0 },
    { 4, u"Eski DVR", u"Dahua", u"XVR5108", u"DH-5108", u"10.0.0.5", u"Güvenlik kulübesi",
        u"outOfService", 2 },
    { 5, u"Alarm Paneli Merkez", u"Paradox", u"EVO192", u"PX-192", u"", u"Yönetim ofisi",
        u"operational", 2 },
    { 6, u"Hareket Dedektörü Koridor", u"Paradox", u"NV780", u"PX-780", u"", u"Koridor",
        u"underRepair", 2 },
    { 7, u"Dış Siren", u"Teknim", u"TSI-1240", u"", u"", u"Dış cephe", u"unknown", 3 },
    { 8, u"Otopark Bariyeri", u"Came", u"GARD 4", u"CM-4400", u"", u"Otopark girişi",
        u"operational", 3 },
    { 9, u"Personel Turnikesi", u"Perco", u"TTR-04", u"PR-0404", u"", u"Personel girişi", u"faulty",
        3 },
    { 10, u"Kart Okuyucu Kapı 1", u"ZKTeco", u"KR600", u"ZK-600", u"", u"Kapı 1", u"operational",
        4 },
    { 11, u"Geçiş Kontrol Paneli", u"ZKTeco", u"C3-400", u"ZK-3400", u"", u"Sistem odası",
        u"operational", 4 },
    { 12, u"Elektronik Kilit Arşiv", u"Assa Abloy", u"EL-560", u"AA-560", u"", u"Arşiv odası",
        u"operational", 4 },
    { 13, u"PoE Switch Kat 1", u"TP-Link", u"TL-SG1210P", u"TP-1210", u"192.168.1.250",
        u"Kat 1 kabini", u"operational", 0 },
    { 14, u"Omurga Switch", u"Cisco", u"CBS350", u"CS-350", u"192.168.1.251", u"Sistem odası",
        u"operational", 0 },
    { 15, u"Ana Router", u"MikroTik", u"RB4011", u"MT-4011", u"192.168.1.1", u"Sistem odası",
        u"operational", 0 },
    { 16, u"Kablosuz Erişim Noktası", u"Ubiquiti", u"U6-Lite", u"UB-6001", u"192.168.1.30", u"Lobi",
        u"operational", 5 },
    { 17, u"Kesintisiz Güç Kaynağı", u"APC", u"SMT1500", u"APC-1500", u"", u"Sistem odası",
        u"maintenanceRequired", 5 },
    { 18, u"Güç Kaynağı Kamera Hattı", u"Mean Well", u"LRS-150", u"MW-150", u"", u"Kat 2 kabini",
        u"operational", 5 },
    { 19, u"Yangın Paneli", u"Teknim", u"TFP-1211", u"TK-1211", u"", u"Giriş holü", u"operational",
        6 },
    { 20, u"Duman Dedektörü Mutfak", u"Teknim", u"TFD-1000", u"TK-1000", u"", u"Mutfak", u"faulty",
        6 },
    { 21, u"Daire İnterkomu", u"Audio", u"Mini Note", u"AU-0101", u"", u"Blok A girişi",
        u"operational", 6 },
    { 22, u"Güvenlik Bilgisayarı", u"Dell", u"OptiPlex 3000", u"DL-3000", u"192.168.1.40",
        u"Güvenlik masası", u"operational", 7 },
    { 23, u"Kayıt Sunucusu", u"HPE", u"ProLiant DL20", u"HP-0020", u"192.168.1.41", u"Sistem odası",
        u"operational", 7 },
    { 24, u"Çatı Güneş Paneli", u"Solarex", u"SX-450", u"SX-450", u"", u"Çatı", u"operational", 7 },
    { 25, u"Güneş İnverteri", u"Growatt", u"MIN 5000", u"GW-5000", u"192.168.1.42", u"Teknik oda",
        u"underRepair", 7 },
    { 26, u"Işık Kontrol Ünitesi", u"Özel", u"", u"", u"", u"Bahçe", u"unknown", 1 },
};

// markStates() is not run on this company, so its devices all stay active and unarchived.
const Demo kMarmara[] = {
    { 0, u"Ofis Kamerası", u"Hikvision", u"DS-2CD1043", u"HK-9001", u"10.10.0.11", u"Ofis",
        u"operational", 0 },
    { 14, u"Ofis Switch", u"Cisco", u"CBS250", u"CS-250", u"10.10.0.2", u"Kabin", u"operational",
        0 },
    { 5, u"Depo Alarm Paneli", u"Paradox", u"SP6000", u"PX-6000", u"", u"Depo", u"faulty", 1 },
};

// The base day is fixed, so a record gets the same stamp on every run: stamp(31) is 1 February,
// 09:30 UTC. Larger arguments give later stamps, which lets callers keep history in order by
// passing rising numbers.
QString stamp(int day)
{
    return QDateTime(QDate(2024, 1, 1).addDays(day), QTime(9, 30), Qt::UTC)
        .toString(Qt::ISODateWithMs);
}

// A device day as the client writes it: local midnight without a zone.
QString day(const QDate &date)
{
    // A QDateTime in local time prints no offset, whereas the UTC one in stamp() ends in Z.
    return QDateTime(date, QTime(0, 0)).toString(Qt::ISODateWithMs);
}

// The common input of device() for table rows and generated devices. It owns its strings, since
// the generated ones exist only for one pass of the loop. The site is left out because device()
// takes a ready site id.
struct DeviceSample {
    int category;
    QString name;
    QString brand;
    QString model;
    QString serial;
    QString ip;
    QString location;
    QString status;
};

// fromUtf16() without a length reads up to the terminating zero; a u"" field becomes an empty
// string, which is how a device without an IP or serial is recorded.
DeviceSample sampleOf(const Demo &d)
{
    return { d.category, QString::fromUtf16(d.name), QString::fromUtf16(d.brand),
        QString::fromUtf16(d.model), QString::fromUtf16(d.serial), QString::fromUtf16(d.ip),
        QString::fromUtf16(d.location), QString::fromUtf16(d.status) };
}

// `n` is the device's index within its batch and drives all the varied values, so the same `n`,
// sample and `today` give the same record. The caller must supply a category within
// devCategories(), as the lookup has no range check of its own.
QJsonObject device(const QString &id, const QString &code, const QString &siteId,
    const DeviceSample &d, int n, const QDate &today)
{
    const DevCategory &category = devCategories()[d.category];
    const QString created = stamp(n);
    // Only network categories get a MAC address and firmware version; the others keep empty
    // strings. The MAC's last three bytes are n / 256, n % 256 and the category: n = 300 in
    // category 13 gives 00:1A:2B:01:2C:0D. Warranty ends 35 or 10 days ago, or in 15 or 40 days,
    // for n % 4 = 0 to 3. Next maintenance falls 15 days ago, or in 5 or 25 days, for n % 3 = 0 to
    // 2.
    QJsonObject json { { u"id"_s, id }, { u"assetCode"_s, code }, { u"siteId"_s, siteId },
        { u"categoryId"_s, category.id }, { u"categoryLabel"_s, category.label },
        { u"categoryOrganizationId"_s, QJsonValue() },
        { u"categorySupportsNetwork"_s, category.supportsNetwork }, { u"name"_s, d.name },
        { u"brand"_s, d.brand }, { u"model"_s, d.model }, { u"serialNumber"_s, d.serial },
        { u"description"_s, QString() }, { u"physicalLocation"_s, d.location },
        { u"ipAddress"_s, d.ip },
        { u"macAddress"_s,
            category.supportsNetwork ? u"00:1A:2B:%1:%2:%3"_s.arg(n / 256 % 256, 2, 16, QChar(u'0'))
                                           .arg(n % 256, 2, 16, QChar(u'0'))
                                           .arg(d.category, 2, 16, QChar(u'0'))
                                           .toUpper()
                                     : QString() },
        { u"firmwareVersion"_s, category.supportsNetwork ? u"V5.7.%1"_s.arg(n % 10) : QString() },
        { u"installationDate"_s, day(today.addDays(-400 - n)) },
        { u"warrantyStartDate"_s, day(today.addDays(-400 - n)) },
        // Spread over expired, approaching (within 30 days) and covered further on.
        { u"warrantyEndDate"_s, day(today.addDays((n % 4) * 25 - 35)) },
        { u"lastMaintenanceDate"_s, day(today.addDays(-90 - n % 30)) },
        { u"nextMaintenanceDate"_s, day(today.addDays((n % 3) * 20 - 15)) },
        { u"status"_s, d.status }, { u"qrIdentifier"_s, u"QR-"_s + code },
        { u"technicalNotes"_s, QString() }, { u"isActive"_s, true }, { u"createdAt"_s, created },
        { u"updatedAt"_s, created }, { u"archivedAt"_s, QJsonValue() } };
    // Every fifth device (n = 4, 9, 14) has no maintenance planned. The key stays in the record as
    // null, overwriting the date set above.
    if (n % 5 == 4)
        json.insert(u"nextMaintenanceDate"_s, QJsonValue());
    return json;
}

// Appends one record per table row, in table order, along with its "created" history entry. Ids
// are `prefix` plus a four-digit number from 0001; asset codes use the same number without the
// prefix, so two companies can both have CHZ-0001 while their ids, which key the history, stay
// distinct.
void seedCompany(AssetStore &store, const QString &companyId, const QString &prefix,
    const Demo *demos, int count, const QStringList &sites)
{
    // Without this the modulo below would divide by zero. The company then gets no devices at all.
    if (sites.isEmpty())
        return;
    const QDate today = QDate::currentDate();
    // The reference stays valid through the loop because addHistory() touches only the history
    // hash; inserting another company into `assets` here could invalidate it.
    QList<QJsonObject> &list = store.assets[companyId];
    for (int i = 0; i < count; ++i) {
        const QString number = QString::number(i + 1).rightJustified(4, u'0');
        const QString id = prefix + number;
        QJsonObject json = device(id, u"CHZ-"_s + number, sites[demos[i].site % sites.size()],
            sampleOf(demos[i]), i, today);
        // Uses the same stamp(i) as the record's createdAt, so history and record agree.
        store.addHistory(id, u"created"_s, u"Cihaz kaydı oluşturuldu."_s, stamp(i));
        list.append(json);
    }
}

// Passive and archived devices, and one device carrying every kind of history entry.
void markStates(AssetStore &store, const QString &companyId)
{
    QList<QJsonObject> &list = store.assets[companyId];
    // Covers a company left empty for want of sites, as well as a table too short for the fixed
    // positions used below. Those positions are table rows, so reordering the table changes which
    // devices are marked.
    if (list.size() < 10)
        return;
    list[8].insert(u"isActive"_s, false); // the barrier is passive
    store.addHistory(
        list[8].value(u"id"_s).toString(), u"deactivated"_s, u"Cihaz pasife alındı."_s, stamp(40));
    // The record and its history entry carry the same stamp(60), well after the device's creation
    // at stamp(5).
    list[5].insert(u"archivedAt"_s, stamp(60)); // the old DVR is archived
    store.addHistory(
        list[5].value(u"id"_s).toString(), u"archived"_s, u"Cihaz arşivlendi."_s, stamp(60));
    // The first device was created at stamp(0), so stamps 10 to 16 keep its entries oldest first.
    // Deactivation is followed by activation and archiving by restoring, so the story ends with
    // the device active and unarchived, as its record already says, and the record needs no
    // change.
    const QString id = list[0].value(u"id"_s).toString();
    store.addHistory(id, u"updated"_s, u"Marka ve model güncellendi."_s, stamp(10));
    store.addHistory(id, u"statusChanged"_s, u"Durum: Arızalı → Çalışıyor"_s, stamp(11));
    store.addHistory(id, u"deactivated"_s, u"Cihaz pasife alındı."_s, stamp(12));
    store.addHistory(id, u"activated"_s, u"Cihaz aktifleştirildi."_s, stamp(13));
    store.addHistory(id, u"archived"_s, u"Cihaz arşivlendi."_s, stamp(14));
    store.addHistory(id, u"restored"_s, u"Cihaz arşivden geri yüklendi."_s, stamp(15));
    store.addHistory(id, u"transferred"_s, u"Cihaz başka bir tesise taşındı."_s, stamp(16));
}

// Generates devices purely from the index `i`, without randomness, so the same count and sites
// give the same set apart from the dates relative to today. These devices get no history entries.
// Their "syn-as-" ids keep them apart from the demo rows in the same list.
void seedSynthetic(AssetStore &store, int count, const QStringList &sites)
{
    if (sites.isEmpty())
        return;
    static const QStringList places = { u"Giriş"_s, u"Otopark"_s, u"Depo"_s, u"Çatı"_s,
        u"Koridor"_s, u"Lobi"_s, u"Sistem odası"_s, u"Bahçe"_s, u"Üretim hattı"_s, u"Yemekhane"_s };
    static const QStringList brands = { u"Hikvision"_s, u"Dahua"_s, u"Axis"_s, u"Paradox"_s,
        u"Teknim"_s, u"ZKTeco"_s, u"Cisco"_s, u"MikroTik"_s, u"Ubiquiti"_s, u"APC"_s };
    // "operational" stands three times to weight it: three of every eight devices work.
    static const QStringList statuses = { u"operational"_s, u"operational"_s, u"operational"_s,
        u"faulty"_s, u"maintenanceRequired"_s, u"underRepair"_s, u"outOfService"_s, u"unknown"_s };
    const QDate today = QDate::currentDate();
    QList<QJsonObject> &list = store.assets[demo::ankaId];
    list.reserve(list.size() + count);
    for (int i = 0; i < count; ++i) {
        const int category = i % int(devCategories().size());
        const QString number = QString::number(i + 1).rightJustified(6, u'0');
        // Seven consecutive devices share a place before the next one is used, so place does not
        // advance in step with category or brand.
        const QString place = places[(i / 7) % places.size()];
        const QString name
            = devCategories()[category].label + u' ' + place + u' ' + QString::number(i % 97 + 1);
        const QString ip = devCategories()[category].supportsNetwork
            ? u"10.%1.%2.%3"_s.arg(i / 62500 % 256).arg(i / 250 % 250).arg(i % 250 + 1)
            : QString();
        const QString brand = brands[i % brands.size()];
        // The six-digit number keeps serials distinct even where brands repeat: i = 0 gives
        // HI-000001.
        const QString serial = brand.left(2).toUpper() + u'-' + number;
        const DeviceSample d { category, name, brand, u"X1"_s, serial, ip, place,
            statuses[i % statuses.size()] };
        QJsonObject json = device(
            u"syn-as-"_s + number, u"SEN-CHZ-"_s + number, sites[i % sites.size()], d, i, today);
        // Passive and archived devices are picked independently, so some are both, such as i = 0
        // and i = 391 (17 × 23).
        if (i % 17 == 0)
            json.insert(u"isActive"_s, false);
        // updatedAt equals createdAt here, so the device counts as archived at the moment it was
        // created.
        if (i % 23 == 0)
            json.insert(u"archivedAt"_s, json.value(u"updatedAt"_s));
        list.append(json);
    }
}

} // namespace

// Appends without looking at `seeded`, so a second call on the same store would add the same ids
// again; the caller has to check the flag first.
void seedAssets(AssetStore &store, bool demoData, int synthetic,
    const std::function<QStringList(const QString &companyId)> &sitesOf)
{
    if (demoData) {
        seedCompany(store, demo::ankaId, u"as-anka-"_s, kAnka, int(std::size(kAnka)),
            sitesOf(demo::ankaId));
        // Must come after seedCompany(), which creates the records it changes.
        markStates(store, demo::ankaId);
        seedCompany(store, demo::marmaraId, u"as-mar-"_s, kMarmara, int(std::size(kMarmara)),
            sitesOf(demo::marmaraId));
    }
    // Independent of `demoData`: generated devices go to the first company even when the demo rows
    // are left out. Zero or a negative count adds none.
    if (synthetic > 0)
        seedSynthetic(store, synthetic, sitesOf(demo::ankaId));
    // Set even when nothing was added, so an empty store still counts as seeded.
    store.seeded = true;
}

} // namespace devserver
